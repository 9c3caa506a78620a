#include "zilog2orax/expression_to_orax.h"

#include <gtest/gtest.h>

#include <string>

namespace zilog2orax {
namespace {

struct Case {
  std::string zilog;
  std::string orax;
};

void ExpectTranslations(const std::vector<Case>& cases, int radix = 10) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zilog);
    shell::TextBuffer text;
    text.assign(c.zilog);
    ExpressionToOrax(text, radix);
    EXPECT_EQ(c.orax, text.view());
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
      {"12B", "12B"},
      {"17O", "8'17"},
      {"17Q", "8'17"},
      {"97Q", "97Q"},
      {"99D", "10'99"},
      {"9DH", "16'9D"},
      {"1F2D", "1F2D"},
      {"123", "123"},
      {"%1F", "16'1F"},
      {"%0F", "16'0F"},
      {"%G", "%G"},
      {"%", "%"},
      {"0x1F", "16'1F"},
      {"0X1b", "16'1b"},
      {"#0x0d", "#16'0d"},
      {"0x", "0x"},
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
  });
}

// In radix 16, B and D are digits: only H, O, Q and X end a number.
TEST(ExpressionToOrax, NumbersInRadix16) {
  ExpectTranslations(
      {
          {"0D", "0D"},
          {"1B+10", "1B+10"},
          {"0FFH", "16'FF"},
          {"1BH", "16'1B"},
          {"17Q", "8'17"},
          {"0x1F", "16'1F"},
      },
      16);
}

// HIGH and LOW become ORAX operations in parentheses, so that they bind as
// tightly as the operator did; their operand is one term.
TEST(ExpressionToOrax, HighAndLowBytes) {
  ExpectTranslations({
      {"HIGH TABLE", "(TABLE.SR.8)"},
      {"#LOW TABLE", "#(TABLE.AND.16'FF)"},
      {"HIGH(TABLE)", "((TABLE).SR.8)"},
      {"LOW (TABLE+1)", "((TABLE+1).AND.16'FF)"},
      {"HIGH(X+(Y*2))+1", "((X+(Y*2)).SR.8)+1"},
      {"HIGH 1234H", "(16'1234.SR.8)"},
      {"LOW $", "(APC.AND.16'FF)"},
      {"LOW 'a'", "(\"a\".AND.16'FF)"},
      {"HIGH(LOW(X))", "((((X).AND.16'FF)).SR.8)"},
      // without an operand the words are names
      {"LOW", "LOW"},
      {"HIGH+1", "HIGH+1"},
      {"HIGHEST", "HIGHEST"},
      {"HIGH (X", "HIGH (X"},
  });
}

TEST(ExpressionToOrax, CharacterConstants) {
  ExpectTranslations({
      {"'a'", "\"a\""},
      {"'\"'", "\"\"\"\""},
      {"'''", "\"'\""},
      {"''''+1", "\"'\"+1"},  // the apostrophe written doubled, as ORAX_Z8 writes it
      {"'A'+'B'", "\"A\"+\"B\""},
      {"'A", "\"A"},
      {"'", "\""},
      {"'\"", "\"\"\""},
      // several characters: the same characters between double quotes
      {"'AB'", "\"AB\""},
      {"'A\"B'+1", "\"A\"\"B\"+1"},
      {"'AB", "\"AB"},
      // a string is one unit: nothing in it is converted, its case is kept
      {"'it''s'", "\"it's\""},
      {"'STR$&<%^10B;'+1", "\"STR$&<%^10B;\"+1"},
      {"\"Ok $1\"+'a'", "\"Ok $1\"+\"a\""},
      {"\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
  });
}

TEST(ExpressionToOrax, Operators) {
  ExpectTranslations({
      {"$+2", "APC+2"},
      {"X&0FH", "X.AND.16'F"},
      {"A^B", "A.OR.B"},
      {"\\MASK", ".NOT.MASK"},
      {"A=B", "A.EQ.B"},
      {"A<B", "A.LT.B"},
      {"A>=B", "A.GT..EQ.B"},
      {"X.SHR.2", "X.SR.2"},
      {"X.SHL.2", "X.SL.2"},
      {"X.UGT.Y", "X.HI.Y"},
      {"Y.ULT.1", "Y.LO.1"},
      {"X.MOD.3", "X.MOD.3"},
      {"X.SHR", "X.SHR"},
      {"(A + B) * 2 / C", "(A + B) * 2 / C"},
  });
}

TEST(ExpressionToOrax, LongTextsAreTranslatedWhole) {
  const std::string body(252, 'A');
  ExpectTranslations({
      {body + "&", body + ".AND."},
      {body + "+0FFH+1", body + "+16'FF+1"},
  });
}

}  // namespace
}  // namespace zilog2orax
