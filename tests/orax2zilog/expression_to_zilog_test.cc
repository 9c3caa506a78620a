#include "orax2zilog/expression_to_zilog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "orax2zilog/zilog_dialects.h"
#include "shell/source_line.h"
#include "tests/orax2zilog/orax_test_support.h"

namespace orax2zilog {
namespace {

struct Translator {
  std::ostringstream console;
  std::string bytes;
  shell::RunOptions options;
  shell::ErrorReport errors{shell::Notation::Orax, console};
  shell::LineWriter out{&bytes};
  OraxToZilog tr{options, errors, out, ZilogDialectOf(options)};

  // The expression stands in the line from column 1; *reportedColumn gets
  // the column of the first report, 0 when there was none. A new report
  // counts only on a new line, as in a run.
  std::string Translate(std::string_view orax, int* reportedColumn = nullptr) {
    if (reportedColumn != nullptr) {
      tr.line.Load(orax);
      errors.BeginLine();
    }
    shell::Operand text;
    text.assign(orax);
    ExpressionToZilog(tr, text);
    if (reportedColumn != nullptr) *reportedColumn = errors.errorColumn;
    return std::string(text.view());
  }
};

struct Case {
  int defaultRadix;
  const char* orax;
  const char* zilog;
  int reportedColumn;  // 0: translated exactly, no report
};

void ExpectTranslations(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orax);
    Translator t;
    t.tr.defaultRadix = c.defaultRadix;
    int column = 0;
    EXPECT_EQ(c.zilog, t.Translate(c.orax, &column));
    EXPECT_EQ(c.reportedColumn, column);
  }
}

// Every form of number the ORAX reader takes, under every .BASE: the value
// stays, in a form the Zilog reader cannot take in another radix.
TEST(ExpressionToZilog, NumbersInEveryRadix) {
  ExpectTranslations({
      {10, "12", "12", 0},
      {16, "1F", "1F", 0},
      {16, "1B", "1BH", 0},  // under RADIX 16 a B or D at the end could be a radix letter
      {16, "10D", "10DH", 0},
      {10, "H'FF", "0FFH", 0},
      {10, "X'1F", "1FH", 0},
      {10, "16'A0", "0A0H", 0},
      {10, "H'A", "0AH", 0},
      {10, "H'1A", "1AH", 0},
      {16, "16'FF", "0FFH", 0},
      {10, "D'99", "99", 0},
      {10, "10'99", "99", 0},
      {16, "D'10", "0AH", 0},  // 10, whatever the radix in force
      {16, "10'10", "0AH", 0},
      {8, "D'10", "0AH", 0},
      {2, "10'3", "3H", 0},
      {10, "Q'17", "17Q", 0},
      {10, "O'17", "17Q", 0},
      {16, "8'17", "17Q", 0},
      {10, "2'0101", "0101B", 0},
      {10, "B'0101", "0101B", 0},
      {8, "2'11", "11B", 0},
      {16, "2'1", "1H", 0},  // 1B would be hexadecimal 1B
      {16, "B'11111111", "0FFH", 0},
      {2, "101+11", "101+11", 0},
      {8, "17", "17", 0},
      {10, "#H'10", "#10H", 0},
      // What the ORAX reader does not take as a number is reported.
      {10, "H'G", "H'G", 3},
      {10, "B'2", "B'2", 3},
      {10, "B'0102", "B'0102", 6},
      {10, "2'3", "2'3", 2},
      {10, "16'G", "16'G", 3},
      {8, "19", "19", 2},
      {2, "5+101", "5+101", 1},
      {10, "12AB", "12AB", 3},
      {16, "D'99999999999", "99999999999", 3},
  });
}

