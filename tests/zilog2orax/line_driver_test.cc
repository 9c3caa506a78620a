#include "zilog2orax/line_driver.h"

#include <gtest/gtest.h>

#include "tests/zilog2orax/zilog_test_support.h"

namespace zilog2orax {
namespace {

using test_support::TranslateZilog;
using test_support::TranslateZilogLines;
using test_support::ZilogOptions;
using test_support::ZilogRun;
using Lines = std::vector<std::string>;

struct LineCase {
  const char* zilog;
  Lines orax;
};

void ExpectLines(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.zilog);
    EXPECT_EQ(c.orax, TranslateZilogLines(c.zilog));
  }
}

// Lines that a character-by-character translation turned into others
// without a word: each is now translated exactly or reported at its token.
TEST(ZilogLineDriver, ExactOrReported) {
  ExpectLines({
      {"\tIF A != B", {"\t.IF A .NE. B"}},
      {"X EQU A%2", {"X = A.MOD.2"}},
      {"X EQU A<<2", {"X = A.SL.2"}},
      {"X EQU A>=B", {"X = A.GE.B"}},
      {"X EQU A SHR 8", {"X = A .SR. 8"}},
      {"X EQU hi(TAB)", {"X = ((TAB).SR.8)"}},
      {"X EQU HIGH -1", {"X = ((-1).SR.8)"}},
      {"X EQU $FF", {"X = $FF", "    ^ value not certain"}},
      {"\tJR LOOP$", {"\tJUMP LOOP$", "\t         ^ name read otherwise in ORAX"}},
      {"\tCALL PRINT$MSG", {"\tCALL PRINT$MSG", "\t          ^ name read otherwise in ORAX"}},
      {"\tJR *", {"\tJUMP\tR8^APC"}},
      {"\tORG *", {"\t.LOC APC"}},
      {"*END OF TABLE", {";*END OF TABLE"}},
      {"\tLD R1,#APC", {"\tMOVE.8 R1,#APC", "\t           ^ name reserved in ORAX"}},
      {"\tLD R1,F", {"\tMOVE.8 R1,F", "\t          ^ name reserved in ORAX"}},
      {"\tLD R1,R4R5", {"\tMOVE.8 R1,R4R5", "\t          ^ name reserved in ORAX"}},
      {"\tLD R1,(R2)", {"\tMOVE.8 R1,(R2)", "\t          ^ error in operand"}},
      {"\tLD RP,#10H", {"\tMOVE.8 #16'10,8^16'FD"}},
      {"\tJP $+3", {"\tJUMP\t16^APC+3"}},
      {"*HEADING \"a;b\"", {"\t.TITLE \"a;b\""}},
      {"*INCLUDE \"a;b\"", {"\t.INS \"a;b\""}},
      {"\tDEFM /ab// ; c", {"\t.ASCII /ab// ; c", "\t       ^ string not closed"}},
  });
}

TEST(ZilogLineDriver, HeaderLines) {
  EXPECT_EQ((Lines{"\t.PROC\tZ8\t; Z8_ORAX   1.0   28-I-1994", "\t.PROCSET DATASIZE,MACINSTR,NORA_LIMIT"}),
            TranslateZilog("").lines);
  EXPECT_EQ((Lines{"\t.PROC\tZ8\t; Z8_ORAX   1.0   28-I-1994", "\t.PROCSET NODATASIZE,MACINSTR,NORA_LIMIT"}),
            TranslateZilog("", ZilogOptions(true)).lines);
}

TEST(ZilogLineDriver, LinesWithoutStatement) {
  ExpectLines({
      {"\r\n", {""}},
      {"   \t \r\n", {"   \t "}},
      {"; note\r\n", {"; note"}},
      {"! note ! more\r\n", {"; note ! more"}},
      {"  \t! Indented\r\n", {"  \t; Indented"}},
      {"a\r\n\r\nb\r\n", {"a:", "", "b:"}},
      {"\tNOP ; no line end", {"\tNOP ; no line end"}},
  });
}

