// The value and its checks at the use: the makers wrap to the notation's
// width, a string of 1 to 4 characters stands for an integer where one is
// needed, and each range takes what asl takes. The expected results are
// those of the Macro Assembler AS (asl-oracle, the snippet named in each
// row: group/file).

#include "assembler/value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace assembler {
namespace {

// IntegerValue keeps the low bits of the width and reads them as a signed number, 16 bits wide
// unless a width is given. So 0x10001 keeps 0x0001 and gives 1, while 0x8000 has only the sign bit
// set and gives -32768.
TEST(ValueTest, IntegersWrapToTheirWidth) {
  EXPECT_EQ(IntegerValue(0xFFFF).integer, -1);  // ORAX's 16'FFFF
  EXPECT_EQ(IntegerValue(0x10001).integer, 1);
  EXPECT_EQ(IntegerValue(0x8000).integer, -32768);
  EXPECT_EQ(IntegerValue(0x7FFF).integer, 0x7FFF);
  EXPECT_EQ(IntegerValue(0xFFFF, 64).integer, 0xFFFF);
  EXPECT_EQ(IntegerValue(-1, 64).integer, -1);
  EXPECT_EQ(IntegerValue(5).kind, Value::Kind::Integer);
  EXPECT_EQ(IntegerValue(5).bits, 16);
  EXPECT_FALSE(IntegerValue(5).forward);
  // Checked at compile time, so Wrap has to stay constexpr. 0x18000 at 16 bits loses bit 16, and
  // the 0x8000 left over reads as -32768.
  static_assert(Wrap(0xFF, 8) == -1 && Wrap(0x7F, 8) == 0x7F && Wrap(-1, 64) == -1 && Wrap(0x18000, 16) == -32768);
}

TEST(ValueTest, FloatsAndStringsAreAslValues) {
  const Value real = FloatValue(1.5L);
  EXPECT_EQ(real.kind, Value::Kind::Float);
  EXPECT_EQ(real.bits, 64);
  EXPECT_EQ(real.real, 1.5L);
  // The length 3 is needed: built from the literal alone, the std::string would end at the NUL and
  // hold just "a".
  const Value text = StringValue(std::string("a\0b", 3));
  EXPECT_EQ(text.kind, Value::Kind::String);
  EXPECT_EQ(text.text.size(), 3u);  // NUL is a character like any other
  EXPECT_EQ(Describe(text), "string \"a\\x00b\"");
  EXPECT_EQ(Describe(IntegerValue(-1)), "integer -1 (16 bits)");
  EXPECT_EQ(Describe(Value{}), "none");
}

// One row for IntegerOf: the value going in, then the integer and the error that must come out.
struct IntegerCase {
  const char* snippet;
  Value value;
  std::int64_t integer;
  ValueError error;
};

IntegerCase Gives(const char* snippet, Value value, std::int64_t integer) {
  return {snippet, std::move(value), integer, ValueError::None};
}
// The integer is 0 because the loop compares it on refused rows too, so a failed conversion has to
// return 0 and not a leftover value.
IntegerCase Refused(const char* snippet, Value value, ValueError error) {
  return {snippet, std::move(value), 0, error};
}

// The kind decides, not the number inside: register 1 must not pass as the integer 1, neither in
// IntegerOf nor through InRange, which has to hand on the same error.
TEST(ValueTest, ARegisterIsNoNumber) {
  // db exprtype(r1), dw r1 (12_strings/0208, 07_regfile/0258).
  const Value r1 = RegisterValue(1);
  EXPECT_EQ(r1.kind, Value::Kind::Register);
  EXPECT_EQ(IntegerOf(r1).error, ValueError::RegisterOperand);
  EXPECT_EQ(InRange(r1, Range::Word).error, ValueError::RegisterOperand);
  EXPECT_EQ(ErrorText(ValueError::RegisterOperand),
            "expected integer, floating point number or string but got register");
  EXPECT_EQ(Describe(RegisterValue(kRegisterPair + 2)), "register 18");
}

// The first character becomes the highest byte: "AB" is 0x41 * 256 + 0x42 = 0x4142. Characters
// count as unsigned, so four \xFF give 0xFFFFFFFF and not -1. The forward mark changes nothing
// here.
TEST(ValueTest, IntegerOfAStringOrANumber) {
  Value forward = IntegerValue(0x1234, 64);
  forward.forward = true;
  const IntegerCase cases[] = {
      Gives("12/0001 db 'A'", StringValue("A"), 0x41),
      Gives("12/0045 dq 'AB'", StringValue("AB"), 0x4142),
      Gives("12/0047 dq 'ABC'", StringValue("ABC"), 0x414243),
      Gives("12/0049 dq 'ABCD'", StringValue("ABCD"), 0x41424344),
      Gives("12/0108 ld r1,#'\\0'", StringValue(std::string(1, '\0')), 0),
      Gives("12/0078 \\255", StringValue("\xFF\xFF\xFF\xFF"), 0xFFFFFFFF),
      Refused("12/0050 dq 'ABCDE'", StringValue("ABCDE"), ValueError::StringLength),
      Refused("12/0052 dq ''", StringValue(""), ValueError::StringLength),
      Refused("13/0001 db 1.5", FloatValue(1.5L), ValueError::IntegerExpected),
      Refused("no value", Value{}, ValueError::NoValue),
      Gives("an integer", IntegerValue(-5, 64), -5),
      Gives("a forward integer", forward, 0x1234),
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(c.snippet);
    const Converted converted = IntegerOf(c.value);
    EXPECT_EQ(converted.error, c.error) << ErrorText(converted.error);
    EXPECT_EQ(converted.integer, c.integer);
  }
}

// The reverse direction writes the highest byte first and drops leading zero bytes, but keeps
// those in between: 0x0100000041 gives five characters, three of them NUL. A negative number fills
// all 8 bytes.
TEST(ValueTest, StringOfAnInteger) {
  EXPECT_EQ(StringOfInteger(0x4142), "AB");
  EXPECT_EQ(StringOfInteger(0x140), std::string("\x01\x40"));  // 12/0129 "A"+255
  EXPECT_EQ(StringOfInteger(0x41), "A");
  EXPECT_EQ(StringOfInteger(0), "");
  EXPECT_EQ(StringOfInteger(-1).size(), 8u);
  EXPECT_EQ(StringOfInteger(0x0100000041), std::string("\x01\0\0\0\x41", 5));
}

// One row for InRange. Unlike a refused conversion in IntegerOf, a value out of range still yields
// its low bits, so masked is compared on the Over and Under rows as well.
struct RangeCase {
  const char* snippet;
  Value value;
  Range range;
  std::int64_t masked;  // what the field holds
  ValueError error;
};

RangeCase Takes(const char* snippet, Value value, Range range, std::int64_t masked) {
  return {snippet, std::move(value), range, masked, ValueError::None};
}
RangeCase Over(const char* snippet, Value value, Range range, std::int64_t masked) {
  return {snippet, std::move(value), range, masked, ValueError::RangeOverflow};
}
RangeCase Under(const char* snippet, Value value, Range range, std::int64_t masked) {
  return {snippet, std::move(value), range, masked, ValueError::RangeUnderflow};
}
// The 64 bits matter: at the default width 65536 would wrap to 0 before the check and the overflow
// rows could not fail.
Value Asl(std::int64_t v) { return IntegerValue(v, 64); }
Value Forward(Value value) {
  value.forward = true;
  return value;
}

// Byte, Word and Long take both the signed and the unsigned reading, so Byte runs from -128 to
// 255, while the Unsigned ranges start at 0. Masking keeps the low bits: -129 ends in the byte
// 0x7F, -255 in 0x01. ORAX's 16'FFFF fits a byte because it has already wrapped to -1. A forward
// value is masked without a range error: 0x1234 gives 0x34.
TEST(ValueTest, RangesAtTheUse) {
  const RangeCase cases[] = {
      Under("10/0165 db -129", Asl(-129), Range::Byte, 0x7F),
      Takes("10/0166 db -128", Asl(-128), Range::Byte, 0x80),
      Takes("10/0167 db -1", Asl(-1), Range::Byte, 0xFF),
      Takes("10/0168 db 255", Asl(255), Range::Byte, 0xFF),
      Over("10/0169 db 256", Asl(256), Range::Byte, 0x00),
      Under("10/0172 db -0FFh", Asl(-0xFF), Range::Byte, 0x01),
      Under("10/0174 dw -32769", Asl(-32769), Range::Word, 0x7FFF),
      Takes("10/0175 dw -32768", Asl(-32768), Range::Word, 0x8000),
      Takes("10/0177 dw 65535", Asl(65535), Range::Word, 0xFFFF),
      Over("10/0178 dw 65536", Asl(65536), Range::Word, 0),
      Under("10/0182 dd -2147483649", Asl(-2147483649LL), Range::Long, 0x7FFFFFFF),
      Takes("10/0183 dd -2147483648", Asl(-2147483648LL), Range::Long, 0x80000000),
      Takes("10/0185 dd 4294967295", Asl(4294967295LL), Range::Long, 0xFFFFFFFF),
      Over("10/0186 dd 4294967296", Asl(4294967296LL), Range::Long, 0),
      Under("10/0191 ld r1,#-129", Asl(-129), Range::Byte, 0x7F),
      Takes("10/0192 ld r1,#-128", Asl(-128), Range::Byte, 0x80),
      Under("10/0197 ld r1,-1", Asl(-1), Range::UnsignedByte, 0xFF),
      Takes("10/0199 ld r1,0FFh", Asl(0xFF), Range::UnsignedByte, 0xFF),
      Over("10/0201 ld r1,100h", Asl(0x100), Range::UnsignedByte, 0),
      Under("10/0198 jp -1", Asl(-1), Range::UnsignedWord, 0xFFFF),
      Takes("10/0202 jp 100h", Asl(0x100), Range::UnsignedWord, 0x100),
      Takes("12/0215 ld r1,#\"A\"", StringValue("A"), Range::Byte, 0x41),
      Over("12/0216 ld r1,#\"AB\"", StringValue("AB"), Range::Byte, 0x42),
      Takes("12/0218 jp \"AB\"", StringValue("AB"), Range::UnsignedWord, 0x4142),
      Takes("ORAX .8 16'FFFF", IntegerValue(0xFFFF), Range::Byte, 0xFF),
      Takes("a forward value is masked", Forward(Asl(0x1234)), Range::UnsignedByte, 0x34),
      Takes("a forward negative value too", Forward(Asl(-1)), Range::UnsignedWord, 0xFFFF),
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.snippet);
    const Converted converted = InRange(c.value, c.range);
    EXPECT_EQ(converted.error, c.error) << ErrorText(converted.error);
    EXPECT_EQ(converted.integer, c.masked);
    // Fits must agree with InRange on every row, so a change to the limits of one has to reach the
    // other.
    EXPECT_EQ(Fits(c.value, c.range), c.error == ValueError::None);
  }
}

