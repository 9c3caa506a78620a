// The value reader of asl expressions that the asl fuzz checks compare by:
// each row's value is the one asl 1.42 gives the expression (with RELAXED
// ON, and hi and lo defined as FUNCTION x,(x>>8)&0FFh and x&0FFh); a row
// without a value is one asl does not take, or one the reader leaves out.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "tests/support/asl_value.h"

namespace {

using test_support::AslValue;

TEST(AslValue, ReadsAslExpressionsAsAslDoes) {
  constexpr std::optional<std::int64_t> kNone;
  const struct {
    const char* asl;
    std::optional<std::int64_t> value;
  } cases[] = {
      // numbers
      {"0FFH", 255},
      {"0ffh", 255},
      {"101B", 5},
      {"17O", 15},
      {"17q", 15},
      {"0x1F", 31},
      {"$1F", 31},
      {"0b101", 5},
      {"0b1H", 0xB1},
      {"%101", 5},
      {"12", 12},
      {"19B", kNone},
      {"0x7FFFFFFFFFFFFFFF+1", INT64_MIN},
      // character constants and their sums
      {"'a'", 'a'},
      {"'\\n'", 10},
      {"'\\''", '\''},
      {"'\\\\'", '\\'},
      {"'a'-'A'", 32},
      {"'a'+1", 'b'},
      {"300+'a'", 397},
      {"'a'+'b'", 0x6162},
      {"('a'+'b')&0FFFFH", 0x6162},
      {"'a'<'b'", 1},
      // ranks, tightest first: ~ ~~, << >>, ><, &, |, !, ^, * / #, + -, &&, ||, !!, comparisons
      {"~0&3", 3},
      {"~1<<1", -4},
      {"~8>>1", -5},
      {"~~0<<1", 2},
      {"1<<3+1", 9},
      {"1+2&3", 3},
      {"1!2|3", 2},
      {"1|2!3", 0},
      {"2^3^2", 64},
      {"10-2-3", 5},
      {"1<2<3", 1},
      {"3 < -2 + 3", 0},
      {"7 && -1", 1},
      {"~~5", 0},
      {"2-~1", 4},
      // a leading "-" is a difference from nothing
      {"-3", -3},
      {"-2^2", -4},
      {"-5/2", -2},
      {"-5#3", -2},
      {"-1>>1", 0},
      {"3+-1", kNone},
      {"2*-3", kNone},
      {"3-(-1)", 4},
      // shifts take the count's lowest six bits; >> keeps the sign
      {"1<<64", 1},
      {"1<<65", 2},
      {"5>>64", 5},
      {"1<<(0-1)", INT64_MIN},
      {"8>>(0-1)", 0},
      // division and modulo truncate; by zero no value
      {"(0-7)/2", -3},
      {"(0-5)#3", -2},
      {"5#(0-3)", 2},
      {"5/0", kNone},
      {"5#0", kNone},
      // power: wraps, a negative one is 0
      {"2^0", 1},
      {"0^0", 1},
      {"2^(0-1)", 0},
      {"1^~0", 0},
      {"(0-2)^63", INT64_MIN},
      // mirror of the lowest bits
      {"6 >< 4", 6},
      {"12><4", 3},
      {"123456h><8", 0x12346A},
      {"6><0", kNone},
      {"1><32", kNone},  // asl: a 32-bit number with its sign, not read here
      // hi and lo
      {"hi(1234h)", 0x12},
      {"lo(1234h)", 0x34},
      {"hi(256+256)", 2},
      {"HI(1<>2)", 0},
      {"hi(-300)", 0xFE},
      {"lo(-300)", 0xD4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asl);
    EXPECT_EQ(c.value, AslValue::Of(c.asl));
  }
}

}  // namespace
