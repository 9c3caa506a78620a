// The passes over short programs built by hand, statement by statement, as
// a reader would hand them: forward references that settle, forms that
// change size and move the labels behind them, constants, register
// symbols, layout directives, data, condition blocks, and the errors that
// only the last pass may report. Where a row names an asl-oracle snippet
// (group/file), its bytes are those the Macro Assembler AS made of it.

#include "assembler/assemble_passes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace assembler {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ErrorKind = StatementError::Kind;

// A program written one statement a line, with the operands' expressions.
class Source {
 public:
  ExpressionPool& x() { return program.Expressions(); }

  // Operands.
  OperandExpression Make(Form form, ExpressionRef value, Prefix prefix = Prefix::None) {
    OperandExpression operand;
    operand.form = form;
    operand.prefix = prefix;
    operand.value = value;
    operand.column = column_;
    column_ += 4;
    return operand;
  }
  OperandExpression R(int n) { return Make(Form::WorkingRegister, x().Number(n)); }
  OperandExpression Im(std::int64_t n) { return Make(Form::Immediate, x().Number(n)); }
  OperandExpression Im(std::string_view name) { return Make(Form::Immediate, x().Symbol(name, column_ + 1)); }
  OperandExpression At(std::int64_t address) { return Make(Form::Address, x().Number(address)); }
  OperandExpression At(std::string_view name) { return Make(Form::Address, x().Symbol(name, column_)); }
  OperandExpression At(ExpressionRef value) { return Make(Form::Address, value); }
  OperandExpression Cc(int code) { return Make(Form::Condition, x().Number(code)); }

  // Statements, one line each.
  void Label(std::string_view name) { program.AddLabel(++line_, name); }
  void Op(std::string_view mnemonic, std::initializer_list<OperandExpression> operands = {}) {
    program.AddInstruction(++line_, mnemonic, 2, std::span<const OperandExpression>(operands.begin(), operands.size()));
    column_ = 5;
  }
  void Data(std::uint8_t size, std::initializer_list<ExpressionRef> values) {
    items_.clear();
    int column = 5;
    for (const ExpressionRef value : values) {
      items_.push_back({value, column});
      column += 4;
    }
    program.AddData(++line_, size, items_, 2);
  }
  void Equ(std::string_view name, ExpressionRef value) { program.AddAssignment(++line_, name, value, false, 1, 5); }
  void Set(std::string_view name, ExpressionRef value) { program.AddAssignment(++line_, name, value, true, 1, 5); }
  void Org(ExpressionRef address) { program.AddOrigin(++line_, address, 2); }
  void Ds(ExpressionRef count, std::uint8_t size = 1) { program.AddStorage(++line_, count, size, 2); }
  void Align(ExpressionRef multiple) { program.AddAlign(++line_, multiple, 2); }
  void If(ExpressionRef condition) { program.AddIf(++line_, condition, 2); }
  void ElseIf(ExpressionRef condition) { program.AddElseIf(++line_, condition, 2); }
  void Else() { program.AddElse(++line_, 2); }
  void EndIf() { program.AddEndIf(++line_, 2); }
  void End() { program.AddEnd(++line_, {}, 2); }
  void Assume(std::optional<std::int64_t> rp) {
    program.AddAssumeRp(++line_, rp ? x().Number(*rp) : ExpressionRef{}, 2);
  }

  Program program;

 private:
  int line_ = 0;
  int column_ = 5;
  std::vector<DataItem> items_;
};

// The tests of the passes: one Assembly (it holds the 64 KiB image) per
// test, reused by the programs of the test.
class Passes : public ::testing::Test {
 protected:
  Assembly& Lay(const Source& source, const NotationRules& rules) {
    Assemble(source.program, rules, *assembly_);
    return *assembly_;
  }

 private:
  std::unique_ptr<Assembly> assembly_ = std::make_unique<Assembly>();
};