// A token at the start of a term: a value, a unary operator or "(".
TEST(ExpressionToZilog, TermsConstantsAndNames) {
  ExpectTranslations({
      {10, "\"A\"", "'A'", 0},
      {10, "\"a\"+1", "'a'+1", 0},
      {10, "\"'\"", "''''", 0},
      {10, "\"\"\"\"", "'\"'", 0},
      {10, "\"AB\"", "'AB'", 0},  // a string stays a string, never a bare name
      {10, "\"it's\"+\"Ok\"", "'it''s'+'Ok'", 0},
      {10, "\"A$ 16'FF.AND.\"", "'A$ 16''FF.AND.'", 0},
      {10, "APC+2", "$+2", 0},
      {10, "APC1+XAPC", "APC1+XAPC", 0},
      {10, "_A?1-(B)", "_A?1-(B)", 0},
      {10, "-(-X)", "-(-X)", 0},
      {10, "+5", "+5", 0},
      {10, ".NOT.X", "\\X", 0},
      {10, ".NOT..NOT.X", "\\\\X", 0},
      {10, "#8^5", "#5", 0},  // the kind of the value: dropped in front of it
      {10, "16^TABLE", "16^TABLE", 1},  // 16-bit: only a jump target takes it
      {10, "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ+1",
       "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ+1", 0},
      // unclosed quotes, apostrophes, characters that begin no ORAX token
      {10, "X.XOR.\"", "X.XOR.'", 7},
      {10, "\"AB", "'AB", 1},
      {10, "\"\"", "''", 1},
      {10, "'a;'+16'FF", "'a;'+0FFH", 1},
      {10, "@R1", "@R1", 1},
      {10, "$FF", "$FF", 1},
      {10, "*", "*", 1},
      {10, "{R5}", "{R5}", 1},
      {10, "A%2", "A%2", 2},
      {10, "A<2", "A<2", 2},
      {10, "A!B", "A!B", 2},
      {10, "a", "a", 1},
      // kind prefixes anywhere but in front of the value
      {10, "1+8^5", "1+8^5", 3},
      {10, "W^5", "W^5", 1},
      {10, "R^X", "R^X", 1},
      {10, "R8^X", "R8^X", 1},
      {10, "R4^X", "R4^X", 1},
      {10, "4^3", "4^3", 1},
      {10, "P^X", "P^X", 1},
      {10, "X^Y", "X^Y", 1},
      {10, "8^16^X", "16^X", 3},
      // names a Zilog assembler reads as something else, generated names
      {10, "FLAGS+1", "FLAGS+1", 1},
      {10, "F", "F", 1},
      {10, "RR4", "RR4", 1},
      {10, "2+R4R5", "2+R4R5", 3},
      {10, "R15", "R15", 1},
      {10, "R16+RR16+R4R16", "R16+RR16+R4R16", 0},  // no register numbers
      {10, "HIGH", "HIGH", 1},
      {10, "X.AND.LOW", "X&LOW", 7},
      {10, "M_0", "M_0", 1},
      {10, "Z_12", "Z_12", 1},
      {10, "M_X+RRX+R4Q+C+NZ", "M_X+RRX+R4Q+C+NZ", 0},
  });
}

// A token behind a complete term: a binary operator or ")".
TEST(ExpressionToZilog, OperatorsBehindATerm) {
  ExpectTranslations({
      {10, "X.AND.Y", "X&Y", 0},
      {10, "A.OR.B.XOR.C", "A^B.XOR.C", 0},
      {10, "A.EQ.B.NE.C.LT.D.LE.E.GT.F1.GE.G", "A=B.NE.C<D.LE.E>F1.GE.G", 0},
      {10, "A.HI.B.LO.C", "A.UGT.B.ULT.C", 0},
      {10, "A.SR.1.SL.2.RR.3.RL.4", "A.SHR.1.SHL.2.RR.3.RL.4", 0},
      {10, "A.DIV.B.MOD.C", "A/B.MOD.C", 0},
      {10, "A/B*C-D", "A/B*C-D", 0},
      {10, "A**2", "A**2", 0},
      {10, "(A + B) * 2", "(A + B) * 2", 0},
      {10, "A++B", "A++B", 0},  // the second + is the sign of B
      {10, "A.NOT.B", "A.NOT.B", 2},  // unary only
      {10, ".AND.B", ".AND.B", 1},    // binary only
      {10, "A.FOO.B", "A.FOO.B", 2},
      {10, ".ABCD.", ".ABCD.", 1},
      {10, ".X.", ".X.", 1},
      {10, "X.Y", "X.Y", 2},
      {10, ".8", ".8", 1},
      {10, "HX'1", "HX'1", 3},
      {10, "A B", "A B", 3},
      {10, "A+", "A+", 3},
      {10, "(A", "(A", 3},
      {10, "A)", "A)", 2},
  });
}

