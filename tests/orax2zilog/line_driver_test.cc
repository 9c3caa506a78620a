/*
 * Runs whole sources through the line driver and checks what it does around the statements: blank
 * and copied lines, labels, assignments, the header and END lines, and the reporting of leftover
 * text. TranslateOraxLines serves where only the translated lines matter; TranslateOrax keeps the
 * header and END and also gives the counts and the console text. Sources may hold several lines,
 * and the last one may lack its CR LF.
 */
#include "orax2zilog/line_driver.h"

#include <gtest/gtest.h>

#include "tests/orax2zilog/orax_test_support.h"

namespace orax2zilog {
namespace {

using test_support::OraxRun;
using test_support::TranslateOrax;
using test_support::TranslateOraxLines;
using Lines = std::vector<std::string>;

// An empty source gives no line at all, but a lone CR LF gives one empty line. A leading backslash
// is removed and the rest copied untouched, while a line whose first visible character is ^ leaves
// no output.
TEST(OraxLineDriver, LinesThatNeedNoTranslation) {
  const struct {
    const char* source;
    Lines output;
  } cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"   \t \r\n", {""}},
      {"; note\r\n", {"; note"}},
      {"   ; indented note\r\n", {"\t; indented note"}},
      {"\\MOVE stays as written\r\n", {"MOVE stays as written"}},
      {"\\\r\n", {""}},
      {"  ^ marker line of the other direction\r\n", {}},
      {"^\r\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.output, TranslateOraxLines(c.source));
  }
}

// One equals sign gives EQU and two give SET, with or without blanks around them. Label names come
// out in capitals.
TEST(OraxLineDriver, LabelsAndAssignments) {
  const struct {
    const char* source;
    Lines output;
  } cases[] = {
      {"LOOP:\r\n", {"LOOP"}},
      {"loop: ; top\r\n", {"LOOP\t; top"}},
      {"Loop:   \t; top\r\n", {"LOOP\t; top"}},
      {"MAX = 16'FF\r\n", {"MAX\tEQU\t0FFH"}},
      {"MAX=10 ; limit\r\n", {"MAX\tEQU\t10\t; limit"}},
      {"COUNT  == COUNT+1   ; again\r\n", {"COUNT\tSET\tCOUNT+1  ; again"}},
      {"END_ = APC\r\n", {"END_\tEQU\t$"}},
      // A label named like a Zilog mnemonic or directive keeps its colon, so
      // that no assembler reads it as that statement; any case.
      {"STOP:\r\n", {"STOP:"}},
      {"IF: NOP\r\n", {"IF:", "\tNOP"}},
      {"End: ; last\r\n", {"END:\t; last"}},
      {"db:\r\n", {"DB:"}},
      {"halt:\r\n", {"HALT:"}},
      {"INCLUDE:\r\n", {"INCLUDE:"}},
      {"LD:\r\n", {"LD:"}},
      {"STOPPED:\r\n", {"STOPPED"}},
      {"ENDE:\r\n", {"ENDE"}},
      {"MOVE:\r\n", {"MOVE"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.output, TranslateOraxLines(c.source));
  }
}

TEST(OraxLineDriver, HeaderAndEndLine) {
  EXPECT_EQ((Lines{";\tORAX_Z8   1.0   28-I-1994", "\tEND"}), TranslateOrax("").lines);
  shell::RunOptions st;
  st.stAssembler = true;
  // TranslateOrax switches the comment character to ! along with stAssembler, so both the header
  // and the source comment begin with it.
  EXPECT_EQ((Lines{"!\tORAX_Z8   1.0   28-I-1994", "!c", "\tEND"}),
            TranslateOrax(";c\r\n", st).lines);
}

TEST(OraxLineDriver, NoEndLineForInsertFiles) {
  shell::RunOptions insert;
  insert.noEndLine = true;
  EXPECT_EQ((Lines{";\tORAX_Z8   1.0   28-I-1994", "\tNOP"}), TranslateOrax("NOP\r\n", insert).lines);
  // An .END of the source itself is still translated.
  EXPECT_EQ((Lines{";\tORAX_Z8   1.0   28-I-1994", "\tNOP", "\tEND"}),
            TranslateOrax("NOP\r\n.END\r\n", insert).lines);
  // The checks at the end of the input still report.
  const auto open = TranslateOrax(".IF 1\r\nNOP\r\n", insert);
  EXPECT_EQ(1, open.errorCount);
  // The unclosed .IF adds its error after the last source line, which must not bring back the END
  // that noEndLine suppresses.
  for (const std::string& line : open.lines) EXPECT_NE("\tEND", line);
}

TEST(OraxLineDriver, LongLinesAndNamesComeThroughWhole) {
  const std::string comment = std::string(1000, 'c');
  // Both labels below share these 32 characters and differ only in the 33rd, A or B, so cutting
  // names at 32 would make them equal.
  const std::string name32 = "INTERRUPT_HANDLER_FOR_TIMER_ZERO";  // 32 characters
  std::string items, zilogItems;
  for (int i = 0; i < 60; ++i) {
    // The decimal digits of i + 10 are reused as hexadecimal digits, from 16'10 to 16'69. None
    // starts with a letter, so the Zilog form needs no leading 0.
    items += (i ? "," : "") + std::string("16'") + std::to_string(i + 10);
    zilogItems += (i ? "," : "") + std::to_string(i + 10) + "H";
  }
  const struct {
    std::string source;
    Lines output;
  } cases[] = {
      {"\tMOVE.8 R2,R1 ;" + comment, {"\tLD\tR1,R2\t;" + comment}},
      {".8 " + items, {"\tDB\t" + zilogItems}},
      {name32 + "A: NOP\r\n" + name32 + "B: JUMP " + name32 + "A",
       {name32 + "A", "\tNOP", name32 + "B", "\tJP\t" + name32 + "A"}},
      {"\t.START " + name32 + "_ENTRY",
       {";\tSTART\t" + name32 + "_ENTRY", "\tEND\t; START: " + name32 + "_ENTRY"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.output, TranslateOraxLines(c.source));
  }
  // The caret stands under the spot also far out on a long line.
  const std::string longLine = "\tCLR.8 " + std::string(300, 'X') + ",5";
  const Lines lines = TranslateOraxLines(longLine);
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ("; error " + longLine, lines[1]);
  // The tab is copied, then 306 blanks cover "CLR.8 " (6 characters) and the 300 X, which puts the
  // caret under the comma.
  EXPECT_EQ("; error \t" + std::string(306, ' ') + "^ end of line expected", lines[2]);
}

TEST(OraxLineDriver, TextLeftOnTheLineIsReported) {
  const OraxRun run = TranslateOrax("\tX = 1 + 2 ; c\r\n9 lives\r\n");
  EXPECT_EQ((Lines{";\tORAX_Z8   1.0   28-I-1994",
                   "X\tEQU\t1 + 2\t; c",
                   "",
                   "; error 9 lives",
                   "; error ^ end of line expected",
                   "\tEND"}),
            run.lines);
  EXPECT_EQ(1, run.errorCount);
  EXPECT_EQ(2, run.lineCount);
  // The console gets the source and caret lines without the "; error " prefix that marks them as
  // comments in the output file.
  EXPECT_EQ("9 lives\n^ end of line expected\n", run.console);
}

}  // namespace
}  // namespace orax2zilog
