#include "zilog2orax/directive_to_orax.h"

#include <gtest/gtest.h>

#include "tests/zilog2orax/zilog_test_support.h"

namespace zilog2orax {
namespace {

using test_support::TranslateZilogLines;
using test_support::ZilogOptions;
using Lines = std::vector<std::string>;

struct DirectiveCase {
  const char* zilog;
  Lines orax;  // the output lines behind the two header lines
};

void ExpectLines(const std::vector<DirectiveCase>& cases,
                 const shell::RunOptions& options = ZilogOptions()) {
  for (const DirectiveCase& c : cases) {
    SCOPED_TRACE(c.zilog);
    EXPECT_EQ(c.orax, TranslateZilogLines(c.zilog, options));
  }
}

TEST(DirectiveToOrax, StorageAndOrigin) {
  ExpectLines({
      {"\tORG 100H", {"\t.LOC 16'100"}},
      {"\tORG $+2", {"\t.LOC APC+2"}},
      {"\tDS 10", {"\t.BLK.8 10"}},
      {"BUF DEFS 0AH ; buffer", {"BUF: .BLK.8 16'A ; buffer"}},
      {"\tds\t20h", {"\t.BLK.8\t16'20"}},
      {"\tDS", {"\t.BLK.8"}},
  });
}

TEST(DirectiveToOrax, DataLists) {
  ExpectLines({
      {"\tDB 1,2,3", {"\t.8 1,2,3"}},
      // blanks belong to a DB operand: two numbers side by side are no value
      {"\tDB 1 2", {"\t.8 1 2", "\t     ^ illegal symbol in expression"}},
      {"\tDB 0FFH, 10B ,'A'", {"\t.8 16'FF, 2'10 ,\"A\""}},
      {"\tDEFB 1 2", {"\t.8 1 ,2"}},
      {"\tDEFB 1 2,3 ; c", {"\t.8 1 ,2,3 ; c"}},
      {"\tDEFW A B", {"\t.16 A ,B"}},
      {"\tDW A + 1,B", {"\t.16 A + 1,B"}},
      {"\tDW 1 2", {"\t.16 1 2", "\t      ^ illegal symbol in expression"}},
      {"\tDL 12345678H", {"\t.32 16'12345678"}},
      {"TAB: dw 1,2 ! two", {"TAB: .16 1,2 ; two"}},
  });
}

// The data and storage directives keep their size under /N.
TEST(DirectiveToOrax, SizesWithoutDataSizeOption) {
  ExpectLines({{"\tDB 1", {"\t.8 1"}},
               {"\tDW 1", {"\t.16 1"}},
               {"\tDL 1", {"\t.32 1"}},
               {"\tDS 1", {"\t.BLK.8 1"}},
               {"\tLD R1,#1", {"\tMOVE #1,R1"}}},
              ZilogOptions(true));
}

TEST(DirectiveToOrax, StringsInByteLists) {
  ExpectLines({
      {"L: DB 1,'Hi',2", {"L: .8 1", "\t.ASCII\t\"Hi\"", "\t.8\t2"}},
      {"\tDB 'Hi'", {"\t.ASCII\t\"Hi\""}},
      {"\tDB 'AB'", {"\t.ASCII\t\"AB\""}},
      {"\tDB 'A'", {"\t.8 \"A\""}},  // a one-character constant is a number
      {"\tdb 'Mixed Case'", {"\t.ASCII\t\"Mixed Case\""}},
      {"\tDB 'say \"hi\"'", {"\t.ASCII\t\"say \"\"hi\"\"\""}},
      {"\tDB 'a<b'", {"\t.ASCII\t\"a<<b\""}},
      {"\tDB 'a;b'", {"\t.ASCII\t\"a;b\""}},
      {"\tDB 'open", {"\t.ASCII\t\"open\"", "^ \t.8 'open", "^ \t        ^ missing second \""}},
      // Double quotes open strings too; a doubled quote stands for one.
      {"\tDB \"Ok\",0", {"\t.ASCII\t\"Ok\"", "\t.8\t0"}},
      {"\tDB \"a\"\"b'\"", {"\t.ASCII\t\"a\"\"b'\""}},
      {"\tDB 'it''s',0", {"\t.ASCII\t\"it's\"", "\t.8\t0"}},
      {"\tDB 'a''''b',0", {"\t.ASCII\t\"a''b\"", "\t.8\t0"}},
      {"\tDB 'ab''',1", {"\t.ASCII\t\"ab'\"", "\t.8\t1"}},
      {"\tDB '''x'", {"\t.ASCII\t\"'x\""}},
      {"\tDB 'STR$',0 ; $ stays", {"\t.ASCII\t\"STR$\"", "\t.8\t0 ; $ stays"}},
      {"\tDB 'x&y<%^1;2!',0", {"\t.ASCII\t\"x&y<<%^1;2!\"", "\t.8\t0"}},
      {"\tDB '''','\"',\"A\"", {"\t.8 \"'\",\"\"\"\",\"A\""}},
      // The label of a statement that begins with a string gets a line of its own.
      {"MSG DB 'Hi' ; greeting", {"MSG:", "\t.ASCII\t\"Hi\" ; greeting"}},
      {"  L2:\tDB 'Hi'", {"  L2:", "\t.ASCII\t\"Hi\""}},
      {"\tDB 'Hi' ! note", {"\t.ASCII\t\"Hi\" ; note"}},
      {"T: DB 1,2,'x y',3", {"T: .8 1,2", "\t.ASCII\t\"x y\"", "\t.8\t3"}},
      {"\tDB 1,'ab','cd'", {"\t.8 1", "\t.ASCII\t\"ab\"", "\t.ASCII\t\"cd\""}},
      {"\tDB 'ab' , 'cd',0 ; two", {"\t.ASCII\t\"ab\"", "\t.ASCII\t\"cd\"", "\t.8\t0 ; two"}},
  });
}

TEST(DirectiveToOrax, DefmStrings) {
  ExpectLines({
      {"\tDEFM 'abc'", {"\t.ASCII \"abc\""}},
      {"\tDEFM /abc/", {"\t.ASCII \"abc\""}},
      {"\tDEFM 'a\"b'", {"\t.ASCII \"a\"\"b\""}},
      {"\tDEFM 'a<b' ; c", {"\t.ASCII \"a<<b\" ; c"}},
      {"\tDEFM 'a;b'", {"\t.ASCII \"a;b\""}},
      // a string left open would take a comment into it: it stays as written
      {"\tDEFM 'open", {"\t.ASCII 'open", "\t       ^ missing second \""}},
      // a reported DB item leaves the rest of the statement on its line, as written
      {"\tDB 1,A&&B,'xy',2", {"\t.8 1,A&&B,'xy',2", "\t      ^ no ORAX equivalent"}},
      // the radix of the numbers behind RADIX must be known
      {"\tRADIX 1+1", {"\t.BASE 1+1", "\t      ^ value not certain"}},
      {"\tRADIX 16Q", {"\t.BASE 16Q", "\t      ^ value not certain"}},
      {"\tDEFM /ab// ; c", {"\t.ASCII /ab// ; c", "\t       ^ string not closed"}},
      {"\tDEFM /a//b/ ; c", {"\t.ASCII \"a/b\" ; c"}},
      {"\tDEFM 'it''s'", {"\t.ASCII \"it's\""}},
      {"\tDEFM \"Say \"\"hi\"\"!\" ; c", {"\t.ASCII \"Say \"\"hi\"\"!\" ; c"}},
      {"\tDEFM", {"\t.ASCII"}},
      {"\tDEFM ; none", {"\t.ASCII ; none"}},
  });
}

TEST(DirectiveToOrax, ConditionsMacrosAndRadix) {
  ExpectLines({
      {"\tCOND A&1", {"\t.IF A.AND.1"}},
      {"\tELSE", {"\t.ELSE"}},
      {"\tENDC", {"\t.ENDIF"}},
      {"\tendc ; end", {"\t.ENDIF ; end"}},
      {"\tENDC junk", {"\t.ENDIF junk"}},
      {"\tENDM", {"\t.ENDMACRO"}},
      {"\tASEG", {"\t; ASEG"}},
      // ORAX reads the operand in the radix in force: a decimal one says so.
      {"\tRADIX 16", {"\t.BASE 10'16"}},
      {"\tRADIX 16\r\n\tRADIX 10 ; back\r\n", {"\t.BASE 10'16", "\t.BASE 10'10 ; back"}},
      {"\tRADIX 10H", {"\t.BASE 16'10"}},
      // Plain numbers behind it stay plain: ORAX reads them in its .BASE.
      {"\tRADIX 2\r\n\tLD R1,#10\r\n", {"\t.BASE 10'2", "\tMOVE.8 #10,R1"}},
      // In radix 16, a trailing B or D is a digit, not a suffix.
      {"\tRADIX 16\r\n\tLD R1,#0D\r\n\tRADIX 10\r\n\tLD R1,#0D\r\n",
       {"\t.BASE 10'16", "\tMOVE.8 #0D,R1", "\t.BASE 10'10", "\tMOVE.8 #10'0,R1"}},
      {"\tRADIX 10H\r\n\tDB 1B\r\n", {"\t.BASE 16'10", "\t.8 1B"}},
  });
}

// The words of other Zilog-notation assemblers.
TEST(DirectiveToOrax, OtherAssemblersWords) {
  ExpectLines({
      {"\tIF DEBUG&1\r\n\tNOP\r\n\tELSE\r\n\tDI\r\n\tENDIF ; end\r\n",
       {"\t.IF DEBUG.AND.1", "\tNOP", "\t.ELSE", "\tIOFF", "\t.ENDIF ; end"}},
      {"\tif x>2\r\n\tendif\r\n", {"\t.IF X.GT.2", "\t.ENDIF"}},
      // No ORAX expression asks whether a name is defined.
      {"\tIFDEF DEBUG", {"\tIFDEF DEBUG", "\t      ^ end of line expected"}},
      {"\tALIGN 2", {"\t.ALIGN 2"}},
      {"\talign 10H ; page", {"\t.ALIGN 16'10 ; page"}},
      {"\tINCLUDE ./lib/Macros.asm", {"\t.INS ./lib/Macros.asm"}},
      {"\tinclude \"defs.inc\" ; shared", {"\t.INS defs.inc ; shared"}},
      {"\tInclude 'My Defs.inc'", {"\t.INS My Defs.inc"}},
      {"L: INCLUDE defs.inc", {"L: .INS defs.inc"}},
  });
}

TEST(DirectiveToOrax, EndAndListingBlocks) {
  ExpectLines({
      {"\tEND", {"\t.END"}},
      {"L: end", {"L: .end"}},
      {"\tEND START1", {"\t.START\tSTART1", "\t.END "}},
      {"\tend main ; go", {"\t.START\tMAIN", "\t.end ; go"}},
      {"\tEND MAIN\t; go", {"\t.START\tMAIN", "\t.END ; go"}},
      // a reported start label stays on the END line as written
      {"\tEND A B", {"\t.END A B", "\t       ^ illegal symbol in expression"}},
      {"*LIST ON\r\n\tEND START\r\n", {"\t.LIST TRUE", "\t.ENDLIST", "\t.START\tSTART", "\t.END "}},
      {"*LIST ON\r\n\tEND\r\n*LIST OFF\r\n\tNOP\r\n",
       {"\t.LIST TRUE", "\t.ENDLIST", "\t.END", "\t.LIST FALSE", "\tNOP", "\t.ENDLIST"}},
      {"\tEND\r\n\tLD R1,R2\r\n", {"\t.END", "\tMOVE.8 R2,R1"}},
  });
}

TEST(DirectiveToOrax, ErrorLines) {
  ExpectLines({
      {"\tORG 100H 200H", {"\t.LOC 16'100 200H", "\t            ^ end of line expected"}},
      {"\tDS 10,20", {"\t.BLK.8 10,20", "\t         ^ end of line expected"}},
      {"\tCOND A B", {"\t.IF A B", "\t      ^ illegal symbol in expression"}},
      {"\tIF A != B ; x", {"\t.IF A .NE. B ; x"}},
      {"\tIF A && B", {"\t.IF A && B", "\t      ^ no ORAX equivalent"}},
      {"\tRADIX 16 8", {"\t.BASE 10'16 8", "\t            ^ end of line expected"}},
      {"\tEND A,B", {"\t.START\tA", "\t.END ,B", "\t     ^ end of line expected"}},
      {"\tENDC '", {"\t.ENDIF '", "\t        ^ missing second \""}},
      {"\tENDM '", {"\t.ENDMACRO '", "\t           ^ missing second \""}},
      {"\tASEG x'", {"\t; ASEG x'", "\t         ^ missing second \""}},
      // A statement that ends with a string writes no edited line: the line
      // as it stood and the caret line both begin with "^ ".
      {"\tDB 'ab' 'cd'",
       {"\t.ASCII\t\"ab\"", "^ \t.8\t 'cd'", "^ \t  \t ^ end of line expected"}},
      {"MSG: DB 'ab' x ; c",
       {"MSG:", "\t.ASCII\t\"ab\"", "^ \t.8\t x ; c", "^ \t  \t ^ end of line expected"}},
  });
}

}  // namespace
}  // namespace zilog2orax
