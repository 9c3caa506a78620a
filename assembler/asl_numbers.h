#pragma once
// asl's number constants, as its reader finds them at the start of a term:
// digits with a radix suffix (0FFh, 101b, 17o, 17q), in the radix RADIX
// sets, floats (1.5, .5, 1e1), and the other notations INTSYNTAX allows or
// RELAXED ON allows all of: 0x1F, 0b101, $1F, %101, @17, x'1F' (h, b, o
// likewise) and octal or hexadecimal digits behind a 0. The radix suffixes
// are the translator's rows (zilog2orax/asl_number_rows.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace assembler {

/// asl's notations of integers, by the names INTSYNTAX gives them.
enum class AslIntSyntax : std::uint8_t {
  HexH, BinB, OctO, OctQ,                 // suffixes: 1Fh, 101b, 17o, 17q
  DollarHex, PercentBin, AtOct,           // prefixes: $1F, %101, @17
  ZeroXHex, ZeroBBin, ZeroOct, ZeroHex,   // 0x1F, 0b101, 017 octal, 01F hexadecimal
  QuotedXHex, QuotedHHex, QuotedBin, QuotedOct,  // x'1F', h'1F', b'101', o'17'
};

struct AslIntSyntaxRow {
  std::string_view name;  // INTSYNTAX's word, in capitals
  AslIntSyntax syntax;
};

inline constexpr AslIntSyntaxRow kAslIntSyntaxes[] = {
    {"HEXH", AslIntSyntax::HexH},         {"BINB", AslIntSyntax::BinB},
    {"OCTO", AslIntSyntax::OctO},         {"OCTQ", AslIntSyntax::OctQ},
    {"$HEX", AslIntSyntax::DollarHex},    {"%BIN", AslIntSyntax::PercentBin},
    {"@OCT", AslIntSyntax::AtOct},        {"0XHEX", AslIntSyntax::ZeroXHex},
    {"0BBIN", AslIntSyntax::ZeroBBin},    {"0OCT", AslIntSyntax::ZeroOct},
    {"0HEX", AslIntSyntax::ZeroHex},      {"X'HEX'", AslIntSyntax::QuotedXHex},
    {"H'HEX'", AslIntSyntax::QuotedHHex}, {"B'BIN'", AslIntSyntax::QuotedBin},
    {"O'OCT'", AslIntSyntax::QuotedOct},
};

constexpr std::uint32_t SyntaxBit(AslIntSyntax syntax) { return std::uint32_t{1} << static_cast<unsigned>(syntax); }

/// The Z8's notations once CPU has chosen it: the suffixes.
inline constexpr std::uint32_t kAslZ8IntSyntax = SyntaxBit(AslIntSyntax::HexH) | SyntaxBit(AslIntSyntax::BinB) |
                                                 SyntaxBit(AslIntSyntax::OctO) | SyntaxBit(AslIntSyntax::OctQ);

/// What RADIX, INTSYNTAX and RELAXED have set.
struct AslNumberForms {
  int radix = 10;
  bool relaxed = false;
  std::uint32_t syntax = kAslZ8IntSyntax;  // SyntaxBit of each notation allowed

  /// Whether a notation is allowed: INTSYNTAX allows it, or RELAXED ON all
  /// that do not contradict those allowed (a 0 is octal unless 0hex is).
  constexpr bool Allows(AslIntSyntax notation) const {
    if ((syntax & SyntaxBit(notation)) != 0) return true;
    if (!relaxed || notation == AslIntSyntax::ZeroHex) return false;
    return notation != AslIntSyntax::ZeroOct || (syntax & SyntaxBit(AslIntSyntax::ZeroHex)) == 0;
  }
};

/// Whether syntax allows notations that contradict each other (0oct and
/// 0hex both).
constexpr bool Contradicts(std::uint32_t syntax) {
  const std::uint32_t zero = SyntaxBit(AslIntSyntax::ZeroOct) | SyntaxBit(AslIntSyntax::ZeroHex);
  return (syntax & zero) == zero;
}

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
