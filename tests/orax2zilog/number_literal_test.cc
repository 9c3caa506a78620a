#include "orax2zilog/number_literal.h"

#include <gtest/gtest.h>

namespace orax2zilog {
namespace {

TEST(ParseNumberLiteral, ValuesAndErrorPositions) {
  const struct {
    const char* text;
    int defaultRadix;
    int value;
    int errorPosition;
  } cases[] = {
      {"", 10, 0, 0},
      {"H'FF", 10, 255, 0},
      {"X'1F", 10, 31, 0},
      {"16'A0", 10, 160, 0},
      {"16'Af", 10, 175, 0},  // behind the prefix, lower-case digits count as capitals
      {"16'ff", 10, 0, 3},    // but the prefix needs a capital digit behind it
      {"10'99", 16, 99, 0},
      {"D'99", 16, 99, 0},
      {"B'0101", 10, 5, 0},
      {"2'0101", 10, 5, 0},
      {"Q'17", 10, 15, 0},
      {"O'17", 10, 15, 0},
      {"8'17", 10, 15, 0},
      {"17", 8, 15, 0},
      {"1F", 16, 31, 0},
      {"16'10+5", 10, 21, 0},  // every part in its own radix
      {"16'2+10", 10, 12, 0},
      {"16'2+10", 16, 18, 0},
      {"10+16'A", 16, 26, 0},
      {"16'1+A", 10, 0, 6},     // a name is no literal, in no radix
      {"16'1+A", 16, 0, 6},
      {"10+5", 10, 15, 0},
      {"5+", 10, 5, 0},
      {"+", 10, 0, 0},
      {"16'FFFF+2", 10, 1, 0},  // 16-bit wrap
      {"16'FFFF", 10, -1, 0},
      {"H'G", 10, 0, 1},     // no radix-16 digit behind the apostrophe: no prefix
      {"h'1", 16, 0, 1},     // prefix letters are capitals
      {"2'0102", 10, 0, 6},  // counted in the whole text
      {"2'3", 10, 0, 2},
      {"A", 10, 0, 1},
      {"12X", 10, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const NumberLiteral literal = ParseNumberLiteral(c.text, c.defaultRadix);
    EXPECT_EQ(c.value, literal.value);
    EXPECT_EQ(c.errorPosition, literal.errorPosition);
  }
}

}  // namespace
}  // namespace orax2zilog
