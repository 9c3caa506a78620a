#pragma once
// The value of an ORAX number literal: numbers joined by "+", each with an
// optional radix prefix of its own (H'FF, 16'FF, 10'99, D'99, B'0101, 2'0101,
// Q'17, O'17, 8'17).

#include <string_view>

namespace orax2zilog {

struct NumberLiteral {
  int value = 0;          // 16-bit signed, wrapped (16'FFFF gives -1)
  int errorPosition = 0;  // 0, or the first offending character (1-based in the text)
};

/// Evaluates text; a literal without prefix is read in defaultRadix.
NumberLiteral ParseNumberLiteral(std::string_view text, int defaultRadix);

}  // namespace orax2zilog
