// Z8_ORAX --dialect asl: asl's operators, numbers, strings and character
// constants, each row of the asl table set translated or reported. Where an
// expression holds numbers only, the value asl gives it (assembled with asl,
// low 16 bits) must be the value of the ORAX text.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/dos_text_file.h"
#include "shell/error_report.h"
#include "zilog2orax/source_dialects.h"
#include "tests/support/crlf_lines.h"
#include "tests/support/orax_value.h"
#include "zilog2orax/expression_to_orax.h"
#include "zilog2orax/line_driver.h"
#include "zilog2orax/zilog_to_orax.h"

namespace zilog2orax {
namespace {

using E = shell::ErrorNumber;

constexpr int kNoValue = -1;

struct Case {
  std::string asl;
  std::string orax;
  int value = kNoValue;  // what asl assembles the expression to, low 16 bits
};

ExpressionReading AslReading(bool relaxed, int radix = 10) {
  return {&ExpressionDialectOf("asl", relaxed), radix};
}

void ExpectTranslations(const std::vector<Case>& cases, bool relaxed, int radix = 10) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asl);
    shell::TextBuffer text;
    text.assign(c.asl);
    const ExpressionProblem problem = ExpressionToOrax(text, AslReading(relaxed, radix));
    EXPECT_FALSE(problem) << "reported at " << problem.pos;
    EXPECT_EQ(c.orax, text.view());
    if (c.value == kNoValue) continue;
    const test_support::OraxValue value = test_support::EvaluateOrax(text.view(), radix);
    EXPECT_TRUE(value.valid && value.defined);
    EXPECT_EQ(c.value, value.value);
  }
}

struct ReportCase {
  std::string asl;
  E number;
  int pos;  // of the token reported
};

void ExpectReports(const std::vector<ReportCase>& cases, bool relaxed, int radix = 10) {
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.asl);
    shell::TextBuffer text;
    text.assign(c.asl);
    const ExpressionProblem problem = ExpressionToOrax(text, AslReading(relaxed, radix));
    EXPECT_EQ(static_cast<int>(c.number), static_cast<int>(problem.number));
    EXPECT_EQ(c.pos, problem.pos);
    EXPECT_EQ(c.asl, text.view());
  }
}

// Every operator row, alone and with its neighbours of other ranks.
TEST(AslExpressions, Operators) {
  const std::vector<Case> cases = {
      {"A+B", "A+B"},
      {"+A", "+A"},
      {"A-B", "A-B"},
      {"-A", "-A"},
      {"A*B", "A*B"},
      {"A/B", "A/B"},
      {"A#B", "A.MOD.B"},
      {"~A", ".NOT.A"},
      {"A!=B", "A.NE.B"},
      {"A!B", "A.XOR.B"},
      {"A&B", "A.AND.B"},
      {"A|B", "A.OR.B"},
      {"A==B", "A.EQ.B"},
      {"A=B", "A.EQ.B"},
      {"A<<B", "A.SL.B"},
      {"A<=B", "(A.XOR.16'8000).LE.(B.XOR.16'8000)"},
      {"A<>B", "A.NE.B"},
      {"A<B", "A.LO.B"},
      {"A>>B", "A.SR.B"},
      {"A>=B", "(A.XOR.16'8000).GE.(B.XOR.16'8000)"},
      {"A>B", "A.HI.B"},
      {"(A)", "(A)"},
      {"$", "APC"},
      {"$+2", "APC+2"},
      {"MOD+SHR", "MOD+SHR"},  // no operator words in asl: names
      {"X>>8&255", "X.SR.8.AND.255"},
      {"(X>>8)&255", "(X.SR.8).AND.255"},
  };
  ExpectTranslations(cases, false);
  ExpectTranslations(cases, true);
}

