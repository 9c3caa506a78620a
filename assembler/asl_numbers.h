#pragma once
// asl's number constants, as its reader finds them at the start of a term:
// digits with a radix suffix (0FFh, 101b, 17o, 17q), in the radix RADIX
// sets, floats (1.5, .5, 1e1), and under RELAXED ON also 0x1F, 0b101,
// $1F, %101, @17, x'1F' (h, b, o likewise) and octal digits behind a 0.
// The radix marks are the translator's rows (zilog2orax/asl_number_rows.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace assembler {

/// What RADIX and RELAXED have set.
struct AslNumberForms {
  int radix = 10;
  bool relaxed = false;
};

struct AslNumber {
  enum class Kind : std::uint8_t { Integer, Float, Bad };
  Kind kind = Kind::Bad;
  std::int64_t integer = 0;
  long double real = 0;
  /// The characters the number takes (a bad one: up to its end).
  std::size_t length = 0;
};

/// The value of a digit 0-9, A-Z in either case (10..35); 99 for none.
constexpr int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return 99;
}

/// Whether a number begins at the front of text (not a name or an
/// operator): a digit, a '.' before a digit, and RELAXED's marks.
bool StartsAslNumber(std::string_view text, const AslNumberForms& forms);

/// The number at the front of text, which StartsAslNumber said begins one.
AslNumber ReadAslNumber(std::string_view text, const AslNumberForms& forms);

/// Whether the whole of word is digits of radix (a radix above 10 makes
/// names such as FF numbers).
bool AllDigitsOf(std::string_view word, int radix);

}  // namespace assembler
