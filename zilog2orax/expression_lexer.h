#pragma once
// The characters of the expression reader: digits in any radix, names,
// the register names ORAX reserves, and what kind of token each character
// opens.
#include <array>
#include <cstddef>
#include <string_view>

#include "shell/source_line.h"
#include "shell/text.h"
#include "zilog2orax/expression_rows.h"
#include "zilog2orax/expression_names.h"

namespace zilog2orax {
// A part of the expression reader, which only expression_to_orax.cc
// includes: its names are that unit's own.
namespace {

constexpr bool Fits(Place row, Place at) { return row == Anywhere || row == at; }

// The value of each character as a digit, in any radix up to 36; 99 for
// a character that is none.
constexpr auto kDigitValues = [] {
  std::array<unsigned char, 256> values{};
  for (int c = 0; c < 256; ++c) {
    const char upper = ToUpper(static_cast<char>(c));
    values[static_cast<std::size_t>(c)] = static_cast<unsigned char>(
        IsDigit(upper) ? upper - '0' : upper >= 'A' && upper <= 'Z' ? upper - 'A' + 10 : 99);
  }
  return values;
}();

constexpr int DigitValue(char c) { return kDigitValues[static_cast<unsigned char>(c)]; }

// True when digits, all of them digits of radix, stand for a value above 0FFFFH.
constexpr bool Above16Bits(std::string_view digits, int radix) {
  unsigned long value = 0;
  for (const char c : digits) {
    value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(DigitValue(c));
    if (value > 0xFFFF) return true;
  }
  return false;
}

constexpr bool AllDigitsOf(std::string_view digits, int radix) {
  if (digits.empty()) return false;
  for (const char c : digits)
    if (DigitValue(c) >= radix) return false;
  return true;
}

// A Zilog name begins with a letter or "_" ("?" only goes on inside it).
constexpr bool IsNameStart(char c) {
  c = ToUpper(c);
  return shell::IsLetter(c) || c == '_';
}

// R0 to R15, RR0 to RR15 and pairs like R4R5: ORAX reads them as
// registers wherever they stand.
constexpr bool IsRegisterNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 2 || !AllDigitsOf(digits, 10)) return false;
  return digits.size() == 1 || (digits[0] == '1' && digits[1] <= '5');
}
constexpr bool IsOraxRegisterName(std::string_view name) {
  if (name.size() < 2 || name[0] != 'R') return false;
  name.remove_prefix(1);
  if (name[0] == 'R') return IsRegisterNumber(name.substr(1));
  const std::size_t second = name.find('R');
  if (second == std::string_view::npos) return IsRegisterNumber(name);
  return IsRegisterNumber(name.substr(0, second)) && IsRegisterNumber(name.substr(second + 1));
}
static_assert(IsOraxRegisterName("R15") && IsOraxRegisterName("RR4") &&
              IsOraxRegisterName("R4R5") && !IsOraxRegisterName("R16") &&
              !IsOraxRegisterName("RATE") && !IsOraxRegisterName("R1X"));

// What a token that begins with a character is, by the character: one look
// at a table decides which reader takes it.
enum class Opens : unsigned char { Symbol, Blank, Digit, Name, Quote, Dot };
constexpr auto kOpens = [] {
  std::array<Opens, 256> opens{};
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    opens[static_cast<std::size_t>(c)] = shell::IsBlankOrTab(ch) ? Opens::Blank
                                         : IsDigit(ch)            ? Opens::Digit
                                         : IsNameStart(ch)        ? Opens::Name
                                         : ch == '\'' || ch == '"' ? Opens::Quote
                                         : ch == '.'              ? Opens::Dot
                                                                  : Opens::Symbol;
  }
  return opens;
}();

}  // namespace
}  // namespace zilog2orax
