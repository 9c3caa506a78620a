/*
 * Checks the ORAX directives for data, storage, origin and filling, each as a source line run
 * through the line driver. One directive can produce several Zilog lines, so a case holds the
 * whole list of them, followed by the echoed source and caret line if something is reported. The
 * sources carry no CR LF, as the driver also accepts a last line without one.
 */
#include "orax2zilog/pseudo_to_zilog.h"

#include <gtest/gtest.h>

#include "tests/orax2zilog/orax_test_support.h"

namespace orax2zilog {
namespace {

using test_support::TranslateOraxLines;
using Lines = std::vector<std::string>;

struct Case {
  const char* source;
  Lines output;
};

void ExpectTranslations(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.output, TranslateOraxLines(c.source));
  }
}

// The sizes are used in turn and start again when the list is longer: .32.32.16 A,B,C,D gives A
// and B 32 bits, C 16 and D 32 again. Neighbours of equal size share one line, and the comment
// goes behind the last.
TEST(PseudoToZilog, DataListsTakeTheirSizesInTurn) {
  ExpectTranslations({
      {".8 A,B,C", {"\tDB\tA,B,C"}},
      {".DATA.8 a , b", {"\tDB\tA,B"}},
      {".16 H'FF,APC,\"x\"", {"\tDW\t0FFH,$,'x'"}},
      {".16.8 A,B,C,D ; c", {"\tDW\tA", "\tDB\tB", "\tDW\tC", "\tDB\tD\t; c"}},
      {".8.8 A,B,C", {"\tDB\tA,B,C"}},
      {".32.32.16 A,B,C,D", {"\tDL\tA,B", "\tDW\tC", "\tDL\tD"}},
      {".data.16.32 X", {"\tDW\tX"}},
      {"\t.8\t1,,2", {"\tDB\t1,,2"}},
      // a string item is one unit, written as a Zilog string with its case
      {".8 \"a;b\",0 ; c", {"\tDB\t'a;b',0\t; c"}},
      {".8 \"Ok $1\",\"it's\"", {"\tDB\t'Ok $1','it''s'"}},
  });
}

// .BLK multiplies the count by the sum of its sizes in bytes, 2+1=3 for .16.8. A count with an
// operator is put in parentheses, or 4*A+A would multiply only the first A. .ALIGN rounds up: from
// 21H, (21H-1+10H)&(-10H) is 30H, while 20H stays 20H.
TEST(PseudoToZilog, StorageAndOrigin) {
  ExpectTranslations({
      {".BLK.8 N", {"\tDEFS\t1*N"}},
      {".BLK.16 N", {"\tDEFS\t2*N"}},
      {".BLK.32 N ; room", {"\tDEFS\t4*N\t; room"}},
      {".BLK.16.8 16'10", {"\tDEFS\t3*10H"}},
      {".BLK.32 A+A", {"\tDEFS\t4*(A+A)"}},
      {".BLK.16 N.SL.1", {"\tDEFS\t2*(N.SHL.1)"}},
      {".BLK.16 (N)", {"\tDEFS\t2*(N)"}},
      {".BLK.16 (N)+(M)", {"\tDEFS\t2*((N)+(M))"}},
      {".BLK.8 \"+\"", {"\tDEFS\t1*'+'"}},
      {".LOC 16'100", {"\tORG\t100H"}},
      {".EVEN", {"\tORG\t$+($&1)"}},
      {".ODD ; odd", {"\tORG\t$+1-($&1) ; odd"}},
      {".ALIGN H'10", {"\tORG\t($-1+(10H))&(-(10H))"}},
  });
}

// Only a count that is a number literal, sums included, is repeated, so H'1+1 gives two lines but
// 2*3 does not.
TEST(PseudoToZilog, FillRepeatsSmallCountsAndWritesOthersWithX) {
  ExpectTranslations({
      {".FILL.8 3,V ; x", {"\tDB\tV", "\tDB\tV", "\tDB\tV\t; x"}},
      {".fill.32 H'2, \"a\"", {"\tDL\t'a'", "\tDL\t'a'"}},
      {".FILL.16 1,16'FF", {"\tDW\t0FFH"}},
      {".FILL.16 0,V", {"\tDW\t0 x V"}},
      {".FILL.16 257,V", {"\tDW\t257 x V"}},
      {".FILL.16 N,V", {"\tDW\tN x V"}},
      {".FILL.8 H'1+1,V", {"\tDB\tV", "\tDB\tV"}},
      {".FILL.8 2*3,V", {"\tDB\t2*3 x V"}},
  });
  // 256 is the largest count written out line by line; 257 above already takes the x form.
  EXPECT_EQ(256u, TranslateOraxLines(".FILL.8 256,0").size());
}

// A missing or invalid size is written as DB? but keeps its turn: in .16.1.8 the bad second size
// falls on B, and C still gets 8 bits.
TEST(PseudoToZilog, SizeAndOperandErrors) {
  ExpectTranslations({
      {".DATA A",
       {"\tDB?\tA", "; error .DATA A", "; error      ^ illegal operands"}},
      {".18 A",
       {"\tDB?\t8 A", "; error .18 A", "; error   ^ illegal symbol in expression"}},
      {".16.1.8 A,B,C",
       {"\tDW\tA", "\tDB?\tB", "\tDB\tC", "; error .16.1.8 A,B,C",
        "; error      ^ illegal symbol in expression"}},
      {".16A", {"\tDW\tA", "; error .16A", "; error    ^ separator expected"}},
      {".8", {"\tDB\t", "; error .8", "; error   ^ separator expected"}},
      {".BLK N", {"\tDEFS\tN", "; error .BLK N", "; error     ^ illegal operands"}},
      {".FILL 2,V",
       {"\tDB?\tV", "\tDB?\tV", "; error .FILL 2,V", "; error      ^ illegal operands"}},
      {".FILL.8 3 V",
       {"\tDB\t3 V x ", "; error .FILL.8 3 V", "; error            ^ comma expected"}},
      {".LOC", {"\tORG\t", "; error .LOC", "; error     ^ separator expected"}},
      {".LOC 100,2",
       {"\tORG\t100", "; error .LOC 100,2", "; error         ^ end of line expected"}},
      {".EVEN 2", {"\tORG\t$+($&1)", "; error .EVEN 2", "; error       ^ end of line expected"}},
  });
}

// Exact means the whole word, not its case, as .data and .fill work above. An unknown directive
// loses its operands but keeps a trailing comment.
TEST(PseudoToZilog, KeywordsAreComparedExactly) {
  ExpectTranslations({
      {".FOO ; x", {" ; x", "; error .FOO ; x", "; error     ^ unknown pseudo"}},
      {". 8", {"", "; error . 8", "; error  ^ unknown pseudo"}},
      {".ASCIIZ \"A\"", {"", "; error .ASCIIZ \"A\"", "; error        ^ unknown pseudo"}},
      {".LOCAL MACRO", {"", "; error .LOCAL MACRO", "; error       ^ unknown pseudo"}},
      {"LOOP: .EVEN", {"LOOP", "\tORG\t$+($&1)"}},
  });
}

}  // namespace
}  // namespace orax2zilog