// asl binds by rank (~ 1, << >> 3, & 5, | 6, ! 7, * / # 9, + - 10 also as a
// sign, comparisons 14); where ORAX would group otherwise, parentheses keep
// asl's grouping, and the value asl gives comes out of the ORAX text.
TEST(AslExpressions, RanksKeptByParentheses) {
  ExpectTranslations(
      {
          {"1+2<<3", "1+(2.SL.3)", 0x11},
          {"1<<2+3", "(1.SL.2)+3", 7},
          {"3-1<<1", "3-(1.SL.1)", 1},
          {"6&3+1", "(6.AND.3)+1", 3},
          {"1|2*3", "(1.OR.2)*3", 9},
          {"2*3|1", "2*(3.OR.1)", 6},
          {"3*4!1", "3*(4.XOR.1)", 15},
          {"8#(3&7)", "8.MOD.(3.AND.7)", 2},
          {"1!1|1", "1.XOR.(1.OR.1)", 0},
          {"7!2&3", "7.XOR.2.AND.3", 5},
          {"7&2!3", "7.AND.2.XOR.3", 1},
          {"0FFFFH>>8&0F0H", "16'FFFF.SR.8.AND.16'F0", 0xF0},
          {"6&3=2", "(6.AND.3).EQ.2", 1},
          {"1=1|1", "1.EQ.(1.OR.1)", 1},
          {"1<2=1", "1.LO.2.EQ.1", 1},
          {"-1>>4", "-(1.SR.4)", 0},
          {"-16>>2", "-(16.SR.2)", 0xFFFC},
          {"-2*3", "-(2*3)", 0xFFFA},
          {"-(3<<1)", "-(3.SL.1)", 0xFFFA},
          {"-1+2", "-1+2", 1},
          {"-(1+2)*3", "-((1+2)*3)", 0xFFF7},
          {"~1+1", ".NOT.1+1", 0xFFFF},
          {"2*~1", "2*.NOT.1", 0xFFFC},
          {"5-~1", "5-.NOT.1", 7},
          {"~0FH&0FFH", ".NOT.16'F.AND.16'FF", 0xF0},
          {"10-2-3", "10-2-3", 5},
          {"100/10/5", "100/10/5", 2},
          {"7#4*3", "7.MOD.4*3", 9},
          {"(1+2)<<3", "(1+2).SL.3", 0x18},
          {"1+(2<<3)", "1+(2.SL.3)", 0x11},
          {"1<>2", "1.NE.2", 1},
          {"1!=1", "1.NE.1", 0},
          {"1==1", "1.EQ.1", 1},
          {"2>=1", "(2.XOR.16'8000).GE.(1.XOR.16'8000)", 1},
          {"2<=1", "(2.XOR.16'8000).LE.(1.XOR.16'8000)", 0},
          {"A + B << 2", "A + (B .SL. 2)"},
          {"(A|B)*C", "(A.OR.B)*C"},
      },
      false);
}

