#include "zilog2orax/expression_to_orax.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "shell/source_line.h"
#include "tests/orax2zilog/orax_test_support.h"
#include "tests/support/zilog_value.h"

namespace zilog2orax {
namespace {

using E = shell::ErrorNumber;

struct Case {
  std::string zilog;
  std::string orax;
  // ORAX_Z8 reports the ORAX text on the way back (a name that a Zilog
  // assembler may read as an operator word): no value comes back to compare.
  bool reportedBack = false;
};

// The expression that ORAX_Z8 writes for an ORAX one, under the radix.
std::string BackToZilog(const std::string& orax, int radix) {
  std::string source;
  if (radix != 10) source = "\t.BASE\t10'" + std::to_string(radix) + "\n";
  source += "X\t=\t" + orax + "\n";
  const std::vector<std::string> lines = orax2zilog::test_support::TranslateOraxLines(source);
  const std::string& line = lines.empty() ? std::string() : lines.back();
  const std::size_t equ = line.find("EQU\t");
  return equ == std::string::npos ? line : line.substr(equ + 4);
}

// Each expression is translated exactly: the ORAX text is the one given, and
// what ORAX_Z8 makes of it again has the same value as the source, with
// every name standing for a value of its own.
void ExpectTranslations(const std::vector<Case>& cases, int radix = 10) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zilog);
    shell::TextBuffer text;
    text.assign(c.zilog);
    const ExpressionProblem problem = ExpressionToOrax(text, ZilogReading(radix));
    EXPECT_FALSE(problem) << "reported at " << problem.pos;
    EXPECT_EQ(c.orax, text.view());
    const auto before = test_support::ZilogValue::Of(c.zilog, radix);
    if (!before) continue;  // a string of several characters: no value here
    const std::string back = BackToZilog(c.orax, radix);
    if (c.reportedBack) {
      EXPECT_TRUE(back.starts_with("; error")) << "back: " << back;
      continue;
    }
    EXPECT_EQ(before, test_support::ZilogValue::Of(back, radix)) << "back: " << back;
  }
}

struct ReportCase {
  std::string zilog;
  E number;
  int pos;  // of the token reported
};

// Each expression is reported at its token and stays as written.
void ExpectReports(const std::vector<ReportCase>& cases, int radix = 10) {
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.zilog);
    shell::TextBuffer text;
    text.assign(c.zilog);
    const ExpressionProblem problem = ExpressionToOrax(text, ZilogReading(radix));
    EXPECT_EQ(static_cast<int>(c.number), static_cast<int>(problem.number));
    EXPECT_EQ(c.pos, problem.pos);
    EXPECT_EQ(c.zilog, text.view());
  }
}

TEST(ExpressionToOrax, Numbers) {
  ExpectTranslations({
      {"0FFH", "16'FF"},
      {"0H", "16'0"},
      {"00H", "16'0"},
      {"000H", "16'00"},  // only one leading zero goes
      {"0AH", "16'A"},
      {"1F9X", "16'1F9"},
      {"101B", "2'101"},
      {"0B", "2'0"},
      {"1B0H", "16'1B0"},
      {"11BH", "16'11B"},
      {"17O", "8'17"},
      {"17Q", "8'17"},
      {"99D", "10'99"},
      {"9DH", "16'9D"},
      {"123", "123"},
      {"%1F", "16'1F"},
      {"%0F", "16'0F"},
      {"0x1F", "16'1F"},
      {"0X1b", "16'1b"},
      {"0x", "16'0"},  // X is the hexadecimal suffix: 0 hexadecimal
      {"0b101", "2'101"},
      {"0B1H", "16'B1"},  // 0B1 is no binary number: B1 hexadecimal
      {"0d99", "10'99"},
      {"%(2)1010", "2'1010"},
      {"%(8)17", "8'17"},
      {"%(10)99", "10'99"},
      {"%(16)FF", "16'FF"},
      // digits inside a name belong to it
      {"LAB1B", "LAB1B"},
      {"DIV32X32", "DIV32X32"},
      {"LOC218D", "LOC218D"},
      {"P01EXT", "P01EXT"},
      {"MUL_8X8+TAB2H", "MUL_8X8+TAB2H"},
      {"_L01B", "_L01B"},
      {"LOOP1", "LOOP1"},
      {"P01M", "P01M"},
      {"(1B0H)+A+10B", "(16'1B0)+A+2'10"},
      {"0FFH+10B-17Q", "16'FF+2'10-8'17"},
      {"", ""},
      {"  ", "  "},
  });
}

