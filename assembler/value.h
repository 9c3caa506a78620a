#pragma once
// The value of an expression, as the three notations' readers make it and
// the operators (operators.h) combine it: an integer, a float or a string,
// with the width its notation computes in. ORAX and the maker's notation
// have 16-bit integers only; asl has 64-bit integers, floats (long double,
// as asl has on x86-64 Linux), strings that may hold NUL and registers (a
// register's name in an expression: it equals itself and the names that
// stand for it, and is the value of no other operator or use). The range a use
// needs (a byte, a word, ...) is checked there, never while computing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace assembler {

struct Value {
  enum class Kind : std::uint8_t { None, Integer, Float, String, Register };
  Kind kind = Kind::None;
  std::uint8_t bits = 16;     // 16 for ORAX and the maker's notation, 64 for asl
  bool forward = false;       // read a symbol not yet defined in this pass
  std::int64_t integer = 0;   // sign-extended from `bits` after every operator;
                              // a register's code (RegisterValue)
  long double real = 0;       // asl only
  std::string text;           // asl only; may hold NUL

  friend bool operator==(const Value&, const Value&) = default;
};

/// v sign-extended from its lowest `bits` bits (1..64).
constexpr std::int64_t Wrap(std::int64_t v, std::uint8_t bits) {
  if (bits >= 64 || bits == 0) return v;
  const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
  const std::uint64_t sign = std::uint64_t{1} << (bits - 1);
  const std::uint64_t low = static_cast<std::uint64_t>(v) & mask;
  return static_cast<std::int64_t>((low ^ sign) - sign);
}

/// An integer of a notation that computes in `bits`, wrapped to them.
Value IntegerValue(std::int64_t integer, std::uint8_t bits = 16);
/// An asl float.
Value FloatValue(long double real);
/// An asl string.
Value StringValue(std::string text);
/// An asl register, by a code that tells registers apart: for the Z8 a
/// working register's number, a pair's plus kRegisterPair.
Value RegisterValue(std::int64_t code);
inline constexpr std::int64_t kRegisterPair = 0x10;

/// What went wrong in computing a value or in using one.
enum class ValueError : std::uint8_t {
  None,
  NoValue,            // an operand without a value
  NotInNotation,      // the notation has no such operator
  IntegerExpected,    // a float where only integers and strings are taken
  FloatExpected,      // a string where only numbers are taken
  StringExpected,     // an integer or float where only strings are taken
  StringLength,       // a string of other than 1 to 4 characters where an integer is needed
  DivisionByZero,
  Overflow,           // the one quotient 64 bits cannot hold (INT64_MIN / -1)
  FloatOverflow,      // a float result beyond long double's range, or none (NaN)
  MirrorCount,        // >< by a count other than 1 to 32
  RangeOverflow,      // above the range the use takes
  RangeUnderflow,     // below it
  ArgumentCount,      // a function called with too few or too many arguments
  InvalidArgument,    // an argument outside a function's domain (SQRT(-1), BITPOS(3))
  RegisterOperand,    // a register where a number or a string is needed
};

/// The message for error, in asl's words where asl has them.
std::string_view ErrorText(ValueError error);

/// An integer taken from a value where an integer is needed, or the reason
/// there is none.
struct Converted {
  std::int64_t integer = 0;
  ValueError error = ValueError::None;
  bool ok() const { return error == ValueError::None; }
};

/// The longest string that stands for an integer: 'ABCD' is 41424344h.
inline constexpr std::size_t kMaxIntegerString = 4;

/// The integer of a value: an integer as it is; a string of 1 to 4
/// characters read as a number, the first character in the highest byte
/// (asl's multi-character constant, wrapped to the value's bits); a float,
/// a register or an empty or longer string is an error, as in asl (no float
/// becomes an integer without INT()).
Converted IntegerOf(const Value& value);

/// The string an integer stands for where asl needs one (a string + an
/// integer): its bytes from the highest that is not zero down to the lowest,
/// so that 4142h is "AB"; 0 is the empty string, a negative number all
/// eight bytes.
std::string StringOfInteger(std::int64_t integer);

/// The ranges a use checks.
enum class Range : std::uint8_t {
  Byte,          // -128..255: DB, an immediate
  UnsignedByte,  // 0..255: a register address
  Word,          // -32768..65535: DW
  UnsignedWord,  // 0..65535: a jump or call target
  Long,          // -2^31..2^32-1: DD
};

constexpr std::int64_t RangeMinimum(Range range) {
  switch (range) {
    case Range::Byte: return -128;
    case Range::Word: return -32768;
    case Range::Long: return -(std::int64_t{1} << 31);
    case Range::UnsignedByte:
    case Range::UnsignedWord: break;
  }
  return 0;
}

constexpr std::int64_t RangeMaximum(Range range) {
  switch (range) {
    case Range::Byte:
    case Range::UnsignedByte: return 0xFF;
    case Range::Word:
    case Range::UnsignedWord: return 0xFFFF;
    case Range::Long: break;
  }
  return 0xFFFFFFFF;
}

/// The bits of range, as many as the field it goes into holds.
constexpr int RangeBits(Range range) {
  switch (range) {
    case Range::Byte:
    case Range::UnsignedByte: return 8;
    case Range::Word:
    case Range::UnsignedWord: return 16;
    case Range::Long: break;
  }
  return 32;
}

constexpr bool Fits(std::int64_t v, Range range) {
  return v >= RangeMinimum(range) && v <= RangeMaximum(range);
}
constexpr bool FitsByte(std::int64_t v) { return Fits(v, Range::Byte); }
constexpr bool FitsWord(std::int64_t v) { return Fits(v, Range::Word); }
constexpr bool FitsLong(std::int64_t v) { return Fits(v, Range::Long); }

/// v cut to the bits of range, as the field holds it: -1 in a byte is FFh.
constexpr std::int64_t Masked(std::int64_t v, Range range) {
  const int bits = RangeBits(range);
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(v) &
                                   ((std::uint64_t{1} << bits) - 1));
}

/// The integer of value (IntegerOf) for a use that takes range: masked to
/// the range's bits. Out of range it is a range error, and the masked bits
/// still come with it, to be written all the same; a forward value is
/// masked and never out of range (a later pass checks it).
Converted InRange(const Value& value, Range range);

/// Whether value gives an integer that range takes (a forward one always).
bool Fits(const Value& value, Range range);
inline bool FitsByte(const Value& value) { return Fits(value, Range::Byte); }
inline bool FitsWord(const Value& value) { return Fits(value, Range::Word); }
inline bool FitsLong(const Value& value) { return Fits(value, Range::Long); }

/// The value as a line of text, for test messages and listings:
/// "integer -1", "float 1.5", "string \"AB\"", "register 1", "none"; a
/// forward value says so.
std::string Describe(const Value& value);

}  // namespace assembler