// asl computes with 64 bits, ORAX with 16: where an operator reads the bits
// above 16 of an operand that a sign or "~" may have given some, the value
// is not certain.
TEST(AslExpressions, BitsAbove16) {
  ExpectReports(
      {
          {"(-16)>>2", E::ValueNotCertain, 6},
          {"~A>>8", E::ValueNotCertain, 3},
          {"(~A)/2", E::ValueNotCertain, 5},
          {"(-7)#2", E::ValueNotCertain, 5},
          // A divisor, shift count or exponent that may have bits above 16.
          {"-(5H)#~0H", E::ValueNotCertain, 6},
          {"8#3<<1", E::ValueNotCertain, 2},  // << binds tighter: 8#(3<<1)
          {"A/(-B)", E::ValueNotCertain, 2},
          {"1<<~A", E::ValueNotCertain, 2},
          {"A>>-1", E::ValueNotCertain, 2},
          // A difference may go below 0, where asl reads a negative value.
          {"(B-A)>>1", E::ValueNotCertain, 6},
          // A sum may pass 0FFFFH, which asl carries and ORAX wraps.
          {"(A+B)>>1", E::ValueNotCertain, 6},
          {"X<=Y-1", E::ValueNotCertain, 2},
          {"(0-~A)>>1", E::ValueNotCertain, 7},
          {"X>-1", E::ValueNotCertain, 2},
          {"~A=B", E::ValueNotCertain, 3},
          {"(~A|B)<C", E::ValueNotCertain, 7},
          {"(-1&0FFFFH)>>12", E::ValueNotCertain, 12},  // -(1&0FFFFH) in asl
          // products, left shifts and numbers above 0FFFFH
          {"2*7#4", E::ValueNotCertain, 4},
          {"N*10/3", E::ValueNotCertain, 5},
          {"(X<<8)>>8", E::ValueNotCertain, 7},
          {"1<2<<1", E::ValueNotCertain, 2},
          {"12345H>>8", E::ValueNotCertain, 7},
      },
      false);
  ExpectReports({{"$12345/2", E::ValueNotCertain, 7}, {"0x12345#3", E::ValueNotCertain, 8}},
                true);
  ExpectTranslations(
      {
          {"(~A&0FFH)>>4", "(.NOT.A.AND.16'FF).SR.4"},
          {"(A|B)>>1", "(A.OR.B).SR.1"},
          {"(X*2)&0FFH>>1", "(X*2).AND.16'FF.SR.1"},
          {"0FFFFH>>8", "16'FFFF.SR.8", 0xFF},
          {"0FFFFH=X", "16'FFFF.EQ.X"},  // equality reads no sign
          // asl orders 16-bit values as never negative: ORAX's unsigned .LO.
          // and .HI., and .LE. and .GE. with the sign bit turned
          {"X<7FFFH", "X.LO.16'7FFF"},
          {"X<8000H", "X.LO.16'8000"},
          {"(0FFFFH)>0", "(16'FFFF).HI.0", 1},
          {"0C000H>=1", "(16'C000.XOR.16'8000).GE.(1.XOR.16'8000)", 1},
          {"8000H<=7FFFH", "(16'8000.XOR.16'8000).LE.(16'7FFF.XOR.16'8000)", 0},
          {"X<=+8000H", "(X.XOR.16'8000).LE.(+16'8000.XOR.16'8000)"},
          {"A&B>=C", "(A.AND.B.XOR.16'8000).GE.(C.XOR.16'8000)"},
          {"~A&0FFH>>4", ".NOT.A.AND.16'FF.SR.4"},
          {"~A+1>>2", ".NOT.A+(1.SR.2)"},
          {"-X>>8", "-(X.SR.8)"},
          {"(~0FH&0FFH)>>4", "(.NOT.16'F.AND.16'FF).SR.4", 0x0F},
          {"((-1)&0FFFFH)>>12", "((-1).AND.16'FFFF).SR.12", 0x0F},
      },
      false);
}

TEST(AslExpressions, Numbers) {
  const std::vector<Case> both = {
      {"0FFH", "16'FF", 0xFF}, {"101B", "2'101", 5}, {"17O", "8'17", 15},
      {"17Q", "8'17", 15},     {"0H", "16'0", 0},    {"1BH", "16'1B", 0x1B},
      {"0B1H", "16'B1", 0xB1}, {"0ffh", "16'ff", 0xFF}, {"123", "123", 123},
      {"0b", "2'0", 0},
  };
  ExpectTranslations(both, false);
  ExpectTranslations(both, true);
  // RELAXED ON: C and Motorola forms; a leading zero makes a number of octal
  // digits octal.
  ExpectTranslations(
      {
          {"$1F", "16'1F", 0x1F},
          {"$ff", "16'ff", 0xFF},
          {"0x1F", "16'1F", 0x1F},
          {"0X1f", "16'1f", 0x1F},
          {"0b101", "2'101", 5},
          {"%101", "2'101", 5},
          {"%11<<2", "2'11.SL.2", 12},
          {"017", "8'017", 15},
          {"010", "8'010", 8},
          {"07+1", "8'07+1", 8},
          {"019", "019", 19},
          {"0", "0", 0},
          {"$", "APC"},
          {"$+$1", "APC+16'1"},
      },
      true);
  // RELAXED off: a leading zero changes nothing.
  ExpectTranslations({{"017", "017", 17}, {"010", "010", 10}}, false);
}

TEST(AslExpressions, OneStringAddedToANumber) {
  ExpectTranslations({{"'A'+1", "\"A\"+1"}, {"1+'A'", "1+\"A\""}}, false);
}

