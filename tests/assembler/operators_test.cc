// The operators of the three notations, one array per group: ORAX's and the
// maker's 16 bits (wrapping, comparisons signed and unsigned, shifts and
// rotates, division), asl's 64 bits, floats and strings. The asl rows take
// their results from the Macro Assembler AS itself (asl-oracle: the snippet
// named in each row, group/file, with its bytes); the 16-bit rows and the
// sweeps at the end agree with the evaluators the translator tests judge
// values by (tests/support/).

#include "assembler/operators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "tests/support/asl_value.h"
#include "tests/support/orax_value.h"
#include "tests/support/zilog_value.h"

namespace assembler {
namespace {

using O = Operator;
using E = ValueError;

// The signed limits matter most as a pair of operands: kMin divided by -1 has no 64-bit result. As
// bits, kMin is 8000000000000000h and kMax 7FFFFFFFFFFFFFFFh, the forms the row notes use.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// One integer operation: operands, the result as its bits (a dq's bytes),
// or the error. Operators of one operand take a only.
struct IntegerCase {
  // Shown through SCOPED_TRACE when a row fails, so it has to identify the row: for asl the oracle
  // snippet and its text, for the 16-bit notations the expression.
  const char* note;
  Operator op;
  // For an operator of one operand b is written as 0 and does not reach Apply.
  std::int64_t a, b;
  // Unsigned, so that a negative result can be written as its bit pattern: -5 at 64 bits is
  // 0xFFFFFFFFFFFFFFFB. Check turns it back into the signed form.
  std::uint64_t expected;
  ValueError error;
};

constexpr IntegerCase Is(const char* note, Operator op, std::int64_t a, std::int64_t b, std::uint64_t expected) {
  return {note, op, a, b, expected, E::None};
}
// The 0 in the expected field is a filler: Check leaves a failing row before it reads that field.
constexpr IntegerCase Fails(const char* note, Operator op, std::int64_t a, std::int64_t b, ValueError error) {
  return {note, op, a, b, 0, error};
}

// Builds both operands at the notation's own width, so at 16 bits 0xFFFF and -1 are the same
// operand and a table may write either. The overload of Apply has to fit the operator, since a
// one-operand operator given two operands is refused with NotInNotation.
ApplyResult Run(const IntegerCase& c, const Arithmetic& arithmetic) {
  const Value a = IntegerValue(c.a, arithmetic.bits), b = IntegerValue(c.b, arithmetic.bits);
  return IsUnary(c.op) ? Apply(c.op, a, arithmetic) : Apply(c.op, a, b, arithmetic);
}

// N is deduced from the array, so a table can grow without a count to keep in step. A table of
// ValueCase picks the other Check by its element type. The notation is a parameter because some
// tables are run through two of them.
template <std::size_t N>
void Check(const IntegerCase (&cases)[N], const Arithmetic& arithmetic) {
  for (const IntegerCase& c : cases) {
    // All rows fail at the same source line; without the trace a message would not tell which row
    // it was.
    SCOPED_TRACE(c.note);
    const ApplyResult result = Run(c, arithmetic);
    EXPECT_EQ(result.error, c.error) << ErrorText(result.error);
    // A failed operation must also hand back an empty value, so a caller that overlooks the error
    // finds no plausible number. There is nothing further to compare for such a row.
    if (c.error != E::None) {
      EXPECT_EQ(result.value.kind, Value::Kind::None);
      continue;
    }
    EXPECT_EQ(result.value.kind, Value::Kind::Integer);
    EXPECT_EQ(result.value.bits, arithmetic.bits);
    // The result is held as a signed number, so the expected bits are wrapped to the same width
    // first: 0xFFFF at 16 bits becomes -1, and 0x8000 becomes -32768. Comparing the raw bits would
    // fail for every 16-bit result with its top bit set.
    EXPECT_EQ(result.value.integer, Wrap(static_cast<std::int64_t>(c.expected), arithmetic.bits))
        << std::hex << "got " << result.value.integer;
  }
}

// ---------------------------------------------------------------------------
// The rows themselves.

TEST(OperatorRowsTest, WordsFindTheirOperators) {
  // The last argument tells whether the word stands before a single operand. It is part of the
  // search, because one word can name two operators: "-" gives Negate with true and Subtract with
  // false.
  EXPECT_EQ(FindOperator(kOraxArithmetic, ".SR.", false), O::ShiftRight);
  EXPECT_EQ(FindOperator(kOraxArithmetic, ".sr.", false), O::ShiftRight);  // letters in any case
  EXPECT_EQ(FindOperator(kOraxArithmetic, ".DIV.", false), O::Divide);
  EXPECT_EQ(FindOperator(kOraxArithmetic, ".HI.", false), O::UnsignedGreater);
  EXPECT_EQ(FindOperator(kOraxArithmetic, "-", true), O::Negate);
  EXPECT_EQ(FindOperator(kOraxArithmetic, "-", false), O::Subtract);
  EXPECT_EQ(FindOperator(kOraxArithmetic, "<<", false), std::nullopt);
  EXPECT_EQ(FindOperator(kMakerArithmetic, "^", false), O::Or);  // an or in the maker's notation
  EXPECT_EQ(FindOperator(kMakerArithmetic, "\\", true), O::Not);
  EXPECT_EQ(FindOperator(kMakerArithmetic, "high", true), O::High);
  EXPECT_EQ(FindOperator(kMakerArithmetic, ".UGT.", false), O::UnsignedGreater);
  EXPECT_EQ(FindOperator(kAslArithmetic, "^", false), O::Power);  // the power in asl
  EXPECT_EQ(FindOperator(kAslArithmetic, "!", false), O::Xor);
  EXPECT_EQ(FindOperator(kAslArithmetic, "#", false), O::Modulo);
  EXPECT_EQ(FindOperator(kAslArithmetic, "~~", true), O::LogicalNot);
  EXPECT_EQ(FindOperator(kAslArithmetic, "><", false), O::Mirror);
  EXPECT_EQ(FindOperator(kAslArithmetic, "!", true), std::nullopt);  // 09/0130 !5: no operator
  EXPECT_EQ(FindOperator(kAslArithmetic, "MOD", false), std::nullopt);  // 09/0336 1 mod 2
}

// An operator is looked up together with its number of operands: Add given one operand and Negate
// given two are refused with the same NotInNotation as an operator the notation lacks altogether.
// Operands of an unfit kind have errors of their own.
TEST(OperatorRowsTest, EachNotationComputesOnlyItsOwnOperators) {
  const Value one = IntegerValue(1), two = IntegerValue(2);
  EXPECT_EQ(Apply(O::Mirror, one, two, kOraxArithmetic).error, E::NotInNotation);
  EXPECT_EQ(Apply(O::LogicalAnd, one, two, kMakerArithmetic).error, E::NotInNotation);
  EXPECT_EQ(Apply(O::High, one, kOraxArithmetic).error, E::NotInNotation);
  EXPECT_EQ(Apply(O::RotateLeft, one, two, kAslArithmetic).error, E::NotInNotation);  // asl has no rotate
  EXPECT_EQ(Apply(O::High, one, kAslArithmetic).error, E::NotInNotation);  // 13/0161 high(1234h)
  EXPECT_EQ(Apply(O::Add, one, kOraxArithmetic).error, E::NotInNotation);  // Add takes two
  EXPECT_EQ(Apply(O::Negate, one, two, kOraxArithmetic).error, E::NotInNotation);
  // A default-constructed Value stands for "no value", which is told apart from a value of the
  // wrong kind on the next line.
  EXPECT_EQ(Apply(O::Add, one, Value{}, kOraxArithmetic).error, E::NoValue);
  EXPECT_EQ(Apply(O::Add, one, FloatValue(1.5L), kOraxArithmetic).error, E::IntegerExpected);
  // Ties the table to the lookup: each row a notation lists must also be found by HasOperator, so
  // the two cannot drift apart when a row is added.
  for (const Arithmetic* arithmetic : {&kOraxArithmetic, &kMakerArithmetic, &kAslArithmetic})
    for (const OperatorRow& row : arithmetic->operators) EXPECT_TRUE(HasOperator(*arithmetic, row.op));
}

// A register equals the same register only (07/0260, 16/0019, 16/0020);
// every other operator refuses it (07/0235 r1+1). The 16-bit notations
// never make one and take none.
TEST(OperatorRowsTest, RegistersCompareOnlyForEquality) {
  // A pair is numbered from kRegisterPair upward, so rr2 and r2 share the 2 and still compare as
  // different registers.
  const Value r1 = RegisterValue(1), r2 = RegisterValue(2), rr2 = RegisterValue(kRegisterPair + 2);
  EXPECT_EQ(Apply(O::Equal, r1, RegisterValue(1), kAslArithmetic).value.integer, 1);
  EXPECT_EQ(Apply(O::Equal, r1, r2, kAslArithmetic).value.integer, 0);
  EXPECT_EQ(Apply(O::NotEqual, r2, rr2, kAslArithmetic).value.integer, 1);
  // Comparing a register with a plain number is an error and not simply "unequal", even though r1
  // and 1 carry the same number.
  EXPECT_EQ(Apply(O::Equal, r1, IntegerValue(1, 64), kAslArithmetic).error, E::RegisterOperand);
  EXPECT_EQ(Apply(O::Add, r1, IntegerValue(1, 64), kAslArithmetic).error, E::RegisterOperand);
  // The register is refused as the second operand too, and that error comes before anything said
  // about the string.
  EXPECT_EQ(Apply(O::Add, StringValue("a"), r1, kAslArithmetic).error, E::RegisterOperand);
  EXPECT_EQ(Apply(O::Less, r1, r2, kAslArithmetic).error, E::RegisterOperand);
  EXPECT_EQ(Apply(O::Plus, r1, kAslArithmetic).error, E::RegisterOperand);
  // Equality exists in ORAX, but the 16-bit notations report a register like any other operand
  // that is no integer.
  EXPECT_EQ(Apply(O::Equal, r1, r1, kOraxArithmetic).error, E::IntegerExpected);
}

// ---------------------------------------------------------------------------
// ORAX and the maker's notation: 16 bits.

TEST(Operator16Test, WrapsToSixteenBits) {
  // Results keep their low 16 bits: FFFFh*FFFFh is FFFE0001h, so 1 remains. Exponents are
  // unsigned, so 3**-1 means 3 to the 65535th; that gives AAABh, the number which times 3 is
  // 20001h, again 1 in 16 bits. Negating 8000h gives 8000h back, as +32768 does not fit.
  const IntegerCase cases[] = {
      Is("16'FFFF+2", O::Add, 0xFFFF, 2, 1),
      Is("16'7FFF+1", O::Add, 0x7FFF, 1, 0x8000),
      Is("0-1", O::Subtract, 0, 1, 0xFFFF),
      Is("16'100*16'100", O::Multiply, 0x100, 0x100, 0),
      Is("16'FFFF*16'FFFF", O::Multiply, 0xFFFF, 0xFFFF, 1),
      Is("2**15", O::Power, 2, 15, 0x8000),
      Is("2**16", O::Power, 2, 16, 0),
      Is("3**0", O::Power, 3, 0, 1),
      Is("0**0", O::Power, 0, 0, 1),
      Is("3**-1: the exponent read as 65535", O::Power, 3, 0xFFFF, 0xAAAB),
      Is("-1", O::Negate, 1, 0, 0xFFFF),
      Is("-16'8000", O::Negate, 0x8000, 0, 0x8000),
      Is("+16'1234", O::Plus, 0x1234, 0, 0x1234),
      Is(".NOT.0", O::Not, 0, 0, 0xFFFF),
      Is(".NOT.16'FF", O::Not, 0xFF, 0, 0xFF00),
      Is("16'F0F0.AND.16'0FF0", O::And, 0xF0F0, 0x0FF0, 0x00F0),
      Is("16'F0F0.OR.16'0FF0", O::Or, 0xF0F0, 0x0FF0, 0xFFF0),
      Is("16'F0F0.XOR.16'0FF0", O::Xor, 0xF0F0, 0x0FF0, 0xFF00),
  };
  // One table serves both 16-bit notations, so a change to a shared operator in either shows up
  // here. The notes use ORAX spelling in both runs.
  Check(cases, kOraxArithmetic);
  Check(cases, kMakerArithmetic);
}

// The pairs of rows use the same operands for the signed and the unsigned operator, where the
// answers must differ: FFFFh is -1 or 65535, and 8000h is -32768 or 32768. A true comparison gives
// 1, where other assemblers may use all bits set.
TEST(Operator16Test, OraxComparisonsGiveOne) {
  const IntegerCase cases[] = {
      Is("-1 .LT. 1: signed", O::Less, 0xFFFF, 1, 1),
      Is("-1 .LO. 1: unsigned", O::UnsignedLess, 0xFFFF, 1, 0),
      Is("16'8000 .GT. 16'7FFF: signed", O::Greater, 0x8000, 0x7FFF, 0),
      Is("16'8000 .HI. 16'7FFF: unsigned", O::UnsignedGreater, 0x8000, 0x7FFF, 1),
      Is("5 .LE. 5", O::LessEqual, 5, 5, 1),
      Is("-1 .GE. 0", O::GreaterEqual, 0xFFFF, 0, 0),
      Is("16'FFFF .EQ. -1", O::Equal, 0xFFFF, -1, 1),
      Is("1 .NE. 2", O::NotEqual, 1, 2, 1),
      Is("2 .NE. 2", O::NotEqual, 2, 2, 0),
  };
  Check(cases, kOraxArithmetic);
}

// Kept apart from the ORAX table because it also holds UnsignedLessEqual and UnsignedGreaterEqual:
// 1 .UGE. 0FFFFH compares 1 with 65535 and gives 0.
TEST(Operator16Test, MakerComparisonsGiveOne) {
  const IntegerCase cases[] = {
      Is("-1 < 1: signed", O::Less, 0xFFFF, 1, 1),
      Is("-1 .ULT. 1: unsigned", O::UnsignedLess, 0xFFFF, 1, 0),
      Is("8000H > 7FFFH: signed", O::Greater, 0x8000, 0x7FFF, 0),
      Is("8000H .UGT. 7FFFH: unsigned", O::UnsignedGreater, 0x8000, 0x7FFF, 1),
      Is("0FFFFH .ULE. 0FFFFH", O::UnsignedLessEqual, 0xFFFF, 0xFFFF, 1),
      Is("1 .UGE. 0FFFFH", O::UnsignedGreaterEqual, 1, 0xFFFF, 0),
      Is("5 <= 5", O::LessEqual, 5, 5, 1),
      Is("-1 >= 0", O::GreaterEqual, 0xFFFF, 0, 0),
      Is("0FFFFH = -1", O::Equal, 0xFFFF, -1, 1),
      Is("1 <> 2", O::NotEqual, 1, 2, 1),
  };
  Check(cases, kMakerArithmetic);
}

// Large counts part shifts from rotates. A shift by 16 or more leaves 0, so a count of -1, read as
// 65535, clears the value. A rotate depends on the count modulo 16: 65535 is 15 places left, the
// same as one place right, and 1234h becomes 091Ah. In C++ a shift by the full width of the
// operand's type is undefined, so large counts need handling of their own.
TEST(Operator16Test, ShiftsAndRotates) {
  const IntegerCase cases[] = {
      Is("1 .SL. 15", O::ShiftLeft, 1, 15, 0x8000),
      Is("1 .SL. 16", O::ShiftLeft, 1, 16, 0),
      Is("16'FFFF .SL. 4", O::ShiftLeft, 0xFFFF, 4, 0xFFF0),
      Is("1 .SL. -1: the count read as 65535", O::ShiftLeft, 1, 0xFFFF, 0),
      Is("16'8000 .SR. 15: a logical shift", O::ShiftRight, 0x8000, 15, 1),
      Is("16'FFFF .SR. 4", O::ShiftRight, 0xFFFF, 4, 0x0FFF),
      Is("16'FFFF .SR. 16", O::ShiftRight, 0xFFFF, 16, 0),
      Is("16'FFFF .SR. -1", O::ShiftRight, 0xFFFF, 0xFFFF, 0),
      Is("16'8001 .RL. 1", O::RotateLeft, 0x8001, 1, 0x0003),
      Is("16'8001 .RR. 1", O::RotateRight, 0x8001, 1, 0xC000),
      Is("16'1234 .RL. 4", O::RotateLeft, 0x1234, 4, 0x2341),
      Is("16'1234 .RR. 4", O::RotateRight, 0x1234, 4, 0x4123),
      Is("16'1234 .RL. 0", O::RotateLeft, 0x1234, 0, 0x1234),
      Is("16'1234 .RL. 16: a whole turn", O::RotateLeft, 0x1234, 16, 0x1234),
      Is("16'8001 .RR. 17", O::RotateRight, 0x8001, 17, 0xC000),
      Is("16'1234 .RL. -1: 15 places", O::RotateLeft, 0x1234, 0xFFFF, 0x091A),
  };
  Check(cases, kOraxArithmetic);
  Check(cases, kMakerArithmetic);
}

// Negative operands are divided as their 16-bit patterns: -7 is 65529, which halves to 32764
// (7FFCh) with 1 over, and 7 divided by 65534 is 0 with 7 over. 8000h/-1 is 32768/65535, hence 0,
// so the overflow known from signed division does not arise here.
TEST(Operator16Test, DivisionIsUnsigned) {
  const IntegerCase cases[] = {
      Is("7/2", O::Divide, 7, 2, 3),
      Is("-7/2: 16'FFF9/2", O::Divide, 0xFFF9, 2, 0x7FFC),
      Is("7/-2: 7/16'FFFE", O::Divide, 7, 0xFFFE, 0),
      Is("16'8000/-1", O::Divide, 0x8000, 0xFFFF, 0),
      Is("-7 .MOD. 2", O::Modulo, 0xFFF9, 2, 1),
      Is("7 .MOD. -2", O::Modulo, 7, 0xFFFE, 7),
      Is("12 .MOD. 5", O::Modulo, 12, 5, 2),
      Fails("5/0", O::Divide, 5, 0, E::DivisionByZero),
      Fails("5 .MOD. 0", O::Modulo, 5, 0, E::DivisionByZero),
  };
  Check(cases, kOraxArithmetic);
  Check(cases, kMakerArithmetic);
}

// Only the maker's notation is run here, as ORAX refuses High. The byte comes from the 16-bit
// pattern, so HIGH of -1 takes FFh from FFFFh and gives 255 and not -1.
TEST(Operator16Test, MakerHighAndLow) {
  const IntegerCase cases[] = {
      Is("HIGH 1234H", O::High, 0x1234, 0, 0x12),
      Is("LOW 1234H", O::Low, 0x1234, 0, 0x34),
      Is("HIGH -1", O::High, -1, 0, 0xFF),
      Is("LOW -1", O::Low, -1, 0, 0xFF),
      Is("\\0", O::Not, 0, 0, 0xFFFF),
  };
  Check(cases, kMakerArithmetic);
}

// The forward mark says that a value is provisional. It suppresses the error a zero divisor would
// otherwise raise and passes into the result, so that whatever is computed from a guess is itself
// known to be a guess.
TEST(Operator16Test, AForwardValueIsNoErrorYet) {
  Value guess = IntegerValue(0);  // a symbol not yet defined reads as a guess
  guess.forward = true;
  const ApplyResult quotient = Apply(O::Divide, IntegerValue(5), guess, kOraxArithmetic);
  // The same 5/0 with a plain zero is DivisionByZero; here the quotient is a placeholder 0 that
  // carries the mark.
  EXPECT_TRUE(quotient.ok());
  EXPECT_TRUE(quotient.value.forward);
  EXPECT_EQ(quotient.value.integer, 0);
  const ApplyResult sum = Apply(O::Add, guess, IntegerValue(0xFFFF), kOraxArithmetic);
  EXPECT_TRUE(sum.value.forward);
  // 0+FFFFh reads back as -1, because the integer field holds the 16-bit result with its sign
  // extended.
  EXPECT_EQ(sum.value.integer, -1);
  EXPECT_TRUE(Apply(O::Negate, guess, kMakerArithmetic).value.forward);
  // The counterpart: operands without the mark must not produce it.
  EXPECT_FALSE(Apply(O::Add, IntegerValue(1), IntegerValue(2), kOraxArithmetic).value.forward);
}

// ---------------------------------------------------------------------------
// asl: 64 bits.

TEST(OperatorAslTest, EveryOperatorOnSmallNumbers) {
  // Some rows look alike and differ in rounding or in how the right operand is read. (-7)/2 is -3,
  // while (-7)>>2 keeps the sign and rounds down to -2. A negative exponent gives 0, but a
  // negative shift count is cut to six bits: -2 becomes 62, and 7<<62 keeps two of the three set
  // bits, C000000000000000h.
  const IntegerCase cases[] = {
      Is("09/0001 12+5", O::Add, 12, 5, 0x11),
      Is("09/0004 (-7)+2", O::Add, -7, 2, 0xFFFFFFFFFFFFFFFB),
      Is("09/0007 5-12", O::Subtract, 5, 12, 0xFFFFFFFFFFFFFFF9),
      Is("09/0014 (-7)*2", O::Multiply, -7, 2, 0xFFFFFFFFFFFFFFF2),
      Is("09/0016 12/5", O::Divide, 12, 5, 2),
      Fails("09/0018 3/0", O::Divide, 3, 0, E::DivisionByZero),
      Is("09/0019 (-7)/2", O::Divide, -7, 2, 0xFFFFFFFFFFFFFFFD),
      Is("09/0020 7/(-2)", O::Divide, 7, -2, 0xFFFFFFFFFFFFFFFD),
      Is("09/0021 12#5", O::Modulo, 12, 5, 2),
      Fails("09/0023 3#0", O::Modulo, 3, 0, E::DivisionByZero),
      Is("09/0024 (-7)#2", O::Modulo, -7, 2, 0xFFFFFFFFFFFFFFFF),
      Is("09/0025 7#(-2)", O::Modulo, 7, -2, 1),
      Is("09/0026 12^5", O::Power, 12, 5, 0x3CC00),
      Is("09/0027 5^12", O::Power, 5, 12, 0xE8D4A51),
      Is("09/0028 3^0", O::Power, 3, 0, 1),
      Is("09/0029 (-7)^2", O::Power, -7, 2, 0x31),
      Is("09/0030 7^(-2)", O::Power, 7, -2, 0),
      Is("09/0031 12!5", O::Xor, 12, 5, 9),
      Is("09/0034 (-7)!2", O::Xor, -7, 2, 0xFFFFFFFFFFFFFFFB),
      Is("09/0036 12|5", O::Or, 12, 5, 0xD),
      Is("09/0039 (-7)|2", O::Or, -7, 2, 0xFFFFFFFFFFFFFFFB),
      Is("09/0041 12&5", O::And, 12, 5, 4),
      Is("09/0045 7&(-2)", O::And, 7, -2, 6),
      Is("09/0051 12>>5", O::ShiftRight, 12, 5, 0),
      Is("09/0054 (-7)>>2: the sign kept", O::ShiftRight, -7, 2, 0xFFFFFFFFFFFFFFFE),
      Is("09/0055 7>>(-2): by 62", O::ShiftRight, 7, -2, 0),
      Is("09/0056 12<<5", O::ShiftLeft, 12, 5, 0x180),
      Is("09/0059 (-7)<<2", O::ShiftLeft, -7, 2, 0xFFFFFFFFFFFFFFE4),
      Is("09/0060 7<<(-2): by 62", O::ShiftLeft, 7, -2, 0xC000000000000000),
      Is("09/0061 12&&5", O::LogicalAnd, 12, 5, 1),
      Is("09/0063 3&&0", O::LogicalAnd, 3, 0, 0),
      Is("09/0064 (-7)&&2", O::LogicalAnd, -7, 2, 1),
      Is("09/0066 12||5", O::LogicalOr, 12, 5, 1),
      Is("09/0068 3||0", O::LogicalOr, 3, 0, 1),
      Is("09/0071 12!!5", O::LogicalXor, 12, 5, 0),
      Is("09/0073 3!!0", O::LogicalXor, 3, 0, 1),
      Is("09/0076 12=5", O::Equal, 12, 5, 0),
      Is("09/0083 12<>5", O::NotEqual, 12, 5, 1),
      Is("09/0091 5<12", O::Less, 5, 12, 1),
      Is("09/0093 (-7)<2", O::Less, -7, 2, 1),
      Is("09/0094 7<(-2)", O::Less, 7, -2, 0),
      Is("09/0096 5<=12", O::LessEqual, 5, 12, 1),
      Is("09/0099 7<=(-2)", O::LessEqual, 7, -2, 0),
      Is("09/0100 12>5", O::Greater, 12, 5, 1),
      Is("09/0104 7>(-2)", O::Greater, 7, -2, 1),
      Is("09/0105 12>=5", O::GreaterEqual, 12, 5, 1),
      Is("09/0107 3>=0", O::GreaterEqual, 3, 0, 1),
      Is("09/0108 (-7)>=2", O::GreaterEqual, -7, 2, 0),
      Is("09/0117 -5", O::Negate, 5, 0, 0xFFFFFFFFFFFFFFFB),
      Is("09/0122 ~5", O::Not, 5, 0, 0xFFFFFFFFFFFFFFFA),
      Is("09/0123 ~~5", O::LogicalNot, 5, 0, 0),
      Is("09/0127 +5", O::Plus, 5, 0, 5),
      Is("09/0134 ~~1", O::LogicalNot, 1, 0, 0),
      Is("10/0159 -(1=1)", O::Negate, 1, 0, 0xFFFFFFFFFFFFFFFF),
      Is("10/0160 ~(1=1)", O::Not, 1, 0, 0xFFFFFFFFFFFFFFFE),
  };
  Check(cases, kAslArithmetic);
}

// a><n reverses the lowest n bits and leaves those above. 12 in five bits is 01100, which turns
// into 00110, or 6; for -7 and n=2 only the ending 01 becomes 10, giving ...FAh. The count must
// lie in 1 to 32. At 32 the result is extended from bit 31, so 1><32 has its upper half filled
// with ones.
TEST(OperatorAslTest, Mirror) {
  const IntegerCase cases[] = {
      Is("09/0046 12><5", O::Mirror, 12, 5, 6),
      Is("09/0047 5><12", O::Mirror, 5, 12, 0xA00),
      Fails("09/0048 3><0", O::Mirror, 3, 0, E::MirrorCount),
      Is("09/0049 (-7)><2: the bits above kept", O::Mirror, -7, 2, 0xFFFFFFFFFFFFFFFA),
      Fails("09/0050 7><(-2)", O::Mirror, 7, -2, E::MirrorCount),
      Is("09/0110 5><3", O::Mirror, 5, 3, 5),
      Is("09/0111 0AAh><4", O::Mirror, 0xAA, 4, 0xA5),
      Is("09/0112 1><1", O::Mirror, 1, 1, 1),
      Is("09/0113 1><32: 32 bits with their sign", O::Mirror, 1, 32, 0xFFFFFFFF80000000),
      Fails("09/0114 1><64", O::Mirror, 1, 64, E::MirrorCount),
      Fails("1><33", O::Mirror, 1, 33, E::MirrorCount),
      Is("09/0115 0><8", O::Mirror, 0, 8, 0),
      Fails("09/0116 0FFh><0", O::Mirror, 0xFF, 0, E::MirrorCount),
  };
  Check(cases, kAslArithmetic);
}

// Sums, products and powers wrap silently: 3^40 still fits in 64 unsigned bits, 3^41 loses its
// top. Division cannot wrap, as kMin/-1 would be 2^63 and the machine instruction may trap on it,
// so Overflow is expected for the quotient and also for the remainder. FFFFFFFFFFFFFFFFh is -1 to
// every division and comparison here, hence FFFFFFFFFFFFFFFFh/2 is 0.
TEST(OperatorAslTest, SixtyFourBitEdges) {
  const IntegerCase cases[] = {
      Is("10/0018 9223372036854775807+1", O::Add, kMax, 1, 0x8000000000000000),
      Is("10/0019 (-9223372036854775807-1)-1", O::Subtract, kMin, 1, 0x7FFFFFFFFFFFFFFF),
      Is("10/0020 4000000000000000h*2", O::Multiply, 0x4000000000000000, 2, 0x8000000000000000),
      Is("10/0021 4000000000000000h*4", O::Multiply, 0x4000000000000000, 4, 0),
      Is("10/0022 (-1)*(-1)", O::Multiply, -1, -1, 1),
      Is("10/0023 0FFFFFFFFh*0FFFFFFFFh", O::Multiply, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE00000001),
      Is("10/0207 0FFFFFFFFFFFFFFFFh+1", O::Add, -1, 1, 0),
      Is("10/0024 2^62", O::Power, 2, 62, 0x4000000000000000),
      Is("10/0025 2^63", O::Power, 2, 63, 0x8000000000000000),
      Is("10/0026 2^64", O::Power, 2, 64, 0),
      Is("10/0027 3^40", O::Power, 3, 40, 0xA8B8B452291FE821),
      Is("10/0028 3^41", O::Power, 3, 41, 0xFA2A1CF67B5FB863),
      Is("10/0029 (-1)^63", O::Power, -1, 63, 0xFFFFFFFFFFFFFFFF),
      Is("10/0030 0^0", O::Power, 0, 0, 1),
      Is("10/0031 (-2)^(-1)", O::Power, -2, -1, 0),
      Is("10/0033 1^(-1): a negative power is 0, even of 1", O::Power, 1, -1, 0),
      Fails("10/0108 (-9223372036854775807-1)/(-1): asl dies there", O::Divide, kMin, -1, E::Overflow),
      Fails("10/0109 (-9223372036854775807-1)#(-1)", O::Modulo, kMin, -1, E::Overflow),
      Fails("10/0110 1/0", O::Divide, 1, 0, E::DivisionByZero),
      Fails("10/0111 1#0", O::Modulo, 1, 0, E::DivisionByZero),
      Fails("10/0112 0/0", O::Divide, 0, 0, E::DivisionByZero),
      Fails("10/0113 (-1)/0", O::Divide, -1, 0, E::DivisionByZero),
      Is("10/0116 0FFFFFFFFFFFFFFFFh/2: signed", O::Divide, -1, 2, 0),
      Is("10/0117 0FFFFFFFFFFFFFFFFh#10", O::Modulo, -1, 10, 0xFFFFFFFFFFFFFFFF),
      Is("10/0217 (1<<63)/2", O::Divide, kMin, 2, 0xC000000000000000),
      Is("10/0121 0FFFFFFFFFFFFFFFFh=1", O::Equal, -1, 1, 0),
      Is("10/0122 8000000000000000h=7FFFFFFFFFFFFFFFh", O::Equal, kMin, kMax, 0),
      Is("10/0133 0FFFFFFFFFFFFFFFFh<1: signed", O::Less, -1, 1, 1),
      Is("10/0134 8000000000000000h<7FFFFFFFFFFFFFFFh", O::Less, kMin, kMax, 1),
      Is("10/0140 8000000000000000h<=7FFFFFFFFFFFFFFFh", O::LessEqual, kMin, kMax, 1),
      Is("10/0146 8000000000000000h>7FFFFFFFFFFFFFFFh", O::Greater, kMin, kMax, 0),
      Is("10/0152 8000000000000000h>=7FFFFFFFFFFFFFFFh", O::GreaterEqual, kMin, kMax, 0),
      Is("10/0211 (-1234h)&0FFh", O::And, -0x1234, 0xFF, 0xCC),
  };
  Check(cases, kAslArithmetic);
}

// Only the count modulo 64 matters: 1<<64 is 1 again, 1<<200 shifts by 200-192=8 and gives 100h,
// and a count of -1 is 63. Right shifts copy the sign bit, so 8000000000000000h>>70 shifts by 6
// and yields FE00000000000000h. The 16-bit notations differ on both points.
TEST(OperatorAslTest, ShiftsCountInSixBits) {
  const IntegerCase cases[] = {
      Is("10/0038 1<<15", O::ShiftLeft, 1, 15, 0x8000),
      Is("10/0039 1<<16", O::ShiftLeft, 1, 16, 0x10000),
      Is("10/0042 1<<32", O::ShiftLeft, 1, 32, 0x100000000),
      Is("10/0047 1<<63", O::ShiftLeft, 1, 63, 0x8000000000000000),
      Is("10/0048 1<<64", O::ShiftLeft, 1, 64, 1),
      Is("10/0049 1<<65", O::ShiftLeft, 1, 65, 2),
      Is("10/0052 1<<71", O::ShiftLeft, 1, 71, 0x80),
      Is("10/0053 1<<127", O::ShiftLeft, 1, 127, 0x8000000000000000),
      Is("10/0054 1<<128", O::ShiftLeft, 1, 128, 1),
      Is("10/0055 1<<200", O::ShiftLeft, 1, 200, 0x100),
      Is("10/0056 (-1)>>(0)", O::ShiftRight, -1, 0, 0xFFFFFFFFFFFFFFFF),
      Is("10/0057 8000000000000000h>>(0)", O::ShiftRight, kMin, 0, 0x8000000000000000),
      Is("10/0059 8000000000000000h>>(1)", O::ShiftRight, kMin, 1, 0xC000000000000000),
      Is("10/0061 8000000000000000h>>(16)", O::ShiftRight, kMin, 16, 0xFFFF800000000000),
      Is("10/0063 8000000000000000h>>(32)", O::ShiftRight, kMin, 32, 0xFFFFFFFF80000000),
      Is("10/0067 8000000000000000h>>(63)", O::ShiftRight, kMin, 63, 0xFFFFFFFFFFFFFFFF),
      Is("10/0068 (-1)>>(64)", O::ShiftRight, -1, 64, 0xFFFFFFFFFFFFFFFF),
      Is("10/0069 8000000000000000h>>(64)", O::ShiftRight, kMin, 64, 0x8000000000000000),
      Is("10/0071 8000000000000000h>>(65)", O::ShiftRight, kMin, 65, 0xC000000000000000),
      Is("10/0073 8000000000000000h>>(70)", O::ShiftRight, kMin, 70, 0xFE00000000000000),
      Is("10/0074 (-1)>>(-1)", O::ShiftRight, -1, -1, 0xFFFFFFFFFFFFFFFF),
      Is("10/0075 8000000000000000h>>(-1)", O::ShiftRight, kMin, -1, 0xFFFFFFFFFFFFFFFF),
      Is("10/0209 1234h>>8", O::ShiftRight, 0x1234, 8, 0x12),
      Is("10/0210 (-1234h)>>8", O::ShiftRight, -0x1234, 8, 0xFFFFFFFFFFFFFFED),
  };
  Check(cases, kAslArithmetic);
}

// The remainder takes the sign of the left operand, so that quotient times divisor plus remainder
// gives that operand back: -8 by 3 is -2 with -2 over, 8 by -2 is -4 with 0 over. Rounding down
// would instead turn -7 by 2 into -4 with 1 over.
TEST(OperatorAslTest, DivisionTruncatesTowardZero) {
  const IntegerCase cases[] = {
      Is("10/0076 (7)/(2)", O::Divide, 7, 2, 3),
      Is("10/0077 (7)#(2)", O::Modulo, 7, 2, 1),
      Is("10/0078 (7)/(-2)", O::Divide, 7, -2, 0xFFFFFFFFFFFFFFFD),
      Is("10/0079 (7)#(-2)", O::Modulo, 7, -2, 1),
      Is("10/0082 (7)/(-3)", O::Divide, 7, -3, 0xFFFFFFFFFFFFFFFE),
      Is("10/0083 (7)#(-3)", O::Modulo, 7, -3, 1),
      Is("10/0084 (-7)/(2)", O::Divide, -7, 2, 0xFFFFFFFFFFFFFFFD),
      Is("10/0085 (-7)#(2)", O::Modulo, -7, 2, 0xFFFFFFFFFFFFFFFF),
      Is("10/0086 (-7)/(-2)", O::Divide, -7, -2, 3),
      Is("10/0087 (-7)#(-2)", O::Modulo, -7, -2, 0xFFFFFFFFFFFFFFFF),
      Is("10/0089 (-7)#(3)", O::Modulo, -7, 3, 0xFFFFFFFFFFFFFFFF),
      Is("10/0090 (-7)/(-3)", O::Divide, -7, -3, 2),
      Is("10/0094 (8)/(-2)", O::Divide, 8, -2, 0xFFFFFFFFFFFFFFFC),
      Is("10/0095 (8)#(-2)", O::Modulo, 8, -2, 0),
      Is("10/0097 (8)#(3)", O::Modulo, 8, 3, 2),
      Is("10/0104 (-8)/(3)", O::Divide, -8, 3, 0xFFFFFFFFFFFFFFFE),
      Is("10/0105 (-8)#(3)", O::Modulo, -8, 3, 0xFFFFFFFFFFFFFFFE),
      Is("10/0106 (-8)/(-3)", O::Divide, -8, -3, 2),
      Is("10/0107 (-8)#(-3)", O::Modulo, -8, -3, 0xFFFFFFFFFFFFFFFE),
  };
  Check(cases, kAslArithmetic);
}

// Operators in a row, as a reader would apply them.
std::int64_t Of(const ApplyResult& result) {
  // EXPECT and not ASSERT, since the fatal macros need a function that returns void. After a
  // failure the caller's comparison still runs.
  EXPECT_TRUE(result.ok()) << ErrorText(result.error);
  return result.value.integer;
}
// The operands must be as wide as asl's arithmetic, hence the explicit 64.
Value A(std::int64_t v) { return IntegerValue(v, 64); }
// Lets one result serve as the operand of the next Apply. It drops the error unchecked; Of looks
// only at the outermost operation.
Value A(const ApplyResult& result) { return result.value; }

TEST(OperatorAslTest, OperatorsInARow) {
  // The nesting of the calls is the order of evaluation, set by hand, as no parser takes part. The
  // order shows in the results: -1>>1 read as -(1>>1) is 0, where (-1)>>1 would be -1; -2^2 is -4
  // and not 4; 2^3^2 is 8^2=64, where grouping from the right would give 512.
  const Arithmetic& asl = kAslArithmetic;
  // 09/0135 -1>>1: the leading "-" is a difference from nothing, of 1>>1.
  EXPECT_EQ(Of(Apply(O::Negate, A(Apply(O::ShiftRight, A(1), A(1), asl)), asl)), 0);
  // 09/0140 -2^2
  EXPECT_EQ(Of(Apply(O::Negate, A(Apply(O::Power, A(2), A(2), asl)), asl)), -4);
  // 09/0147 ~~0+1
  EXPECT_EQ(Of(Apply(O::Add, A(Apply(O::LogicalNot, A(0), asl)), A(1), asl)), 2);
  // 09/0124 ~~~5
  EXPECT_EQ(Of(Apply(O::LogicalNot, A(Apply(O::Not, A(5), asl)), asl)), 0);
  // 09/0126 -~5
  EXPECT_EQ(Of(Apply(O::Negate, A(Apply(O::Not, A(5), asl)), asl)), 6);
  // 09/0285 2^3^2: from the left
  EXPECT_EQ(Of(Apply(O::Power, A(Apply(O::Power, A(2), A(3), asl)), A(2), asl)), 64);
  // 10/0158 (1=1)+(2=2)
  EXPECT_EQ(Of(Apply(O::Add, A(Apply(O::Equal, A(1), A(1), asl)), A(Apply(O::Equal, A(2), A(2), asl)), asl)), 2);
  // 10/0218 (-8)>>1&0FFh
  EXPECT_EQ(Of(Apply(O::And, A(Apply(O::ShiftRight, A(-8), A(1), asl)), A(0xFF), asl)), 0xFC);
}

TEST(OperatorAslTest, AForwardValueIsNoErrorYet) {
  Value guess = A(0);
  guess.forward = true;
  // These three refuse a plain 0 on the right, the divisions as DivisionByZero and Mirror as
  // MirrorCount, so they are the ones where a guess of 0 must be let through.
  for (const Operator op : {O::Divide, O::Modulo, O::Mirror}) {
    const ApplyResult result = Apply(op, A(5), guess, kAslArithmetic);
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.value.forward);
  }
  // A kind is known in every pass: that error stands.
  EXPECT_EQ(Apply(O::Modulo, FloatValue(1.5L), guess, kAslArithmetic).error, E::IntegerExpected);
}

// ---------------------------------------------------------------------------
// asl: floats and strings.

struct ValueCase {
  const char* note;
  Operator op;
  // For an operator of one operand b is an empty Value, which the check does not pass on.
  Value a, b;
  // A whole Value, since in asl the kind of the result is part of the answer: "AB"+1 is a string,
  // "AB"-1 an integer.
  Value expected;
  ValueError error;
};

// The values come in by copy and are moved into the row, which spares copying their strings a
// second time.
ValueCase Gives(const char* note, Operator op, Value a, Value b, Value expected) {
  return {note, op, std::move(a), std::move(b), std::move(expected), E::None};
}
// Expects an empty Value beside the error, so Check can compare both fields without a separate
// path for failures.
ValueCase Refuses(const char* note, Operator op, Value a, Value b, ValueError error) {
  return {note, op, std::move(a), std::move(b), Value{}, error};
}
// The parameter is long double so that constants with the L suffix arrive at full precision;
// passing through double would change 0.1L.
Value F(long double v) { return FloatValue(v); }
Value S(std::string text) { return StringValue(std::move(text)); }

template <std::size_t N>
void Check(const ValueCase (&cases)[N]) {
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.note);
    const ApplyResult result =
        IsUnary(c.op) ? Apply(c.op, c.a, kAslArithmetic) : Apply(c.op, c.a, c.b, kAslArithmetic);
    EXPECT_EQ(result.error, c.error) << ErrorText(result.error);
    // Written as EXPECT_TRUE on == with Describe for both sides, so that the message shows kind
    // and contents in readable form.
    EXPECT_TRUE(result.value == c.expected)
        << "got " << Describe(result.value) << ", wanted " << Describe(c.expected);
  }
}

