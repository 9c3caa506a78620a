/*
 * Computes one operator on one or two values and finds operators by their spelling in a notation's
 * table. Both forms of Apply first refuse an operator the notation lacks and operands without a
 * value, then go by width: below 64 bits to Apply16, which gets integers only, otherwise to
 * AslBinary or AslUnary, which sort the operands by kind before they compute. An error comes back
 * inside the ApplyResult. A forward operand marks the result as forward, so a guess stays
 * recognisable through a whole expression. Nothing is stored between calls.
 */
#include "assembler/operators.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace assembler {
namespace {

using Kind = Value::Kind;

// Only word is turned into capitals, the row is compared as it stands: a table spelling with a
// small letter in it would never match.
bool SameWord(std::string_view row, std::string_view word) {
  if (row.size() != word.size()) return false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const char c = word[i] >= 'a' && word[i] <= 'z' ? static_cast<char>(word[i] - 'a' + 'A') : word[i];
    if (c != row[i]) return false;
  }
  return true;
}

ApplyResult Fail(ValueError error) { return {Value{}, error}; }

ApplyResult Integer(std::int64_t integer, std::uint8_t bits, bool forward) {
  ApplyResult result{IntegerValue(integer, bits)};
  result.value.forward = forward;
  return result;
}

// Infinity and NaN both count as overflow, so neither is handed on as a value: -1.0 to the power
// 0.5 is a NaN and fails here.
ApplyResult Float(long double real, bool forward) {
  if (!std::isfinite(real)) return Fail(ValueError::FloatOverflow);
  ApplyResult result{FloatValue(real)};
  result.value.forward = forward;
  return result;
}

ApplyResult String(std::string text, bool forward) {
  ApplyResult result{StringValue(std::move(text))};
  result.value.forward = forward;
  return result;
}

// A value-caused error: a forward operand's value is a guess, so the
// result is a forward 0 and a later pass reports it.
ApplyResult ValueFail(ValueError error, std::uint8_t bits, bool forward) {
  return forward ? Integer(0, bits, true) : Fail(error);
}

// Keeps the bits, so all ones become -1. Sums and products are formed in unsigned numbers and
// brought back through here because they then wrap, where signed overflow would be undefined.
std::int64_t FromUnsigned(std::uint64_t v) { return static_cast<std::int64_t>(v); }

// Squares base once per exponent bit and multiplies it in where the bit is set: for 3 to the power
// 5 (101b) the factors are 3 and 81, giving 243. An exponent of 0 gives 1, for base 0 too. The
// product wraps at 64 bits, which leaves the low 16 bits right for the narrow notations.
std::uint64_t PowerBySquaring(std::uint64_t base, std::uint64_t exponent) {
  std::uint64_t power = 1;
  for (; exponent != 0; exponent >>= 1, base *= base)
    if (exponent & 1) power *= base;
  return power;
}

// The caller has already decided less, signed or unsigned, so both versions of an operator share a
// branch here. Any operator not listed is answered as "greater or equal"; call it only when
// IsComparison holds.
bool Compare(Operator op, bool less, bool equal) {
  switch (op) {
    case Operator::Equal: return equal;
    case Operator::NotEqual: return !equal;
    case Operator::Less:
    case Operator::UnsignedLess: return less;
    case Operator::LessEqual:
    case Operator::UnsignedLessEqual: return less || equal;
    case Operator::Greater:
    case Operator::UnsignedGreater: return !less && !equal;
    default: break;
  }
  return !less;  // GreaterEqual, UnsignedGreaterEqual
}

// Both tests rest on the order of the enumerators: the comparisons must stay together from Equal
// to UnsignedGreaterEqual with the unsigned ones last. An operator put among them would be taken
// for a comparison.
bool IsComparison(Operator op) { return op >= Operator::Equal && op <= Operator::UnsignedGreaterEqual; }
bool IsUnsignedComparison(Operator op) { return op >= Operator::UnsignedLess && op <= Operator::UnsignedGreaterEqual; }

// ---------------------------------------------------------------------------
// ORAX and the maker's notation: 16-bit integers. Division, remainder,
// shift counts and exponents read the operands as unsigned 16-bit numbers.