Bytes BytesOf(const Assembly& a, std::size_t statement) {
  const std::span<const std::uint8_t> bytes = a.Bytes(a.statements.at(statement));
  return Bytes(bytes.begin(), bytes.end());
}

std::int64_t ValueOf(const Assembly& a, std::string_view name) {
  const Symbol* symbol = a.symbols.Find(name);
  EXPECT_NE(symbol, nullptr) << name;
  return symbol == nullptr ? -1 : symbol->value.integer;
}

// The code image from its lowest to its highest address, gaps 00, as the
// oracle's bytes column has it.
Bytes ImageBytes(const Assembly& a) {
  Bytes bytes;
  if (a.image.Empty()) return bytes;
  for (std::uint32_t address = *a.image.Lowest(); address <= *a.image.Highest(); ++address)
    bytes.push_back(a.image.At(static_cast<std::uint16_t>(address)));
  return bytes;
}

TEST_F(Passes, JrForward) {
  // 05_flow/0111: jr tgt / tgt: nop -> 8B 00 FF.
  Source s;
  s.Op("JR", {s.At("TGT")});
  s.Label("TGT");
  s.Op("NOP");
  const Assembly& a = Lay(s, kAslRules);
  EXPECT_TRUE(a.settled);
  EXPECT_EQ(a.errors, 0u);
  EXPECT_EQ(ValueOf(a, "tgt"), 2);
  EXPECT_EQ(BytesOf(a, 0), (Bytes{0x8B, 0x00}));
  EXPECT_EQ(BytesOf(a, 2), (Bytes{0xFF}));
  EXPECT_EQ(a.statements[2].address, 2);
  EXPECT_EQ(ImageBytes(a), (Bytes{0x8B, 0x00, 0xFF}));
}

TEST_F(Passes, JrForwardThenBackward) {
  // 05_flow/0154: top: jr z,end1 / jr top / end1: ret -> 6B 02 8B FC AF.
  Source s;
  s.Label("TOP");
  s.Op("JR", {s.Cc(6), s.At("END1")});
  s.Op("JR", {s.At("TOP")});
  s.Label("END1");
  s.Op("RET");
  const Assembly& a = Lay(s, kAslRules);
  EXPECT_EQ(a.errors, 0u);
  EXPECT_EQ(ImageBytes(a), (Bytes{0x6B, 0x02, 0x8B, 0xFC, 0xAF}));
  EXPECT_EQ(ValueOf(a, "END1"), 4);
}

TEST_F(Passes, CallForward) {
  // 05_flow/0153: call sub1 / ret / sub1: ret -> D6 00 04 AF AF.
  for (const NotationRules* rules : {&kAslRules, &kMakerRules, &kOraxRules}) {
    SCOPED_TRACE(rules->name);
    Source s;
    s.Op("CALL", {s.At("SUB1")});
    s.Op("RET");
    s.Label("SUB1");
    s.Op("RET");
    const Assembly& a = Lay(s, *rules);
    EXPECT_EQ(a.errors, 0u);
    EXPECT_EQ(a.passes, 2);
    EXPECT_EQ(ImageBytes(a), (Bytes{0xD6, 0x00, 0x04, 0xAF, 0xAF}));
  }
}

TEST_F(Passes, JpTargetMovesWhenAFormGrows) {
  // asl reads X, not yet defined, as $ (3): inside the window of RP 0, so
  // LD takes its short form r,#IM (2 bytes) in pass 1. Once X is 30h it is
  // LD R,#IM (E6 30 01, 3 bytes, as 07_regfile/0033 gives for 05h under
  // RP NOTHING), and TARGET moves from 5 to 6: a third pass settles.
  Source s;
  s.Op("JP", {s.At("TARGET")});
  s.Op("LD", {s.At("X"), s.Im(1)});
  s.Label("TARGET");
  s.Op("NOP");
  s.Equ("X", s.x().Number(0x30));
  const Assembly& a = Lay(s, kAslRules);
  EXPECT_TRUE(a.settled);
  EXPECT_EQ(a.passes, 3);
  EXPECT_EQ(a.errors, 0u);
  EXPECT_EQ(ValueOf(a, "TARGET"), 6);
  EXPECT_EQ(BytesOf(a, 0), (Bytes{0x8D, 0x00, 0x06}));
  EXPECT_EQ(BytesOf(a, 1), (Bytes{0xE6, 0x30, 0x01}));
  EXPECT_EQ(a.statements[3].address, 6);
}

