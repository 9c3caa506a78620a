#include "orax2zilog/move_to_zilog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/orax2zilog/orax_test_support.h"

namespace orax2zilog {
namespace {

using test_support::TranslateOraxLines;
using Lines = std::vector<std::string>;

shell::RunOptions StAssembler() {
  shell::RunOptions options;
  options.stAssembler = true;
  return options;
}

Lines Translate(const char* orax, const shell::RunOptions& options = {}) {
  return TranslateOraxLines(std::string(orax) + "\r\n", options);
}

// Each MOVE form, without and with /S; only the indexed forms differ.
TEST(MoveToZilog, Cases) {
  const struct {
    const char* orax;
    const char* zilog;
    const char* zilogSt;  // nullptr: as without /S
  } cases[] = {
      {"MOVE #H'10,RP", "\tSRP\t#10H", nullptr},
      {"MOVE #8^H'20,RP", "\tSRP\t#20H", nullptr},
      {"MOVE R5,RP", "\tLD\tRP,R5", nullptr},
      {"MOVE P^{R4R5},R6", "\tLDC\tR6,@RR4", nullptr},
      {"MOVE P^{R4R5+},{R6+}", "\tLDCI\t@R6,@RR4", nullptr},
      {"MOVE P^{R4},R6", "\tLDC\tR6,{R4}", nullptr},
      {"MOVE D^{R2R3},R0", "\tLDE\tR0,@RR2", nullptr},
      {"MOVE D^{W^2+},{R0+}", "\tLDEI\t@R0,@RR2", nullptr},
      {"MOVE R6,P^{R4R5}", "\tLDC\t@RR4,R6", nullptr},
      {"MOVE {R6+},P^{R4R5+}", "\tLDCI\t@RR4,@R6", nullptr},
      {"MOVE R0,D^{W^R2R3}", "\tLDE\t@RR2,R0", nullptr},
      {"MOVE {R6+},D^{R2R3+}", "\tLDEI\t@RR2,@R6", nullptr},
      {"MOVE {R5}+TABLE,R6", "\tLD\tR6,TABLE(R5)", "\tLDRX\tR6,R5,TABLE"},
      {"MOVE {R5}-2,W^6", "\tLD\tR6,-2(R5)", "\tLDRX\tR6,R5,-2"},
      {"MOVE R6,{W^5}+H'10", "\tLD\t10H(R5),R6", "\tLDXR\t10H,R5,R6"},
      {"MOVE #5,R1", "\tLD\tR1,#5", nullptr},
      {"MOVE.8 R1,R2", "\tLD\tR2,R1", nullptr},
      {"move {r1} , 8^h'20", "\tLD\t20H,@R1", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orax);
    EXPECT_EQ(Lines{c.zilog}, Translate(c.orax));
    EXPECT_EQ(Lines{c.zilogSt != nullptr ? c.zilogSt : c.zilog}, Translate(c.orax, StAssembler()));
  }
}

// Forms that are no MOVE case and whose operands have no Zilog meaning are
// written as they stand and reported at the token that has none.
TEST(MoveToZilog, OperandsWithoutAZilogMeaningAreReported) {
  const struct {
    const char* orax;
    const char* zilog;
    const char* caretLine;
  } cases[] = {
      {"MOVE #,RP", "\tLD\tRP,#", "; error       ^ illegal symbol in expression"},
      {"MOVE R5,$RP", "\tLD\t$RP,R5", "; error         ^ illegal symbol in expression"},
      // the auto-increment mark only on the register: no LDCI, and R6+ no address
      {"MOVE P^{R4R5},{R6+}", "\tLDC\t@R6+,@RR4", "; error                ^ name reserved in Zilog"},
      // memory before indexed; the index then is no address
      {"MOVE {R5}+1,P^{(R4R5)}", "\tLDC\t@RR4,{R5}+1", "; error      ^ illegal symbol in expression"},
      // one character behind "}": not indexed
      {"MOVE {R5}+,R6", "\tLD\tR6,{R5}+", "; error      ^ illegal symbol in expression"},
      {"MOVE TABLE+{R5},R6", "\tLD\tR6,TABLE+{R5}", "; error            ^ illegal symbol in expression"},
      {"MOVE #8^5,R1", "\tLD\tR1,#5", nullptr},  // the kind of the value, no operator
      // a plain load of register 16'FD (RP): the 3-byte LD, not SRP
      {"MOVE.8 #5,8^16'FD", "\tLD\t0FDH,#5", nullptr},
      {"MOVE W^16'1+A,R1", "\tLD\tR1,R(1H+A)", nullptr},  // A is a name, 16'1 a number
      {"MOVE W^2+1,R1", "\tLD\tR1,R3", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orax);
    Lines expected{c.zilog};
    if (c.caretLine != nullptr) {
      expected.push_back(std::string("; error ") + c.orax);
      expected.push_back(c.caretLine);
    }
    EXPECT_EQ(expected, Translate(c.orax));
  }
}

// Operands are translated in a fixed order, which decides the numbers that
// new local symbols receive.
TEST(MoveToZilog, OperandTranslationOrder) {
  const struct {
    const char* orax;
    const char* zilog;
  } cases[] = {
      {"MOVE A$,B$", "\tLD\tM_1,M_0"},
      {"MOVE A$,RP", "\tLD\tRP,M_0"},
      {"MOVE P^{W^A$},B$", "\tLDC\tM_0,@RR(M_1)"},
      {"MOVE {W^A$}+B$,C$", "\tLD\tM_2,M_0(R(M_1))"},
      {"MOVE A$,{W^B$}-C$", "\tLD\t-M_2(R(M_1)),M_0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orax);
    EXPECT_EQ(Lines{c.zilog}, Translate(c.orax));
  }
}

TEST(MoveToZilog, Errors) {
  const struct {
    const char* orax;
    Lines zilog;
  } cases[] = {
      {"MOVE#5,R1", {"\tLD\tR1,#5", "; error MOVE#5,R1", "; error     ^ separator expected"}},
      {"MOVE #5 R1", {"\tLD\t,#5 R1", "; error MOVE #5 R1", "; error           ^ comma expected"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orax);
    EXPECT_EQ(c.zilog, Translate(c.orax));
  }
}

}  // namespace
}  // namespace orax2zilog