TEST(ZilogLineDriver, StarLines) {
  ExpectLines({
      {"*EJECT", {"\t.CHAP"}},
      // a star line without a listing keyword is a comment, and an ORAX one
      {"* any text", {";* any text"}},
      {"*", {";*"}},
      {"*WORD '", {";*WORD '"}},
      {"*END OF TABLE", {";*END OF TABLE"}},
      // the error lines ORAX_Z8 writes behind a line stay reported
      {"; error \tLD R1,X", {"; error \tLD R1,X", "^ error line of an earlier run"}},
      {"! error    ^ illegal", {"; error    ^ illegal", "^ error line of an earlier run"}},
      {"; errors", {"; errors"}},
      // a "!" that opens a line opens a comment, also in front of "=" or "!"
      {"!!!! banner", {";!!! banner"}},
      {"  !====", {"  ;===="}},
      {" ; error x", {" ; error x"}},
      {" *EJECT", {" *EJECT", " ^ end of line expected"}},
  });
}

// A listing block that the source leaves open is closed at the end of the output.
TEST(ZilogLineDriver, ListingBlockOpenAtTheEnd) {
  ExpectLines({
      {"*LIST ON\r\n\tNOP\r\n", {"\t.LIST TRUE", "\tNOP", "\t.ENDLIST"}},
      {"*LIST ON\r\n\tEND\r\n", {"\t.LIST TRUE", "\t.ENDLIST", "\t.END"}},
  });
}

TEST(ZilogLineDriver, Labels) {
  ExpectLines({
      {"LOOP", {"LOOP:"}},
      {"Loop ; top", {"Loop: ; top"}},
      {"LOOP\tLD R1,R2", {"LOOP:\tMOVE.8 R2,R1"}},
      {"loop:  ld r1,r2 ; copy", {"loop:  MOVE.8 R2,R1 ; copy"}},
      {"LOOP: JP LOOP", {"LOOP: JUMP\tLOOP"}},
      {"LOOP:", {"LOOP:"}},
      {"  LD R1,R2", {"  MOVE.8 R2,R1"}},
      {"A_1? NOP", {"A_1?: NOP"}},
      // Names may begin with "_".
      {"_sys_cpu:", {"_sys_cpu:"}},
      {"__L01 NOP", {"__L01: NOP"}},
      {"\tcall _start", {"\tcall _START"}},
  });
}

// Some assemblers take a mnemonic or directive in column 1 as the statement
// (it moves behind a tab); a word with a colon behind it stays a label
// whatever its name.
TEST(ZilogLineDriver, StatementWordsInColumnOne) {
  ExpectLines({
      {"LD R1,R2", {"\tMOVE.8 R2,R1"}},
      {"DI", {"\tIOFF"}},
      {"ld spl,#80h ; stack", {"\tMOVE.8 #16'80,SPL ; stack"}},
      {"RET", {"\tRET"}},
      {"SRP #0F0H", {"\tMOVE.8 #16'F0,RP"}},
      {"END", {"\t.END"}},
      {"INCLUDE defs.inc", {"\t.INS defs.inc"}},
      {"LD R1,R2 3", {"\tMOVE.8 R2,R1 3", "\t             ^ end of line expected"}},
      {"ret: nop", {"ret: nop"}},
      {"DI: LD R1,R2", {"DI: MOVE.8 R2,R1"}},
      {"LOOP NOP", {"LOOP: NOP"}},
  });
}

TEST(ZilogLineDriver, SymbolAssignments) {
  ExpectLines({
      {"MAX EQU 0FFH", {"MAX = 16'FF"}},
      {"  max\tequ\t10H  ; limit", {"  max\t=\t16'10  ; limit"}},
      {"CNT DEFL CNT+1", {"CNT == CNT+1"}},
      {"X EQU A > B & 1", {"X = A .GT. B .AND. 1"}},
      {"C EQU ';' ! semicolon", {"C = \";\" ; semicolon"}},
      {"X EQU 1,2", {"X = 1,2", "     ^ end of line expected"}},
      // The forms of other assemblers: a colon behind the name, SET for DEFL.
      {"NAME: EQU 5", {"NAME = 5"}},
      {"  name:\tequ\t10H  ; limit", {"  name\t=\t16'10  ; limit"}},
      {"CNT: DEFL CNT+1", {"CNT == CNT+1"}},
      {"CNT SET 3", {"CNT == 3"}},
      {"cnt: set cnt+1 ! again", {"cnt == CNT+1 ; again"}},
  });
}

