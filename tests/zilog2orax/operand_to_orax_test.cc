/*
 * Runs the functions that rewrite one Zilog operand or condition in place in a text buffer and
 * checks what the buffer holds afterwards. The first two tests feed the matchers, which answer
 * whether they recognise the text; the table of whole operands goes through functions that return
 * a problem with its position instead of a plain yes or no. These return the problem without
 * counting it as an error, and the last test shows the separate step that turns a returned problem
 * into a console message at a column of the source line.
 */
#include "zilog2orax/operand_to_orax.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/zilog2orax/zilog_test_support.h"

namespace zilog2orax {
namespace {

using test_support::ZilogTranslator;
using E = shell::ErrorNumber;

// One matcher call: text goes in, and result is the entire buffer after the call. In refused rows
// result equals text, so a matcher that says no must also leave the buffer untouched.
struct MatchCase {
  const char* operation;
  std::function<bool(shell::TextBuffer&)> match;
  std::string text;
  bool accepted;
  std::string result;
};

TEST(OperandToOrax, MatchOperations) {
  const auto wr = MatchWorkingRegister;
  const auto pair = MatchWorkingRegisterPair;
  const auto ind = MatchIndirectWorkingRegister;
  const auto indPair = MatchIndirectWorkingRegisterPair;
  const auto ctrl = MatchControlRegister;
  // Adapts the three-argument function to the signature of the table. The check on problem runs
  // for refused rows too, so a plain refusal such as "@" must come without a problem.
  const auto indirect = [](shell::TextBuffer& t) {
    ExpressionProblem problem;
    const bool accepted = IndirectToOrax(t, ZilogReading(), problem);
    EXPECT_FALSE(problem);
    return accepted;
  };
  // The rows probe the limits of the register numbers. R0 to R15 are accepted and R16 is not. A
  // pair becomes its two registers, so RR3 gives R3R4 although 3 is odd, while RR15 is refused
  // because its second register would be R16; RR9 is refused as well. In the parenthesised form
  // the matchers copy the expression as it stands, so R(0FH) gives W^0FH with the number still in
  // Zilog notation, whereas IndirectToOrax also translates the number and turns @20H into {16'20}.
  const MatchCase cases[] = {
      {"MatchWorkingRegister", wr, "R0", true, "R0"},
      {"MatchWorkingRegister", wr, "R9", true, "R9"},
      {"MatchWorkingRegister", wr, "R15", true, "R15"},
      {"MatchWorkingRegister", wr, "R16", false, "R16"},
      {"MatchWorkingRegister", wr, "R", false, "R"},
      {"MatchWorkingRegister", wr, "RA", false, "RA"},
      {"MatchWorkingRegister", wr, "R(0FH)", true, "W^0FH"},  // translated apart
      {"MatchWorkingRegister", wr, "R()", false, "R()"},
      {"MatchWorkingRegister", wr, "RR2", false, "RR2"},
      {"MatchWorkingRegisterPair", pair, "RR0", true, "R0R1"},
      {"MatchWorkingRegisterPair", pair, "RR3", true, "R3R4"},
      {"MatchWorkingRegisterPair", pair, "RR8", true, "R8R9"},
      {"MatchWorkingRegisterPair", pair, "RR9", false, "RR9"},
      {"MatchWorkingRegisterPair", pair, "RR10", true, "R10R11"},
      {"MatchWorkingRegisterPair", pair, "RR14", true, "R14R15"},
      {"MatchWorkingRegisterPair", pair, "RR15", false, "RR15"},
      {"MatchWorkingRegisterPair", pair, "RR16", false, "RR16"},
      {"MatchWorkingRegisterPair", pair, "RR(4)", true, "W^4"},
      {"MatchWorkingRegisterPair", pair, "RR()", false, "RR()"},
      {"MatchWorkingRegisterPair", pair, "R2", false, "R2"},
      {"MatchIndirectWorkingRegister", ind, "@R5", true, "{R5}"},
      {"MatchIndirectWorkingRegister", ind, "@R(X+1)", true, "{W^X+1}"},
      {"MatchIndirectWorkingRegister", ind, "@R16", false, "@R16"},
      {"MatchIndirectWorkingRegister", ind, "@RR2", false, "@RR2"},
      {"MatchIndirectWorkingRegister", ind, "@R", false, "@R"},
      {"MatchIndirectWorkingRegister", ind, "R5", false, "R5"},
      {"MatchIndirectWorkingRegisterPair", indPair, "@RR4", true, "{R4R5}"},
      {"MatchIndirectWorkingRegisterPair", indPair, "@RR(E)", true, "{W^E}"},
      {"MatchIndirectWorkingRegisterPair", indPair, "@RR9", false, "@RR9"},
      {"MatchIndirectWorkingRegisterPair", indPair, "@R4", false, "@R4"},
      {"MatchControlRegister", ctrl, "FLAGS", true, "F"},
      {"MatchControlRegister", ctrl, "P01M", true, "P01M"},
      {"MatchControlRegister", ctrl, "FLAG", false, "FLAG"},
      {"MatchControlRegister", ctrl, "P4", false, "P4"},
      {"IndirectToOrax", indirect, "@FLAGS", true, "{F}"},
      {"IndirectToOrax", indirect, "@20H", true, "{16'20}"},
      {"IndirectToOrax", indirect, "@", false, "@"},
      {"IndirectToOrax", indirect, "20H", false, "20H"},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + c.text);
    shell::TextBuffer text;
    text.assign(c.text);
    // The match must run before the next check, since it changes the buffer that is compared
    // there.
    EXPECT_EQ(c.accepted, c.match(text));
    EXPECT_EQ(c.result, text.view());
  }
}

// These names are spelled alike in both notations, so accepting one must not alter the text. FLAGS
// is left out because it becomes F; the table above covers it.
TEST(OperandToOrax, EveryControlRegisterName) {
  const char* names[] = {"P0",  "P1",  "P2",  "P3",  "SIO", "TMR", "T1",  "PRE1", "T0", "PRE0",
                         "P2M", "P3M", "P01M", "IPR", "IRQ", "IMR", "RP", "SPH",  "SPL"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    shell::TextBuffer text;
    text.assign(name);
    EXPECT_TRUE(MatchControlRegister(text));
    EXPECT_EQ(name, text.view());
  }
}

// A row that stops after orax expects a clean translation, because error then keeps its zero
// value. A row with an error leaves orax empty.
struct OperandCase {
  const char* operation;
  // A plain function pointer, so the lambdas below may not capture anything; the translator
  // therefore comes in as a parameter, even for those that ignore it.
  ExpressionProblem (*translate)(ZilogToOrax&, shell::TextBuffer&);
  std::string zilog;
  std::string orax;  // the translation; for a problem, none is checked
  E error = {};      // the problem reported, with its position in the operand
  int pos = 0;
};

TEST(OperandToOrax, Operands) {
  const auto byte = [](ZilogToOrax&, shell::TextBuffer& t) { return OperandToOrax(t, ZilogReading()); };
  const auto word = [](ZilogToOrax&, shell::TextBuffer& t) { return WordOperandToOrax(t, ZilogReading()); };
  const auto indexed = [](ZilogToOrax& tr, shell::TextBuffer& t) {
    return IndexedOperandToOrax(tr, t);
  };
  const auto target = [](ZilogToOrax& tr, shell::TextBuffer& t) {
    return IndirectTargetToOrax(tr, t);
  };
  // Conditions yield no problem here, so the wrapper returns an empty one and the rows are judged
  // by their text alone.
  const auto condition = [](ZilogToOrax&, shell::TextBuffer& t) {
    ConditionToOrax(t);
    return ExpressionProblem{};
  };
  // The same text can end differently by entry point: F is a reserved name as an operand but the
  // condition NV, and @FLAGS translates as a byte operand but is reported as a word operand.
  // Positions count from 1 over the whole operand, also for a fault deep inside: in 5(R(A||B)) the
  // first bar is character 6. Indexed operands put the register first and add a plus sign unless
  // the displacement brings its own sign, so 5(R3) gives {R3}+5 and -1(R3) gives {R3}-1.
  const OperandCase cases[] = {
      {"OperandToOrax", byte, "R15", "R15"},
      {"OperandToOrax", byte, "R(0FH)", "W^16'F"},  // the register number is an expression
      {"OperandToOrax", byte, "FLAGS", "F"},
      {"OperandToOrax", byte, "@R3", "{R3}"},
      {"OperandToOrax", byte, "@R(5)", "{W^5}"},
      {"OperandToOrax", byte, "@R(X<<1)", "{W^X.SL.1}"},
      {"OperandToOrax", byte, "@RP", "{RP}"},
      {"OperandToOrax", byte, "@FLAGS", "{F}"},
      {"OperandToOrax", byte, "@20H", "{16'20}"},
      {"OperandToOrax", byte, "#0FFH", "#16'FF"},
      {"OperandToOrax", byte, "#'a'", "#\"a\""},
      {"OperandToOrax", byte, "0F0H", "16'F0"},
      {"OperandToOrax", byte, "#", "#"},
      {"OperandToOrax", byte, "$", "APC"},
      {"OperandToOrax", byte, "", ""},
      {"OperandToOrax", byte, "R16", "R16"},  // no register in either notation
      {"OperandToOrax", byte, "F", "", E::NameReservedInOrax, 1},
      {"OperandToOrax", byte, "R4R5", "", E::NameReservedInOrax, 1},
      {"OperandToOrax", byte, "#APC", "", E::NameReservedInOrax, 2},
      {"OperandToOrax", byte, "#A&&B", "", E::NoOraxEquivalent, 3},
      {"OperandToOrax", byte, "@X$", "", E::NameReadOtherwiseInOrax, 3},
      {"OperandToOrax", byte, "R(A&&B)", "", E::NoOraxEquivalent, 4},
      {"OperandToOrax", byte, "@R(A&&B)", "", E::NoOraxEquivalent, 5},
      {"OperandToOrax", byte, "@", "", E::IllegalSymbolInExpression, 1},
      {"WordOperandToOrax", word, "RR2", "R2R3"},
      {"WordOperandToOrax", word, "RR14", "R14R15"},
      {"WordOperandToOrax", word, "RR(4)", "W^4"},
      {"WordOperandToOrax", word, "RR(10B)", "W^2'10"},
      {"WordOperandToOrax", word, "@R4", "{R4}"},
      {"WordOperandToOrax", word, "@10H", "{16'10}"},
      {"WordOperandToOrax", word, "SPH", "SPH"},
      {"WordOperandToOrax", word, "20H", "16'20"},
      {"WordOperandToOrax", word, "RR9", "", E::NameReservedInOrax, 1},
      {"WordOperandToOrax", word, "@FLAGS", "", E::NameReservedInOrax, 2},
      {"WordOperandToOrax", word, "RR(A&&B)", "", E::NoOraxEquivalent, 5},
      {"IndexedOperandToOrax", indexed, "5(R3)", "{R3}+5"},
      {"IndexedOperandToOrax", indexed, "-1(R3)", "{R3}-1"},
      {"IndexedOperandToOrax", indexed, "+2(R3)", "{R3}+2"},
      {"IndexedOperandToOrax", indexed, "10H(R2)", "{R2}+16'10"},
      {"IndexedOperandToOrax", indexed, "TAB(R(7))", "{W^7}+TAB"},
      {"IndexedOperandToOrax", indexed, "(A<<1)(R3)", "{R3}+(A.SL.1)"},
      {"IndexedOperandToOrax", indexed, "#5", "#5"},
      {"IndexedOperandToOrax", indexed, "@R2", "{R2}"},
      // (Rn) without displacement: indirect or indexed by 0, two instructions
      {"IndexedOperandToOrax", indexed, "(R10)", "", E::ErrorInOperand, 1},
      {"IndexedOperandToOrax", indexed, "(R5)", "", E::ErrorInOperand, 1},
      {"IndexedOperandToOrax", indexed, "5(R20)", "", E::IllegalSymbolInExpression, 2},
      {"IndexedOperandToOrax", indexed, "A$(R3)", "", E::NameReadOtherwiseInOrax, 2},
      {"IndexedOperandToOrax", indexed, "5(R(A||B))", "", E::NoOraxEquivalent, 6},
      {"IndirectTargetToOrax", target, "@RR2", "{R2R3}"},
      {"IndirectTargetToOrax", target, "@R2", "{R2}"},
      {"IndirectTargetToOrax", target, "@TAB", "{TAB}"},
      {"IndirectTargetToOrax", target, "@", "", E::ErrorInOperand, 1},
      {"IndirectTargetToOrax", target, "@T&&1", "", E::NoOraxEquivalent, 3},
      {"ConditionToOrax", condition, "F", "NV"},
      {"ConditionToOrax", condition, "Z", "EQ"},
      {"ConditionToOrax", condition, "NZ", "NE"},
      {"ConditionToOrax", condition, "C", "CS"},
      {"ConditionToOrax", condition, "NC", "CC"},
      {"ConditionToOrax", condition, "OV", "VS"},
      {"ConditionToOrax", condition, "NOV", "VC"},
      {"ConditionToOrax", condition, "UGE", "HS"},
      {"ConditionToOrax", condition, "ULT", "LO"},
      {"ConditionToOrax", condition, "UGT", "HI"},
      {"ConditionToOrax", condition, "ULE", "LS"},
      {"ConditionToOrax", condition, "PL", "PL"},
      {"ConditionToOrax", condition, "T", "T"},
      {"ConditionToOrax", condition, "EQ", "EQ"},
  };
  for (const OperandCase& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + c.zilog);
    // A new translator for each row keeps the error count of one row out of the next.
    ZilogTranslator translator;
    shell::TextBuffer text;
    text.assign(c.zilog);
    const ExpressionProblem problem = c.translate(translator.tr, text);
    // Compared as integers so that a mismatch prints readable numbers.
    EXPECT_EQ(static_cast<int>(c.error), static_cast<int>(problem.number));
    if (c.error == E{}) {
      EXPECT_FALSE(problem);
      EXPECT_EQ(c.orax, text.view());
    } else if (c.pos > 0) {
      // A row with an error but no position would skip this check, as 0 is no valid column.
      EXPECT_EQ(c.pos, problem.pos);
    }
    // Holds for the rows with a problem too: the problem is handed back, and counting it is left
    // to the caller.
    EXPECT_EQ(0, translator.errors.errorCount);
  }
}

// A problem is reported at its column: the operand's start and its place in it.
TEST(OperandToOrax, ProblemIsReportedAtItsColumn) {
  // The tab is column 1, CALL fills 2 to 5 and the blank is 6, so the operand starts in column 7.
  ZilogTranslator translator("\tCALL @");
  // Column 8 lies just behind the operand; reporting must leave this position as it is, which is
  // checked below.
  translator.tr.line.scanPos = 8;
  shell::TextBuffer text;
  text.assign("@");
  // The problem sits at place 1 of an operand that starts in column 7, so the caret belongs in
  // column 7 + 1 - 1 = 7.
  EXPECT_TRUE(ReportedAt(translator.tr.line, IndirectTargetToOrax(translator.tr, text), 7));
  EXPECT_EQ(8, translator.tr.line.scanPos);
  EXPECT_EQ(1, translator.errors.errorCount);
  EXPECT_EQ("\tCALL @\n\t     ^ error in operand\n", translator.console.str());
  // An empty problem gives false, so the result tells a caller whether there was anything to
  // report.
  EXPECT_FALSE(ReportedAt(translator.tr.line, {}, 7));
}

}  // namespace
}  // namespace zilog2orax