TEST_F(Passes, RegisterSymbolAsARegisterAddress) {
  // 07_regfile/0004: ld 05h,#1 at asl's RP 0 -> 5C 01; with the address
  // named by an EQU before its use, the same.
  {
    Source s;
    s.Equ("COUNTER", s.x().Number(5));
    s.Op("LD", {s.At("COUNTER"), s.Im(1)});
    const Assembly& a = Lay(s, kAslRules);
    EXPECT_EQ(a.errors, 0u);
    EXPECT_EQ(a.passes, 1);
    EXPECT_EQ(BytesOf(a, 1), (Bytes{0x5C, 0x01}));
  }
  // ORAX writes working registers as such: an address is a register address.
  {
    Source s;
    s.Equ("COUNTER", s.x().Number(5));
    s.Op("LD", {s.At("COUNTER"), s.Im("VALUE")});
    s.Equ("VALUE", s.x().Number(0x7F));
    const Assembly& a = Lay(s, kOraxRules);
    EXPECT_EQ(a.errors, 0u);
    EXPECT_EQ(BytesOf(a, 1), (Bytes{0xE6, 0x05, 0x7F}));
  }
}

TEST_F(Passes, AssumedRegisterPointer) {
  // 07_regfile/0033: assume rp:nothing / ld 05h,#1 -> E6 05 01; at RP 20h
  // ld 21h,24h gives 18 E4 (07_regfile/0206) and ld >21h,24h 49 21 (0207). Every pass
  // begins again at asl's RP 0.
  Source s;
  s.Op("LD", {s.At(5), s.Im(1)});
  s.Assume(std::nullopt);
  s.Op("LD", {s.At(5), s.Im(1)});
  s.Assume(0x20);
  s.Op("LD", {s.At(0x21), s.At(0x24)});
  s.Op("LD", {s.Make(Form::Address, s.x().Number(0x21), Prefix::Long), s.At(0x24)});
  const Assembly& a = Lay(s, kAslRules);
  EXPECT_EQ(a.errors, 0u);
  EXPECT_EQ(BytesOf(a, 0), (Bytes{0x5C, 0x01}));
  EXPECT_EQ(BytesOf(a, 2), (Bytes{0xE6, 0x05, 0x01}));
  EXPECT_EQ(BytesOf(a, 4), (Bytes{0x18, 0xE4}));
  EXPECT_EQ(BytesOf(a, 5), (Bytes{0x49, 0x21}));
}

TEST_F(Passes, EquChainForward) {
  // 14_symbols/0053: x equ y+1 / y equ 2 / db x -> 03.
  Source s;
  s.Equ("X", s.x().SymbolPlus("Y", 1));
  s.Equ("Y", s.x().Number(2));
  s.Data(1, {s.x().Symbol("X")});
  const Assembly& a = Lay(s, kAslRules);
  EXPECT_EQ(a.errors, 0u);
  EXPECT_EQ(ValueOf(a, "X"), 3);
  EXPECT_EQ(ImageBytes(a), (Bytes{0x03}));
}

TEST_F(Passes, EquToItselfIsUndefined) {
  // 14_symbols/0055: x equ x: symbol undefined.
  Source s;
  s.Equ("X", s.x().Symbol("X", 5));
  s.Data(1, {s.x().Symbol("X")});
  const Assembly& a = Lay(s, kAslRules);
  EXPECT_EQ(a.statements[0].error.kind, ErrorKind::Undefined);
  EXPECT_EQ(a.statements[0].error.column, 5);
}

