// The symbol table: names compared as the notation says, definitions
// refused a second time, and the changes between passes that make the
// passes go on.

#include "assembler/symbol_table.h"

#include <gtest/gtest.h>

namespace assembler {
namespace {

TEST(SymbolTable, CaseAsTheNotationSays) {
  SymbolTable asl(false);
  asl.StartPass(1);
  ASSERT_EQ(asl.Define("Loop", SymbolKind::Label, IntegerValue(5, 64), 3), DefineError::None);
  ASSERT_NE(asl.Read("LOOP"), nullptr);
  EXPECT_EQ(asl.Read("loop")->value.integer, 5);
  EXPECT_EQ(asl.Find("lOOp")->name, "Loop");
  EXPECT_EQ(asl.Find("lOOp")->line, 3);
  EXPECT_EQ(asl.Find("lOOp")->pass, 1);

  SymbolTable orax(true);
  orax.StartPass(1);
  ASSERT_EQ(orax.Define("LOOP", SymbolKind::Label, IntegerValue(5), 3), DefineError::None);
  EXPECT_NE(orax.Read("LOOP"), nullptr);
  EXPECT_EQ(orax.Read("loop"), nullptr);
}

TEST(SymbolTable, ConstantsAndLabelsOnce) {
  SymbolTable table;
  table.StartPass(1);
  ASSERT_EQ(table.Define("X", SymbolKind::Constant, IntegerValue(1), 1), DefineError::None);
  // 14_symbols/0001: x equ 1, x equ 2: symbol double defined.
  EXPECT_EQ(table.Define("X", SymbolKind::Constant, IntegerValue(2), 2), DefineError::DoubleDefined);
  EXPECT_EQ(table.Find("X")->value.integer, 1);
  // The same value again: the 16-bit notations take it, asl does not (14_symbols/0026).
  EXPECT_EQ(table.Define("X", SymbolKind::Constant, IntegerValue(1), 3, true), DefineError::None);
  EXPECT_EQ(table.Define("X", SymbolKind::Constant, IntegerValue(1), 3, false), DefineError::DoubleDefined);
  // 14_symbols/0002: equ then set; 0006: set then equ.
  EXPECT_EQ(table.Define("X", SymbolKind::Variable, IntegerValue(1), 4), DefineError::ConstantAsVariable);
  ASSERT_EQ(table.Define("V", SymbolKind::Variable, IntegerValue(1), 5), DefineError::None);
  EXPECT_EQ(table.Define("V", SymbolKind::Variable, IntegerValue(2), 6), DefineError::None);
  EXPECT_EQ(table.Find("V")->value.integer, 2);
  EXPECT_EQ(table.Define("V", SymbolKind::Constant, IntegerValue(2), 7), DefineError::VariableAsConstant);
  EXPECT_EQ(table.Define("V", SymbolKind::Label, IntegerValue(2), 7), DefineError::VariableAsConstant);
  EXPECT_EQ(ErrorText(DefineError::DoubleDefined), "symbol double defined");
}

TEST(SymbolTable, ChangesBetweenPasses) {
  SymbolTable table;
  table.StartPass(1);
  EXPECT_EQ(table.Read("LATER"), nullptr);  // read before it is defined
  ASSERT_EQ(table.Define("LATER", SymbolKind::Label, IntegerValue(4), 9), DefineError::None);
  ASSERT_EQ(table.Define("FIXED", SymbolKind::Constant, IntegerValue(7), 1), DefineError::None);
  EXPECT_TRUE(table.EndPass());  // LATER was wanted before it was known

  table.StartPass(2);
  ASSERT_NE(table.Read("LATER"), nullptr);  // the last pass's value, before its line
  EXPECT_EQ(table.Read("LATER")->pass, 1);
  ASSERT_EQ(table.Define("LATER", SymbolKind::Label, IntegerValue(5), 9), DefineError::None);
  ASSERT_EQ(table.Define("FIXED", SymbolKind::Constant, IntegerValue(7), 1), DefineError::None);
  EXPECT_TRUE(table.EndPass());  // LATER moved

  table.StartPass(3);
  ASSERT_EQ(table.Define("LATER", SymbolKind::Label, IntegerValue(5), 9), DefineError::None);
  ASSERT_EQ(table.Define("FIXED", SymbolKind::Constant, IntegerValue(7), 1), DefineError::None);
  EXPECT_FALSE(table.EndPass());

  table.StartPass(4);  // FIXED's definition skipped in this pass
  ASSERT_EQ(table.Define("LATER", SymbolKind::Label, IntegerValue(5), 9), DefineError::None);
  EXPECT_TRUE(table.EndPass());
  EXPECT_EQ(table.Find("FIXED")->kind, SymbolKind::Undefined);
}

TEST(SymbolTable, NeverDefinedChangesNothing) {
  SymbolTable table;
  table.StartPass(1);
  EXPECT_EQ(table.Read("NOWHERE"), nullptr);
  EXPECT_FALSE(table.EndPass());
}

TEST(SymbolTable, VariablesMayChangeAlongAPass) {
  // 14_symbols/0049: x set 1, db x, x set 2, db x.
  SymbolTable table;
  for (int pass = 1; pass <= 2; ++pass) {
    table.StartPass(pass);
    ASSERT_EQ(table.Define("X", SymbolKind::Variable, IntegerValue(1), 1), DefineError::None);
    ASSERT_EQ(table.Define("X", SymbolKind::Variable, IntegerValue(2), 3), DefineError::None);
    EXPECT_EQ(table.EndPass(), false) << "pass " << pass;
  }
}

TEST(SymbolTable, ForwardValueThatBecomesKnownIsAChange) {
  SymbolTable table;
  table.StartPass(1);
  Value guess = IntegerValue(0);
  guess.forward = true;
  ASSERT_EQ(table.Define("X", SymbolKind::Constant, guess, 1), DefineError::None);
  EXPECT_FALSE(table.EndPass());
  table.StartPass(2);
  ASSERT_EQ(table.Define("X", SymbolKind::Constant, IntegerValue(0), 1), DefineError::None);
  EXPECT_TRUE(table.EndPass());
}

}  // namespace
}  // namespace assembler
