/*
 * Checks the two readers that take one source line apart, one for the Orax notation and one for
 * the Zilog notation. Load puts a line into LineBuffer with a carriage return behind it and sets
 * scanPos, which counts from 1, to the first character. The reading steps go on from scanPos and
 * leave it behind what they took, so the order of calls matters. The tests therefore compare both
 * the text and the position. Some Zilog steps also rewrite LineBuffer, and errors arrive on a
 * console as the line with a caret below it.
 */
#include "shell/source_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "shell/orax_line.h"
#include "shell/zilog_line.h"

namespace shell {
namespace {

// Members are initialised in the order of their declaration, so the console must stay in front of
// the error reports and these in front of the readers. Both reports write to the one console,
// while each keeps its own error count.
struct Lines {
  std::ostringstream console;
  ErrorReport oraxErrors{Notation::Orax, console};
  ErrorReport zilogErrors{Notation::Zilog, console};
  OraxLine orax{oraxErrors};
  ZilogLine zilog{zilogErrors};
};

TEST(SourceLine, LoadKeepsTheWholeLineWithTheEndMarkerBehind) {
  Lines l;
  l.orax.Load("");
  EXPECT_EQ("\r", l.orax.LineBuffer.view());
  EXPECT_TRUE(l.orax.AtEndOfStatement());
  l.orax.ReadIdentifier();
  EXPECT_EQ("", l.orax.Identifier);

  l.orax.Load(std::string(1000, 'A'));
  // lineLength leaves out the end marker, while the size of LineBuffer below counts it: 300
  // characters give 301.
  EXPECT_EQ(1000, l.orax.lineLength);
  EXPECT_EQ(std::string(1000, 'A') + "\r", l.orax.LineBuffer.view());
  l.zilog.Load(std::string(300, 'B'));
  EXPECT_EQ(301u, l.zilog.LineBuffer.size());
  EXPECT_EQ('B', l.zilog.CharAt(300));
  EXPECT_EQ('\r', l.zilog.CharAt(301));
  // A position far behind the line also reads as the end marker, so a look ahead needs no check of
  // the length.
  EXPECT_EQ('\r', l.zilog.CharAt(400));
}

// Words come back in capitals and whole, whatever their length. Only Orax lets a word begin with
// "?", and a digit begins none: the word is then empty and the position stays at 1.
TEST(SourceLine, ReadIdentifierDiffersByNotation) {
  const struct {
    const char* line;
    const char* oraxWord;
    int oraxPosBehind;
    const char* zilogWord;
  } cases[] = {
      {"loop: x", "LOOP", 5, "LOOP"},
      {"_x1? rest", "_X1?", 5, "_X1?"},
      {"?a", "?A", 3, ""},
      {"a_1?b,c", "A_1?B", 6, "A_1?B"},
      {"9ab", "", 1, ""},
      {"Abcdefghijabcdefghijabcdefghijabcdefghij+1", "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ", 41,
       "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Lines l;
    l.orax.Load(c.line);
    l.orax.ReadIdentifier();
    EXPECT_EQ(c.oraxWord, l.orax.Identifier);
    EXPECT_EQ(c.oraxPosBehind, l.orax.scanPos);
    l.zilog.Load(c.line);
    l.zilog.ReadIdentifier();
    EXPECT_EQ(c.zilogWord, l.zilog.Identifier);
    EXPECT_EQ(1, l.zilog.identStart);
    EXPECT_EQ(l.zilog.scanPos, l.zilog.identEnd);
  }
}

TEST(SourceLine, OraxLocalSymbolIsRenamedAndItsDollarSkipped) {
  Lines l;
  l.orax.renameLocalSymbol = [](TextBuffer& name) { name.assign("M_7"); };
  l.orax.Load("loop$: x");
  l.orax.ReadIdentifier();
  EXPECT_EQ("M_7", l.orax.Identifier);
  // The position follows the source text, not the new name: "loop$" fills columns 1 to 5, so
  // reading goes on at the colon in 6, although M_7 has only three characters.
  EXPECT_EQ(6, l.orax.scanPos);
}

TEST(SourceLine, CommasAndBlanks) {
  Lines l;
  // The Orax reader skips the blanks behind a comma in any case, the Zilog
  // reader only behind a comma that was there.
  l.orax.Load("  X");
  EXPECT_FALSE(l.orax.AcceptComma());
  EXPECT_EQ(3, l.orax.scanPos);
  l.zilog.Load(" \t, X");
  EXPECT_TRUE(l.zilog.AcceptComma());
  EXPECT_EQ(5, l.zilog.scanPos);
  l.orax.Load("X");
  l.orax.RequireComma();
  EXPECT_EQ(1, l.oraxErrors.errorCount);
  EXPECT_EQ("X\n^ comma expected\n", l.console.str());
}

// Asking for the end of the statement changes the line: the "!" at scanPos becomes ";", and the
// later one stays as part of the comment. In Orax "!" is an ordinary character.
TEST(SourceLine, ZilogExclamationMarkOpensAComment) {
  Lines l;
  l.zilog.Load("X ! note !");
  l.zilog.scanPos = 3;
  EXPECT_TRUE(l.zilog.AtEndOfStatement());
  EXPECT_EQ("X ; note !\r", l.zilog.LineBuffer.view());
  l.orax.Load("! x");
  EXPECT_FALSE(l.orax.AtEndOfStatement());
}

// Where several blanks follow an operand, scanPos stops behind the first of them, not at the
// comma: in "  r5  ,R6" the operand ends in column 4, scanPos is 6 and the comma stands in 7.
TEST(OraxLine, CollectOperand) {
  const struct {
    const char* line;
    const char* operand;
    int posBehind;
  } cases[] = {
      {"  r5  ,R6", "R5", 6},
      {"\"a\",X", "\"a\"", 4},
      {"\"ab\"", "\"ab\"", 5},  // a string is taken as written
      {"\"a;b\"+c ;d", "\"a;b\"+C", 9},
      {"\"it's\",x", "\"it's\"", 7},
      {"#'a;'+16'ff,x", "#'a;'+16'FF", 12},  // an apostrophe behind a digit is a radix mark
      {"\"\"\"\",X", "\"\"\"\"", 5},
      {"\";\"", "\";\"", 4},
      {"x+1   ;c", "X+1", 5},
      {"a\tb ;c", "A B", 5},
      {"\"ab \" ", "\"ab \"", 7},
      {"", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Lines l;
    l.orax.Load(c.line);
    l.orax.CollectOperand(false);
    EXPECT_EQ(c.operand, l.orax.OperandText);
    EXPECT_EQ(c.posBehind, l.orax.scanPos);
  }
}

TEST(OraxLine, CollectOperandWithRequiredBlank) {
  Lines l;
  l.orax.Load("MOVE,X");
  l.orax.scanPos = 5;
  // With true, the operand must have a blank in front of it. The comma in column 5 is none, so the
  // operand stays empty and the caret points at that column.
  l.orax.CollectOperand(true);
  EXPECT_EQ("", l.orax.OperandText);
  EXPECT_EQ("MOVE,X\n    ^ separator expected\n", l.console.str());
}

// With blankEnds set, the first blank outside a constant ends the operand and scanPos stays on it.
// Without it, blanks and tabs are kept, also the last one before the comment: "a + 1 ;c" gives "A
// + 1 " and position 7.
TEST(ZilogLine, CollectOperand) {
  const struct {
    const char* line;
    bool blankEnds;
    const char* operand;
    int posBehind;
  } cases[] = {
      {"'a',X", true, "'a'", 4},
      {"'ab',X", true, "'ab'", 5},  // a string is one unit, its case kept
      {"',',X", true, "','", 4},
      {"'a;b' ; c", true, "'a;b'", 6},
      {"'it''s',x", true, "'it''s'", 8},
      {"\"Ok;\",x", true, "\"Ok;\"", 6},
      {"'''',x", true, "''''", 5},
      {"''',x", true, "'''", 4},
      {"a+'b c'+d ;e", true, "A+'b c'+D", 10},
      // a blank behind HIGH or LOW belongs to the operand
      {"#low  TABLE ,x", true, "#LOW  TABLE", 12},
      {"#HIGH(T) x", true, "#HIGH(T)", 9},
      {"#BELOW x", true, "#BELOW", 7},
      {"r1 ,r2", true, "R1", 3},
      {"a + 1 ;c", false, "A + 1 ", 7},
      {"x\ty", false, "X\tY", 4},
      {"'", true, "'", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Lines l;
    l.zilog.Load(c.line);
    l.zilog.blankEndsOperand = c.blankEnds;
    l.zilog.CollectOperand();
    EXPECT_EQ(c.operand, l.zilog.OperandText.view());
    EXPECT_EQ(c.posBehind, l.zilog.scanPos);
  }
}

TEST(ZilogLine, SkipStatementStepsOverConstants) {
  Lines l;
  l.zilog.Load("DB ';',1 ; c");
  l.zilog.SkipStatement();
  EXPECT_EQ(10, l.zilog.scanPos);
  l.zilog.Load("DB 'a;b!',\"c!d\" ! c");
  l.zilog.SkipStatement();
  // The comment characters inside both constants are stepped over; only the "!" in column 17 opens
  // the comment, and only that one is rewritten to ";".
  EXPECT_EQ(17, l.zilog.scanPos);
  EXPECT_EQ("DB 'a;b!',\"c!d\" ; c\r", l.zilog.LineBuffer.view());
  EXPECT_EQ(0, l.zilogErrors.errorCount);
  l.zilog.Load("X '");
  l.zilog.SkipStatement();
  EXPECT_EQ(1, l.zilogErrors.errorCount);
  EXPECT_EQ("X '\n   ^ missing second \"\n", l.console.str());
}

TEST(ZilogLine, EditingPrimitives) {
  Lines l;
  l.zilog.Load("  ld r1,#5 ; c");
  l.zilog.scanPos = 3;
  l.zilog.ReadIdentifier();
  l.zilog.ReplaceIdentifier(2, "MOVE.8");
  EXPECT_EQ("  MOVE.8 r1,#5 ; c\r", l.zilog.LineBuffer.view());
  // scanPos moves along with the edit: it was 5 behind "ld", and the four characters more that
  // MOVE.8 needs make it 9.
  EXPECT_EQ(9, l.zilog.scanPos);
  l.zilog.SkipBlanks();
  const int start = l.zilog.scanPos;
  // The field to replace runs from start up to scanPos, so scanPos has to be put behind "r1,#5"
  // first, from 10 to 15.
  l.zilog.scanPos += 5;
  l.zilog.ReplaceOperandField(start, "#5,R1");
  EXPECT_EQ("  MOVE.8 #5,R1 ; c\r", l.zilog.LineBuffer.view());
  EXPECT_EQ(15, l.zilog.scanPos);
}

TEST(ZilogLine, InsertionIntoALongLineLosesNothing) {
  Lines l;
  l.zilog.Load(std::string(250, 'A'));
  l.zilog.Insert(1, "0123456789");
  l.zilog.Insert(1000, "Z");  // behind the end: in front of the marker
  EXPECT_EQ("0123456789" + std::string(250, 'A') + "Z\r", l.zilog.LineBuffer.view());
}

// Quotes are stripped only where the text begins with one; a quoted part further on stays as it
// is.
TEST(ZilogLine, StripQuotes) {
  const struct {
    const char* line;
    const char* result;
  } cases[] = {
      // a quoted text is one unit: its quotes go, a doubled one inside stands for one
      {"\"Main \"\"part\"\" \" ; c", "Main \"part\"  ; c"},
      {"plain \"x\"", "plain \"x\""},
      // a comment character inside: the quotes stay, or the text would end there
      {"\"a;b\" x", "\"a;b\" x"},
      {"\"a!b\"", "\"a!b\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Lines l;
    l.zilog.Load(c.line);
    l.zilog.StripQuotes();
    EXPECT_EQ(std::string(c.result) + "\r", l.zilog.LineBuffer.view());
    // StripQuotes also moves scanPos over the text, from the first character to the comment or the
    // end of the line.
    EXPECT_TRUE(l.zilog.AtEndOfStatement());
  }
}

}  // namespace
}  // namespace shell