TEST_F(Passes, OriginAndStorage) {
  // 15_layout/0018: db 1 / ds 1 / db 2 -> 01 at 0, 02 at 2.
  {
    Source s;
    s.Data(1, {s.x().Number(1)});
    s.Ds(s.x().Number(1));
    s.Data(1, {s.x().Number(2)});
    const Assembly& a = Lay(s, kAslRules);
    EXPECT_EQ(a.errors, 0u);
    EXPECT_EQ(a.statements[1].byteCount, 0u);
    EXPECT_EQ(a.statements[2].address, 2);
    EXPECT_EQ(ImageBytes(a), (Bytes{0x01, 0x00, 0x02}));
    EXPECT_FALSE(a.image.Written(1));
  }
  // 15_layout/0014: db 1 / org $+4 / db 2 -> 01 00 00 00 00 02.
  {
    Source s;
    s.Data(1, {s.x().Number(1)});
    s.Org(s.x().CounterPlus(4));
    s.Data(1, {s.x().Number(2)});
    const Assembly& a = Lay(s, kMakerRules);
    EXPECT_EQ(a.statements[2].address, 5);
    EXPECT_EQ(ImageBytes(a), (Bytes{0x01, 0, 0, 0, 0, 0x02}));
  }
  // 15_layout/0013: lab org 10h / dw lab -> 00 00 at 10h (the label before the ORG).
  {
    Source s;
    s.Label("LAB");
    s.Org(s.x().Number(0x10));
    s.Data(2, {s.x().Symbol("LAB")});
    const Assembly& a = Lay(s, kAslRules);
    EXPECT_EQ(a.statements[2].address, 0x10);
    EXPECT_EQ(BytesOf(a, 2), (Bytes{0x00, 0x00}));
  }
  // 15_layout/0116: jr over 128 reserved bytes: jump distance too big;
  // 05_flow/0115: over 127 -> 8B 7F.
  for (const std::int64_t reserved : {127, 128}) {
    Source s;
    s.Op("JR", {s.At("TGT")});
    s.Ds(s.x().Number(reserved));
    s.Label("TGT");
    s.Op("NOP");
    const Assembly& a = Lay(s, kAslRules);
    EXPECT_EQ(ValueOf(a, "TGT"), 2 + reserved);
    if (reserved == 127) {
      EXPECT_EQ(a.errors, 0u);
      EXPECT_EQ(BytesOf(a, 0), (Bytes{0x8B, 0x7F}));
    } else {
      EXPECT_EQ(a.errors, 1u);
      EXPECT_EQ(a.statements[0].error.kind, ErrorKind::JumpTooFar);
      EXPECT_EQ(a.statements[0].error.column, 5);
      EXPECT_EQ(a.statements[0].error.Text(), "jump distance too big");
    }
  }
}

TEST_F(Passes, AlignRoundsUpToAMultiple) {
  // 15_layout/0033: db 1 / align 3 / db 2 -> 01 00 00 02.
  // 15_layout/0045: org 10h / align 3 / db 2 -> 02 at 12h.
  Source s;
  s.Data(1, {s.x().Number(1)});
  s.Align(s.x().Number(3));
  s.Data(1, {s.x().Number(2)});
  s.Org(s.x().Number(0x10));
  s.Align(s.x().Number(3));
  s.Data(1, {s.x().Number(2)});
  s.Align(s.x().Number(0));
  const Assembly& a = Lay(s, kAslRules);
  EXPECT_EQ(a.statements[2].address, 3);
  EXPECT_EQ(a.statements[5].address, 0x12);
  EXPECT_EQ(a.statements[6].error.kind, ErrorKind::BadAlign);
  EXPECT_EQ(a.errors, 1u);
}

