/*
 * Feeds small ORAX sources with string pseudo-instructions to the translator and compares the
 * complete list of output lines, so a surplus or missing line fails as much as a wrong item does.
 * The tests hand their rows to one table runner, which names the source of a failing row. Rows
 * carry nothing over to each other: the numbers in the made labels start at 0 again for each row.
 * Long expected lines are built from a 21-letter constant.
 */
#include "orax2zilog/string_pseudos.h"

#include <gtest/gtest.h>

#include "tests/orax2zilog/orax_test_support.h"

namespace orax2zilog {
namespace {

using test_support::TranslateOraxLines;
using Lines = std::vector<std::string>;

struct Case {
  std::string source;
  Lines output;
};

void ExpectTranslations(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.output, TranslateOraxLines(c.source));
  }
}

// The DB items of plain characters: "AB" gives 'A','B'.
std::string Items(std::string_view chars) {
  // The character goes between the quotes as it is, without the doubling a quote itself needs in
  // the output ('''' for one quote), so callers pass plain letters.
  std::string items;
  for (char c : chars) {
    if (!items.empty()) items += ',';
    items.append(1, '\'').append(1, c).append(1, '\'');
  }
  return items;
}

const std::string k21 = "ABCDEFGHIJKLMNOPQRSTU";

TEST(StringPseudos, CharactersBecomeOneCharacterConstants) {
  ExpectTranslations({
      {".ascii \"Ab\"", {"\tDB\t'A','b'"}},
      {".ASCII \"x'y\"", {"\tDB\t'x','''','y'"}},
      {".ASCII \"a\"\"b<<c\"", {"\tDB\t'a','\"','b','<','c'"}},
      {".ASCII \" ;>\t\"", {"\tDB\t' ',';','>','\t'"}},
      {".ASCII\t\"AB<cr>\" ; text", {"\tDB\t'A','B',CR ; text"}},
      {".ASCII \"<H'0D><LF>x\"", {"\tDB\t0DH,LF,'x'"}},
      {".ASCII \"\"", {"\tDB\t"}},
      {".ASCIZ \"\"", {"\tDB\t0"}},
      {".ASCIZ \"A\"", {"\tDB\t'A',0"}},
      {".ASCIZE \"\"", {"\tDB\t0", "\tORG\t$+($&1)"}},
      {".ASCIZE \"Hi\" ; even", {"\tDB\t'H','i',0", "\tORG\t$+($&1) ; even"}},
  });
}

// The length item is a subtraction: for "AB" the DB line takes 3 bytes, so Z_0 is $+3 and Z_0-$-1
// gives 2, the length without its own byte.
TEST(StringPseudos, StringGetsALengthItemAndAnEndLabel) {
  ExpectTranslations({
      {".STRING \"AB\"", {"\tDB\tZ_0-$-1,'A','B'", "Z_0"}},
      {".STRING \"\" ; s", {"\tDB\tZ_0-$-1", "Z_0 ; s"}},
      {".STRING \"<N>\"", {"\tDB\tZ_0-$-1,N", "Z_0"}},
      // The end labels and the local symbols share one counter.
      {".STRING \"A\"\r\n.8 X$\r\n.STRING \"B\"",
       {"\tDB\tZ_0-$-1,'A'", "Z_0", "\tDB\tM_1", "\tDB\tZ_2-$-1,'B'", "Z_2"}},
  });
}

// The limit is tried from both sides: 21 characters fit one line, 25 split into 21 and 4, and 42
// fill two lines without an empty third.
TEST(StringPseudos, DbLinesHoldAtMost21Characters) {
  ExpectTranslations({
      {".ASCII \"" + k21 + "VWXY\"", {"\tDB\t" + Items(k21), "\tDB\t" + Items("VWXY")}},
      {".ASCII \"" + k21 + "\" ; full", {"\tDB\t" + Items(k21) + " ; full"}},
      {".ASCII \"" + k21 + k21 + "\"", {"\tDB\t" + Items(k21), "\tDB\t" + Items(k21)}},
      {".ASCIZ \"" + k21 + "\"", {"\tDB\t" + Items(k21), "\tDB\t0"}},
      {".ASCII \"" + k21 + "<CR>\"", {"\tDB\t" + Items(k21), "\tDB\tCR"}},
      {".STRING \"" + k21 + "\"", {"\tDB\tZ_0-$-1," + Items(k21), "Z_0"}},
      // The length item and embedded expressions do not count.
      {".STRING \"<CR>" + k21 + "V\"",
       {"\tDB\tZ_0-$-1,CR," + Items(k21), "\tDB\t'V'", "Z_0"}},
  });
}

// What was read before the error is still written, ahead of the error lines. The caret stands
// under the offending column, or just behind the line when its end came too early.
TEST(StringPseudos, Errors) {
  ExpectTranslations({
      {".ASCII AB", {"\tDB\t", "; error .ASCII AB", "; error        ^ missing second \""}},
      {".ASCIZE", {"\tDB\t", "; error .ASCIZE", "; error        ^ missing second \""}},
      {".STRING AB",
       {"\tDB\tZ_0-$-1", "Z_0", "; error .STRING AB", "; error         ^ missing second \""}},
      {".ASCII \"AB ; c",
       {"\tDB\t'A','B',' ',';',' ','c'", "; error .ASCII \"AB ; c",
        "; error               ^ missing second \""}},
      {".ASCII \"A<CR\"",
       {"\tDB\t'A',CR\"", "; error .ASCII \"A<CR\"",
        "; error              ^ illegal symbol in expression"}},
      {".ASCII \"A\" \"B\"",
       {"\tDB\t'A'", "; error .ASCII \"A\" \"B\"", "; error            ^ end of line expected"}},
  });
}

}  // namespace
}  // namespace orax2zilog