// One float operand is enough to compute in floats, so 3/2 is 1 but 3.0/2 is 1.5; comparisons
// still give an integer 1 or 0. Two rows rest on a long double wider than double: 0.1+0.2=0.3 is
// false in double, and 1e4000L does not fit in one. FloatOverflow also stands for a result that is
// no real number, as in (-8.0)^0.5.
TEST(OperatorAslTest, Floats) {
  const ValueCase cases[] = {
      Gives("13/0088 3/2: integers stay integers", O::Divide, A(3), A(2), A(1)),
      Gives("13/0091 3.0/2", O::Divide, F(3.0L), A(2), F(1.5L)),
      Gives("13/0093 7.0/2*2", O::Multiply, F(3.5L), A(2), F(7.0L)),
      Gives("13/0095 1+1.0", O::Add, A(1), F(1.0L), F(2.0L)),
      Gives("13/0097 2^0.5", O::Power, A(2), F(0.5L), F(std::pow(2.0L, 0.5L))),
      Gives("13/0099 2.0^3", O::Power, F(2.0L), A(3), F(8.0L)),
      Gives("2.0^(-1): a float power may be negative", O::Power, F(2.0L), A(-1), F(0.5L)),
      Gives("13/0101 (1.5*2)=3", O::Equal, F(3.0L), A(3), A(1)),
      Gives("13/0102 1.5<2", O::Less, F(1.5L), A(2), A(1)),
      Gives("13/0104 0.1+0.2=0.3: in long double", O::Equal, F(0.1L + 0.2L), F(0.3L), A(1)),
      Gives("10/0156 1=1.0", O::Equal, A(1), F(1.0L), A(1)),
      Gives("1.5-2", O::Subtract, F(1.5L), A(2), F(-0.5L)),
      Refuses("10/0114 5/0.0", O::Divide, A(5), F(0.0L), E::DivisionByZero),
      Refuses("10/0115 5.0/0", O::Divide, F(5.0L), A(0), E::DivisionByZero),
      Refuses("1e4000*1e4000: beyond long double", O::Multiply, F(1e4000L), F(1e4000L), E::FloatOverflow),
      Refuses("(-8.0)^0.5: no real power", O::Power, F(-8.0L), F(0.5L), E::FloatOverflow),
      Refuses("1.5#2: # takes integers", O::Modulo, F(1.5L), A(2), E::IntegerExpected),
      Refuses("1.5&1", O::And, F(1.5L), A(1), E::IntegerExpected),
      Refuses("1.5<<1", O::ShiftLeft, F(1.5L), A(1), E::IntegerExpected),
      Refuses("1><1.5", O::Mirror, A(1), F(1.5L), E::IntegerExpected),
      Refuses("1.5&&1: the logical operators take integers", O::LogicalAnd, F(1.5L), A(1), E::IntegerExpected),
      Refuses("~1.5", O::Not, F(1.5L), Value{}, E::IntegerExpected),
      Refuses("~~1.5", O::LogicalNot, F(1.5L), Value{}, E::IntegerExpected),
      Gives("-1.5", O::Negate, F(1.5L), Value{}, F(-1.5L)),
      Gives("+1.5", O::Plus, F(1.5L), Value{}, F(1.5L)),
  };
  Check(cases);
  // 13/0024 dw -0.0 gives 8000: the sign of a negated zero stays.
  const ApplyResult zero = Apply(O::Negate, F(0.0L), kAslArithmetic);
  // Fatal, as the sign of a value that was not computed would tell nothing.
  ASSERT_TRUE(zero.ok());
  // Needs signbit because -0.0 == 0.0 is true, so a table row could not see the difference.
  // Negating by subtracting from 0.0 would lose the sign, as 0.0-0.0 is +0.0.
  EXPECT_TRUE(std::signbit(zero.value.real));
}

