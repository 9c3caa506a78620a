#include "orax2zilog/number_literal.h"

#include <cstdint>

#include "shell/text.h"

namespace orax2zilog {
namespace {

struct Prefix {
  int radix;
  std::size_t length;
};

// The prefix is tested on the text as it stands (upper case from the operand
// collector); only the digits after it also take lower-case a to f.
bool InRadix(char c, int radix) {
  switch (radix) {
    case 2: return c == '0' || c == '1';
    case 8: return c >= '0' && c <= '7';
    case 10: return shell::IsDigit(c);
    default: return shell::IsHexDigit(c);
  }
}

Prefix PrefixOf(std::string_view text) {
  auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  const char c1 = at(0), c2 = at(1), c3 = at(2), c4 = at(3);
  if ((c1 == 'X' || c1 == 'H') && c2 == '\'' && InRadix(c3, 16)) return {16, 2};
  if (c1 == '1' && c2 == '6' && c3 == '\'' && InRadix(c4, 16)) return {16, 3};
  if (c1 == '1' && c2 == '0' && c3 == '\'' && InRadix(c4, 10)) return {10, 3};
  if ((c1 == 'B' || c1 == '2') && c2 == '\'' && InRadix(c3, 2)) return {2, 2};
  if (c1 == 'D' && c2 == '\'' && InRadix(c3, 10)) return {10, 2};
  if ((c1 == 'Q' || c1 == 'O' || c1 == '8') && c2 == '\'' && InRadix(c3, 8)) return {8, 2};
  return {0, 0};
}

int DigitValue(char c) {
  const char upper = shell::ToUpper(c);
  if (shell::IsDigit(upper)) return upper - '0';
  if (upper >= 'A' && upper <= 'F') return upper - 'A' + 10;
  return -1;
}

}  // namespace

NumberLiteral ParseNumberLiteral(std::string_view text, int defaultRadix) {
  std::uint16_t sum = 0;
  // Each part between the "+" has a prefix of its own (16'2+10 is 2 + 10);
  // a part without one is read in the default radix and begins with a
  // digit: a letter there begins a name, which no literal holds.
  std::size_t partStart = 0;
  for (;;) {
    const std::size_t plus = text.find('+', partStart);
    const std::string_view part =
        text.substr(partStart, plus == std::string_view::npos ? plus : plus - partStart);
    Prefix prefix = PrefixOf(part);
    if (prefix.radix == 0) {
      prefix.radix = defaultRadix;
      if (!part.empty() && !shell::IsDigit(part.front()))
        return {0, static_cast<int>(partStart + 1)};
    }
    std::uint16_t value = 0;
    for (std::size_t i = prefix.length; i < part.size(); ++i) {
      const int digit = DigitValue(part[i]);
      if (digit < 0 || digit >= prefix.radix) return {0, static_cast<int>(partStart + i + 1)};
      value = static_cast<std::uint16_t>(value * prefix.radix + digit);
    }
    sum = static_cast<std::uint16_t>(sum + value);
    if (plus == std::string_view::npos) break;
    partStart = plus + 1;
  }
  return {static_cast<std::int16_t>(sum), 0};
}

}  // namespace orax2zilog