TEST_F(Passes, DataStringsAndByteOrder) {
  // 12_strings/0013: db "AB",0 -> 41 42 00.
  // 12_strings/0018: dw "AB" -> 00 41 00 42 (a character a word).
  // 12_strings/0017: dw 'AB' -> 41 42 (asl's reader hands 'AB' as 4142h).
  // 10_expr_64bit/0175: dw -32768 -> 80 00; 0174: dw -32769: range overflow at column 5.
  Source s;
  s.Data(1, {s.x().String("AB"), s.x().Number(0)});
  s.Data(2, {s.x().String("AB")});
  s.Data(2, {s.x().Number(0x4142)});
  s.Data(2, {s.x().Number(-32768)});
  s.Data(2, {s.x().Number(-32769)});
  s.Data(4, {s.x().Number(0x12345678)});
  const Assembly& a = Lay(s, kAslRules);
  EXPECT_EQ(BytesOf(a, 0), (Bytes{0x41, 0x42, 0x00}));
  EXPECT_EQ(BytesOf(a, 1), (Bytes{0x00, 0x41, 0x00, 0x42}));
  EXPECT_EQ(BytesOf(a, 2), (Bytes{0x41, 0x42}));
  EXPECT_EQ(BytesOf(a, 3), (Bytes{0x80, 0x00}));
  EXPECT_EQ(a.statements[4].error.kind, ErrorKind::Value);
  EXPECT_EQ(a.statements[4].error.value, ValueError::RangeUnderflow);
  EXPECT_EQ(a.statements[4].error.column, 5);
  EXPECT_EQ(BytesOf(a, 5), (Bytes{0x12, 0x34, 0x56, 0x78}));
  EXPECT_EQ(a.errors, 1u);
}

TEST_F(Passes, CounterInADataListIsTheLineStart) {
  // 14_symbols/0146: org 20h / db $,$,$ -> 20 20 20; 0147: dw $,$ -> 00 20 00 20.
  Source s;
  s.Org(s.x().Number(0x20));
  s.Data(1, {s.x().Counter(), s.x().Counter(), s.x().Counter()});
  s.Data(2, {s.x().Counter(), s.x().Counter()});
  const Assembly& a = Lay(s, kAslRules);
  EXPECT_EQ(BytesOf(a, 1), (Bytes{0x20, 0x20, 0x20}));
  EXPECT_EQ(BytesOf(a, 2), (Bytes{0x00, 0x23, 0x00, 0x23}));
  // The item's own address is another term.
  Source h;
  h.x().Begin();
  h.x().PushHere();
  const ExpressionRef here1 = h.x().Finish();
  h.x().Begin();
  h.x().PushHere();
  const ExpressionRef here2 = h.x().Finish();
  h.Data(1, {here1, here2});
  EXPECT_EQ(BytesOf(Lay(h, kOraxRules), 0), (Bytes{0x00, 0x01}));
}

TEST_F(Passes, ConditionOnAForwardSymbol) {
  // The 16-bit notations compute IF again in every pass: FLAG reads 0 in
  // pass 1 (the ELSE branch, one byte), 1 from pass 2 on (two words), and
  // AFTER moves with it.
  Source s;
  s.If(s.x().Symbol("FLAG"));
  s.Data(2, {s.x().Number(0x1234), s.x().Number(0x5678)});
  s.Else();
  s.Data(1, {s.x().Number(0xEE)});
  s.EndIf();
  s.Label("AFTER");
  s.Equ("FLAG", s.x().Number(1));
  {
    const Assembly& a = Lay(s, kOraxRules);
    EXPECT_EQ(a.errors, 0u);
    EXPECT_EQ(ValueOf(a, "AFTER"), 4);
    EXPECT_EQ(BytesOf(a, 1), (Bytes{0x12, 0x34, 0x56, 0x78}));
    EXPECT_TRUE(a.statements[3].skipped);
    EXPECT_EQ(a.statements[3].byteCount, 0u);
    EXPECT_EQ(ImageBytes(a), (Bytes{0x12, 0x34, 0x56, 0x78}));
  }
  // asl wants the condition in pass 1 (16_conditional/0015, 15_layout/0012).
  {
    const Assembly& a = Lay(s, kAslRules);
    EXPECT_EQ(a.statements[0].error.kind, ErrorKind::NotKnownInFirstPass);
    EXPECT_EQ(a.statements[0].error.Text(), "expression must be evaluatable in first pass");
    EXPECT_EQ(a.errors, 1u);
  }
}