ApplyResult Apply16(Operator op, std::int64_t a, std::int64_t b, bool forward, const Arithmetic& arithmetic) {
  const std::uint8_t bits = arithmetic.bits;
  // Needs bits below 64, as the shift is undefined at 64; Apply sends only narrower notations
  // here.
  const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
  const std::uint64_t ua = static_cast<std::uint64_t>(a) & mask;
  const std::uint64_t ub = static_cast<std::uint64_t>(b) & mask;
  const std::int64_t sa = Wrap(a, bits), sb = Wrap(b, bits);
  const auto integer = [&](std::uint64_t v) { return Integer(FromUnsigned(v), bits, forward); };
  if (IsComparison(op)) {
    // FFFFh against 1 shows the difference: signed it is -1 and less, unsigned it is 65535 and not
    // less. Equality needs no second version, since equal bits are equal in both readings.
    const bool less = IsUnsignedComparison(op) ? ua < ub : sa < sb;
    return Integer(Compare(op, less, ua == ub) ? arithmetic.truth : 0, bits, forward);
  }
  switch (op) {
    case Operator::Add: return integer(ua + ub);
    case Operator::Subtract: return integer(ua - ub);
    case Operator::Multiply: return integer(ua * ub);
    case Operator::Divide:
      if (ub == 0) return ValueFail(ValueError::DivisionByZero, bits, forward);
      // A negative operand counts as a large one: -2 divided by 2 is FFFEh / 2 = 7FFFh, not -1.
      return integer(ua / ub);
    case Operator::Modulo:
      if (ub == 0) return ValueFail(ValueError::DivisionByZero, bits, forward);
      return integer(ua % ub);
    // The exponent has no sign either: 2 to the power -1 is computed as 2 to the power 65535,
    // whose low 16 bits are 0.
    case Operator::Power: return integer(PowerBySquaring(ua, ub));
    // Counts from the width upward give 0, and so does a negative count, which reads as a large
    // one. The test also keeps the C++ shift below 64, where it would be undefined.
    case Operator::ShiftLeft: return integer(ub >= bits ? 0 : ua << ub);
    case Operator::ShiftRight: return integer(ub >= bits ? 0 : ua >> ub);
    case Operator::RotateLeft:
    case Operator::RotateRight: {
      // Whole turns drop out, and a count of -1 (65535) leaves 15, one step the other way. A right
      // turn is done as a left turn by the rest of the width: 8001h right by 1 is left by 15 and
      // gives C000h.
      const std::uint64_t n = ub % bits;
      if (n == 0) return integer(ua);
      const std::uint64_t left = op == Operator::RotateLeft ? n : bits - n;
      return integer(((ua << left) | (ua >> (bits - left))) & mask);
    }
    case Operator::And: return integer(ua & ub);
    case Operator::Or: return integer(ua | ub);
    case Operator::Xor: return integer(ua ^ ub);
    default: break;
  }
  return Fail(ValueError::NotInNotation);
}

ApplyResult Apply16(Operator op, std::int64_t a, bool forward, const Arithmetic& arithmetic) {
  const std::uint8_t bits = arithmetic.bits;
  const std::uint64_t ua = static_cast<std::uint64_t>(a) & ((std::uint64_t{1} << bits) - 1);
  switch (op) {
    case Operator::Plus: return Integer(a, bits, forward);
    case Operator::Negate: return Integer(FromUnsigned(0 - ua), bits, forward);
    case Operator::Not: return Integer(FromUnsigned(~ua), bits, forward);
    // The operand was masked to the width first, so -1 has the high byte FFh; 1234h gives 12h, and
    // Low gives 34h.
    case Operator::High: return Integer(FromUnsigned(ua >> 8 & 0xFF), bits, forward);
    case Operator::Low: return Integer(FromUnsigned(ua & 0xFF), bits, forward);
    default: break;
  }
  return Fail(ValueError::NotInNotation);
}

// ---------------------------------------------------------------------------
// asl: 64-bit integers, long double floats and strings.

