#pragma once
// The backslash escapes of asl strings, read into the codes they stand for.
// The translator's expression reader and the assembler's asl reader both
// read strings by these rows.
#include <cstddef>
#include <string_view>

#include "shell/text.h"

namespace zilog2orax::asl_escapes {

// The value of a backslash escape of asl that stands for one character.
struct EscapeRow {
  char letter;  // in capitals
  unsigned char code;
};
inline constexpr EscapeRow kAslEscapes[] = {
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
  using shell::IsDigit;
  using shell::ToUpper;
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

}  // namespace zilog2orax::asl_escapes