TEST_F(Passes, ConditionBlocks) {
  // 16_conditional/0014: x equ 5 / lab: / if x / db 1 / else / db 2 / endif -> 01;
  // nested blocks, ELSEIF, and a label in a false branch that stays undefined.
  Source s;
  s.Equ("X", s.x().Number(5));
  s.If(s.x().Symbol("X"));           // 1: true
  s.Data(1, {s.x().Number(1)});      // 2
  s.If(s.x().Number(0));             // 3: false
  s.Label("HIDDEN");                 // 4
  s.ElseIf(s.x().Number(1));         // 5: taken
  s.Data(1, {s.x().Number(3)});      // 6
  s.Else();                          // 7
  s.Data(1, {s.x().Number(4)});      // 8
  s.EndIf();                         // 9
  s.Else();                          // 10
  s.If(s.x().Number(1));             // 11: inside a false branch: not computed
  s.Data(1, {s.x().Number(2)});      // 12
  s.EndIf();                         // 13
  s.EndIf();                         // 14
  const Assembly& a = Lay(s, kAslRules);
  EXPECT_EQ(a.errors, 0u);
  EXPECT_EQ(ImageBytes(a), (Bytes{0x01, 0x03}));
  EXPECT_TRUE(a.statements[4].skipped);
  EXPECT_EQ(a.symbols.Find("HIDDEN"), nullptr);
  EXPECT_TRUE(a.statements[8].skipped);
  EXPECT_TRUE(a.statements[11].skipped);
  EXPECT_TRUE(a.statements[12].skipped);
}

TEST_F(Passes, ConditionNesting) {
  Source s;
  s.Else();
  s.EndIf();
  s.If(s.x().Number(1));
  s.Else();
  s.Else();
  const Assembly& a = Lay(s, kMakerRules);
  EXPECT_EQ(a.statements[0].error.kind, ErrorKind::Nesting);
  EXPECT_EQ(a.statements[1].error.kind, ErrorKind::Nesting);
  EXPECT_EQ(a.statements[2].error.kind, ErrorKind::MissingEndIf);
  EXPECT_EQ(a.statements[4].error.kind, ErrorKind::Nesting);
}

TEST_F(Passes, UndefinedSymbolReportedInTheLastPassOnly) {
  // 14_symbols/0063: undefined symbol in jp: symbol undefined. LATER, read
  // forward too, is defined: no report for it.
  Source s;
  s.Op("JP", {s.At("LATER")});
  s.Op("JP", {s.At("NOWHERE")});
  s.Label("LATER");
  const Assembly& a = Lay(s, kMakerRules);
  EXPECT_EQ(a.passes, 2);
  EXPECT_FALSE(a.statements[0].error.Failed());
  EXPECT_EQ(a.statements[1].error.kind, ErrorKind::Undefined);
  EXPECT_EQ(a.statements[1].error.column, 5);
  EXPECT_EQ(a.statements[1].error.Text(), "symbol not defined");
  EXPECT_EQ(BytesOf(a, 1), (Bytes{0x8D, 0x00, 0x00}));  // the form is known: $ moves on
  EXPECT_EQ(ValueOf(a, "LATER"), 6);
  EXPECT_EQ(a.errors, 1u);
}

