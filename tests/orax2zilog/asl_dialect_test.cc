// ORAX_Z8 --dialect asl: every row of the asl spelling set and of the asl
// directive set, in-process (the asl check in tests/asl assembles them).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/orax2zilog/orax_test_support.h"
#include "tests/support/asl_value.h"
#include "tests/support/orax_value.h"

namespace orax2zilog {
namespace {

using test_support::OraxRun;
using test_support::TranslateOrax;
using Lines = std::vector<std::string>;

shell::RunOptions Asl(bool insertFile) {
  shell::RunOptions options;
  options.dialect = "asl";
  options.noEndLine = insertFile;
  return options;
}

// The lines of an insert file (/E: no cpu line, no END) behind the header.
Lines InsertLines(const std::string& source, long* errors = nullptr) {
  const OraxRun run = TranslateOrax(source, Asl(true));
  if (errors != nullptr) *errors = run.errorCount;
  return Lines(run.lines.begin() + 1, run.lines.end());
}

struct ExpressionCase {
  const char* orax;  // the value of a .16 line
  const char* asl;   // what DW gets
  int error;         // the number reported, 0 for none
};

// The message of an error number these tests meet.
std::string MessageOf(int number) {
  switch (number) {
    case 6: return "illegal symbol in expression";
    case 62: return "no asl equivalent";
    case 63: return "processor unknown to asl";
    case 60: return "name reserved in Zilog";
    default: return "passed through unchecked";
  }
}

void ExpectWords(std::initializer_list<ExpressionCase> cases) {
  for (const ExpressionCase& c : cases) {
    SCOPED_TRACE(c.orax);
    const OraxRun run = TranslateOrax(std::string(".16 ") + c.orax + "\r\n", Asl(true));
    ASSERT_GE(run.lines.size(), 2u);
    EXPECT_EQ(std::string("\tDW\t") + c.asl, run.lines[1]);
    if (c.error == 0) {
      EXPECT_EQ(0, run.errorCount);
    } else {
      EXPECT_EQ(1, run.errorCount);
      EXPECT_NE(std::string::npos, run.console.find(MessageOf(c.error))) << run.console;
    }
  }
}

// Each operator row: asl's spelling; where bits above 16 would change the
// result (asl computes in 64 bits) the operands are cut to 16 bits, and a
// signed comparison is made an unsigned one of values moved by 8000H.
TEST(AslDialect, EveryOperatorRow) {
  ExpectWords({
      {"+A", "+A", 0},
      {"-A", "-A", 0},
      {".NOT.A", "~A", 0},
      {"A+B", "A+B", 0},
      {"A-B", "A-B", 0},
      {"A**B", "A^B", 0},
      {"A*B", "A*B", 0},
      {"A/B", "(A&0FFFFH)/(B&0FFFFH)", 0},
      {"A.OR.B", "A|B", 0},
      {"A.EQ.B", "(A&0FFFFH)=(B&0FFFFH)", 0},
      {"A.NE.B", "(A&0FFFFH)<>(B&0FFFFH)", 0},
      {"A.LT.B", "((A+8000H)&0FFFFH)<((B+8000H)&0FFFFH)", 0},
      {"A.LE.B", "((A+8000H)&0FFFFH)<=((B+8000H)&0FFFFH)", 0},
      {"A.GT.B", "((A+8000H)&0FFFFH)>((B+8000H)&0FFFFH)", 0},
      {"A.GE.B", "((A+8000H)&0FFFFH)>=((B+8000H)&0FFFFH)", 0},
      {"A.HI.B", "(A&0FFFFH)>(B&0FFFFH)", 0},
      {"A.LO.B", "(A&0FFFFH)<(B&0FFFFH)", 0},
      {"A.SR.B", "(A&0FFFFH)>>B", 0},
      {"A.SL.B", "A<<B", 0},
      {"A.RR.B", "A.RR.B", 62},
      {"A.RL.B", "A.RL.B", 62},
      {"A.DIV.B", "(A&0FFFFH)/(B&0FFFFH)", 0},
      {"A.MOD.B", "(A&0FFFFH)#(B&0FFFFH)", 0},
      {"A.AND.B", "A&B", 0},
      {"A.XOR.B", "A!B", 0},
      // A number, $ or a character constant is within 16 bits already.
      {"16'F0.SR.4", "0F0H>>4", 0},
      {"APC/2", "$/2", 0},
  });
}

// asl ranks the operators otherwise than ORAX (+ binds looser than << and
// &, & looser than ^): parentheses make it group as ORAX does; none where
// both group alike.
TEST(AslDialect, RegroupedByTheOraxRanks) {
  ExpectWords({
      {"A+B*C", "A+B*C", 0},
      {"A*B+C", "A*B+C", 0},
      {"A+B.SL.2", "(A+B)<<2", 0},
      {"A.SL.2+B", "A<<(2+B)", 0},
      {"A*B.AND.C", "(A*B)&C", 0},
      {"A.AND.B*C", "A&(B*C)", 0},
      {"A.AND.B.OR.C", "A&B|C", 0},
      {"A.OR.B.AND.C", "A|B&C", 0},
      {"A.XOR.B.OR.C", "(A!B)|C", 0},
      {"A.OR.B.XOR.C", "A|B!C", 0},
      {"A-B-C", "A-B-C", 0},
      {"A-(B-C)", "A-(B-C)", 0},
      {"A**B**C", "A^B^C", 0},
      {"A*B**C", "A*B^C", 0},
      {"A**B*C", "A^B*C", 0},
      {"A+B.EQ.C", "((A+B)&0FFFFH)=(C&0FFFFH)", 0},
      {"-A**2", "(-A)^2", 0},
      {"A*-B", "A*(-B)", 0},
      {"- -A", "-(-A)", 0},
      {".NOT.A.AND.B", "(~A)&B", 0},
      {"(A + B) * C", "(A+B)*C", 0},
      {"#A+B.SL.1", "#(A+B)<<1", 0},
  });
}

// Numbers keep the forms the maker's notation gets (asl reads 0FFH, 17Q
// and, under radix 16, 1BH alike in every radix); character constants get
// asl's backslash escapes; "?" in a name becomes "Q.".
TEST(AslDialect, TermsNumbersConstantsAndNames) {
  ExpectWords({
      {"H'FF", "0FFH", 0},
      {"Q'17", "17Q", 0},
      {"B'101", "101B", 0},
      {"D'99", "99", 0},
      {"APC", "$", 0},
      {"\"A\"", "'A'", 0},
      {"\"'\"", "'\\''", 0},
      {"\"\"\"\"", "'\"'", 0},
      {"\"\\\"", "'\\\\'", 0},
      {"\"AB\"", "'AB'", 0},
      {"\"ABC\"", "'ABC'", 62},
      {"A?B+?C", "AQ.B+Q.C", 0},
      {"A.FOO.B", "A.FOO.B", 6},
  });
  EXPECT_EQ((Lines{"\tRADIX\t16", "\tDW\t1BH,10H,63H"}), InsertLines(".BASE 16\r\n.16 1B,B'10000,D'99\r\n"));
  EXPECT_EQ((Lines{"\tDB\t'\\x09','\\x7F','\\xE9','\\\\','\\''"}),
            InsertLines(".ASCII \"\t\x7F\xE9\\'\"\r\n"));
}

// An expression of any length keeps the parentheses and the cuts to 16 bits
// that make asl compute ORAX's value: a long sum under a right shift, and
// sums joined by .AND. (+ binds looser than & in asl).
TEST(AslDialect, LongExpressionsKeepTheirGrouping) {
  const auto joined = [](std::string_view item, std::string_view join, int count) {
    std::string text(item);
    for (int i = 1; i < count; ++i) text.append(join).append(item);
    return text;
  };
  const struct {
    std::string orax;
    std::string asl;
  } cases[] = {
      // 601 and 2001 tokens
      {joined("16'FFFF", "+", 300) + ".SR.4", "((" + joined("0FFFFH", "+", 300) + ")&0FFFFH)>>4"},
      {joined("16'FFFF", "+", 1000) + ".SR.4", "((" + joined("0FFFFH", "+", 1000) + ")&0FFFFH)>>4"},
      // 599 and 1999 tokens
      {joined("16'FFFF+16'7FFF", ".AND.", 150), joined("(0FFFFH+7FFFH)", "&", 150)},
      {joined("16'FFFF+16'7FFF", ".AND.", 500), joined("(0FFFFH+7FFFH)", "&", 500)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orax.substr(0, 40));
    const OraxRun run = TranslateOrax(".16 " + c.orax + "\r\n", Asl(true));
    ASSERT_GE(run.lines.size(), 2u);
    EXPECT_EQ(0, run.errorCount);
    EXPECT_TRUE("\tDW\t" + c.asl == run.lines[1]) << run.lines[1].substr(0, 80);
    const ::test_support::OraxValue orax = ::test_support::EvaluateOrax(c.orax, 10);
    const std::optional<std::int64_t> asl = ::test_support::AslValue::Of(c.asl);
    ASSERT_TRUE(orax.valid && orax.defined && asl.has_value());
    EXPECT_EQ(orax.value, *asl & 0xFFFF);
  }
}

// A data list of any length goes onto lines of its directive that asl reads
// whole (its manual: no line longer than 255 characters): the label on the
// line in front of the first, the comment behind the last, the items as
// they stand and in their order. The processor maker's lines have no limit.
TEST(AslDialect, LongDataListsGoOntoSeveralLines) {
  const auto items = [](int count, std::string_view prefix, int modulo) {
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i)
      list.push_back(std::string(prefix) + std::to_string(i % modulo));
    return list;
  };
  const auto join = [](const std::vector<std::string>& list, std::string_view separator) {
    std::string text;
    for (const std::string& item : list) text.append(text.empty() ? "" : separator).append(item);
    return text;
  };
  const struct {
    std::string directive;  // the ORAX statement in front of the items
    std::string separator;  // between the items in ORAX
    std::string end;        // behind the last item in ORAX
    std::vector<std::string> items;
    std::string zilog;      // the Zilog directive
  } cases[] = {
      {".8 ", ",", "", items(600, "", 256), "DB"},
      {".16 ", ",", "", items(500, "WORD", 1000), "DW"},
      {".32 ", ",", "", items(500, "16'", 10), "DD"},
      {".ASCII \"<", "><", ">\"", items(300, "", 10), "DB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directive);
    const std::string source =
        "TABLE:\t" + c.directive + join(c.items, c.separator) + c.end + "\t; the table\r\n";
    const OraxRun run = TranslateOrax(source, Asl(true));
    EXPECT_EQ(0, run.errorCount);
    ASSERT_GE(run.lines.size(), 4u);
    EXPECT_EQ("TABLE:", run.lines[1]);
    EXPECT_TRUE(run.lines.back().ends_with("\t; the table"));
    const std::string lineStart = "\t" + c.zilog + "\t";
    std::vector<std::string> written;
    for (std::size_t i = 2; i < run.lines.size(); ++i) {
      std::string_view line = run.lines[i];
      EXPECT_LE(line.size(), 255u);
      ASSERT_TRUE(line.starts_with(lineStart)) << line.substr(0, 40);
      line.remove_prefix(lineStart.size());
      if (i + 1 == run.lines.size()) line.remove_suffix(std::string_view("\t; the table").size());
      for (std::size_t comma; (comma = line.find(',')) != std::string_view::npos;
           line.remove_prefix(comma + 1))
        written.emplace_back(line.substr(0, comma));
      written.emplace_back(line);
    }
    std::vector<std::string> expected = c.items;
    for (std::string& item : expected)
      if (item.starts_with("16'")) item = item.substr(3) + "H";
    EXPECT_EQ(expected, written);
  }
  // The processor maker's dialect: one line, however long.
  shell::RunOptions maker;
  maker.noEndLine = true;
  const OraxRun run = TranslateOrax(".8 " + join(items(600, "", 256), ",") + "\r\n", maker);
  EXPECT_EQ(2u, run.lines.size());
  EXPECT_EQ(0, run.errorCount);
}

TEST(AslDialect, DirectiveRows) {
  const struct {
    const char* source;
    Lines output;
  } cases[] = {
      {".IF A\r\n.ELSE\r\n.ENDIF\r\n", {"\tIF\tA", "\tELSE", "\tENDIF"}},
      {".BLK.16 N+1\r\n", {"\tDS\t2*(N+1)"}},
      {".32 1\r\n", {"\tDD\t1"}},
      {".FILL.8 N,7\r\n", {"\tDB\t(N) DUP (7)"}},
      {".PAGE\r\n.CHAP\r\n", {"\tNEWPAGE", "\tNEWPAGE"}},
      {".TITLE Motor\r\n", {"\tTITLE\t\"Motor\""}},
      {".INS lib\\io\r\n", {"\tINCLUDE\t\"lib/io.asm\""}},
      // In an insert file the main file's processor stays in force.
      {".PROC Z8\r\n", {";\tPROC\tZ8"}},
      // A cpu line for HALT leaves the assumption in force as it is.
      {"HALT\r\nSTOP\r\n", {"\tcpu\tZ86C08", "\tHALT", "\tSTOP"}},
      {"WDT\r\n", {"\tWDT"}},
      {"LOOP: NOP\r\n", {"LOOP:", "\tNOP"}},
      {"LOOP?:\r\n", {"LOOPQ.:"}},
      {"X? = 1\r\n", {"XQ.\tEQU\t1"}},
      {"POINT: STRUCT\r\n", {"POINT:\tSTRUCT"}},
      // A program may define a control register's name as its address.
      {"FLAGS = 16'FC\r\n", {"FLAGS\tEQU\t0FCH"}},
      {".16 FLAGS\r\n", {"\tDW\tFLAGS"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    long errors = -1;
    EXPECT_EQ(c.output, InsertLines(c.source, &errors));
    EXPECT_EQ(0, errors);
  }
}

TEST(AslDialect, ReportedDirectives) {
  const struct {
    const char* source;
    int number;
  } cases[] = {
      {".MACRO M,P\r\n", 62},
      {".ENDMACRO\r\n", 62},
      {".EXITMACRO\r\n", 62},
      {".LOCALMACRO X\r\n", 62},
      {"\\ .MLIST ON\r\n", 64},
      {".TITLE a\\b\r\n", 6},
      {"MOVE W^X,R1\r\n", 62},
      {"SPL = 5\r\n", 60},
      {"RP:\r\n", 60},
      {"JUMP {W^X}\r\n", 62},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const OraxRun run = TranslateOrax(c.source, Asl(true));
    EXPECT_EQ(1, run.errorCount);
    EXPECT_NE(std::string::npos, run.console.find(MessageOf(c.number))) << run.console;
  }
}

// A main file: the cpu line before the first statement (none when it is
// .PROC), the definitions of the control registers it used in front of
// END, each only where nothing defined it, and END with the start label.
TEST(AslDialect, MainFile) {
  EXPECT_EQ((Lines{";\tORAX_Z8   1.0   28-I-1994", "; note", "\tcpu\tZ8601", "\tASSUME\tRP:NOTHING", "\tLD\tSPL,#0",
                   "\tLD\tFLAGS,RP", ";\tSTART\tGO", "\tIFNDEF\tFLAGS", "FLAGS\tEQU\t0FCH", "\tENDIF",
                   "\tIFNDEF\tRP", "RP\tEQU\t0FDH", "\tENDIF", "\tIFNDEF\tSPL",
                   "SPL\tEQU\t0FFH", "\tENDIF", "\tEND\tGO"}),
            TranslateOrax("; note\r\nMOVE #0,SPL\r\nMOVE RP,F\r\n.START GO\r\n", Asl(false)).lines);
  // ORAX's own processor name: asl is told it knows no register pointer,
  // so that register addresses stay addresses. asl's own names (what
  // Z8_ORAX writes for an asl source's cpu line) bring back asl's own
  // assumption, RP 0, so that the source assembles to its own bytes again.
  EXPECT_EQ((Lines{";\tORAX_Z8   1.0   28-I-1994", "\tcpu\tZ8601", "\tASSUME\tRP:NOTHING", "\tNOP", "\tEND"}),
            TranslateOrax(".PROC Z8\r\nNOP\r\n", Asl(false)).lines);
  EXPECT_EQ((Lines{";\tORAX_Z8   1.0   28-I-1994", "\tcpu\tZ86C40", "\tASSUME\tRP:0", "\tNOP", "\tEND"}),
            TranslateOrax(".PROC Z86C40\r\nNOP\r\n", Asl(false)).lines);
  const OraxRun unknown = TranslateOrax(".PROC Z80\r\nNOP\r\n", Asl(false));
  EXPECT_EQ(1, unknown.errorCount);
  EXPECT_NE(std::string::npos, unknown.console.find(MessageOf(63))) << unknown.console;
  // An insert file (/E) gets neither.
  EXPECT_EQ((Lines{";\tORAX_Z8   1.0   28-I-1994", "\tLD\tSPL,#0"}),
            TranslateOrax("MOVE #0,SPL\r\n", Asl(true)).lines);
  // A name used in an expression counts as well.
  const Lines withName = TranslateOrax(".16 P01M+1\r\n", Asl(false)).lines;
  EXPECT_EQ((Lines{"\tIFNDEF\tP01M", "P01M\tEQU\t0F8H", "\tENDIF", "\tEND"}),
            Lines(withName.end() - 4, withName.end()));
}

}  // namespace
}  // namespace orax2zilog
