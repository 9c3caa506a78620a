#include "orax2zilog/expression_to_zilog.h"

#include <gtest/gtest.h>

#include <sstream>

#include "orax2zilog/local_symbols.h"
#include "tests/orax2zilog/orax_test_support.h"

namespace orax2zilog {
namespace {

struct Translator {
  std::ostringstream console;
  std::string bytes;
  shell::RunOptions options;
  shell::ErrorReport errors{shell::Notation::Orax, console};
  shell::LineWriter out{&bytes};
  OraxToZilog tr{options, errors, out};

  std::string Translate(std::string_view zilog) {
    shell::TextBuffer text;
    text.assign(zilog);
    ExpressionToZilog(tr, text);
    return std::string(text.view());
  }
};

TEST(ExpressionToZilog, NumbersInEveryRadix) {
  const struct {
    int defaultRadix;
    const char* orax;
    const char* zilog;
  } cases[] = {
      {10, "", ""},
      {10, "12", "12"},
      {16, "1F", "1F"},
      {10, "H'FF", "0FFH"},
      {10, "X'1F", "1FH"},
      {10, "16'A0", "0A0H"},
      {10, "H'A", "0AH"},
      {10, "H'1A", "1AH"},
      {16, "D'10", "10"},
      {16, "10'10", "10"},
      {10, "D'99", "99"},
      {10, "Q'17", "17Q"},
      {10, "O'17", "17Q"},
      {10, "8'17", "17Q"},
      {10, "2'0101", "0101B"},
      {10, "B'0101", "0101B"},
      {10, "H'G", "0HG"},
      {10, "B'2", "B2"},
      {10, "B'0102", "010B2"},
      {10, "2'3", "2'3"},
      {10, "16'G", "16'G"},
      {2, "5+101", "5+101"},
      {8, "19", "19"},
      {10, "#H'10", "#10H"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orax);
    Translator t;
    t.tr.defaultRadix = c.defaultRadix;
    EXPECT_EQ(c.zilog, t.Translate(c.orax));
  }
}

TEST(ExpressionToZilog, ConstantsOperatorsAndNames) {
  const struct {
    const char* orax;
    const char* zilog;
  } cases[] = {
      {"\"A\"", "'A'"},
      {"\"a\"+1", "'a'+1"},
      {"\"'\"", "''''"},
      {"\"\"\"\"", "'\"'"},
      {"\"AB\"", "'AB'"},  // a string stays a string, never a bare name
      {"\"it's\"+\"Ok\"", "'it''s'+'Ok'"},
      {"\"A$ 16'FF.AND.\"", "'A$ 16''FF.AND.'"},
      {"'a;'+16'FF", "'a;'+0FFH"},
      {"APC+2", "$+2"},
      {"APC1+XAPC", "APC1+XAPC"},
      {"X.AND.Y", "X&Y"},
      {".NOT.X", "\\X"},
      {"A.OR.B.XOR.C", "A^B.XOR.C"},
      {"A.EQ.B.NE.C.LT.D.LE.E.GT.F.GE.G", "A=B.NE.C<D.LE.E>F.GE.G"},
      {"A.HI.B.LO.C", "A.UGT.B.ULT.C"},
      {"A.SR.1.SL.2.RR.3.RL.4", "A.SHR.1.SHL.2.RR.3.RL.4"},
      {"A.DIV.B.MOD.C", "A/B.MOD.C"},
      {"A.FOO.B", "A.FOO.B"},
      {".ABCD.", ".ABCD."},
      {".X.", ".X."},
      {"X.Y", "X.Y"},
      {".8", ".8"},
      {".16", ".16"},
      {"A**2", "A**2"},
      {"HX'1", "HX'1"},
      {"_A?1-(B)", "_A?1-(B)"},
      {"ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ+1", "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ+1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orax);
    Translator t;
    EXPECT_EQ(c.zilog, t.Translate(c.orax));
  }
}

TEST(ExpressionToZilog, LongResultsAreKeptWhole) {
  Translator t;
  std::string text, expected;
  for (int i = 0; i < 60; ++i) {
    text += "A.HI.";
    expected += "A.UGT.";
  }
  EXPECT_EQ(expected, t.Translate(text));
}

TEST(LocalSymbols, NumberedPerScopeFromTheRunCounter) {
  Translator t;
  EXPECT_EQ("M_0+1", t.Translate("LOOP$+1"));
  EXPECT_EQ("M_1-M_0", t.Translate("END$-LOOP$"));
  EXPECT_EQ("$", t.Translate("APC"));
  EXPECT_EQ("M_2", t.Translate("APC$"));
  t.tr.localSymbolCount = 0;  // what an ordinary label does
  EXPECT_EQ("M_3", t.Translate("LOOP$"));
  EXPECT_EQ(4, t.tr.symbolCounter);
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
