/*
 * Builds the values of expressions and turns them into integers, strings or readable text. The
 * makers set the kind, the width in bits and the one field that kind uses. IntegerOf is the common
 * way to a number, and InRange and Fits build on it, so a kind it refuses fails in them with the
 * same error. Failures come back as a ValueError inside Converted, which ErrorText puts into
 * words.
 */
#include "assembler/value.h"

#include <cstdio>
#include <utility>

namespace assembler {

Value IntegerValue(std::int64_t integer, std::uint8_t bits) {
  Value value;
  value.kind = Value::Kind::Integer;
  value.bits = bits;
  // Stores what Wrap makes of the number for this width, not the raw argument.
  value.integer = Wrap(integer, bits);
  return value;
}

Value FloatValue(long double real) {
  Value value;
  value.kind = Value::Kind::Float;
  value.bits = 64;
  value.real = real;
  return value;
}

Value StringValue(std::string text) {
  Value value;
  value.kind = Value::Kind::String;
  // The width matters for a string too: IntegerOf passes it to Wrap when the characters become a
  // number.
  value.bits = 64;
  value.text = std::move(text);
  return value;
}

Value RegisterValue(std::int64_t code) {
  Value value;
  value.kind = Value::Kind::Register;
  value.bits = 64;
  value.integer = code;
  return value;
}

std::string_view ErrorText(ValueError error) {
  switch (error) {
    case ValueError::None: return "";
    case ValueError::NoValue: return "operand has no value";
    case ValueError::NotInNotation: return "operator not known here";
    case ValueError::IntegerExpected: return "expected integer or string, but got floating point number";
    case ValueError::FloatExpected: return "expected integer or floating point number, but got string";
    case ValueError::StringExpected: return "expected string";
    case ValueError::StringLength: return "invalid length of multi character constant";
    case ValueError::DivisionByZero: return "division by 0";
    case ValueError::Overflow: return "integer overflow";
    case ValueError::FloatOverflow: return "floating point overflow";
    // Shares its message with RangeOverflow, so only the enumerator tells the two apart.
    case ValueError::MirrorCount: return "range overflow";
    case ValueError::RangeOverflow: return "range overflow";
    case ValueError::RangeUnderflow: return "range underflow";
    case ValueError::ArgumentCount: return "wrong number of arguments";
    case ValueError::InvalidArgument: return "invalid argument";
    case ValueError::RegisterOperand: return "expected integer, floating point number or string but got register";
  }
  return "";
}

Converted IntegerOf(const Value& value) {
  switch (value.kind) {
    case Value::Kind::Integer: return {value.integer};
    case Value::Kind::Float: return {0, ValueError::IntegerExpected};
    case Value::Kind::None: return {0, ValueError::NoValue};
    case Value::Kind::Register: return {0, ValueError::RegisterOperand};
    case Value::Kind::String: break;
  }
  // Checked before the loop, which shifts eight bits per character and has no limit of its own.
  if (value.text.empty() || value.text.size() > kMaxIntegerString) return {0, ValueError::StringLength};
  std::uint64_t integer = 0;
  // The first character ends up highest: "AB" gives 4142H. The cast to unsigned char keeps a
  // character above 7FH from being sign-extended over the bytes before it.
  for (const char c : value.text) integer = integer << 8 | static_cast<unsigned char>(c);
  return {Wrap(static_cast<std::int64_t>(integer), value.bits)};
}

// Takes bytes from the low end and puts each in front, so 4142H gives "AB". Zero gives an empty
// string, leading zero bytes are dropped, and a negative number gives eight characters.
std::string StringOfInteger(std::int64_t integer) {
  std::string text;
  // Unsigned, so that the shift brings in zeros and the loop ends for negative numbers as well.
  for (std::uint64_t rest = static_cast<std::uint64_t>(integer); rest != 0; rest >>= 8)
    text.insert(text.begin(), static_cast<char>(rest & 0xFF));
  return text;
}

Converted InRange(const Value& value, Range range) {
  Converted converted = IntegerOf(value);
  if (!converted.ok()) return converted;
  const std::int64_t integer = converted.integer;
  // Masked before the checks, so a range error still carries the masked number; the checks use the
  // unmasked one.
  converted.integer = Masked(integer, range);
  // A forward value is masked but never reported as out of range, so Fits accepts it whenever
  // IntegerOf does.
  if (value.forward) return converted;
  if (integer < RangeMinimum(range)) converted.error = ValueError::RangeUnderflow;
  if (integer > RangeMaximum(range)) converted.error = ValueError::RangeOverflow;
  return converted;
}

bool Fits(const Value& value, Range range) { return InRange(value, range).ok(); }

std::string Describe(const Value& value) {
  std::string text;
  char number[64];
  switch (value.kind) {
    case Value::Kind::None: text = "none"; break;
    case Value::Kind::Integer:
      std::snprintf(number, sizeof number, "integer %lld (%u bits)",
                    static_cast<long long>(value.integer), static_cast<unsigned>(value.bits));
      text = number;
      break;
    case Value::Kind::Register:
      std::snprintf(number, sizeof number, "register %lld", static_cast<long long>(value.integer));
      text = number;
      break;
    case Value::Kind::Float:
      std::snprintf(number, sizeof number, "float %.21Lg", value.real);
      text = number;
      break;
    case Value::Kind::String:
      text = "string \"";
      for (const char c : value.text) {
        const auto byte = static_cast<unsigned char>(c);
        // Quotes and backslashes are escaped as well, so a quote inside the text prints as \x22
        // and cannot be taken for the closing one.
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
          text += c;
        } else {
          std::snprintf(number, sizeof number, "\\x%02X", byte);
          text += number;
        }
      }
      text += '"';
      break;
  }
  if (value.forward) text += ", forward";
  return text;
}

}  // namespace assembler