// Statements whose operands go through the expression reader, as whole
// lines: the report stands under the token in the source line.
TEST(ExpressionToZilog, ReportsStandUnderTheTokenInTheLine) {
  const struct {
    const char* orax;
    std::vector<std::string> zilog;
  } cases[] = {
      {"\t.BASE 16\r\nX = D'10", {"\tRADIX\t16", "X\tEQU\t0AH"}},
      {"\t.BASE 16\r\nX = 2'1", {"\tRADIX\t16", "X\tEQU\t1H"}},
      {"\tINC.16 8^16'20", {"\tINCW\t20H"}},
      {"\t.FILL.8 16'2+10,V",
       {"\tDB\tV", "\tDB\tV", "\tDB\tV", "\tDB\tV", "\tDB\tV", "\tDB\tV", "\tDB\tV", "\tDB\tV",
        "\tDB\tV", "\tDB\tV", "\tDB\tV", "\tDB\tV"}},
      {"\t.FILL.8 N+1,V", {"\tDB\tN+1 x V"}},
      {"\t.ASCII \"<\"a\">\"", {"\tDB\t'a'"}},
      {"\t.ASCII \"a<>\"",
       {"\tDB\t'a',", "; error \t.ASCII \"a<>\"", "; error \t          ^ illegal symbol in expression"}},
      {"\t.ASCII \"<\"a\".or.h'20>\"", {"\tDB\t'a'^20H"}},
      {"\tTEST #X.XOR.\",NOT R14",
       {"\tTCM\tR14,#X.XOR.'", "; error \tTEST #X.XOR.\",NOT R14",
        "; error \t            ^ missing second \""}},
      {"\tMOVE {R5}+X.BAD.2,R1",
       {"\tLD\tR1,X.BAD.2(R5)", "; error \tMOVE {R5}+X.BAD.2,R1",
        "; error \t           ^ illegal symbol in expression"}},
      {"\tMOVE R1,P^{W^X%}",
       {"\tLDC\t@RR(X%),R1", "; error \tMOVE R1,P^{W^X%}",
        "; error \t              ^ illegal symbol in expression"}},
      {"FLAGS:\tNOP", {"FLAGS", "\tNOP", "; error FLAGS:\tNOP", "; error ^ name reserved in Zilog"}},
      {"  M_1 = 2", {"M_1\tEQU\t2", "; error   M_1 = 2", "; error   ^ name reserved in Zilog"}},
      {"LOOP$:\tNOP", {"M_0", "\tNOP"}},
      {"N$ = N$+1", {"M_0\tEQU\tM_0+1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orax);
    EXPECT_EQ(c.zilog, test_support::TranslateOraxLines(std::string(c.orax) + "\r\n"));
  }
}

TEST(ExpressionToZilog, LongResultsAreKeptWhole) {
  Translator t;
  std::string text, expected;
  for (int i = 0; i < 60; ++i) {
    text += "A.HI.";
    expected += "A.UGT.";
  }
  text += "A";
  expected += "A";
  EXPECT_EQ(expected, t.Translate(text));
}

// Parentheses open at once and signs in a row are read up to the nesting
// limit, in both dialects and however the operand is used; one more is
// reported where it opens, and the operand is written as it stands.
TEST(ExpressionToZilog, NestingIsBounded) {
  constexpr int kMax = shell::SourceLine::kMaxNesting;
  const auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '(') + "1" +
           std::string(static_cast<std::size_t>(depth), ')');
  };
  const auto signs = [](int count) {
    return std::string(static_cast<std::size_t>(count), '-') + "1";
  };
  const struct {
    std::string value;
    int reportedAt;  // the index (1-based) in the value of the character reported; 0: none
  } cases[] = {
      {nested(kMax), 0},
      {nested(kMax + 1), kMax + 1},
      {nested(50000), kMax + 1},
      {signs(kMax), 0},
      {signs(kMax + 1), kMax + 1},
      {"(" + signs(kMax + 1) + ")", kMax + 2},
  };
  // A statement around the value: the source, and what is written for it.
  const struct {
    std::string front, back, zilogFront, zilogBack;
  } statements[] = {{"\t.16 ", "", "\tDW\t", ""}, {"\tMOVE #", ",R5", "\tLD\tR5,#", ""}};
  for (const std::string_view dialect : {"zilog", "asl"}) {
    shell::RunOptions options;
    options.dialect = dialect;
    options.noEndLine = true;  // no cpu line, no END
    for (const auto& s : statements) {
      for (const auto& c : cases) {
        SCOPED_TRACE(s.front + c.value.substr(0, 40) +
                     (dialect == "asl" ? " asl" : ""));
        const std::string source = s.front + c.value + s.back;
        const test_support::OraxRun run = test_support::TranslateOrax(source + "\r\n", options);
        ASSERT_GE(run.lines.size(), 2u);
        const std::string written = s.zilogFront + c.value + s.zilogBack;
        if (c.reportedAt == 0) {
          EXPECT_EQ(0, run.errorCount);
          // asl writes a sign behind a sign in parentheses of its own.
          if (dialect == "zilog" || c.value[0] == '(') {
            EXPECT_EQ(written, run.lines[1]);
          }
          continue;
        }
        EXPECT_EQ(1, run.errorCount);
        ASSERT_EQ(4u, run.lines.size());
        EXPECT_TRUE(written == run.lines[1]) << run.lines[1].substr(0, 80);
        EXPECT_TRUE("; error " + source == run.lines[2]);
        const std::string& marker = run.lines[3];
        // "; error " and the tab stand in front of the caret's blanks.
        EXPECT_EQ(std::string_view("; error \t").size() + s.front.size() - 1 + c.reportedAt - 1,
                  marker.find('^'));
        EXPECT_TRUE(marker.ends_with("^ nesting too deep")) << marker.substr(marker.size() - 40);
      }
    }
  }
}

