// ORAX expressions through ORAX_Z8 and back through Z8_ORAX, compared by
// value: each one either comes back with its value, read in the radix in
// force on each side, or ORAX_Z8 reports it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/orax2zilog/orax_test_support.h"
#include "tests/support/crlf_lines.h"
#include "tests/support/value_trip.h"
#include "tests/zilog2orax/zilog_test_support.h"

namespace {

using test_support::AssignedValue;
using test_support::EvaluateOrax;
using test_support::OraxValue;

// The last line gets its line end too, and an empty list gives an empty text.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

// Checks the evaluator on its own, since the round trip below relies on it for both values it
// compares.
TEST(OraxValue, ReadsEveryTokenKind) {
  const struct {
    const char* orax;
    int radix;
    bool valid;
    int value;
  } cases[] = {
      {"16'FF+2'11+8'17+10'10", 10, true, 255 + 3 + 15 + 10},
      {"H'10+X'10+B'1+D'9+O'7+Q'7", 10, true, 16 + 16 + 1 + 9 + 7 + 7},
      {"1F", 16, true, 31},
      {"101", 2, true, 5},
      {"19", 8, false, 0},
      {"\"a\"", 10, true, 'a'},
      {"\"AB\"", 10, true, 'A' * 256 + 'B'},
      {"\"\"\"\"", 10, true, '"'},
      {"\"\"", 10, false, 0},
      {"\"ab", 10, false, 0},
      {"-1", 10, true, 0xFFFF},
      {".NOT.0", 10, true, 0xFFFF},
      {"2+3*4", 10, true, 14},
      {"(2+3)*4", 10, true, 20},
      {"1.SL.4.OR.1", 10, true, 17},
      {"7.MOD.4", 10, true, 3},
      {"7/0", 10, true, 0},
      {"#8^5", 10, true, 5},
      {"1+8^5", 10, false, 0},
      {"W^5", 10, false, 0},
      {"A B", 10, false, 0},
      {"APC-APC", 10, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orax);
    const OraxValue value = EvaluateOrax(c.orax, c.radix);
    EXPECT_EQ(c.valid, value.valid);
    // The value column counts only for rows that are valid and defined, so the numbers in the
    // other rows are placeholders. One that counts: 1.SL.4.OR.1 is 16 OR 1 = 17.
    if (c.valid && value.defined) {
      EXPECT_EQ(c.value, value.value);
    }
  }
  // Dividing by zero is valid but undefined, so the loop skips its value and this line checks the
  // flag.
  EXPECT_FALSE(EvaluateOrax("7/0", 10).defined);
}

// Each row is an assignment, after the .BASE line given; the value must
// come back, or ORAX_Z8 must report the line.
TEST(ValueTrip, ExpressionsKeepTheirValueOrAreReported) {
  // base is written in decimal; reported tells whether the translation to Zilog must count an
  // error for the row.
  const struct {
    const char* base;
    const char* expression;
    bool reported;
  } cases[] = {
      {"10", "16'FF.AND.X.OR.2'101", false},
      {"16", "D'10+10'10+1B+10D", false},
      {"16", "2'1+B'101", false},
      {"8", "D'9+17+2'11", false},
      {"2", "101+D'5+H'F", false},
      {"10", "\"a\"+\"'\"+\"\"\"\"", false},
      {"10", "-(.NOT.A)*B.DIV.3.MOD.C", false},
      {"10", "A.SR.2.SL.B.RR.1.RL.3", false},
      {"10", "A.EQ.B.NE.C.LT.D.LE.E.GT.F1.GE.G.HI.H1.LO.I", false},
      {"10", "A.XOR.B**2", false},
      {"10", "APC+APC1", false},
      {"10", "8^X", false},
      {"10", "1+8^5", true},
      {"10", "FLAGS", true},
      {"10", "A.FOO.B", true},
      {"10", "X.XOR.\"", true},
      {"10", "HIGH+1", true},
      {"16", "1G", true},
  };
  for (const auto& c : cases) {
    // The 10' prefix makes the radix read as decimal. V must start in column 1, because
    // AssignedValue passes over indented assignments.
    const std::string source =
        std::string("\t.BASE 10'") + c.base + "\r\nV = " + c.expression + "\r\n";
    SCOPED_TRACE(source);
    const auto there = orax2zilog::test_support::TranslateOrax(source + "\t.END\r\n");
    EXPECT_EQ(c.reported, there.errorCount != 0);
    // A reported row ends here: with an error counted, no value is expected to come back.
    if (there.errorCount != 0) continue;
    // The first output line is left out of the way back, so the translation must have given at
    // least one line.
    const std::string zilog = Join({there.lines.begin() + 1, there.lines.end()});
    const auto back = zilog2orax::test_support::TranslateZilog(zilog);
    const std::string orax = Join(back.lines);
    SCOPED_TRACE(zilog + orax);
    // Each side is read under its own .BASE lines, so the digits may differ as long as the value
    // is the same.
    const auto before = AssignedValue(source, "V");
    const auto after = AssignedValue(orax, "V");
    // ASSERT leaves the whole test, later rows included, because the lines below dereference both
    // values.
    ASSERT_TRUE(before.has_value() && after.has_value());
    // Without this, two invalid readings could compare equal and pass.
    EXPECT_TRUE(before->valid);
    EXPECT_EQ(*before, *after);
  }
}

}  // namespace
