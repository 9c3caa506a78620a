// Sources whose every line draws a report, sent back and forth through both
// translators: a reported line must stay reported on every way, never come
// back as code without a message. Z8_ORAX writes a reported line with a
// caret line behind it; ORAX_Z8 writes its reported source line again
// behind "; error ", followed by the caret line.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/orax2zilog/orax_test_support.h"
#include "tests/zilog2orax/zilog_test_support.h"

namespace {

using Lines = std::vector<std::string>;

std::string Join(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

bool IsCaretLine(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line[first] == '^';
}

// The line stands in Z8_ORAX's output with a caret line behind it.
bool ReportedByZ8Orax(const Lines& output, const std::string& line) {
  for (std::size_t i = 0; i + 1 < output.size(); ++i)
    if (output[i] == line && IsCaretLine(output[i + 1])) return true;
  return false;
}

// The line stands in ORAX_Z8's output followed by its own error lines.
bool ReportedByOraxZ8(const Lines& output, const std::string& line) {
  for (std::size_t i = 0; i + 1 < output.size(); ++i)
    if (output[i] == line && output[i + 1] == "; error " + line) return true;
  return false;
}

// The lines of a run that carry a caret line behind them.
Lines LinesWithCarets(const Lines& output) {
  Lines reported;
  for (std::size_t i = 0; i + 1 < output.size(); ++i)
    if (!IsCaretLine(output[i]) && IsCaretLine(output[i + 1])) reported.push_back(output[i]);
  return reported;
}

const Lines kReportedZilog = {
    "\tLD\tR1,#A&&B",   "\tLD\tR1,F",        "X\tEQU\t$FF",         "\tJP\tLOOP$",
    "\tLD\tR2,#A><B",   "\tCALL\tPRINT$MSG", "\tLD\tR1,(R2)",       "\tLD\tR1,#DEFINED(X)",
    "Y\tEQU\tA // b",   "\tDB\t'ab",         "\tLD\tR3,#APC",       "\tLD\tR4,#A?B:C",
};

const Lines kReportedOrax = {
    "\tMOVE\t#X.XOR.\",R1", "V\t=\tFLAGS+1", "\t.FOO",       "\tCALL\tR^X",
    "\tMOVE\tR1",           "HIGH\t=\t3",    "\tJUMP\tA.FOO.B", "\tMOVE\t#\"ab,R2",
    "\tMOVE\t#M_0,R3",      "\tINC.16\t4^X",
};

TEST(ReportedRoundTrip, ZilogLinesStayReportedThroughBothTranslators) {
  const auto there = zilog2orax::test_support::TranslateZilog(Join(kReportedZilog));
  EXPECT_EQ(static_cast<long>(kReportedZilog.size()), there.errorCount);
  const Lines reported = LinesWithCarets(there.lines);
  ASSERT_EQ(kReportedZilog.size(), reported.size());

  // ORAX_Z8 copies each of them unchanged and reports it again.
  const auto back = orax2zilog::test_support::TranslateOrax(Join(there.lines));
  EXPECT_EQ(static_cast<long>(reported.size()), back.errorCount);
  for (const std::string& line : reported) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(ReportedByOraxZ8(back.lines, line));
  }

  // And Z8_ORAX, reading that again, still reports each of them.
  const auto again = zilog2orax::test_support::TranslateZilog(Join(back.lines));
  for (const std::string& line : reported) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(ReportedByZ8Orax(again.lines, "; error " + line));
  }
}

TEST(ReportedRoundTrip, OraxLinesStayReportedThroughBothTranslators) {
  const auto there = orax2zilog::test_support::TranslateOrax(Join(kReportedOrax));
  EXPECT_EQ(static_cast<long>(kReportedOrax.size()), there.errorCount);

  // Z8_ORAX reports the error lines ORAX_Z8 wrote behind each source line.
  const auto back = zilog2orax::test_support::TranslateZilog(Join(there.lines));
  EXPECT_GE(back.errorCount, 2 * static_cast<long>(kReportedOrax.size()));
  for (const std::string& line : kReportedOrax) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(ReportedByZ8Orax(back.lines, "; error " + line));
  }

  // And ORAX_Z8, reading that again, copies each of them with a report.
  const auto again = orax2zilog::test_support::TranslateOrax(Join(back.lines));
  EXPECT_GE(again.errorCount, 2 * static_cast<long>(kReportedOrax.size()));
  for (const std::string& line : kReportedOrax) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(ReportedByOraxZ8(again.lines, "; error " + line));
  }
}

}  // namespace