// With an integer beside it, a string of one to four characters counts as a number, first
// character highest: "AB" is 4142h. Adding turns the sum back into characters, growing if needed:
// "A"+255 is 41h+FFh=140h, the bytes 01h and 40h. Other arithmetic leaves an integer. Two strings
// are joined or compared byte by byte instead, at any length, so the empty and five-character
// limits apply only to the numeric reading.
TEST(OperatorAslTest, Strings) {
  const ValueCase cases[] = {
      Gives("12/0014 \"A\"+1", O::Add, S("A"), A(1), S("B")),
      Gives("12/0121 \"ab\"+\"cd\": joined", O::Add, S("ab"), S("cd"), S("abcd")),
      Gives("12/0125 \"ab\"+1: a string", O::Add, S("ab"), A(1), S("ac")),
      Gives("12/0127 1+\"ab\"", O::Add, A(1), S("ab"), S("ac")),
      Gives("12/0128 \"ab\"+256", O::Add, S("ab"), A(256), S("bb")),
      Gives("12/0129 \"A\"+255", O::Add, S("A"), A(255), S("\x01\x40")),
      Gives("12/0130 \"A\"+300", O::Add, S("A"), A(300), S("\x01m")),
      Gives("12/0133 \"AB\"-1: an integer", O::Subtract, S("AB"), A(1), A(0x4141)),
      Gives("12/0134 \"AB\"*2", O::Multiply, S("AB"), A(2), A(0x8284)),
      Gives("12/0135 \"ab\"+1+\"c\"", O::Add, S("ac"), S("c"), S("acc")),
      Gives("12/0137 \"\"+\"\"", O::Add, S(""), S(""), S("")),
      Refuses("12/0138 \"\"+1", O::Add, S(""), A(1), E::StringLength),
      Refuses("12/0145 \"A\"+0.5", O::Add, S("A"), F(0.5L), E::IntegerExpected),
      Refuses("12/0146 \"ABCDE\"+1", O::Add, S("ABCDE"), A(1), E::StringLength),
      Gives("12/0147 \"ABCD\"+1", O::Add, S("ABCD"), A(1), S("ABCE")),
      Refuses("12/0148 'ABCDEFG'+0", O::Add, S("ABCDEFG"), A(0), E::StringLength),
      Gives("12/0143 \"AB\"+0", O::Add, S("AB"), A(0), S("AB")),
      Gives("12/0150 \"a\"=\"a\"", O::Equal, S("a"), S("a"), A(1)),
      Gives("12/0151 \"a\"=\"A\"", O::Equal, S("a"), S("A"), A(0)),
      Gives("12/0152 \"a\"<\"b\"", O::Less, S("a"), S("b"), A(1)),
      Gives("12/0153 \"abc\"<\"abd\"", O::Less, S("abc"), S("abd"), A(1)),
      Gives("12/0154 \"b\">\"abc\": by characters, not length", O::Greater, S("b"), S("abc"), A(1)),
      Gives("12/0155 \"ab\"<\"abc\"", O::Less, S("ab"), S("abc"), A(1)),
      Gives("12/0156 \"\"<\"a\"", O::Less, S(""), S("a"), A(1)),
      Gives("12/0158 'A'=65", O::Equal, S("A"), A(65), A(1)),
      Gives("12/0160 \"AB\"<>\"AB\"", O::NotEqual, S("AB"), S("AB"), A(0)),
      Gives("12/0161 \"AB\"=4142h", O::Equal, S("AB"), A(0x4142), A(1)),
      Gives("12/0163 \"a\"<>\"a \"", O::NotEqual, S("a"), S("a "), A(1)),
      Gives("10/0123 \"a\"=\"b\"", O::Equal, S("a"), S("b"), A(0)),
      Gives("10/0141 \"a\"<=\"b\"", O::LessEqual, S("a"), S("b"), A(1)),
      Gives("10/0147 \"a\">\"b\"", O::Greater, S("a"), S("b"), A(0)),
      Gives("10/0153 \"a\">=\"b\"", O::GreaterEqual, S("a"), S("b"), A(0)),
      Gives("a byte above 7Fh orders above the letters", O::Greater, S("\xE4"), S("z"), A(1)),
      Gives("13/0174 \"AB\">>8", O::ShiftRight, S("AB"), A(8), A(0x41)),
      Gives("~'A'", O::Not, S("A"), Value{}, A(~std::int64_t{0x41})),
      Gives("-'A'", O::Negate, S("A"), Value{}, A(-0x41)),
      Gives("+\"AB\": as it is", O::Plus, S("AB"), Value{}, S("AB")),
      Refuses("\"A\"<1.5", O::Less, S("A"), F(1.5L), E::IntegerExpected),
      Refuses("\"ABCDE\"=1", O::Equal, S("ABCDE"), A(1), E::StringLength),
  };
  Check(cases);
}

