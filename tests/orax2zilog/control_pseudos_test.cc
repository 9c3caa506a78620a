/*
 * Runs small ORAX sources with control statements through the translator and compares the Zilog
 * lines that come out. Tables of source and expected output go through ExpectTranslations, which
 * starts a translation for each row, so statements that depend on each other share one source
 * string, joined by "\r\n". Tests that also check the console, the error count, the header or the
 * END line call TranslateOrax directly.
 */
#include "orax2zilog/control_pseudos.h"

#include <gtest/gtest.h>

#include "tests/orax2zilog/orax_test_support.h"

namespace orax2zilog {
namespace {

using test_support::OraxRun;
using test_support::TranslateOrax;
using test_support::TranslateOraxLines;
using Lines = std::vector<std::string>;

// The output leaves out the header and the closing END line. A reported error adds two lines
// behind the translation: the source line again, then the caret with its message.
struct Case {
  const char* source;
  Lines output;
};

void ExpectTranslations(const std::vector<Case>& cases, shell::RunOptions options = {}) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.output, TranslateOraxLines(c.source, options));
  }
}

// In the rows below, this option turns the mark of comment and report lines from ";" into "!".
shell::RunOptions StOptions() {
  shell::RunOptions options;
  options.stAssembler = true;
  return options;
}

// Blocks nest, and a second .ELSE in one block is accepted. An unmatched .ELSE or .ENDIF is still
// translated, with the report behind it.
TEST(ControlPseudos, ConditionalBlocks) {
  ExpectTranslations({
      {".IF A\r\n.ELSE\r\n.ENDIF", {"\tCOND\tA", "\tELSE", "\tENDC"}},
      {".if x.eq.16'A ; t\r\n.endif", {"\tCOND\tX=0AH\t; t", "\tENDC"}},
      {".IF A\r\n.IF B\r\n.ELSE\r\n.ELSE\r\n.ENDIF\r\n.ENDIF",
       {"\tCOND\tA", "\tCOND\tB", "\tELSE", "\tELSE", "\tENDC", "\tENDC"}},
      {".ENDIF", {"\tENDC", "; error .ENDIF", "; error       ^ IF/ELSE/ENDIF error"}},
      {".ELSE", {"\tELSE", "; error .ELSE", "; error      ^ IF/ELSE/ENDIF error"}},
      {".IF A\r\n.ENDIF\r\n.ENDIF",
       {"\tCOND\tA", "\tENDC", "\tENDC", "; error .ENDIF", "; error       ^ IF/ELSE/ENDIF error"}},
      {".IF", {"\tCOND\t", "; error .IF", "; error    ^ separator expected"}},
      {".ENDIF X\r\n", {"\tENDC", "; error .ENDIF X", "; error       ^ IF/ELSE/ENDIF error"}},
  });
}

// A .LIST without its operand is reported but still opens the block, so the .ENDLIST after it
// draws no error. A ";" inside double quotes belongs to the title and starts no comment.
TEST(ControlPseudos, ListingAndPages) {
  ExpectTranslations({
      {".LIST 1\r\n.ENDLIST ; e", {";\tLIST\t1", ";\tENDLIST ; e"}},
      {".ENDLIST", {";\tENDLIST", "; error .ENDLIST", "; error         ^ LIST/ENDLIST error"}},
      {".LIST\r\n.ENDLIST",
       {";\tLIST\t", "; error .LIST", "; error      ^ separator expected", ";\tENDLIST"}},
      {".PAGE", {"*EJECT"}},
      {"TOP: .PAGE", {"TOP", "*EJECT"}},
      {".CHAP", {"*EJECT"}},
      {".CHAP   ; c", {"*EJECT\t; c"}},
      {".CHAP Intro", {"*HEADING\t\"Intro\""}},
      {".TITLE Main part ; comment", {"*HEADING\t\"Main part \"\t; comment"}},
      {".title  mixed\tCase", {"*HEADING\t\"mixed\tCase\""}},
      {".TITLE", {"*HEADING\t\"\""}},
      // a double quote would end the heading's string: reported
      {".TITLE say \"a;b\" ; c",
       {"*HEADING\t\"say \"a;b\" \"\t; c", "; error .TITLE say \"a;b\" ; c",
        "; error            ^ illegal symbol in expression"}},
  });
  ExpectTranslations(
      {
          // a source that ends inside the block: reported behind its last line
          {".LIST 1", {"!\tLIST\t1", "! error .LIST 1", "! error        ^ LIST/ENDLIST error"}},
          {".ENDLIST", {"!\tENDLIST", "! error .ENDLIST", "! error         ^ LIST/ENDLIST error"}},
      },
      StOptions());
}

// A block still open at the end of the input is reported at the last line
// read, on the console and behind its translation in the output.
TEST(ControlPseudos, OpenBlocksAtTheEndAreReportedAtTheLastLine) {
  // With both a .LIST and an .IF open, one report is expected, and it names the .IF block.
  const struct {
    const char* source;
    const char* console;
  } cases[] = {
      {".IF A\r\n", ".IF A\n     ^ IF/ELSE/ENDIF error\n"},
      {".LIST A\r\n", ".LIST A\n       ^ LIST/ENDLIST error\n"},
      {".LIST A\r\n.IF B\r\n", ".IF B\n     ^ IF/ELSE/ENDIF error\n"},
  };
  // END must stay the last line, so the report is looked for in the line just before it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const OraxRun run = TranslateOrax(c.source);
    EXPECT_EQ(c.console, run.console);
    EXPECT_EQ(1, run.errorCount);
    EXPECT_EQ("\tEND", run.lines.back());
    EXPECT_NE(std::string::npos, run.lines.at(run.lines.size() - 2).find("; error "));
  }
}