// A number whose value is not certain is reported, never copied.
TEST(ExpressionToOrax, UncertainNumbers) {
  ExpectReports({
      {"12B", E::ValueNotCertain, 1},   // 1 and 2 are no binary digits
      {"97Q", E::ValueNotCertain, 1},   // 9 is no octal digit
      {"1F2D", E::ValueNotCertain, 1},  // neither decimal nor a suffixed number
      {"1F", E::ValueNotCertain, 1},
      {"%G", E::ValueNotCertain, 1},
      {"%", E::ValueNotCertain, 1},
      {"%(3)12", E::ValueNotCertain, 1},
      {"%(2)102", E::ValueNotCertain, 1},
      {"%(2", E::ValueNotCertain, 1},
      {"0b102", E::ValueNotCertain, 1},
      {"A+$FF", E::ValueNotCertain, 3},  // a hexadecimal number or a name
      {"$$", E::ValueNotCertain, 1},
  });
}

// In radix 16, B and D are digits: only H, O, Q and X end a number, and the
// prefixes 0b and 0d would be read as hexadecimal numbers.
TEST(ExpressionToOrax, NumbersInRadix16) {
  ExpectTranslations(
      {
          {"0D", "0D"},
          {"1B+10", "1B+10"},
          {"0FFH", "16'FF"},
          {"1BH", "16'1B"},
          {"17Q", "8'17"},
          {"0x1F", "16'1F"},
          {"0FF", "0FF"},
      },
      16);
  ExpectReports(
      {
          {"0b101", E::ValueNotCertain, 1},
          {"0d99", E::ValueNotCertain, 1},
          {"1G", E::ValueNotCertain, 1},
      },
      16);
}

TEST(ExpressionToOrax, NumbersInRadix8) {
  ExpectTranslations({{"17", "17"}, {"0FFH", "16'FF"}, {"101B", "2'101"}}, 8);
  ExpectReports({{"19", E::ValueNotCertain, 1}}, 8);
}

// HIGH, LOW, HI and LO become ORAX operations in parentheses, so that they
// bind as tightly as the operator did; their operand is one term, also a
// signed or a nested one; hi(x) and lo(x) are the same as functions.
TEST(ExpressionToOrax, HighAndLowBytes) {
  ExpectTranslations({
      {"HIGH TABLE", "(TABLE.SR.8)"},
      {"LOW TABLE", "(TABLE.AND.16'FF)"},
      {"HIGH(TABLE)", "((TABLE).SR.8)"},
      {"LOW (TABLE+1)", "((TABLE+1).AND.16'FF)"},
      {"HIGH(X+(Y*2))+1", "((X+(Y*2)).SR.8)+1"},
      {"HIGH 1234H", "(16'1234.SR.8)"},
      {"LOW $", "(APC.AND.16'FF)"},
      {"LOW 'a'", "(\"a\".AND.16'FF)"},
      {"HIGH(LOW(X))", "((((X).AND.16'FF)).SR.8)"},
      {"HIGH -1", "((-1).SR.8)"},
      {"HIGH LOW A", "((A.AND.16'FF).SR.8)"},
      {"HIGH NOT A", "((.NOT. A).SR.8)"},
      {"HIGH A+1", "(A.SR.8)+1"},
      {"hi(TAB)", "((TAB).SR.8)"},
      {"LO(TAB)+1", "((TAB).AND.16'FF)+1"},
      {"HI TAB", "(TAB.SR.8)"},
      {"high tab", "(tab.SR.8)"},
      {"HIGHEST", "HIGHEST"},
  });
  ExpectReports({
      {"LOW", E::IllegalSymbolInExpression, 1},
      {"HIGH+", E::IllegalSymbolInExpression, 6},
      {"HIGH (X", E::IllegalSymbolInExpression, 8},
  });
}

