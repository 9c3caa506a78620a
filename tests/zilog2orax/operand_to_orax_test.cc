#include "zilog2orax/operand_to_orax.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/zilog2orax/zilog_test_support.h"

namespace zilog2orax {
namespace {

using test_support::ZilogTranslator;

struct MatchCase {
  const char* operation;
  bool (*match)(shell::TextBuffer&);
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
  const auto indirect = [](shell::TextBuffer& t) { return IndirectToOrax(t, 10); };
  const MatchCase cases[] = {
      {"MatchWorkingRegister", wr, "R0", true, "R0"},
      {"MatchWorkingRegister", wr, "R9", true, "R9"},
      {"MatchWorkingRegister", wr, "R15", true, "R15"},
      {"MatchWorkingRegister", wr, "R16", false, "R16"},
      {"MatchWorkingRegister", wr, "R", false, "R"},
      {"MatchWorkingRegister", wr, "RA", false, "RA"},
      {"MatchWorkingRegister", wr, "R(0FH)", true, "W^0FH"},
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
    EXPECT_EQ(c.accepted, c.match(text));
    EXPECT_EQ(c.result, text.view());
  }
}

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

struct OperandCase {
  const char* operation;
  void (*translate)(ZilogToOrax&, shell::TextBuffer&);
  std::string zilog;
  std::string orax;
};

TEST(OperandToOrax, Operands) {
  const auto byte = [](ZilogToOrax&, shell::TextBuffer& t) { OperandToOrax(t, 10); };
  const auto word = [](ZilogToOrax&, shell::TextBuffer& t) { WordOperandToOrax(t, 10); };
  const auto indexed = [](ZilogToOrax& tr, shell::TextBuffer& t) { IndexedOperandToOrax(tr, t); };
  const auto target = [](ZilogToOrax& tr, shell::TextBuffer& t) { IndirectTargetToOrax(tr, t); };
  const auto condition = [](ZilogToOrax&, shell::TextBuffer& t) { ConditionToOrax(t); };
  const OperandCase cases[] = {
      {"OperandToOrax", byte, "R15", "R15"},
      {"OperandToOrax", byte, "R16", "R16"},
      {"OperandToOrax", byte, "R(0FH)", "W^0FH"},
      {"OperandToOrax", byte, "FLAGS", "F"},
      {"OperandToOrax", byte, "@R3", "{R3}"},
      {"OperandToOrax", byte, "@R(5)", "{W^5}"},
      {"OperandToOrax", byte, "@RP", "{RP}"},
      {"OperandToOrax", byte, "@FLAGS", "{F}"},
      {"OperandToOrax", byte, "@20H", "{16'20}"},
      {"OperandToOrax", byte, "#0FFH", "#16'FF"},
      {"OperandToOrax", byte, "#'a'", "#\"a\""},
      {"OperandToOrax", byte, "0F0H", "16'F0"},
      {"OperandToOrax", byte, "#", "#"},
      {"OperandToOrax", byte, "$", "APC"},
      {"OperandToOrax", byte, "", ""},
      {"WordOperandToOrax", word, "RR2", "R2R3"},
      {"WordOperandToOrax", word, "RR14", "R14R15"},
      {"WordOperandToOrax", word, "RR9", "RR9"},
      {"WordOperandToOrax", word, "RR(4)", "W^4"},
      {"WordOperandToOrax", word, "@R4", "{R4}"},
      {"WordOperandToOrax", word, "@FLAGS", "{FLAGS}"},
      {"WordOperandToOrax", word, "@10H", "{16'10}"},
      {"WordOperandToOrax", word, "SPH", "SPH"},
      {"WordOperandToOrax", word, "20H", "16'20"},
      {"IndexedOperandToOrax", indexed, "5(R3)", "{R3}+5"},
      {"IndexedOperandToOrax", indexed, "-1(R3)", "{R3}-1"},
      {"IndexedOperandToOrax", indexed, "+2(R3)", "{R3}+2"},
      {"IndexedOperandToOrax", indexed, "10H(R2)", "{R2}+16'10"},
      {"IndexedOperandToOrax", indexed, "TAB(R(7))", "{W^7}+TAB"},
      {"IndexedOperandToOrax", indexed, "(R10)", "{R10}+0"},
      {"IndexedOperandToOrax", indexed, "(R5)", "(R5)"},
      {"IndexedOperandToOrax", indexed, "5(R20)", "5(R20)"},
      {"IndexedOperandToOrax", indexed, "#5", "#5"},
      {"IndexedOperandToOrax", indexed, "@R2", "{R2}"},
      {"IndirectTargetToOrax", target, "@RR2", "{R2R3}"},
      {"IndirectTargetToOrax", target, "@R2", "{R2}"},
      {"IndirectTargetToOrax", target, "@TAB", "{TAB}"},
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
    ZilogTranslator translator;
    shell::TextBuffer text;
    text.assign(c.zilog);
    c.translate(translator.tr, text);
    EXPECT_EQ(c.orax, text.view());
    EXPECT_EQ(0, translator.errors.errorCount);
  }
}

TEST(OperandToOrax, IndirectMarkerAloneIsAnErrorInOperand) {
  ZilogTranslator translator("\tCALL @");
  translator.tr.line.scanPos = 8;
  shell::TextBuffer text;
  text.assign("@");
  IndirectTargetToOrax(translator.tr, text);
  EXPECT_EQ("@", text.view());
  EXPECT_EQ(1, translator.errors.errorCount);
  EXPECT_EQ("\tCALL @\n\t      ^ error in operand\n", translator.console.str());
}

}  // namespace
}  // namespace zilog2orax
