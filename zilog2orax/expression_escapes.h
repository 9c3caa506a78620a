#pragma once
// The backslash escapes of asl strings, read into the codes they stand for.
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

// The value of a backslash escape of asl that stands for one character.
struct EscapeRow {
  char letter;  // in capitals
  unsigned char code;
};
constexpr EscapeRow kAslEscapes[] = {
    {'B', 8},  {'A', 7},   {'E', 27},   {'T', 9},  {'N', 10},
    {'R', 13}, {'\\', 92}, {'\'', 39}, {'H', 39}, {'"', 34}, {'I', 34},
};

// Calls put with the code of each character of inside, the text between the
// quotes of an asl string, its backslash escapes read: \n and the other
// letters, \123 (decimal, up to three digits), \0177 (octal, up to three
// digits behind the 0), \x7F (up to two hexadecimal digits). Returns the
// index of the backslash of the first escape that stands for no one
// character (\{expression}, an unknown letter, a value above 255), or npos.
template <class Put>
std::size_t ForEachEscapedChar(std::string_view inside, Put put) {
  const std::size_t n = inside.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (inside[i] != '\\') {
      put(static_cast<unsigned char>(inside[i]));
      continue;
    }
    const std::size_t escape = i;
    if (++i == n) return escape;
    const char c = ToUpper(inside[i]);
    unsigned value = 0;
    if (IsDigit(c) || c == 'X') {
      const unsigned radix = c == 'X' ? 16 : c == '0' ? 8 : 10;
      std::size_t digits = c == 'X' ? 2 : 3;
      std::size_t next = c == 'X' || c == '0' ? i + 1 : i;
      for (; digits > 0 && next < n; --digits, ++next) {
        const char d = ToUpper(inside[next]);
        const unsigned digit = IsDigit(d) ? static_cast<unsigned>(d - '0')
                               : d >= 'A' && d <= 'F' ? static_cast<unsigned>(d - 'A' + 10)
                                                      : 99;
        // A decimal digit beyond the octal ones is an error in asl, not the end.
        if (digit >= radix && !(radix == 8 && digit < 10)) break;
        if (digit >= radix) return escape;
        value = value * radix + digit;
      }
      if (value > 255) return escape;
      i = next - 1;
    } else {
      const EscapeRow* row = nullptr;
      for (const EscapeRow& r : kAslEscapes)
        if (r.letter == c) row = &r;
      if (row == nullptr) return escape;
      value = row->code;
    }
    put(static_cast<unsigned char>(value));
  }
  return std::string_view::npos;
}

// The error of the escape at bad that ForEachEscapedChar could not read: an
// expression \{...} has no ORAX form, anything else is no escape.
constexpr ErrorNumber EscapeError(std::string_view inside, std::size_t bad) {
  return bad + 1 < inside.size() && inside[bad + 1] == '{' ? E::NoOraxEquivalent
                                                           : E::InvalidEscape;
}

// A character that an ORAX string holds as it stands.
constexpr bool IsPrintable(unsigned char c) { return c >= ' ' && c < 127; }

// The rules by which a string or character constant holds its characters.
// Each reads the constant of length length at the front of rest: ForEachChar
// calls put with the code of each character and returns the index, in the
// text between the quotes, of an escape that stands for none, or npos.

// The maker's: each character as it stands, the quote doubled ('it''s').
struct PlainQuotes {
  static constexpr bool kEscapes = false;
  static std::size_t Length(const ExpressionDialect&, std::string_view rest) {
    return shell::QuotedLength(rest);
  }
  template <class Put>
  static std::size_t ForEachChar(std::string_view rest, std::size_t length, Put put) {
    shell::ForEachQuotedChar(rest, length, [&put](char c) { put(static_cast<unsigned char>(c)); });
    return std::string_view::npos;
  }
};

// asl's: the backslash escapes of ForEachEscapedChar, no quote doubled.
struct EscapedQuotes {
  static constexpr bool kEscapes = true;
  static std::size_t Length(const ExpressionDialect& dialect, std::string_view rest) {
    return dialect.quotedLength(rest);
  }
  template <class Put>
  static std::size_t ForEachChar(std::string_view rest, std::size_t length, Put put) {
    return ForEachEscapedChar(rest.substr(1, length - 2), put);
  }
};

}  // namespace
}  // namespace zilog2orax