// The macro name moves to the label column and each parameter gets a "#", with numbers converted:
// 16'B becomes #0BH.
TEST(ControlPseudos, Macros) {
  ExpectTranslations({
      {".MACRO SEND, A, 16'B", {"SEND\tMACRO\t#A,#0BH"}},
      {".macro m ; no parameters", {"M\tMACRO\t\t; no parameters"}},
      {".ENDMACRO", {"\tENDM"}},
      {".EXITMACRO", {"\tEXITM"}},
      {".LOCALMACRO A,b ; loc", {"\tLOCAL\tA,b ; loc"}},
      {".LAYOUTMACRO  x y", {";\tLAYOUTMACRO\tx y"}},
      {".MACRO", {"\tMACRO\t", "; error .MACRO", "; error       ^ separator expected"}},
  });
  // The text behind .LOCALMACRO is copied whole, so its ";" stays even where "!" marks comments.
  ExpectTranslations({{".LOCALMACRO A ; loc", {"\tLOCAL\tA ; loc"}}}, StOptions());
}

// The operand is itself read in the radix in force: after .BASE 16, "10" means sixteen and RADIX
// 16 is written again, while 10'10 gives ten. After base 2, the count 11 fills three bytes. A
// refused base becomes a comment line.
TEST(ControlPseudos, BaseSetsTheRadixOfLaterNumbers) {
  ExpectTranslations({
      {".BASE 16\r\n.BASE 10\r\n.BASE 10'10",
       {"\tRADIX\t16", "\tRADIX\t16", "\tRADIX\t10"}},
      {".BASE 8\r\n.BASE 10", {"\tRADIX\t8", "\tRADIX\t8"}},
      {".base H'2\r\n.FILL.8 11,X", {"\tRADIX\t2", "\tDB\tX", "\tDB\tX", "\tDB\tX"}},
      {".BASE 3", {";\tBASE\t3", "; error .BASE 3", "; error        ^ number overflow"}},
      {".BASE X\r\n.FILL.8 2,0",
       {";\tBASE\tX", "; error .BASE X", "; error        ^ number overflow", "\tDB\t0", "\tDB\t0"}},
      {".BASE 16'10+", {"\tRADIX\t16"}},
      {".BASE", {";\tBASE\t", "; error .BASE", "; error      ^ separator expected"}},
  });
}

// The last .START operand ends up in the comment of the END line, which is written even without
// .END. Statements behind .END are still translated.
TEST(ControlPseudos, StartAndEnd) {
  const struct {
    const char* source;
    Lines output;  // whole output, header and END line included
  } cases[] = {
      {".START MAIN\r\n.END",
       {";\tORAX_Z8   1.0   28-I-1994", ";\tSTART\tMAIN", "\tEND\t; START: MAIN"}},
      {".start main ; go",
       {";\tORAX_Z8   1.0   28-I-1994", ";\tSTART\tMAIN\t; go", "\tEND\t; START: MAIN"}},
      {".START A\r\n.START B\r\n",
       {";\tORAX_Z8   1.0   28-I-1994", ";\tSTART\tA", ";\tSTART\tB", "\tEND\t; START: B"}},
      {".END\r\n.8 1", {";\tORAX_Z8   1.0   28-I-1994", "\tEND", "\tDB\t1"}},
      {".END 1",
       {";\tORAX_Z8   1.0   28-I-1994", "\tEND", "; error .END 1",
        "; error      ^ end of line expected"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.output, TranslateOrax(c.source).lines);
  }
  // The parentheses around Lines{...} keep the macro from splitting the list at its commas.
  EXPECT_EQ((Lines{"!\tORAX_Z8   1.0   28-I-1994", "!\tSTART\tM", "\tEND\t! START: M"}),
            TranslateOrax(".START M\r\n.END\r\n", StOptions()).lines);
}

// Operand handling differs by statement: .APC converts the number, .PROC raises the letters,
// .LAYOUT raises just the first word, and .RANGE keeps h'ff as it stands. Lines between .TEXT and
// .ENDTEXT are translated as usual.
TEST(ControlPseudos, RowsPassedOnAsComments) {
  ExpectTranslations({
      {".APC H'100", {";\tAPC\t100H"}},
      {".PROC z86 ; cpu", {";\tPROC\tZ86\t; cpu"}},
      {".PROCSET  a, b  ; set", {";\tPROCSET\ta, b  \t; set"}},
      {".REF x,Y ; r", {";\tREF\tx,Y ; r"}},
      {".RANGE  0,h'ff", {";\tRANGE\t0,h'ff"}},
      {".LAYOUT  foo  bar ; x", {";\tLAYOUT\tFOO  bar ; x"}},
      {".TEXT", {";\tTEXT"}},
      {".ENDTEXT", {";\tENDTEXT"}},
      {".TEXT\r\n.8 1\r\n.ENDTEXT", {";\tTEXT", "\tDB\t1", ";\tENDTEXT"}},
      {".LAYOUT", {";\tLAYOUT\t", "; error .LAYOUT", "; error        ^ separator expected"}},
      {".PROC", {";\tPROC\t", "; error .PROC", "; error      ^ separator expected"}},
  });
  // Just the leading mark changes; the ";" in the copied .REF text stays.
  ExpectTranslations({{".TEXT", {"!\tTEXT"}}, {".REF a ; b", {"!\tREF\ta ; b"}}}, StOptions());
}

}  // namespace
}  // namespace orax2zilog