TEST_F(Passes, RedefinedEqu) {
  // 14_symbols/0001: x equ 1 / x equ 2: symbol double defined on line 2.
  // 14_symbols/0026: the same value twice: asl refuses, ORAX takes it.
  Source s;
  s.Equ("X", s.x().Number(1));
  s.Equ("X", s.x().Number(2));
  s.Equ("X", s.x().Number(1));
  s.Data(1, {s.x().Symbol("X")});
  {
    const Assembly& a = Lay(s, kAslRules);
    EXPECT_EQ(a.statements[1].error.kind, ErrorKind::DoubleDefined);
    EXPECT_EQ(a.statements[1].error.column, 1);
    EXPECT_EQ(a.statements[2].error.kind, ErrorKind::DoubleDefined);
    EXPECT_EQ(BytesOf(a, 3), (Bytes{0x01}));
  }
  {
    const Assembly& a = Lay(s, kOraxRules);
    EXPECT_EQ(a.statements[1].error.kind, ErrorKind::DoubleDefined);
    EXPECT_FALSE(a.statements[2].error.Failed());
    EXPECT_EQ(a.errors, 1u);
  }
}

TEST_F(Passes, SetChangesAlongThePass) {
  // 14_symbols/0049: x set 1 / db x / x set 2 / db x -> 01 02;
  // 14_symbols/0050: db x / x set 7 -> 07.
  Source s;
  s.Data(1, {s.x().Symbol("Y")});
  s.Set("X", s.x().Number(1));
  s.Data(1, {s.x().Symbol("X")});
  s.Set("X", s.x().Number(2));
  s.Data(1, {s.x().Symbol("X")});
  s.Set("Y", s.x().Number(7));
  const Assembly& a = Lay(s, kAslRules);
  EXPECT_EQ(a.errors, 0u);
  EXPECT_TRUE(a.settled);
  EXPECT_EQ(ImageBytes(a), (Bytes{0x07, 0x01, 0x02}));
}

TEST_F(Passes, SixteenBitWrapAgainstAsl) {
  // ORAX: 16'FFFF+2 gives 1; asl computes in 64 bits: 10001h.
  Source s;
  s.x().Begin();
  s.x().PushNumber(0xFFFF);
  s.x().PushNumber(2);
  s.x().PushBinary(Operator::Add);
  s.Equ("X", s.x().Finish());
  s.Data(4, {s.x().Symbol("X")});
  EXPECT_EQ(ValueOf(Lay(s, kOraxRules), "X"), 1);
  EXPECT_EQ(BytesOf(Lay(s, kOraxRules), 1), (Bytes{0, 0, 0, 1}));
  EXPECT_EQ(ValueOf(Lay(s, kAslRules), "X"), 0x10001);
  EXPECT_EQ(BytesOf(Lay(s, kAslRules), 1), (Bytes{0, 1, 0, 1}));
}

TEST_F(Passes, SixteenBitAddressesAreUnsigned) {
  // A 16-bit notation's FFFFh is its -1: as a target it is FFFFh.
  Source s;
  s.Op("JP", {s.At(0xFFFF)});
  s.Op("LD", {s.R(5), s.Im(-1)});
  const Assembly& a = Lay(s, kOraxRules);
  EXPECT_EQ(a.errors, 0u);
  EXPECT_EQ(BytesOf(a, 0), (Bytes{0x8D, 0xFF, 0xFF}));
  EXPECT_EQ(BytesOf(a, 1), (Bytes{0x5C, 0xFF}));
}

TEST_F(Passes, LabelsThatDoNotSettle) {
  // IF L = 0 holds while L is 0, and makes L 1: each pass undoes the last.
  Source s;
  s.x().Begin();
  s.x().PushSymbol("L");
  s.x().PushNumber(0);
  s.x().PushBinary(Operator::Equal);
  s.If(s.x().Finish());
  s.Data(1, {s.x().Number(1)});
  s.EndIf();
  s.Label("L");
  const Assembly& a = Lay(s, kOraxRules);
  EXPECT_FALSE(a.settled);
  EXPECT_EQ(a.passes, kMaxPasses);
  EXPECT_EQ(a.SettleText(), "labels do not settle");
}