TEST(AslExpressions, CharacterConstants) {
  ExpectTranslations(
      {
          {"'A'", "\"A\"", 0x41},
          {"'A'+1", "\"A\"+1", 0x42},
          {"'\\n'", "10", 10},
          {"'\\N'", "10", 10},
          {"'\\r'", "13", 13},
          {"'\\t'", "9", 9},
          {"'\\b'", "8", 8},
          {"'\\a'", "7", 7},
          {"'\\e'", "27", 27},
          {"'\\0'", "0", 0},
          {"'\\\\'", "\"\\\"", 0x5C},
          {"'\\''", "\"'\"", 0x27},
          {"'\\h'", "\"'\"", 0x27},
          {"'\\\"'", "\"\"\"\"", 0x22},
          {"'\\i'", "\"\"\"\"", 0x22},
          {"'\"'", "\"\"\"\"", 0x22},
          {"\"a\"", "\"a\"", 0x61},
          {"'\\x41'", "\"A\"", 0x41},
          {"'\\101'", "\"e\"", 0x65},  // decimal
          {"'\\0101'", "\"A\"", 0x41},  // octal behind the 0
          {"'\\255'", "255", 0xFF},
          {"'\\x7f'", "127", 0x7F},
          {"'AB'", "\"AB\""},
          {"'a\\'b'", "\"a'b\""},
      },
      false);
  // In another radix a character's code carries its decimal prefix.
  ExpectTranslations({{"'\\n'", "10'10", 10}}, false, 16);
}

TEST(AslExpressions, Reports) {
  const std::vector<ReportCase> both = {
      {"2^3", E::NoOraxEquivalent, 2},   // the power
      // asl joins two strings: 'a'+'b' is 6162H, where ORAX adds the codes.
      {"'A'+'B'", E::NoOraxEquivalent, 4},
      {"1+\"A\" + 'B'", E::NoOraxEquivalent, 7},
      {"'Z'+('\\n')+~0H", E::NoOraxEquivalent, 4},
      {"('A')+'B'", E::NoOraxEquivalent, 6},
      {"A!!B", E::NoOraxEquivalent, 2},  // logical operators
      {"~~A", E::NoOraxEquivalent, 1},
      {"A&&B", E::NoOraxEquivalent, 2},
      {"A||B", E::NoOraxEquivalent, 2},
      {"5><3", E::NoOraxEquivalent, 2},  // the mirror of bits
      {"!X", E::NoOraxEquivalent, 1},    // a working register by its address
      {">X", E::NoOraxEquivalent, 1},    // a register by its long address
      {"99D", E::ValueNotCertain, 1},    // no D or X suffix in asl
      {"1F9X", E::ValueNotCertain, 1},
      {"0o17", E::ValueNotCertain, 1},
      {"1E1", E::ValueNotCertain, 1},    // a floating point number
      {"1.5", E::IllegalSymbolInExpression, 2},
      {"7%3", E::IllegalSymbolInExpression, 2},
      {"A**2", E::IllegalSymbolInExpression, 3},
      {"A//B", E::IllegalSymbolInExpression, 3},
      {"A\\B", E::IllegalSymbolInExpression, 2},
      {"1 MOD 2", E::IllegalSymbolInExpression, 3},
      {"HIGH X", E::IllegalSymbolInExpression, 6},
      {"$$", E::ValueNotCertain, 1},
      {"''", E::IllegalSymbolInExpression, 1},
      {"'\\q'", E::InvalidEscape, 2},
      {"'\\256'", E::InvalidEscape, 2},
      {"'\\08'", E::InvalidEscape, 2},
      {"'a\\'", E::MissingSecondQuote, 1},
      {"'\\{1+1}'", E::NoOraxEquivalent, 2},
      {"\"AB\"", E::NoOraxEquivalent, 1},  // a list of two values
      {"1+'AB'", E::NoOraxEquivalent, 3},
      {"'\\r\\n'", E::NoOraxEquivalent, 1},
      {"'a<'", E::NoOraxEquivalent, 1},
      {"R5+1", E::NameReservedInOrax, 1},
      {"APC", E::NameReservedInOrax, 1},
      {"A.B", E::NameReadOtherwiseInOrax, 2},
      {"(A", E::IllegalSymbolInExpression, 3},
      {"A)", E::IllegalSymbolInExpression, 2},
  };
  ExpectReports(both, false);
  ExpectReports(both, true);
  ExpectReports(
      {
          {"$1F", E::ValueNotCertain, 1},
          {"0x1F", E::ValueNotCertain, 1},
          {"0b101", E::ValueNotCertain, 1},
          {"%101", E::IllegalSymbolInExpression, 1},
      },
      false);
  ExpectReports(
      {
          {"%12", E::ValueNotCertain, 1},
          {"$1FH", E::ValueNotCertain, 1},
          {"$G", E::ValueNotCertain, 1},
          {"0x1FH", E::ValueNotCertain, 1},
          {"017", E::ValueNotCertain, 1},  // octal or the radix in force: not certain
      },
      true, 16);
}

