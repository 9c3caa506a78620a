#include "assembler/asl_numbers.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "zilog2orax/asl_number_rows.h"

namespace assembler {

namespace {

constexpr bool IsWordChar(char c) { return DigitValue(c) != 99 || c == '_'; }
constexpr bool IsDecimal(char c) { return c >= '0' && c <= '9'; }
constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The radix of a mark in rows, 0 for none.
template <std::size_t N>
int RadixOfMark(const zilog2orax::RadixMarkRow (&rows)[N], char mark) {
  for (const zilog2orax::RadixMarkRow& row : rows)
    if (row.mark == Upper(mark)) return row.radix;
  return 0;
}

// The notation of a radix suffix or of the letter behind a leading 0.
constexpr AslIntSyntax SuffixSyntax(char mark) {
  switch (Upper(mark)) {
    case 'H': return AslIntSyntax::HexH;
    case 'B': return AslIntSyntax::BinB;
    case 'O': return AslIntSyntax::OctO;
    default: break;
  }
  return AslIntSyntax::OctQ;
}
constexpr AslIntSyntax ZeroPrefixSyntax(char mark) {
  return Upper(mark) == 'X' ? AslIntSyntax::ZeroXHex : AslIntSyntax::ZeroBBin;
}

// The notation of x'..', h'..', b'..', o'..' by its letter; none for another.
constexpr std::optional<AslIntSyntax> QuotedSyntax(char letter) {
  switch (Upper(letter)) {
    case 'X': return AslIntSyntax::QuotedXHex;
    case 'H': return AslIntSyntax::QuotedHHex;
    case 'B': return AslIntSyntax::QuotedBin;
    case 'O': return AslIntSyntax::QuotedOct;
    default: break;
  }
  return std::nullopt;
}

// The notation of a prefix $, %, @; none for another character.
constexpr std::optional<AslIntSyntax> PrefixSyntax(char mark) {
  switch (mark) {
    case '$': return AslIntSyntax::DollarHex;
    case '%': return AslIntSyntax::PercentBin;
    case '@': return AslIntSyntax::AtOct;
    default: break;
  }
  return std::nullopt;
}

AslNumber Integer(std::string_view digits, int radix, std::size_t length) {
  AslNumber number;
  number.length = length;
  if (digits.empty() || !AllDigitsOf(digits, radix)) return number;
  std::uint64_t value = 0;
  const auto base = static_cast<std::uint64_t>(radix);
  for (const char c : digits) {
    const auto digit = static_cast<std::uint64_t>(DigitValue(c));
    if (value > (~std::uint64_t{0} - digit) / base) {
      // Past 64 bits a decimal number becomes a float, another is refused.
      if (radix != 10) return number;
      const std::string copy(digits);
      number.kind = AslNumber::Kind::Float;
      number.real = std::strtold(copy.c_str(), nullptr);
      return number;
    }
    value = value * base + digit;
  }
  number.kind = AslNumber::Kind::Integer;
  number.integer = static_cast<std::int64_t>(value);
  return number;
}

// A float in decimal: digits, a point and digits, an exponent; the length
// it takes, 0 for none.
std::size_t FloatLength(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsDecimal(text[i])) ++i;
  const std::size_t whole = i;
  bool point = false;
  if (i < text.size() && text[i] == '.') {
    point = true;
    ++i;
    while (i < text.size() && IsDecimal(text[i])) ++i;
  }
  if (i == 0 || (whole == 0 && i == 1)) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t digits = j;
    while (j < text.size() && IsDecimal(text[j])) ++j;
    if (j > digits) return j;
  }
  return point ? i : 0;
}

AslNumber Float(std::string_view text, std::size_t length) {
  AslNumber number;
  number.length = length;
  const std::string copy(text.substr(0, length));  // strtold needs its end
  char* end = nullptr;
  number.real = std::strtold(copy.c_str(), &end);
  if (end == copy.c_str() + copy.size()) number.kind = AslNumber::Kind::Float;
  return number;
}

