// The macros of the ORAX reader and the maker's reader: definitions and
// calls in, the bytes of the expanded bodies (or the first error) out.

#include <gtest/gtest.h>

#include <string>

#include "assembler/notation_rules.h"
#include "assembler/read_maker.h"
#include "assembler/read_orax.h"
#include "assembler/source_macros.h"
#include "tests/support/read_and_assemble.h"

namespace assembler {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One source with all that it must produce. A case may expect bytes and an error together, because
// statements that assemble keep their bytes when another one fails: TWO 1,2 still gives 1, 2
// although TWO 3 after it is an error.
struct Case {
  const char* source;
  Bytes bytes;
  const char* error = "";
};

void CheckOrax(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const test_support::Assembled out = test_support::ReadAndAssemble(ReadOrax, kOraxRules, c.source);
    EXPECT_EQ(c.error, out.error);
    // Checked for failing cases too, so a case with an error and empty bytes also states that no
    // code came out.
    EXPECT_EQ(c.bytes, out.bytes);
  }
}

// Reader and rules must be of the same notation; otherwise this compares as CheckOrax does.
void CheckMaker(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const test_support::Assembled out = test_support::ReadAndAssemble(ReadMaker, kMakerRules, c.source);
    EXPECT_EQ(c.error, out.error);
    EXPECT_EQ(c.bytes, out.bytes);
  }
}

TEST(ReaderMacros, Orax) {
  // A # marks a parameter in the body, not in the head, and the argument replaces both: .8 #A with
  // 1 becomes .8 1, while MOVE #CHAR needs #65. With .LOCALMACRO each call gets its own L: the
  // first jump takes three bytes from 10H, so the second L is 13H.
  CheckOrax({
      {"\t.MACRO SEND, CHAR\n\tMOVE #CHAR,R0\n\t.ENDMACRO", {}},  // a definition makes no code
      {"\t.MACRO SEND, CHAR\n\tMOVE #CHAR,R0\n\t.ENDMACRO\n\tSEND #65\n\tsend #16'42", {0x0C, 65, 0x0C, 0x42}},
      // b without an argument stands for nothing
      {"\t.macro two, a, b\n\t.8 #A,#b\n\t.endmacro\n\tTWO 1,2\n\tTWO 3", {1, 2}, "5:7 line not read (expression missing)"},
      {"\t.MACRO M\n\tNOP\n\t.EXITMACRO\n\tNOP\n\t.ENDMACRO\n\tM\n\tM", {0xFF, 0xFF}},
      {"\t.MACRO W\nL: JUMP L\n\t.ENDMACRO\n\t.LOC 16'10\n\tW\n\tW", {0x8D, 0x00, 0x10, 0x8D, 0x00, 0x10},
       "6:1 symbol double defined"},  // without .LOCALMACRO
      {"\t.MACRO W\n\t.LOCALMACRO L\nL: JUMP L\n\t.ENDMACRO\n\t.LOC 16'10\n\tW\n\tW",
       {0x8D, 0x00, 0x10, 0x8D, 0x00, 0x13}},
      {"\t.MACRO OUTER\n\t.MACRO INNER\n\tNOP\n\t.ENDMACRO\n\tINNER\n\t.ENDMACRO\n\tOUTER", {0xFF}},
      {"\t.MACRO R\n\tR\n\t.ENDMACRO\n\tR", {}, "4:2 line not read (macros nested too deeply)"},
      {"\t.MACRO X, A, A\n\t.ENDMACRO", {}, "1:15 line not read (parameter named twice)"},
      {"\t.MACRO X, 16'B\n\tNOP\n\t.ENDMACRO", {}, "1:12 line not read (parameter name expected)"},
      {"\t.MACRO X\n\t.ENDMACRO\n\tX 1", {}, "3:2 line not read (more arguments than parameters)"},
      {"\t.ENDMACRO", {}, "1:2 line not read (.ENDMACRO without .MACRO)"},
      {"\t.EXITMACRO", {}, "1:2 line not read (.EXITMACRO outside a macro)"},
      {"\t.MACRO M\n\t.IF 1\n\t.EXITMACRO\n\t.ENDIF\n\t.ENDMACRO\n\tM", {},
       "6:2 line not read (.EXITMACRO inside .IF is not assembled)"},
  });
}

TEST(ReaderMacros, Maker) {
  // Here the head writes the # of a parameter as well. EXITM ends just the call being expanded, so
  // two calls of M give two NOPs.
  CheckMaker({
      {"SEND\tMACRO\t#CHAR\n\tLD\tR0,#CHAR\n\tENDM", {}},
      {"SEND\tMACRO\t#CHAR\n\tLD\tR0,#CHAR\n\tENDM\n\tSEND\t#65\n\tsend #42H", {0x0C, 65, 0x0C, 0x42}},
      {"two macro #a,#b\n\tDB #A,#b\n\tendm\n\tTWO 1,2\n\tTWO 3", {1, 2}, "5:7 line not read (expression missing)"},
      {"M MACRO\n\tNOP\n\tEXITM\n\tNOP\n\tENDM\n\tM\n\tM", {0xFF, 0xFF}},
      {"W MACRO\n\tLOCAL L\nL: JP L\n\tENDM\n\tORG 10H\n\tW\n\tW", {0x8D, 0x00, 0x10, 0x8D, 0x00, 0x13}},
      {"OUTER MACRO\nINNER MACRO\n\tNOP\n\tENDM\n\tINNER\n\tENDM\n\tOUTER", {0xFF}},
      {"R MACRO\n\tR\n\tENDM\n\tR", {}, "4:2 line not read (macros nested too deeply)"},
      {"X MACRO #A,#A\n\tENDM", {}, "1:12 line not read (parameter named twice)"},
      {"\tENDM", {}, "1:2 line not read (ENDM without MACRO)"},
      {"\tEXITM", {}, "1:2 line not read (EXITM outside a macro)"},
      {"\tLOCAL L", {}, "1:2 line not read (LOCAL outside a macro)"},
  });
}

// A macro that calls itself twice stops at the bound of the lines, not by
// running out of time or memory.
TEST(ReaderMacros, ExpansionIsBounded) {
  const test_support::Assembled orax =
      test_support::ReadAndAssemble(ReadOrax, kOraxRules, "\t.MACRO R\n\tR\n\tR\n\t.ENDMACRO\n\tR");
  // The text is matched only up to "macros", which leaves open which of the macro limits is
  // reported first.
  EXPECT_NE(std::string::npos, orax.error.find("line not read (macros"));
  const test_support::Assembled maker =
      test_support::ReadAndAssemble(ReadMaker, kMakerRules, "R MACRO\n\tR\n\tR\n\tENDM\n\tR");
  EXPECT_NE(std::string::npos, maker.error.find("line not read (macros"));
}

}  // namespace
}  // namespace assembler