// Whole lines: the line reader takes asl's strings and its "!".
std::vector<std::string> TranslateAsl(std::string_view source, bool relaxed = false) {
  shell::RunOptions options;
  options.dialect = "asl";
  std::ostringstream console;
  std::string bytes;
  {
    shell::ErrorReport errors(shell::Notation::Zilog, console);
    shell::LineWriter out(&bytes);
    shell::LineReader input(source);
    ZilogToOrax tr(options, errors, out, SourceDialectOf(options));
    tr.relaxed = relaxed;
    TranslateFile(tr, input);
  }
  std::vector<std::string> lines = ::test_support::SplitCrLf(bytes);
  lines.erase(lines.begin(), lines.begin() + std::min<std::ptrdiff_t>(2, std::ssize(lines)));
  return lines;
}

TEST(AslLines, ExclusiveOrIsNoComment) {
  EXPECT_EQ((std::vector<std::string>{"X\t=\tA.XOR.B ; comment"}),
            TranslateAsl("X\tEQU\tA!B ; comment\n"));
  EXPECT_EQ((std::vector<std::string>{"\tMOVE.8\t#5.MOD.3,R0"}), TranslateAsl("\tLD\tR0,#5#3\n"));
}

TEST(AslLines, ByteStrings) {
  EXPECT_EQ((std::vector<std::string>{"\t.ASCII\t\"a<10>b\"", "\t.8\t0"}),
            TranslateAsl("\tDB\t\"a\\nb\",0\n"));
  EXPECT_EQ((std::vector<std::string>{"\t.ASCII\t\"it\"\"s <<x>\"", "\t.ASCII\t\"<13><10>\"",
                                      "\t.8\t1"}),
            TranslateAsl("\tDB\t\"it\\\"s <x>\",'\\r\\n',1\n"));
  EXPECT_EQ((std::vector<std::string>{"\t.8\t1", "\t.ASCII\t\"<128><0>A\\\"", "\t.8\t2"}),
            TranslateAsl("\tDB\t1,\"\\x80\\0\\0101\\\\\",2\n"));
  // A quote taken by a backslash, a comment character inside.
  EXPECT_EQ((std::vector<std::string>{"\t.ASCII\t\"x'y;\" ; c"}),
            TranslateAsl("\tDB\t'x\\'y;' ; c\n"));
  // A quoted unit with an operator behind it is a value.
  EXPECT_EQ((std::vector<std::string>{"\t.8\t10+1"}), TranslateAsl("\tDB\t'\\n'+1\n"));
  // Under another radix the embedded codes carry their prefix.
  EXPECT_EQ((std::vector<std::string>{"\t.BASE\t10'16", "\t.ASCII\t\"<10'13>\""}),
            TranslateAsl("\tRADIX\t16\n\tDB\t\"\\r\"\n"));
}

TEST(AslLines, StringsReported) {
  const std::vector<std::string> unknown = TranslateAsl("\tDB\t\"ab\\q\"\n");
  ASSERT_GE(unknown.size(), 2u);
  EXPECT_EQ("\t.8\t\"ab\\q\"", unknown[0]);
  EXPECT_NE(std::string::npos, unknown[1].find("^ invalid escape sequence"));
  EXPECT_EQ(7u, unknown[1].find('^'));  // under the backslash
  const std::vector<std::string> formula = TranslateAsl("\tDB\t\"\\{1+1}\"\n");
  ASSERT_GE(formula.size(), 2u);
  EXPECT_NE(std::string::npos, formula[1].find("^ no ORAX equivalent"));
}

TEST(AslLines, RelaxedNumbers) {
  EXPECT_EQ((std::vector<std::string>{"X\t=\t16'1F+2'101+8'017"}),
            TranslateAsl("X\tEQU\t$1F+%101+017\n", true));
  const std::vector<std::string> off = TranslateAsl("X\tEQU\t$1F\n");
  ASSERT_GE(off.size(), 2u);
  EXPECT_NE(std::string::npos, off[1].find("^ value not certain"));
}

}  // namespace
}  // namespace zilog2orax