TEST(ZilogLineDriver, MacroHeaders) {
  ExpectLines({
      {"MAC MACRO #P1,#P2", {" .MACRO MAC,P1,P2"}},
      {"Mymac\tmacro\t#a, #b ; two", {"\t.macro\tMYMAC,A, B ; two"}},
      {"M MACRO P1", {" .MACRO M,P1"}},
      {"NAME MACRO", {" .MACRO NAME"}},
      // a reported parameter stays as written, the caret under its token
      {"M MACRO #A&&B,#C", {" .MACRO M,#A&&B,C", "            ^ no ORAX equivalent"}},
      {"\tNAME\tMACRO\t; none", {"\t\t.MACRO NAME\t; none"}},
  });
}

TEST(ZilogLineDriver, DottedWords) {
  ExpectLines({
      {".Z8", {";.Z8"}},
      {"\t.z8 ; processor", {"\t;.z8 ; processor"}},
      {"LOOP: .Z8", {"LOOP: ;.Z8"}},
      {"\t.Z80", {"\t.Z80"}},
      {"\t.LIST ON", {"\t.LIST ON", "\t      ^ end of line expected"}},
      {"9 lives", {"9 lives", "^ end of line expected"}},
  });
}

TEST(ZilogLineDriver, ErrorsOnTheConsoleAndCounters) {
  const ZilogRun run = TranslateZilog("\tLD R1,R2\r\n\tNOP 5\r\n\tHALT\r\n");
  EXPECT_EQ((Lines{"\tMOVE.8 R2,R1", "\tNOP 5", "\t    ^ end of line expected", "\tHALT"}),
            (Lines{run.lines.begin() + 2, run.lines.end()}));
  EXPECT_EQ("\tNOP 5\n\t    ^ end of line expected\n", run.console);
  EXPECT_EQ(3, run.lineCount);
  EXPECT_EQ(1, run.errorCount);
}

TEST(ZilogLineDriver, ProgressMarksAndEcho) {
  std::string source;
  for (int i = 0; i < 250; ++i) source += "; c\r\n";
  source += "\tNOP 5\r\n";
  shell::RunOptions marks = ZilogOptions();
  EXPECT_EQ("\tNOP 5\n\t    ^ end of line expected\n", TranslateZilog(source, marks).console)
      << "marks only where a terminal shows them";
  marks.progressMarks = true;
  const ZilogRun run = TranslateZilog(source, marks);
  EXPECT_EQ("**\n\tNOP 5\n\t    ^ end of line expected\n", run.console);
  EXPECT_EQ(251, run.lineCount);

  shell::RunOptions echo = ZilogOptions();
  echo.echoLines = true;
  std::string echoed;
  for (int i = 0; i < 100; ++i) echoed += "\r\n";
  echoed += "\tnop 5\r\n";
  EXPECT_EQ(std::string(100, '\n') + "\tnop 5\n\tnop 5\n\t    ^ end of line expected\n",
            TranslateZilog(echoed, echo).console);
}

TEST(ZilogLineDriver, LongLinesAndNamesComeThroughWhole) {
  const std::string comment = " ;" + std::string(1000, 'c');
  const std::string name32 = "Interrupt_Handler_For_Timer_Zero";  // 32 characters
  std::string items, oraxItems;
  for (int i = 0; i < 60; ++i) {
    items += (i ? "," : "") + std::to_string(i) + "H";
    oraxItems += (i ? "," : "") + std::string("16'") + std::to_string(i);
  }
  ExpectLines({
      {("\tLD R1,R2" + comment).c_str(), {"\tMOVE.8 R2,R1" + comment}},
      {comment.c_str(), {comment}},
      {("\tDB " + items + " ; data").c_str(), {"\t.8 " + oraxItems + " ; data"}},
      // two labels that differ only behind their 32nd character stay two
      {(name32 + "A: NOP\r\n" + name32 + "B: JP " + name32 + "A").c_str(),
       {name32 + "A: NOP", name32 + "B: JUMP\tINTERRUPT_HANDLER_FOR_TIMER_ZEROA"}},
  });
  // The caret stands under the spot also far out on a long line.
  const std::string longLine = "\tLD R1," + std::string(300, 'X') + " 5";
  const ZilogRun run = TranslateZilog(longLine);
  // "\tMOVE.8 " and the operand field: the 5 stands in column 313
  const std::string caret = "\t" + std::string(311, ' ') + "^ end of line expected";
  EXPECT_EQ("\tMOVE.8 " + std::string(300, 'X') + ",R1 5\n" + caret + "\n", run.console);
  EXPECT_EQ(caret, run.lines.back());
}

}  // namespace
}  // namespace zilog2orax
