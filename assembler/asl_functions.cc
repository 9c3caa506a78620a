/*
 * Computes asl's built-in functions on values that are already known or guessed. Call finds the
 * name in kBuiltIns, checks what is common to the functions (the number of arguments, no
 * registers) and runs the row's function, which tests the kinds of its own arguments. The
 * functions index their arguments without a check, so they must be reached through Call. They keep
 * no state, and a failure travels as the error of the ApplyResult.
 */
#include "assembler/asl_functions.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "assembler/asl_lines.h"

namespace assembler {

namespace {

using Arguments = std::span<const Value>;

ApplyResult Fail(ValueError error) {
  ApplyResult result;
  result.error = error;
  return result;
}

ApplyResult Integer(std::int64_t integer) { return {IntegerValue(integer, 64)}; }

// NaN and infinity are caught here, so the float functions need not test their results: ASIN(2)
// and EXP(100000) both fail as InvalidArgument.
ApplyResult Real(long double real) {
  if (std::isnan(real) || std::isinf(real)) return Fail(ValueError::InvalidArgument);
  return {FloatValue(real)};
}

// A number argument as a float; a string is refused.
bool AsReal(const Value& value, long double& real) {
  if (value.kind == Value::Kind::Float) {
    real = value.real;
    return true;
  }
  if (value.kind != Value::Kind::Integer) return false;
  real = static_cast<long double>(value.integer);
  return true;
}

// INT: the largest integer not above a float (INT(-1.5) is -2), which must fit 64 bits.
ApplyResult Int(Arguments a) {
  if (a[0].kind == Value::Kind::Integer) return Integer(a[0].integer);
  if (a[0].kind != Value::Kind::Float) return Fail(ValueError::FloatExpected);
  const long double cut = std::floor(a[0].real);
  // 2^63 is refused, being one above the largest integer, because casting a value out of range is
  // undefined. Written with !, the test refuses NaN as well.
  if (!(cut >= -0x1p63L && cut < 0x1p63L)) return Fail(ValueError::Overflow);
  return Integer(static_cast<std::int64_t>(cut));
}

// The float functions: the result, or an argument outside the domain.
template <long double (*F)(long double)>
ApplyResult FloatFunction(Arguments a) {
  // An integer is taken too, so SQRT(4) is the float 2. With F as a template argument each
  // instance has the plain signature that kBuiltIns stores.
  long double real = 0;
  if (!AsReal(a[0], real)) return Fail(ValueError::FloatExpected);
  return Real(F(real));
}

// NaN marks an argument outside the domain; Real turns it into the error.
long double Sqrt(long double x) { return x < 0 ? std::numeric_limits<long double>::quiet_NaN() : std::sqrt(x); }
long double Sin(long double x) { return std::sin(x); }
long double Cos(long double x) { return std::cos(x); }
long double Tan(long double x) { return std::tan(x); }
long double Asin(long double x) { return std::asin(x); }
long double Acos(long double x) { return std::acos(x); }
long double Atan(long double x) { return std::atan(x); }
long double Exp(long double x) { return std::exp(x); }
long double Alog(long double x) { return std::pow(10.0L, x); }
long double Ald(long double x) { return std::exp2(x); }
long double Ln(long double x) { return x <= 0 ? std::numeric_limits<long double>::quiet_NaN() : std::log(x); }
long double Log(long double x) { return x <= 0 ? std::numeric_limits<long double>::quiet_NaN() : std::log10(x); }
long double Ld(long double x) { return x <= 0 ? std::numeric_limits<long double>::quiet_NaN() : std::log2(x); }

ApplyResult Abs(Arguments a) {
  if (a[0].kind == Value::Kind::Float) return Real(std::fabs(a[0].real));
  if (a[0].kind != Value::Kind::Integer) return Fail(ValueError::FloatExpected);
  // The negation is done unsigned, because -x would overflow for the smallest integer, which comes
  // back unchanged.
  const auto u = static_cast<std::uint64_t>(a[0].integer);
  return Integer(static_cast<std::int64_t>(a[0].integer < 0 ? ~u + 1 : u));
}

ApplyResult Sgn(Arguments a) {
  long double real = 0;
  if (!AsReal(a[0], real)) return Fail(ValueError::FloatExpected);
  return Integer(real > 0 ? 1 : real < 0 ? -1 : 0);
}

// A negative integer gives its two's complement bits, so BITCNT(-1) is 64.
bool AsBits(const Value& value, std::uint64_t& bits) {
  if (value.kind != Value::Kind::Integer) return false;
  bits = static_cast<std::uint64_t>(value.integer);
  return true;
}

ApplyResult BitCount(Arguments a) {
  std::uint64_t bits = 0;
  if (!AsBits(a[0], bits)) return Fail(ValueError::IntegerExpected);
  return Integer(std::popcount(bits));
}
ApplyResult FirstBit(Arguments a) {
  std::uint64_t bits = 0;
  if (!AsBits(a[0], bits)) return Fail(ValueError::IntegerExpected);
  // Bits count from 0 at the low end: 12 is binary 1100 and gives 2, and LASTBIT gives 63 - 60 =
  // 3. For 0 countr_zero would return 64, hence the -1.
  return Integer(bits == 0 ? -1 : std::countr_zero(bits));
}
ApplyResult LastBit(Arguments a) {
  std::uint64_t bits = 0;
  if (!AsBits(a[0], bits)) return Fail(ValueError::IntegerExpected);
  return Integer(bits == 0 ? -1 : 63 - std::countl_zero(bits));
}
ApplyResult BitPos(Arguments a) {
  std::uint64_t bits = 0;
  if (!AsBits(a[0], bits)) return Fail(ValueError::IntegerExpected);
  // Exactly one bit must be set: 8 gives 3, while 0 and 12 are errors and not -1.
  if (std::popcount(bits) != 1) return Fail(ValueError::InvalidArgument);
  return Integer(std::countr_zero(bits));
}

ApplyResult Text(std::string text) { return {StringValue(std::move(text))}; }

ApplyResult StrLen(Arguments a) {
  if (a[0].kind != Value::Kind::String) return Fail(ValueError::StringExpected);
  return Integer(static_cast<std::int64_t>(a[0].text.size()));
}

// SUBSTR(s, start, length): length 0 takes the rest; places in front of
// the string give NUL characters, places behind it nothing.
ApplyResult SubStr(Arguments a) {
  if (a[0].kind != Value::Kind::String) return Fail(ValueError::StringExpected);
  if (a[1].kind != Value::Kind::Integer || a[2].kind != Value::Kind::Integer) return Fail(ValueError::IntegerExpected);
  const std::string& s = a[0].text;
  const auto size = static_cast<std::int64_t>(s.size());
  const std::int64_t start = a[1].integer;
  std::int64_t length = a[2].integer;
  // SUBSTR("abcde", 2, 0) gets the length 5 - 2 = 3 and gives cde.
  if (length == 0) length = size - start;
  std::string out;
  // A length above size + 256 gives an empty text. This bounds the NUL characters a negative start
  // can produce and keeps start + length from overflowing below.
  if (length <= 0 || start >= size || length > size + 256) return Text(std::move(out));
  const std::int64_t end = start + length < size ? start + length : size;
  // For "abc" with start -2 and length 4, end is 2: two NUL characters, then ab.
  for (std::int64_t i = start; i < end; ++i) out.push_back(i < 0 ? '\0' : s[static_cast<std::size_t>(i)]);
  return Text(std::move(out));
}

ApplyResult StrStr(Arguments a) {
  if (a[0].kind != Value::Kind::String || a[1].kind != Value::Kind::String) return Fail(ValueError::StringExpected);
  // The place counts from 0 and the case of letters matters; an empty text is found at 0.
  const std::size_t at = a[0].text.find(a[1].text);
  return Integer(at == std::string::npos ? -1 : static_cast<std::int64_t>(at));
}

ApplyResult CharFromStr(Arguments a) {
  if (a[0].kind != Value::Kind::String) return Fail(ValueError::StringExpected);
  if (a[1].kind != Value::Kind::Integer) return Fail(ValueError::IntegerExpected);
  const std::int64_t i = a[1].integer;
  // A place outside the string is no error. The -1 cannot be mistaken for a character, since those
  // are returned as 0 to 255.
  if (i < 0 || i >= static_cast<std::int64_t>(a[0].text.size())) return Integer(-1);
  return Integer(static_cast<unsigned char>(a[0].text[static_cast<std::size_t>(i)]));
}

template <bool kUpper>
ApplyResult CaseString(Arguments a) {
  if (a[0].kind != Value::Kind::String) return Fail(ValueError::StringExpected);
  std::string out = a[0].text;
  for (char& c : out) {
    if (kUpper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!kUpper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return Text(std::move(out));
}

template <bool kUpper>
ApplyResult CaseCharacter(Arguments a) {
  if (a[0].kind != Value::Kind::Integer) return Fail(ValueError::IntegerExpected);
  // Only the codes of ASCII letters change, so TOUPPER(97) is 65; any other integer comes back as
  // it is, even one that fits no byte.
  std::int64_t c = a[0].integer;
  if (kUpper && c >= 'a' && c <= 'z') c -= 'a' - 'A';
  if (!kUpper && c >= 'A' && c <= 'Z') c += 'a' - 'A';
  return Integer(c);
}

ApplyResult ExprType(Arguments a) {
  switch (a[0].kind) {
    case Value::Kind::Integer: return Integer(0);
    case Value::Kind::Float: return Integer(1);
    case Value::Kind::String: return Integer(2);
    case Value::Kind::Register:
    case Value::Kind::None: break;
  }
  return Fail(ValueError::NoValue);
}

struct BuiltIn {
  std::string_view name;
  std::size_t arguments;
  ApplyResult (*call)(Arguments);
};

// A new function needs only a row here, as IsAslBuiltIn and Call both search this table. Its count
// must cover the highest index the function uses.
constexpr BuiltIn kBuiltIns[] = {
    {"INT", 1, Int},
    {"SQRT", 1, FloatFunction<Sqrt>},
    {"SIN", 1, FloatFunction<Sin>},
    {"COS", 1, FloatFunction<Cos>},
    {"TAN", 1, FloatFunction<Tan>},
    {"ASIN", 1, FloatFunction<Asin>},
    {"ACOS", 1, FloatFunction<Acos>},
    {"ATAN", 1, FloatFunction<Atan>},
    {"EXP", 1, FloatFunction<Exp>},
    {"ALOG", 1, FloatFunction<Alog>},
    {"ALD", 1, FloatFunction<Ald>},
    {"LN", 1, FloatFunction<Ln>},
    {"LOG", 1, FloatFunction<Log>},
    {"LD", 1, FloatFunction<Ld>},
    {"ABS", 1, Abs},
    {"SGN", 1, Sgn},
    {"BITCNT", 1, BitCount},
    {"FIRSTBIT", 1, FirstBit},
    {"LASTBIT", 1, LastBit},
    {"BITPOS", 1, BitPos},
    {"STRLEN", 1, StrLen},
    {"SUBSTR", 3, SubStr},
    {"STRSTR", 2, StrStr},
    {"CHARFROMSTR", 2, CharFromStr},
    {"UPSTRING", 1, CaseString<true>},
    {"LOWSTRING", 1, CaseString<false>},
    {"TOUPPER", 1, CaseCharacter<true>},
    {"TOLOWER", 1, CaseCharacter<false>},
    {"EXPRTYPE", 1, ExprType},
};

const BuiltIn* Find(std::string_view name) {
  for (const BuiltIn& row : kBuiltIns)
    if (SameWord(row.name, name)) return &row;
  return nullptr;
}

}  // namespace

bool IsAslBuiltIn(std::string_view name) { return Find(name) != nullptr; }

// An empty optional means that the name is no built-in, which differs from a built-in that failed.
std::optional<ApplyResult> AslFunctionCalls::Call(std::string_view name, std::span<const Value> arguments,
                                                  const Arithmetic&) const {
  const BuiltIn* row = Find(name);
  if (row == nullptr) return std::nullopt;
  if (arguments.size() != row->arguments) return Fail(ValueError::ArgumentCount);
  bool forward = false;
  for (const Value& argument : arguments) {
    // This error and the one for the count stand even when an argument is only a guess, as they do
    // not depend on its value.
    if (argument.kind == Value::Kind::Register) return Fail(ValueError::RegisterOperand);  // no function takes one
    forward = forward || argument.forward;
  }
  ApplyResult result = row->call(arguments);
  if (forward) {
    // A guess for a symbol not yet defined: no error before its value is known.
    if (!result.ok()) result = Integer(0);
    // The mark passes on, so that the result counts as a guess too. BITPOS(x), with x guessed as
    // 0, gives a marked 0 here and not InvalidArgument.
    result.value.forward = true;
  }
  return result;
}

}  // namespace assembler