// An operand as a number: a string becomes its integer, an int stays one.
struct Number {
  // Says which field counts: value when true, integer when false. An error can arise only on the
  // integer side, from the conversion.
  bool real = false;
  std::int64_t integer = 0;
  long double value = 0;
  ValueError error = ValueError::None;
};

Number NumberOf(const Value& v) {
  if (v.kind == Kind::Float) return {true, 0, v.real};
  const Converted converted = IntegerOf(v);
  return {false, converted.integer, 0, converted.error};
}

// The integers of both operands for an operator that takes integers only.
struct Integers {
  std::int64_t a = 0, b = 0;
  ValueError error = ValueError::None;
};

Integers IntegersOf(const Value& a, const Value& b) {
  const Converted x = IntegerOf(a);
  // The first operand's error wins; the second is not even converted then.
  if (!x.ok()) return {0, 0, x.error};
  const Converted y = IntegerOf(b);
  if (!y.ok()) return {0, 0, y.error};
  return {x.integer, y.integer};
}

// The mirror of the lowest count bits of a, the bits above them kept;
// asl mirrors in 32 bits with their sign, so a mirror of 32 bits carries
// its top bit into all above.
ApplyResult Mirror(std::int64_t a, std::int64_t count, bool forward) {
  if (count < 1 || count > 32) return ValueFail(ValueError::MirrorCount, 64, forward);
  const std::uint64_t ua = static_cast<std::uint64_t>(a);
  const std::uint64_t mask = (std::uint64_t{1} << count) - 1;
  std::uint64_t mirrored = 0;
  // Bit i moves to count - 1 - i. With a = 13h and count 4 the low bits 0011b become 1100b, and
  // with the kept 10h the result is 1Ch.
  for (std::int64_t i = 0; i < count; ++i)
    if (ua >> i & 1) mirrored |= std::uint64_t{1} << (count - 1 - i);
  const std::uint64_t wide = static_cast<std::uint64_t>(Wrap(FromUnsigned(mirrored), 32));
  return Integer(FromUnsigned((ua & ~mask) | wide), 64, forward);
}

ApplyResult AslIntegers(Operator op, std::int64_t a, std::int64_t b, bool forward, std::int64_t truth) {
  const std::uint64_t ua = static_cast<std::uint64_t>(a), ub = static_cast<std::uint64_t>(b);
  const auto integer = [&](std::int64_t v) { return Integer(v, 64, forward); };
  if (IsComparison(op)) return integer(Compare(op, a < b, a == b) ? truth : 0);
  switch (op) {
    case Operator::Add: return integer(FromUnsigned(ua + ub));
    case Operator::Subtract: return integer(FromUnsigned(ua - ub));
    case Operator::Multiply: return integer(FromUnsigned(ua * ub));
    case Operator::Divide:
    case Operator::Modulo:
      if (b == 0) return ValueFail(ValueError::DivisionByZero, 64, forward);
      // The one quotient that does not fit in 64 bits. The C++ division is undefined for it, and
      // for the remainder as well, so both operators are stopped here.
      if (a == std::numeric_limits<std::int64_t>::min() && b == -1)
        return ValueFail(ValueError::Overflow, 64, forward);
      return integer(op == Operator::Divide ? a / b : a % b);
    case Operator::Power: return integer(b < 0 ? 0 : FromUnsigned(PowerBySquaring(ua, ub)));
    // Only the low six bits of the count are used, which keeps the shift defined: a count of 64
    // shifts by 0, unlike in Apply16, where a count beyond the width clears the value.
    case Operator::ShiftLeft: return integer(FromUnsigned(ua << (ub & 63)));
    // Shifts the signed number, so the sign is kept: -8 shifted by 1 is -4.
    case Operator::ShiftRight: return integer(a >> (ub & 63));
    case Operator::Mirror: return Mirror(a, b, forward);
    case Operator::And: return integer(a & b);
    case Operator::Or: return integer(a | b);
    case Operator::Xor: return integer(a ^ b);
    case Operator::LogicalAnd: return integer((a != 0 && b != 0) ? truth : 0);
    case Operator::LogicalOr: return integer((a != 0 || b != 0) ? truth : 0);
    case Operator::LogicalXor: return integer(((a != 0) != (b != 0)) ? truth : 0);
    default: break;
  }
  return Fail(ValueError::NotInNotation);
}

