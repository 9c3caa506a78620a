#pragma once
// The number forms and kind prefixes of the ORAX notation, as rows and
// constexpr tests that need nothing else: the expression reader of ORAX_Z8
// and the assembler's ORAX reader both read ORAX numbers and prefixes by
// them.

#include <cstddef>
#include <string_view>

#include "shell/text.h"
#include "shell/word_table.h"

namespace orax2zilog::orax_forms {

// The kind prefixes of ORAX operands. 8^ (a register address or a byte)
// only says what the value is for: in front of the value it is dropped. The
// others name an addressing mode or a size that the operand recognisers take
// where it is allowed (16^ and U^ in front of a jump target, W^ for a
// working register, P^ and D^ for memory, R^ and R8^ for a relative jump);
// inside an expression no Zilog token says the same, and they are reported.
enum class PrefixUse { DroppedInFront, Reported };

struct KindPrefixRow {
  std::string_view word;  // as written in ORAX, "^" included
  PrefixUse use;
};

inline constexpr KindPrefixRow kKindPrefixes[] = {
    {"8^", PrefixUse::DroppedInFront}, {"16^", PrefixUse::Reported},
    {"4^", PrefixUse::Reported},       {"W^", PrefixUse::Reported},
    {"R^", PrefixUse::Reported},       {"R8^", PrefixUse::Reported},
    {"R4^", PrefixUse::Reported},      {"U^", PrefixUse::Reported},
    {"P^", PrefixUse::Reported},       {"D^", PrefixUse::Reported},
};
static_assert(shell::HasNoDuplicateWords(kKindPrefixes));

inline constexpr int kNoRadix = 0;

constexpr bool IsRadixDigit(char c, int radix) {
  switch (radix) {
    case 2: return c == '0' || c == '1';
    case 8: return c >= '0' && c <= '7';
    case 10: return shell::IsDigit(c);
    default: return shell::IsHexDigit(c);
  }
}

// B'0101, D'99, H'FF, X'FF, O'17, Q'17: the radix a letter prefix names.
constexpr int LetterPrefixRadix(char c) {
  switch (c) {
    case 'B': return 2;
    case 'D': return 10;
    case 'H': case 'X': return 16;
    case 'O': case 'Q': return 8;
    default: return kNoRadix;
  }
}

/// A radix prefix of digits at the front of a number and its length.
struct DigitPrefix {
  int radix = kNoRadix;
  std::size_t length = 0;
};

/// 2'0101, 8'17, 10'99, 16'FF: the prefix at the front of text, which
/// begins with a digit; none when the digit behind the apostrophe is not
/// one of the radix (2'3 is a number in the default radix).
constexpr DigitPrefix DigitPrefixOf(std::string_view text) {
  const auto at = [text](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  const char c = at(0), c2 = at(1), c3 = at(2), c4 = at(3);
  if (c == '2' && c2 == '\'' && IsRadixDigit(c3, 2)) return {2, 2};
  if (c == '8' && c2 == '\'' && IsRadixDigit(c3, 8)) return {8, 2};
  if (c == '1' && c2 == '0' && c3 == '\'' && IsRadixDigit(c4, 10)) return {10, 3};
  if (c == '1' && c2 == '6' && c3 == '\'' && IsRadixDigit(c4, 16)) return {16, 3};
  return {};
}

}  // namespace orax2zilog::orax_forms