// ---------------------------------------------------------------------------
// Sweeps: every binary operator of a notation on operands near the edges,
// against the evaluator its translator tests use.

std::string Hex(const char* format, std::uint64_t v) {
  // Ample for the formats used: the longest text is a bracketed negative number of 19 digits, 22
  // characters and the terminator.
  char text[32];
  // The format must hold exactly one unsigned "ll" conversion. The cast matches it on platforms
  // where uint64_t is unsigned long. Base and surrounding characters come from the format, which
  // is why AslNumber can print decimals through the same function.
  std::snprintf(text, sizeof text, format, static_cast<unsigned long long>(v));
  return text;
}

// Chosen around the points where behaviour changes: counts of 15, 16 and 17 for shifts and
// rotates, 7FFFh and 8000h for the sign, 0 for division, and FFF9h to FFFFh for small negative
// numbers. The count check in the ORAX sweep relies on there being 16 of them.
constexpr std::uint16_t kEdges16[] = {0, 1, 2, 4, 7, 15, 16, 17, 0xFF, 0x1234, 0x7FFF, 0x8000, 0x8001, 0xFFF9, 0xFFFE, 0xFFFF};

TEST(Operator16Test, AgreesWithTheOraxEvaluator) {
  int compared = 0;
  // Walks the notation's own table, so a new row is swept without being listed here. Each
  // operation is done twice, by Apply on values and by the evaluator on the same expression as
  // text.
  for (const OperatorRow& row : kOraxArithmetic.operators) {
    for (const std::uint16_t a : kEdges16) {
      if (row.unary) {
        const std::string text = std::string(row.word) + Hex("16'%04llX", a);
        SCOPED_TRACE(text);
        const test_support::OraxValue expected = test_support::EvaluateOrax(text, 10);
        const ApplyResult result = Apply(row.op, IntegerValue(a), kOraxArithmetic);
        ASSERT_TRUE(expected.valid);
        ASSERT_TRUE(result.ok());
        // The integer field is signed, the evaluator's value a 16-bit pattern; the cast brings -1
        // back to FFFFh before comparing.
        EXPECT_EQ(static_cast<std::uint16_t>(result.value.integer), expected.value);
        continue;
      }
      for (const std::uint16_t b : kEdges16) {
        const std::string text = Hex("16'%04llX ", a) + std::string(row.word) + Hex(" 16'%04llX", b);
        SCOPED_TRACE(text);
        const test_support::OraxValue expected = test_support::EvaluateOrax(text, 10);
        const ApplyResult result = Apply(row.op, IntegerValue(a), IntegerValue(b), kOraxArithmetic);
        ASSERT_TRUE(expected.valid);
        // The two must agree on whether there is a result at all. A division by zero has to be
        // readable text to the evaluator yet undefined, just as Apply reports an error for it.
        EXPECT_EQ(result.ok(), expected.defined) << ErrorText(result.error);
        if (result.ok()) {
          EXPECT_EQ(static_cast<std::uint16_t>(result.value.integer), expected.value);
        }
        // Counts each pair of operands, including those where both sides agree that no value
        // exists; the rows of one operand have already gone on to the next number.
        ++compared;
      }
    }
  }
  // The 22 is the number of binary rows in the ORAX table, the 16s the length of kEdges16. Adding
  // a row or an edge value requires changing this product; it guards against a sweep that quietly
  // skips rows.
  EXPECT_EQ(compared, 22 * 16 * 16);  // every binary row
}