ApplyResult AslFloats(Operator op, long double a, long double b, bool forward, std::int64_t truth) {
  if (IsComparison(op)) return Integer(Compare(op, a < b, a == b) ? truth : 0, 64, forward);
  switch (op) {
    case Operator::Add: return Float(a + b, forward);
    case Operator::Subtract: return Float(a - b, forward);
    case Operator::Multiply: return Float(a * b, forward);
    case Operator::Divide:
      // Tested before dividing, because the infinity would otherwise be reported by Float as an
      // overflow, and a forward divisor that is 0 for now would not be excused. A negative zero is
      // caught too.
      if (b == 0) return ValueFail(ValueError::DivisionByZero, 64, forward);
      return Float(a / b, forward);
    case Operator::Power: return Float(std::pow(a, b), forward);
    default: break;
  }
  return Fail(ValueError::IntegerExpected);  // the operator takes integers only
}

// Operators that take integers and floats (a float makes both floats);
// a string counts as its integer.
ApplyResult AslNumbers(Operator op, const Value& a, const Value& b, bool forward, std::int64_t truth) {
  // Has to come before NumberOf, which would turn the string into an integer and let it be
  // computed with the float.
  if ((a.kind == Kind::String && b.kind == Kind::Float) || (a.kind == Kind::Float && b.kind == Kind::String))
    return Fail(ValueError::IntegerExpected);
  const Number x = NumberOf(a);
  if (x.error != ValueError::None) return Fail(x.error);
  const Number y = NumberOf(b);
  if (y.error != ValueError::None) return Fail(y.error);
  if (!x.real && !y.real) return AslIntegers(op, x.integer, y.integer, forward, truth);
  // One float is enough to leave integer arithmetic: 3 / 2 is 1, but 3 / 2.0 is 1.5.
  const long double fa = x.real ? x.value : static_cast<long double>(x.integer);
  const long double fb = y.real ? y.value : static_cast<long double>(y.integer);
  return AslFloats(op, fa, fb, forward, truth);
}

// Must name the same operators as AslFloats handles. For any other operator AslBinary asks
// IntegersOf for both operands and computes in integers.
bool TakesFloats(Operator op) {
  return IsComparison(op) || op == Operator::Add || op == Operator::Subtract ||
         op == Operator::Multiply || op == Operator::Divide || op == Operator::Power;
}

// Registers: one equals another when it is the same register; no other
// operator takes one.
ApplyResult AslRegisters(Operator op, const Value& a, const Value& b, bool forward, std::int64_t truth) {
  if (a.kind != Kind::Register || b.kind != Kind::Register || (op != Operator::Equal && op != Operator::NotEqual))
    return Fail(ValueError::RegisterOperand);
  // less can be a plain false, as only Equal and NotEqual get this far and neither looks at it.
  return Integer(Compare(op, false, a.integer == b.integer) ? truth : 0, 64, forward);
}

ApplyResult AslBinary(Operator op, const Value& a, const Value& b, bool forward, std::int64_t truth) {
  if (a.kind == Kind::Register || b.kind == Kind::Register) return AslRegisters(op, a, b, forward, truth);
  const bool textA = a.kind == Kind::String, textB = b.kind == Kind::String;
  // Joining must be tried before the next case, which would also match two strings and add their
  // integers instead.
  if (op == Operator::Add && textA && textB) return String(a.text + b.text, forward);
  // A string with a float is left out here and falls through to AslNumbers, which refuses the
  // pair.
  if (op == Operator::Add && (textA || textB) && a.kind != Kind::Float && b.kind != Kind::Float) {
    // A string and an integer: their sum, as a string ("ab"+1 is "ac").
    const Integers n = IntegersOf(a, b);
    if (n.error != ValueError::None) return Fail(n.error);
    return String(StringOfInteger(FromUnsigned(static_cast<std::uint64_t>(n.a) + static_cast<std::uint64_t>(n.b))),
                  forward);
  }
  // Two strings compare by their text, so "AB" is less than "B" and "A" less than "AB". A string
  // against an integer goes on to AslNumbers and compares as a number.
  if (IsComparison(op) && textA && textB) {
    const int order = a.text.compare(b.text);  // char_traits<char>: bytes as unsigned
    return Integer(Compare(op, order < 0, order == 0) ? truth : 0, 64, forward);
  }
  if (TakesFloats(op)) return AslNumbers(op, a, b, forward, truth);
  const Integers n = IntegersOf(a, b);
  if (n.error != ValueError::None) return Fail(n.error);
  return AslIntegers(op, n.a, n.b, forward, truth);
}