TEST_F(Passes, CaseOfNames) {
  Source s;
  s.Op("JP", {s.At("Loop")});
  s.Label("LOOP");
  EXPECT_EQ(Lay(s, kAslRules).errors, 0u);
  const Assembly& orax = Lay(s, kOraxRules);
  EXPECT_EQ(orax.statements[0].error.kind, ErrorKind::Undefined);
}

TEST_F(Passes, ErrorsOfInstructions) {
  Source s;
  s.Op("FROB", {s.R(1)});
  s.Op("LD", {s.Im(1), s.R(1)});
  s.Op("LD", {s.R(1), s.Im(300)});
  s.Label("NEXT");
  const Assembly& a = Lay(s, kMakerRules);
  EXPECT_EQ(a.statements[0].error.kind, ErrorKind::UnknownMnemonic);
  EXPECT_EQ(a.statements[0].error.column, 2);
  EXPECT_EQ(a.statements[1].error.kind, ErrorKind::NoFittingForm);
  EXPECT_EQ(a.statements[1].error.column, 5);
  EXPECT_EQ(a.statements[2].error.kind, ErrorKind::OutOfRange);
  EXPECT_EQ(BytesOf(a, 2), (Bytes{0x1C, 0x2C}));  // the masked bits are written all the same
  EXPECT_EQ(ValueOf(a, "NEXT"), 2);  // a line without a form makes nothing
}

TEST_F(Passes, EndStopsTheProgram) {
  Source s;
  s.Op("NOP");
  s.End();
  s.Op("NOP");
  const Assembly& a = Lay(s, kMakerRules);
  EXPECT_TRUE(a.statements[2].skipped);
  EXPECT_EQ(ImageBytes(a), (Bytes{0xFF}));
}

TEST_F(Passes, CodePastTheTop) {
  // 15_layout/0005: org 0FFFFh / db 1 -> 01 at FFFFh; 0006: two bytes: address overflow.
  Source s;
  s.Org(s.x().Number(0xFFFF));
  s.Data(1, {s.x().Number(1), s.x().Number(2)});
  const Assembly& a = Lay(s, kAslRules);
  EXPECT_EQ(a.statements[1].error.kind, ErrorKind::AddressOverflow);
  EXPECT_TRUE(a.image.Written(0xFFFF));
}

// Layout values far past the code space, or below it, are reported and
// never overflow the counter (found by the fuzz target).
TEST_F(Passes, LayoutFarOutsideTheCodeSpace) {
  const struct {
    const char* name;
    StatementKind kind;
    std::int64_t value;
  } cases[] = {
      {"DS of 2^62 items", StatementKind::Storage, std::int64_t{1} << 62},
      {"DS past the end", StatementKind::Storage, 0x10001},
      {"ORG below 0", StatementKind::Origin, -2},
      {"ALIGN to 2^62", StatementKind::Align, std::int64_t{1} << 62},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Source s;
    s.Data(1, {s.x().Number(1)});
    if (c.kind == StatementKind::Storage) s.Ds(s.x().Number(c.value));
    if (c.kind == StatementKind::Origin) s.Org(s.x().Number(c.value));
    if (c.kind == StatementKind::Align) s.Align(s.x().Number(c.value));
    s.Data(1, {s.x().Number(2)});
    const Assembly& a = Lay(s, kAslRules);
    EXPECT_EQ(a.statements[1].error.kind, ErrorKind::AddressOverflow);
  }
}

TEST_F(Passes, OneAssemblyForManyPrograms) {
  Source first;
  first.Label("A");
  first.Op("NOP");
  Source second;
  second.Data(1, {second.x().Number(7)});
  Assembly& a = Lay(first, kAslRules);
  EXPECT_EQ(a.symbols.Size(), 1u);
  Lay(second, kAslRules);
  EXPECT_EQ(a.symbols.Size(), 0u);
  EXPECT_EQ(ImageBytes(a), (Bytes{0x07}));
  EXPECT_EQ(a.statements.size(), 1u);
}

}  // namespace
}  // namespace assembler