TEST(Operator16Test, AgreesWithTheZilogEvaluator) {
  // The evaluator reads no rotate and no .ULE. or .UGE.; and it takes a
  // division by zero as 0, where the assembler reports it.
  const auto unread = [](Operator op) {
    return op == O::RotateLeft || op == O::RotateRight || op == O::UnsignedLessEqual ||
           op == O::UnsignedGreaterEqual;
  };
  int compared = 0;
  for (const OperatorRow& row : kMakerArithmetic.operators) {
    for (const std::uint16_t a : kEdges16) {
      if (row.unary) {
        // The space keeps a word such as HIGH from running into the number. The 0 in front of the
        // digits is needed for values that begin with a letter: FFFFH alone would read as a name.
        const std::string text = std::string(row.word) + " " + Hex("0%04llXH", a);
        SCOPED_TRACE(text);
        const std::optional<std::uint16_t> expected = test_support::ZilogValue::Of(text);
        const ApplyResult result = Apply(row.op, IntegerValue(a), kMakerArithmetic);
        ASSERT_TRUE(expected.has_value());
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(static_cast<std::uint16_t>(result.value.integer), *expected);
        continue;
      }
      for (const std::uint16_t b : kEdges16) {
        const std::string text = Hex("0%04llXH ", a) + std::string(row.word) + Hex(" 0%04llXH", b);
        SCOPED_TRACE(text);
        const std::optional<std::uint16_t> expected = test_support::ZilogValue::Of(text);
        const ApplyResult result = Apply(row.op, IntegerValue(a), IntegerValue(b), kMakerArithmetic);
        // Asserts that the evaluator really gives nothing for these operators. Should it learn
        // one, this fails and the exclusion can be lifted. Until then their values are covered
        // only by the tables above.
        if (unread(row.op)) {
          EXPECT_FALSE(expected.has_value());
          continue;
        }
        ASSERT_TRUE(expected.has_value());
        // Only the error is checked here, as the evaluator's 0 is no answer to compare with. The
        // pair is not counted either.
        if (b == 0 && (row.op == O::Divide || row.op == O::Modulo)) {
          EXPECT_EQ(result.error, E::DivisionByZero);
          continue;
        }
        ASSERT_TRUE(result.ok()) << ErrorText(result.error);
        EXPECT_EQ(static_cast<std::uint16_t>(result.value.integer), *expected);
        ++compared;
      }
    }
  }
  // A lower bound, because zero divisors and unread operators are left out of the count. At 256
  // pairs to a row, passing 9600 takes at least 38 rows with compared values.
  EXPECT_GT(compared, 40 * 16 * 15);
}