TEST(LocalSymbols, NumberedPerScopeFromTheRunCounter) {
  Translator t;
  EXPECT_EQ("M_0+1", t.Translate("LOOP$+1"));
  EXPECT_EQ("M_1-M_0", t.Translate("END$-LOOP$"));
  EXPECT_EQ("$", t.Translate("APC"));
  EXPECT_EQ("M_2", t.Translate("APC$"));
  t.tr.locals.OpenScope();  // what an ordinary label does
  EXPECT_EQ("M_3", t.Translate("LOOP$"));
  EXPECT_EQ(4, t.tr.locals.counter);
  EXPECT_EQ(0, t.errors.errorCount);
}

TEST(LocalSymbols, TheTwentyFirstOfAScopeDrawsError70AndReusesTheLastEntry) {
  Translator t;
  t.tr.line.Load("X");
  for (int i = 0; i < 20; ++i) t.Translate("L" + std::to_string(i) + "$");
  EXPECT_EQ(0, t.errors.errorCount);
  EXPECT_EQ("M_20", t.Translate("EXTRA$"));
  EXPECT_EQ(1, t.errors.errorCount);
  EXPECT_EQ("M_20", t.Translate("EXTRA$"));
  EXPECT_EQ("M_21", t.Translate("L19$"));  // displaced by EXTRA
  EXPECT_EQ("M_0", t.Translate("L0$"));
  EXPECT_EQ("X\n^ too many local symbols\n", t.console.str());
}

TEST(LocalSymbols, OrdinaryLabelsOpenAScopeLocalLabelsDoNot) {
  EXPECT_EQ((std::vector<std::string>{"A", "X\tEQU\tM_0", "M_0", "X\tEQU\tM_0", "B",
                                      "X\tEQU\tM_1"}),
            test_support::TranslateOraxLines("A:\r\nX = L$\r\nL$:\r\nX = L$\r\nB:\r\nX = L$\r\n"));
}

}  // namespace
}  // namespace orax2zilog