TEST(ExpressionToOrax, CharacterConstantsAndStrings) {
  ExpectTranslations({
      {"'a'", "\"a\""},
      {"'\"'", "\"\"\"\""},
      {"'''", "\"'\""},
      {"''''+1", "\"'\"+1"},  // the apostrophe written doubled, as ORAX_Z8 writes it
      {"'A'+'B'", "\"A\"+\"B\""},
      {"\"a\"", "\"a\""},
      // a string of several characters, as a data item of its own
      {"'AB'", "\"AB\""},
      {"'A\"B'", "\"A\"\"B\""},
      {"'it''s'", "\"it's\""},
      {"\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
  });
  ExpectReports({
      {"'A", E::MissingSecondQuote, 1},
      {"'", E::MissingSecondQuote, 1},
      {"1+'AB", E::MissingSecondQuote, 3},
      {"'AB'+1", E::NoOraxEquivalent, 1},
      {"'STR$&<%^10B;'", E::NoOraxEquivalent, 1},  // "<" opens an ORAX embedded value
      {"A'B'", E::IllegalSymbolInExpression, 2},
  });
}

// Every operator token, behind a complete term or at the start of one.
TEST(ExpressionToOrax, Operators) {
  ExpectTranslations({
      {"$+2", "APC+2"},
      {"*+2", "APC+2"},
      {"$", "APC"},
      {"2*$", "2*APC"},
      {"X&0FH", "X.AND.16'F"},
      {"A^B", "A.OR.B"},
      {"A|B", "A.OR.B"},
      {"\\MASK", ".NOT.MASK"},
      {"~MASK", ".NOT.MASK"},
      {"A=B", "A.EQ.B"},
      {"A==B", "A.EQ.B"},
      {"A<B", "A.LT.B"},
      {"A>B", "A.GT.B"},
      {"A<<2", "A.SL.2"},
      {"A>>2", "A.SR.2"},
      {"A<=B", "A.LE.B"},
      {"A>=B", "A.GE.B"},
      {"A<>B", "A.NE.B"},
      {"A!=B", "A.NE.B"},
      {"A % 2", "A .MOD. 2"},
      {"A%2", "A.MOD.2"},
      {"-A+(+B)", "-A+(+B)"},
      {"A-B*C/D", "A-B*C/D"},
      {"(A + B) * 2 / C", "(A + B) * 2 / C"},
      {"A\t+\tB", "A\t+\tB"},
  });
}

TEST(ExpressionToOrax, OperatorWords) {
  ExpectTranslations({
      {"A MOD B", "A .MOD. B"},
      {"A mod B", "A .MOD. B"},
      {"A SHL 2", "A .SL. 2"},
      {"A SHR 8", "A .SR. 8"},
      {"A AND B", "A .AND. B"},
      {"A OR B", "A .OR. B"},
      {"A XOR B", "A .XOR. B"},
      {"NOT A", ".NOT. A"},
      {"NOT(A)", ".NOT.(A)"},
      {"(A)MOD(B)", "(A).MOD.(B)"},
      {"X.SHR.2", "X.SR.2"},
      {"X.SHL.2", "X.SL.2"},
      {"X.UGT.Y", "X.HI.Y"},
      {"Y.ULT.1", "Y.LO.1"},
      {"X.MOD.3", "X.MOD.3"},
      {"X.AND.Y.OR.Z.XOR.1", "X.AND.Y.OR.Z.XOR.1"},
      {"A.EQ.B", "A.EQ.B"},
      {"A.NE.B", "A.NE.B"},
      {"A.LT.B", "A.LT.B"},
      {"A.LE.B", "A.LE.B"},
      {"A.GT.B", "A.GT.B"},
      {"A.GE.B", "A.GE.B"},
      {".NOT.A", ".NOT.A"},
      // the words are names where no operator may stand
      {"MOD+AND", "MOD+AND", true},
      // ** is one operator, the power, in both notations; * alone behind it
      // would be the location counter
      {"A**2", "A**2"},
      {"2** -1H+1", "2** -16'1+1"},
  });
}

// What has no exact ORAX form is reported at its token.
TEST(ExpressionToOrax, TokensWithoutOraxForm) {
  ExpectReports({
      {"A&&B", E::NoOraxEquivalent, 2},
      {"A||B", E::NoOraxEquivalent, 2},
      {"A!!B", E::NoOraxEquivalent, 2},
      {"A^^B", E::NoOraxEquivalent, 2},
      {"~~A", E::NoOraxEquivalent, 1},
      {"!A", E::NoOraxEquivalent, 1},
      {"A ? B : C", E::NoOraxEquivalent, 3},
      {"A><B", E::NoOraxEquivalent, 2},
      {"DEFINED(X)", E::NoOraxEquivalent, 1},
      {"DEFINED X", E::NoOraxEquivalent, 1},
      {"SIZEOF(X)+1", E::NoOraxEquivalent, 1},
      {"X.UGE.Y", E::NoOraxEquivalent, 2},
      {"X.ULE.Y", E::NoOraxEquivalent, 2},
      {"A // note", E::CommentInValue, 3},
      {"A /* note */", E::CommentInValue, 3},
  });
}

// Names that ORAX reads as its own, or reads otherwise.
TEST(ExpressionToOrax, Names) {
  ExpectTranslations({
      {"LOOP", "LOOP"},
      {"_X1?", "_X1?"},
      {"A?B", "A?B"},
      {"RATE+R", "RATE+R"},
      {"R16", "R16"},
      {"FLAG", "FLAG"},
      {"APC1", "APC1"},
  });
  ExpectReports({
      {"APC", E::NameReservedInOrax, 1},
      {"F", E::NameReservedInOrax, 1},
      {"X+FLAGS", E::NameReservedInOrax, 3},
      {"R4R5", E::NameReservedInOrax, 1},
      {"R5+1", E::NameReservedInOrax, 1},
      {"RR4", E::NameReservedInOrax, 1},
      {"LOOP$", E::NameReadOtherwiseInOrax, 5},
      {"PRINT$MSG", E::NameReadOtherwiseInOrax, 6},
      {"TABLE.END+1", E::NameReadOtherwiseInOrax, 6},
  });
}

TEST(ExpressionToOrax, IllFormedExpressions) {
  ExpectReports({
      {"A+", E::IllegalSymbolInExpression, 3},
      {"(A", E::IllegalSymbolInExpression, 3},
      {"A)", E::IllegalSymbolInExpression, 2},
      {"A B", E::IllegalSymbolInExpression, 3},
      {"A 1", E::IllegalSymbolInExpression, 3},
      {"A.FOO.B", E::NameReadOtherwiseInOrax, 2},
      {"A .FOO. B", E::IllegalSymbolInExpression, 3},
      {"A@B", E::IllegalSymbolInExpression, 2},
      {"()", E::IllegalSymbolInExpression, 2},
  });
}

TEST(ExpressionToOrax, PartOfTheText) {
  shell::TextBuffer text;
  text.assign("{@X<<2}");
  EXPECT_FALSE(ExpressionToOrax(text, ZilogReading(), 3, 1));
  EXPECT_EQ("{@X.SL.2}", text.view());
  text.assign("#A&&B");
  const ExpressionProblem problem = ExpressionToOrax(text, ZilogReading(), 2);
  EXPECT_EQ(3, problem.pos);  // counted in the whole text
}

TEST(ExpressionToOrax, LongTextsAreTranslatedWhole) {
  const std::string body(600, 'A');
  ExpectTranslations({
      {body + "&B", body + ".AND.B"},
      {body + "+0FFH+1", body + "+16'FF+1"},
      {std::string(300, '(') + "1" + std::string(300, ')'),
       std::string(300, '(') + "1" + std::string(300, ')')},
  });
}

// Parentheses open at once and operators in front of a term (signs, NOT,
// HIGH) are read up to the nesting limit in every reading; one more is
// reported where it stands, and the text stays as written.
TEST(ExpressionToOrax, NestingIsBoundedInEveryReading) {
  constexpr int kMax = shell::SourceLine::kMaxNesting;
  const auto repeated = [](std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text.append(piece);
    return text;
  };
  const auto nested = [&repeated](int depth) {
    return repeated("(", depth) + "1" + repeated(")", depth);
  };
  const struct {
    std::string zilog;
    int pos;                // of the token reported, 1-based; 0: translated
    bool makerOnly = false;  // words asl does not have
  } cases[] = {
      {nested(kMax), 0},
      {nested(kMax + 1), kMax + 1},
      {nested(50000), kMax + 1},
      {repeated("-", kMax) + "1", 0},
      {repeated("-", kMax + 1) + "1", kMax + 1},
      {repeated("-(", kMax) + "1" + repeated(")", kMax), 0},
      {"(" + repeated("-", kMax + 1) + "1)", kMax + 2},
      {repeated("NOT ", kMax) + "X", 0, true},
      {repeated("NOT ", kMax + 1) + "X", 4 * kMax + 1, true},
      {repeated("HIGH ", kMax + 1) + "X", 5 * kMax + 1, true},
  };
  const ExpressionReading readings[] = {
      ZilogReading(),
      {&ExpressionDialectOf("asl", false), 10},
      {&ExpressionDialectOf("asl", true), 10},
  };
  for (const ExpressionReading& reading : readings) {
    for (const auto& c : cases) {
      if (c.makerOnly && reading.dialect != ZilogReading().dialect) continue;
      SCOPED_TRACE(c.zilog.substr(0, 40));
      shell::TextBuffer text;
      text.assign(c.zilog);
      const ExpressionProblem problem = ExpressionToOrax(text, reading);
      if (c.pos == 0) {
        EXPECT_FALSE(problem) << "reported at " << problem.pos;
        continue;
      }
      EXPECT_EQ(static_cast<int>(E::NestingTooDeep), static_cast<int>(problem.number));
      EXPECT_EQ(c.pos, problem.pos);
      EXPECT_TRUE(c.zilog == text.view());
    }
  }
}

}  // namespace
}  // namespace zilog2orax