// 31 to 33 surround the largest count Mirror takes, 63 to 65 the point where shift counts start
// over, and kMin together with -1 gives the division that overflows. Each of the 22 values meets
// each other one and itself, 484 pairs to a row.
constexpr std::int64_t kEdges64[] = {0, 1, 2, 3, 5, 7, 12, 31, 32, 33, 63, 64, 65, 0x1234, 0xFFFF,
                                     -1, -2, -7, -64, kMax, kMin, kMin + 1};

// The brackets keep a sign apart from the operator before it, so 5 minus -2 is written (5)-(-2)
// and a negative base is raised as a whole.
std::string AslNumber(std::int64_t v) {
  if (v >= 0) return Hex("(%llu)", static_cast<std::uint64_t>(v));
  // The magnitude is taken in unsigned arithmetic, where it is defined for kMin as well and gives
  // 9223372036854775808; -v would overflow there. For -7 the result is 7.
  return Hex("(-%llu)", 0 - static_cast<std::uint64_t>(v));
}

TEST(OperatorAslTest, AgreesWithTheAslEvaluator) {
  int compared = 0;
  for (const OperatorRow& row : kAslArithmetic.operators) {
    if (row.op == O::Plus) continue;  // the evaluator reads no leading "+"
    for (const std::int64_t a : kEdges64) {
      if (row.unary) {
        const std::string text = std::string(row.word) + AslNumber(a);
        SCOPED_TRACE(text);
        const std::optional<std::int64_t> expected = test_support::AslValue::Of(text);
        const ApplyResult result = Apply(row.op, A(a), kAslArithmetic);
        // Fatal, because the next comparison reads through the optional.
        ASSERT_TRUE(expected.has_value());
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.value.integer, *expected);
        continue;
      }
      for (const std::int64_t b : kEdges64) {
        // 09/0113: asl mirrors 32 bits, which the evaluator does not take.
        if (row.op == O::Mirror && b == 32) continue;
        const std::string text = AslNumber(a) + std::string(row.word) + AslNumber(b);
        SCOPED_TRACE(text);
        const std::optional<std::int64_t> expected = test_support::AslValue::Of(text);
        const ApplyResult result = Apply(row.op, A(a), A(b), kAslArithmetic);
        // Refusals must match too: a zero divisor, kMin by -1 and a mirror count out of range have
        // to be errors in Apply and no value in the evaluator.
        EXPECT_EQ(result.ok(), expected.has_value()) << ErrorText(result.error);
        if (result.ok() && expected) {
          EXPECT_EQ(result.value.integer, *expected);
          // Only pairs with a value on both sides count, so a sweep in which everything was
          // refused would not pass the bound below.
          ++compared;
        }
      }
    }
  }
  // At no more than 484 pairs to a row, this takes at least 21 binary rows that yield values.
  EXPECT_GT(compared, 10000);
}

}  // namespace
}  // namespace assembler