// x'1F', h'1F', b'101', o'17'.
AslNumber QuotedDigits(std::string_view text) {
  const int radix = Upper(text[0]) == 'X' || Upper(text[0]) == 'H' ? 16 : Upper(text[0]) == 'B' ? 2 : 8;
  const std::size_t close = text.find('\'', 2);
  if (close == std::string_view::npos) {
    AslNumber bad;
    bad.length = text.size();
    return bad;
  }
  return Integer(text.substr(2, close - 2), radix, close + 1);
}

// $1F, %101, @17: digits right behind the mark.
AslNumber MarkedDigits(std::string_view text, int radix) {
  std::size_t i = 1;
  while (i < text.size() && IsWordChar(text[i])) ++i;
  return Integer(text.substr(1, i - 1), radix, i);
}

}  // namespace

bool AllDigitsOf(std::string_view word, int radix) {
  if (word.empty()) return false;
  for (const char c : word)
    if (DigitValue(c) >= radix) return false;
  return true;
}

bool StartsAslNumber(std::string_view text, const AslNumberForms& forms) {
  if (text.empty()) return false;
  const char c = text[0];
  if (IsDecimal(c)) return true;
  if (c == '.') return text.size() > 1 && IsDecimal(text[1]);
  if (text.size() < 2) return false;
  if (const std::optional<AslIntSyntax> prefix = PrefixSyntax(c); prefix && forms.Allows(*prefix)) {
    if (c == '$') return DigitValue(text[1]) < 16;
    return c == '%' ? IsWordChar(text[1]) : IsDecimal(text[1]);
  }
  const std::optional<AslIntSyntax> quoted = QuotedSyntax(c);
  return quoted && forms.Allows(*quoted) && text[1] == '\'';
}

AslNumber ReadAslNumber(std::string_view text, const AslNumberForms& forms) {
  const char first = text[0];
  if (PrefixSyntax(first) || (!IsDecimal(first) && text.size() > 1 && text[1] == '\'')) {
    if (first == '$') return MarkedDigits(text, 16);
    if (first == '%') return MarkedDigits(text, 2);
    if (first == '@') return MarkedDigits(text, 8);
    return QuotedDigits(text);
  }
  std::size_t run = 0;
  while (run < text.size() && IsWordChar(text[run])) ++run;
  const std::string_view word = text.substr(0, run);
  // A float: a point, or an exponent that the radix does not read as digits.
  if (const std::size_t length = FloatLength(text);
      length > run || (length == run && length != 0 && !AllDigitsOf(word, forms.radix)))
    return Float(text, length);
  // A suffix, where its letter is no digit of the radix in force.
  const char last = word.empty() ? '\0' : word.back();
  if (const int radix = RadixOfMark(zilog2orax::dialect_asl::kSuffixes, last);
      radix != 0 && DigitValue(last) >= forms.radix && run > 1 && forms.Allows(SuffixSyntax(last)))
    return Integer(word.substr(0, run - 1), radix, run);
  if (run > 2 && word[0] == '0') {
    if (const int radix = RadixOfMark(zilog2orax::dialect_asl::kRelaxedPrefixes, word[1]);
        radix != 0 && DigitValue(word[1]) >= forms.radix && forms.Allows(ZeroPrefixSyntax(word[1])))
      return Integer(word.substr(2), radix, run);
  }
  if (run > 1 && word[0] == '0') {
    if (forms.Allows(AslIntSyntax::ZeroOct) && AllDigitsOf(word, 8)) return Integer(word, 8, run);
    if (forms.Allows(AslIntSyntax::ZeroHex) && AllDigitsOf(word, 16)) return Integer(word, 16, run);
  }
  if (AllDigitsOf(word, forms.radix)) return Integer(word, forms.radix, run);
  // Digits beyond the radix read as a decimal float (RADIX 2: 17 is 17.0).
  if (AllDigitsOf(word, 10)) return Float(text, run);
  AslNumber bad;
  bad.length = run;
  return bad;
}

}  // namespace assembler
