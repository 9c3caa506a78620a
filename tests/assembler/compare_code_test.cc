// The comparison of a source's code with its translation's, over programs
// built by hand as the readers would hand them: a line kept, a byte
// changed, bytes the translation adds, a symbol with another value, and
// lines that do not assemble, which are counted, not reported.

#include "assembler/compare_code.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "assembler/notation_rules.h"

namespace assembler {
namespace {

// LD Rr,#value on line `line`: 2 bytes, rC nn.
void LoadImmediate(Program& program, int line, int reg, ExpressionRef value) {
  // The register number is an expression as well, made in the same program that receives the line.
  // The callers likewise take value from that program's own Expressions(), so source and
  // translation share none.
  std::array<OperandExpression, 2> operands{};
  operands[0].form = Form::WorkingRegister;
  operands[0].value = program.Expressions().Number(reg);
  operands[1].form = Form::Immediate;
  operands[1].value = value;
  operands[1].column = 8;
  program.AddInstruction(line, "LD", 2, operands);
}

// Keeps a program together with the code made from it, since CompareCode needs both for each side.
// Inside Assemble the call must be qualified, because the member's name hides the free function.
struct Side {
  Program program;
  Assembly code;
  void Assemble() { assembler::Assemble(program, kMakerRules, code); }
};

// Assembles both sides before comparing, so a test has to add all its lines first; what is added
// later would not be in the code compared.
CodeComparison Compare(Side& source, Side& translation) {
  source.Assemble();
  translation.Assemble();
  return CompareCode(source.program, source.code, translation.program, translation.code);
}

// START is 0, so the lines become 5C FF at 0000h and 6C 00 at 0002h, four bytes on each side.
TEST(CompareCode, SameCodeIsVerifiedLineByLine) {
  Side source, translation;
  for (Side* side : {&source, &translation}) {
    side->program.AddLabel(1, "START");
    LoadImmediate(side->program, 1, 5, side->program.Expressions().Number(0xFF));
    LoadImmediate(side->program, 2, 6, side->program.Expressions().Symbol("START"));
  }
  const CodeComparison result = Compare(source, translation);
  EXPECT_TRUE(result.changes.empty());
  EXPECT_EQ(result.linesWithCode, 2);  // the label shares line 1 with the LD
  EXPECT_EQ(result.linesVerified, 2);
  EXPECT_EQ(result.bytesVerified, 4);
  EXPECT_EQ(result.Summary(), "code verified: 2 of 2 lines, 4 bytes");
}

TEST(CompareCode, ChangedBytesAreReportedAtBothLines) {
  Side source, translation;
  LoadImmediate(source.program, 1, 5, source.program.Expressions().Number(0xFF));
  LoadImmediate(source.program, 2, 6, source.program.Expressions().Number(1));
  translation.program.AddLabel(1, "HEAD");  // the translation's lines are its own
  LoadImmediate(translation.program, 3, 5, translation.program.Expressions().Number(0xFE));
  LoadImmediate(translation.program, 4, 6, translation.program.Expressions().Number(1));
  const CodeComparison result = Compare(source, translation);
  ASSERT_EQ(result.changes.size(), 1u);
  const CodeChange& change = result.changes[0];
  EXPECT_EQ(change.kind, CodeChange::Kind::Bytes);
  EXPECT_EQ(change.source, (LinePlace{0, 1}));
  EXPECT_EQ(change.translation, (LinePlace{0, 3}));
  EXPECT_EQ(change.address, 1);
  EXPECT_EQ(change.Describe(), "5C FF in the source, 5C FE in the translation");
  EXPECT_EQ(result.linesVerified, 1);
  EXPECT_EQ(result.Summary(), "code verified: 1 of 2 lines, 2 bytes; 1 changed");
}

TEST(CompareCode, BytesOnlyTheTranslationMakesAreReported) {
  Side source, translation;
  LoadImmediate(source.program, 1, 5, source.program.Expressions().Number(1));
  LoadImmediate(translation.program, 1, 5, translation.program.Expressions().Number(1));
  LoadImmediate(translation.program, 2, 6, translation.program.Expressions().Number(2));
  const CodeComparison result = Compare(source, translation);
  ASSERT_EQ(result.changes.size(), 1u);
  EXPECT_EQ(result.changes[0].kind, CodeChange::Kind::Added);
  EXPECT_EQ(result.changes[0].source, (LinePlace{0, 1}));  // the line in front of it
  EXPECT_EQ(result.changes[0].translation, (LinePlace{0, 2}));
  EXPECT_EQ(result.changes[0].Describe(), "none in the source, 6C 02 in the translation");
}

// Neither side makes any bytes here, so the difference can be found through the symbols alone. 300
// and 44 also share their low byte, 2Ch, so an instruction using just that byte would not show it.
TEST(CompareCode, ASymbolWithAnotherValueIsReportedAtItsDefinition) {
  Side source, translation;
  source.program.AddAssignment(4, "WIDTH", source.program.Expressions().Number(300), false, 1);
  translation.program.AddAssignment(9, "WIDTH", translation.program.Expressions().Number(44), false, 1);
  const CodeComparison result = Compare(source, translation);
  ASSERT_EQ(result.changes.size(), 1u);
  EXPECT_EQ(result.changes[0].kind, CodeChange::Kind::Value);
  EXPECT_EQ(result.changes[0].source, (LinePlace{0, 4}));
  EXPECT_EQ(result.changes[0].Describe(), "WIDTH is 300 in the source, 44 in the translation");
}

TEST(CompareCode, LinesThatDoNotAssembleAreCountedNotReported) {
  Side source, translation;
  for (Side* side : {&source, &translation}) {
    LoadImmediate(side->program, 1, 5, side->program.Expressions().Symbol("EXTERNAL"));
    LoadImmediate(side->program, 2, 6, side->program.Expressions().Number(2));
  }
  translation.program.AddUnreadable(3, "no such form", 4);
  const CodeComparison result = Compare(source, translation);
  EXPECT_TRUE(result.changes.empty());
  EXPECT_EQ(result.linesWithCode, 1);
  EXPECT_EQ(result.linesVerified, 1);
  EXPECT_EQ(result.linesNotAssembled, 3);  // line 1 of each, line 3 of the translation
  EXPECT_EQ(result.Summary(),
            "code verified: 1 of 1 lines, 2 bytes; 3 lines not assembled "
            "(source line 1: symbol not defined); the code from 0004H on is not compared");
}

TEST(CompareCode, CodeBehindALineWithoutBytesIsNotCompared) {
  // The translation's first line is not read: its code behind moves down,
  // and comparing it by address would report every line.
  Side source, translation;
  LoadImmediate(source.program, 1, 5, source.program.Expressions().Number(1));
  LoadImmediate(source.program, 2, 6, source.program.Expressions().Number(2));
  LoadImmediate(source.program, 3, 7, source.program.Expressions().Number(3));
  LoadImmediate(translation.program, 1, 5, translation.program.Expressions().Number(1));
  translation.program.AddUnreadable(2, "no such form", 1);
  LoadImmediate(translation.program, 3, 7, translation.program.Expressions().Number(3));
  const CodeComparison result = Compare(source, translation);
  EXPECT_TRUE(result.changes.empty());
  EXPECT_EQ(result.linesVerified, 1);
  EXPECT_EQ(result.comparedBelow, 2);
}

}  // namespace
}  // namespace assembler