// Even 1.0, a whole number, is refused: the kind counts, not the amount. "ABCDE" fails as too long
// to convert, so the error is StringLength and not RangeOverflow.
TEST(ValueTest, RangesRefuseFloats) {
  // 13/0001 db 1.5: no float becomes an integer without INT().
  EXPECT_EQ(InRange(FloatValue(1.5L), Range::Byte).error, ValueError::IntegerExpected);
  EXPECT_FALSE(FitsByte(FloatValue(1.0L)));
  EXPECT_EQ(InRange(StringValue("ABCDE"), Range::Long).error, ValueError::StringLength);
}

// The Fits functions take plain numbers in constant expressions as well as Values. The asserts
// test both ends of Byte and Word and the numbers just outside them.
TEST(ValueTest, FitsOnNumbers) {
  static_assert(FitsByte(-128) && FitsByte(255) && !FitsByte(-129) && !FitsByte(256));
  static_assert(FitsWord(-32768) && FitsWord(65535) && !FitsWord(-32769) && !FitsWord(65536));
  static_assert(FitsLong(-2147483648LL) && FitsLong(4294967295LL) && !FitsLong(4294967296LL));
  // The masked result is the unsigned bit pattern: -1 becomes 0xFF or 0xFFFFFFFF and does not stay
  // negative.
  static_assert(Masked(-1, Range::Byte) == 0xFF && Masked(-1, Range::Long) == 0xFFFFFFFF);
  EXPECT_TRUE(FitsByte(IntegerValue(-128, 64)));
  EXPECT_TRUE(FitsWord(IntegerValue(0xFFFF, 64)));
  EXPECT_FALSE(FitsWord(IntegerValue(0x10000, 64)));
  // A string is converted before it is measured: "ABCD" is 0x41424344, well below the upper limit
  // of 4294967295.
  EXPECT_TRUE(FitsLong(StringValue("ABCD")));
}

}  // namespace
}  // namespace assembler