ApplyResult AslUnary(Operator op, const Value& a, bool forward, std::int64_t truth) {
  if (a.kind == Kind::Register) return Fail(ValueError::RegisterOperand);
  switch (op) {
    case Operator::Plus: {
      // Plus hands back the operand with its kind unchanged: a string stays a string and is not
      // converted.
      ApplyResult result{a};
      result.value.forward = forward;
      return result;
    }
    case Operator::Negate:
      // A float turns its sign (-0.0 stays a negative zero); anything else
      // is the difference from 0.
      if (a.kind == Kind::Float) return Float(-a.real, forward);
      // Going through AslNumbers turns a string into its integer first. The subtraction wraps, so
      // the smallest 64-bit integer negates to itself.
      return AslNumbers(Operator::Subtract, IntegerValue(0, 64), a, forward, truth);
    case Operator::Not:
    case Operator::LogicalNot: {
      const Converted n = IntegerOf(a);
      if (!n.ok()) return Fail(n.error);
      // Not flips all 64 bits, so 0 gives -1; LogicalNot asks only whether the integer is 0 and
      // answers with the notation's truth value or 0.
      return Integer(op == Operator::Not ? ~n.integer : (n.integer == 0 ? truth : 0), 64, forward);
    }
    default: break;
  }
  return Fail(ValueError::NotInNotation);
}

}  // namespace

// unary keeps apart a word that is spelled alike in both places, such as a minus as sign and as
// subtraction. The first row that fits wins, so the table's order counts if a word is listed
// twice.
std::optional<Operator> FindOperator(const Arithmetic& arithmetic, std::string_view word, bool unary) {
  for (const OperatorRow& row : arithmetic.operators)
    if (row.unary == unary && SameWord(row.word, word)) return row.op;
  return std::nullopt;
}

bool HasOperator(const Arithmetic& arithmetic, Operator op) {
  for (const OperatorRow& row : arithmetic.operators)
    if (row.op == op) return true;
  return false;
}

ApplyResult Apply(Operator op, const Value& a, const Value& b, const Arithmetic& arithmetic) {
  // The table decides what a notation can do, even where the arithmetic below could compute more.
  // An operator of the wrong arity is refused in the same way.
  if (IsUnary(op) || !HasOperator(arithmetic, op)) return Fail(ValueError::NotInNotation);
  if (a.kind == Kind::None || b.kind == Kind::None) return Fail(ValueError::NoValue);
  // One guessed operand makes the whole result a guess.
  const bool forward = a.forward || b.forward;
  // The width alone selects the arithmetic. Strings, floats and registers stop here for the narrow
  // notations, so Apply16 can read the integer field without asking for the kind.
  if (arithmetic.bits < 64) {
    if (a.kind != Kind::Integer || b.kind != Kind::Integer) return Fail(ValueError::IntegerExpected);
    return Apply16(op, a.integer, b.integer, forward, arithmetic);
  }
  return AslBinary(op, a, b, forward, arithmetic.truth);
}

ApplyResult Apply(Operator op, const Value& a, const Arithmetic& arithmetic) {
  if (!IsUnary(op) || !HasOperator(arithmetic, op)) return Fail(ValueError::NotInNotation);
  if (a.kind == Kind::None) return Fail(ValueError::NoValue);
  if (arithmetic.bits < 64) {
    // Same rule as for two operands: a narrow notation has integers only, even for Plus, which
    // would otherwise hand back any kind.
    if (a.kind != Kind::Integer) return Fail(ValueError::IntegerExpected);
    return Apply16(op, a.integer, a.forward, arithmetic);
  }
  return AslUnary(op, a, a.forward, arithmetic.truth);
}

}  // namespace assembler
