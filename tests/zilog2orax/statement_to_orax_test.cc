/*
 * Runs small Zilog sources through the line driver and compares the ORAX lines that come out, the
 * reported errors and the error counts with expected text. The tables of statements that translate
 * without a report go through ExpectStatements, while those that draw an error have loops of their
 * own, since their output includes a caret line. TranslateZilog builds a fresh translator and
 * error report for each source, so rows don't depend on their order. MarkPostIncrement is also
 * tested directly on a text buffer, without the driver.
 */
#include "zilog2orax/statement_to_orax.h"

#include <gtest/gtest.h>

#include "tests/zilog2orax/zilog_test_support.h"

namespace zilog2orax {
namespace {

using test_support::TranslateZilog;
using test_support::TranslateZilogLines;
using test_support::ZilogOptions;
using Lines = std::vector<std::string>;

// One source line, without a line end, and the one output line it must give. A statement that
// writes several lines, or a caret line, doesn't fit here because orax becomes a vector of exactly
// one element.
struct StatementCase {
  const char* zilog;
  const char* orax;
};

// Translates each row in a run of its own, so a radix or listing state set by one row can't reach
// the next. The checks are EXPECTs, so a failing row doesn't keep later rows from being tried.
void ExpectStatements(const std::vector<StatementCase>& cases,
                      const shell::RunOptions& options = ZilogOptions()) {
  for (const StatementCase& c : cases) {
    SCOPED_TRACE(c.zilog);
    const test_support::ZilogRun run = TranslateZilog(c.zilog, options);
    // Steps over the two header lines, which must be present for begin() + 2 to be valid.
    // Comparing the whole remainder also catches a surplus line, not just a wrong first one.
    EXPECT_EQ((Lines{run.lines.begin() + 2, run.lines.end()}), Lines{c.orax});
    EXPECT_EQ(0, run.errorCount);
  }
}

// Zilog writes the destination first and ORAX the source first, so two-operand rows come out
// swapped: LD R1,#5 gives MOVE.8 #5,R1. Hexadecimal numbers lose their leading zero (0FFH becomes
// 16'FF), and a pair is spelled out as both registers (RR2 becomes R2R3). TCM shares TEST.8 with
// TM and differs only by the NOT in front of its destination.
TEST(StatementToOrax, Instructions) {
  ExpectStatements({
      {"\tLD R1,#5", "\tMOVE.8 #5,R1"},
      // RP loaded by LD is ORAX's plain register load; MOVE #x,RP would be SRP
      {"\tLD RP,#10H", "\tMOVE.8 #16'10,8^16'FD"},
      {"\tLD RP,R1", "\tMOVE.8 R1,RP"},
      {"\tSRP #20H", "\tMOVE.8 #16'20,RP"},
      {"\tLD R1,#HI TAB", "\tMOVE.8 #(TAB.SR.8),R1"},
      {"\tLD R1,#NOT MASK", "\tMOVE.8 #.NOT. MASK,R1"},
      {"\tLD R1,#A<<2|B", "\tMOVE.8 #A.SL.2.OR.B,R1"},
      {"\tLD R(X>>1),#A!=B", "\tMOVE.8 #A.NE.B,W^X.SR.1"},
      {"LOOP: LD R1,R2", "LOOP: MOVE.8 R2,R1"},
      {"\tLD R2,TAB(R3)", "\tMOVE.8 {R3}+TAB,R2"},
      {"\tLD 5(R3),R2", "\tMOVE.8 R2,{R3}+5"},
      {"\tLD R1,(RATE+1)(R3)", "\tMOVE.8 {R3}+(RATE+1),R1"},
      {"\tLD @R1,R2", "\tMOVE.8 R2,{R1}"},
      {"\tLD R1, #0FFH", "\tMOVE.8 #16'FF,R1"},
      {"\tLD\tR1 , R2", "\tMOVE.8\tR2,R1"},
      {"\tADD R1,@R2", "\tADD.8 {R2},R1"},
      {"\tADC R1,R2", "\tADDC.8 R2,R1"},
      {"\tAND R1,#0FH", "\tAND.8 #16'F,R1"},
      {"\tCP R1,#'A'", "\tCOMP.8 #\"A\",R1"},
      {"\tCP R1,#';'", "\tCOMP.8 #\";\",R1"},
      {"\tOR R1,R2", "\tOR.8 R2,R1"},
      {"\tSBC R3,#1", "\tSUBC.8 #1,R3"},
      {"\tSUB R3,FLAGS", "\tSUB.8 F,R3"},
      {"\tXOR R(3),R4", "\tXOR.8 R4,W^3"},
      {"\tTM R1,#80H", "\tTEST.8 #16'80,R1"},
      {"\tTCM R1,#80H", "\tTEST.8 #16'80,NOT R1"},
      {"\tCLR R1", "\tCLR.8 R1"},
      {"\tCOM R1", "\tNOT.8 R1"},
      {"\tSRA R1", "\tASR.8 R1"},
      {"\tDA R1", "\tDA.8 R1"},
      {"\tRL R1", "\tRL.8 R1"},
      {"\tRR R1", "\tRR.8 R1"},
      {"\tRLC 20H", "\tRLC.8 16'20"},
      {"\tRRC @R1", "\tRRC.8 {R1}"},
      {"\tINC R1", "\tINC.8 R1"},
      {"\tDEC @20H", "\tDEC.8 {16'20}"},
      {"\tPOP R1", "\tPOP.8 R1"},
      {"\tPUSH FLAGS", "\tPUSH.8 F"},
      {"\tSWAP R1", "\tSWAP.8 R1"},
      {"\tINCW RR2", "\tINC.16 R2R3"},
      {"\tDECW @R4", "\tDEC.16 {R4}"},
      {"\tDJNZ R1,LOOP", "\tDJ.8,NE R1,LOOP"},
      {"\tSRP #20H", "\tMOVE.8 #16'20,RP"},
      {"\tSRP 20H", "\tMOVE.8 #16'20,RP"},
      {"\tCLR", "\tCLR.8"},
      {"\tLD R1,R2 ; copy", "\tMOVE.8 R2,R1 ; copy"},
      {"\tLD R1,R2! copy", "\tMOVE.8 R2,R1; copy"},
      {"\tld r1,#0ffh", "\tMOVE.8 #16'FF,R1"},
  });
}

// A blank behind the comma between operands is accepted everywhere.
TEST(StatementToOrax, BlanksBehindCommas) {
  // Instructions drop the blank when the operands are rearranged. DW keeps it, as in .16 1, 2,
  // because a data list is translated operand by operand in place.
  ExpectStatements({
      {"\tLD P01M, #%45", "\tMOVE.8 #16'45,P01M"},
      {"\tLDE @RR6, R4", "\tMOVE.8 R4,D^{R6R7}"},
      {"\tLDCI @R1,  @RR2", "\tMOVE.8 P^{R2R3+},{R1+}"},
      {"\tADD R1, #2", "\tADD.8 #2,R1"},
      {"\tJP Z, LOOP", "\tJUMP,EQ\tLOOP"},
      {"\tJR nc, LOOP", "\tJUMP,CC\tR8^LOOP"},
      {"\tDJNZ R1, LOOP", "\tDJ.8,NE R1,LOOP"},
      {"\tLDRX R1, R2, 5", "\tMOVE.8 {R2}+5,R1"},
      {"\tLDXR 5, R2, R1", "\tMOVE.8 R1,{R2}+5"},
      {"\tTM R1, #80H", "\tTEST.8 #16'80,R1"},
      {"\tLD R2, TAB(R3)", "\tMOVE.8 {R3}+TAB,R2"},
      {"\tDW 1, 2", "\t.16 1, 2"},
      {"\tLD R5, #low TABLE", "\tMOVE.8 #(TABLE.AND.16'FF),R5"},
      {"\tLD R4,#HIGH (TABLE) ; page", "\tMOVE.8 #((TABLE).SR.8),R4 ; page"},
  });
}

// The prefix carries the jump's form: JR gets R8^ in front of its target, while JP to a label gets
// none. Blanks between the word and its target become a single tab, and a comment behind the
// statement stays.
TEST(StatementToOrax, JumpsAndCalls) {
  ExpectStatements({
      {"\tJP NZ,LOOP", "\tJUMP,NE\tLOOP"},
      {"\tJP LOOP", "\tJUMP\tLOOP"},
      {"\tJP @RR4", "\tJUMP\t{R4R5}"},
      {"\tJP @TAB", "\tJUMP\t{TAB}"},
      {"\tJR C,LOOP", "\tJUMP,CS\tR8^LOOP"},
      {"\tJR LOOP", "\tJUMP\tR8^LOOP"},
      {"\tJR ULT , $+2", "\tJUMP,LO\tR8^APC+2"},
      // a JP to the location counter stays a long jump: ORAX reads APC+n alone as relative
      {"\tJP $+5", "\tJUMP\t16^APC+5"},
      {"\tJP NZ,$-2", "\tJUMP,NE\t16^APC-2"},
      {"\tJP *", "\tJUMP\t16^APC"},
      {"\tJR $+5", "\tJUMP\tR8^APC+5"},
      {"\tJR *", "\tJUMP\tR8^APC"},
      {"\tJP   \tLOOP ; far", "\tJUMP\tLOOP ; far"},
      {"\tjp z,loop", "\tJUMP,EQ\tLOOP"},
      {"\tCALL SUB1", "\tCALL SUB1"},
      {"\tCALL @RR6", "\tCALL {R6R7}"},
      {"\tcall sub", "\tcall SUB"},
  });
}

// P^ marks the operand of LDC and D^ that of LDE; the LDCI and LDEI forms put a + inside both
// pairs of braces. A negative index keeps its own sign ({R2}-2, not {R2}+-2), and an empty one
// after the last comma counts as 0.
TEST(StatementToOrax, MemoryAndIndexedLoads) {
  ExpectStatements({
      {"\tLDC R1,@RR2", "\tMOVE.8 P^{R2R3},R1"},
      {"\tLDC @RR2,R1", "\tMOVE.8 R1,P^{R2R3}"},
      {"\tLDE R1,@RR2", "\tMOVE.8 D^{R2R3},R1"},
      {"\tLDE @RR(4),R(5)", "\tMOVE.8 W^5,D^{W^4}"},
      {"\tLDCI @R1,@RR2", "\tMOVE.8 P^{R2R3+},{R1+}"},
      {"\tLDEI @RR2,@R1", "\tMOVE.8 {R1+},D^{R2R3+}"},
      {"\tLDCI @R(5),@RR2", "\tMOVE.8 P^{R2R3+},{(W^5)+}"},
      {"\tLDRX R1,R2,5", "\tMOVE.8 {R2}+5,R1"},
      {"\tLDRX R1,R2,-2", "\tMOVE.8 {R2}-2,R1"},
      {"\tLDRX R1,R2,", "\tMOVE.8 {R2}+0,R1"},
      {"\tLDXR 5,R2,R1", "\tMOVE.8 R1,{R2}+5"},
      {"\tLDXR 10H,R(3),R1", "\tMOVE.8 R1,{W^3}+16'10"},
  });
}

// Words are recognized in any letter case, but one that passes through keeps its spelling, as nop
// and Ret do. HALT passes without an error because nothing follows it; in the error table, MYMAC
// 1,2 is reported at its operands.
TEST(StatementToOrax, WordsWithoutOperandsOrUnknown) {
  ExpectStatements({
      {"\tDI", "\tIOFF"},
      {"\tEI", "\tION"},
      {"\tCCF", "\tNOTC"},
      {"\tRCF", "\tCLRC"},
      {"\tSCF ; carry", "\tSETC ; carry"},
      {"\tIRET", "\tRETI"},
      {"\tnop", "\tnop"},
      {"\tRet", "\tRet"},
      {"\tHALT", "\tHALT"},
      {"\tHALT ; stop", "\tHALT ; stop"},
  });
}

// With the byte suffix empty and the word suffix W, INCW is again INC plus W, where the default
// options give INC.16. Jumps and EI carry no size, so they match the default output.
TEST(StatementToOrax, WithoutDataSize) {
  ExpectStatements(
      {
          {"\tLD R1,#5", "\tMOVE #5,R1"},
          {"\tINCW RR2", "\tINCW R2R3"},
          {"\tDECW RR4", "\tDECW R4R5"},
          {"\tDJNZ R1,LOOP", "\tDJ,NE R1,LOOP"},
          {"\tTCM R1,#1", "\tTEST #1,NOT R1"},
          {"\tJP LOOP", "\tJUMP\tLOOP"},
          {"\tEI", "\tION"},
      },
      ZilogOptions(true));
}

// Each row expects the output line and a caret line behind it. The caret line repeats the tabs of
// the line above so that the columns agree: for JUMP,NE, a tab and LOOP,2 it has seven blanks, a
// tab and four blanks, which puts the caret under the second comma.
TEST(StatementToOrax, ErrorsAreWrittenBehindTheLine) {
  const struct {
    const char* zilog;
    Lines orax;
  } cases[] = {
      {"\tMYMAC 1,2", {"\tMYMAC 1,2", "\t      ^ end of line expected"}},
      {"\tNOP R1", {"\tNOP R1", "\t    ^ end of line expected"}},
      {"\tLD R1,# 5", {"\tMOVE.8 #,R1 5", "\t            ^ end of line expected"}},
      {"\tLDC R1,R2", {"\tMOVE.8 P^R2,R1", "\t            ^ error in operand"}},
      {"\tLDC 5,@RR2", {"\tMOVE.8 P^{R2R3},5", "\t             ^ error in operand"}},
      {"\tLDCI @RR2,R1", {"\tMOVE.8 R1,P^{R2R3+}", "\t              ^ error in operand"}},
      {"\tLDEI R1,@RR2", {"\tMOVE.8 D^{R2R3+},R1", "\t              ^ error in operand"}},
      {"\tADD R1", {"\tADD.8 ,R1", "\t        ^ comma expected"}},
      {"\tLD R1 R2", {"\tMOVE.8 R2,R1", "\t          ^ comma expected"}},
      {"\tJP @", {"\tJUMP @", "\t     ^ error in operand"}},
      {"\tLD R1,#LOW(X) SHR 1",
       {"\tMOVE.8 #((X).AND.16'FF),R1 SHR 1", "\t                           ^ end of line expected"}},
      {"\tCALL @ ; x", {"\tCALL @ ; x", "\t     ^ error in operand"}},
      // a reported operand leaves the operand field as written, the caret under its token
      {"\tLD R1,#A&&B", {"\tMOVE.8 R1,#A&&B", "\t            ^ no ORAX equivalent"}},
      {"\tADD R1,F", {"\tADD.8 R1,F", "\t         ^ name reserved in ORAX"}},
      {"\tLD R1,(R2)", {"\tMOVE.8 R1,(R2)", "\t          ^ error in operand"}},
      {"\tJR LOOP$", {"\tJUMP LOOP$", "\t         ^ name read otherwise in ORAX"}},
      {"\tJP NZ,$FF", {"\tJUMP NZ,$FF", "\t        ^ value not certain"}},
      {"\tLDC R1,@RR(A||B)", {"\tMOVE.8 R1,@RR(A||B)", "\t               ^ no ORAX equivalent"}},
      {"\tJP NZ,LOOP,2", {"\tJUMP,NE\tLOOP,2", "\t       \t    ^ end of line expected"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zilog);
    const test_support::ZilogRun run = TranslateZilog(c.zilog);
    EXPECT_EQ(c.orax, (Lines{run.lines.begin() + 2, run.lines.end()}));
    EXPECT_EQ(1, run.errorCount);
  }
}

// The first line has both an unsuitable operand and leftover text, yet draws one caret. The second
// line is still reported, so the limit applies to a line and not to the run, and the count is 2.
TEST(StatementToOrax, OnlyTheFirstErrorOfALineCounts) {
  const test_support::ZilogRun run = TranslateZilog("\tLDC 5,R2 extra\r\n\tLD R1\r\n");
  EXPECT_EQ((Lines{"\tMOVE.8 P^R2,5 extra", "\t           ^ error in operand", "\tMOVE.8 ,R1",
                   "\t         ^ comma expected"}),
            (Lines{run.lines.begin() + 2, run.lines.end()}));
  EXPECT_EQ(2, run.errorCount);
  // The console shows the line as it stood when the error was found, before the operands were
  // swapped: MOVE.8 5,R2 there, MOVE.8 P^R2,5 in the output. The caret column is the same in both,
  // so it points just behind R2 only in the console text.
  EXPECT_EQ("\tMOVE.8 5,R2 extra\n\t           ^ error in operand\n"
            "\tMOVE.8 R1\n\t         ^ comma expected\n",
            run.console);
}

// The + goes in front of the closing brace. A plain register or pair takes it directly, while an
// expression is put in parentheses first so that the + applies to all of it: {W^X+1} becomes
// {(W^X+1)+}. LDCI @R(5),@RR2 above shows the same form in a full statement.
TEST(StatementToOrax, MarkPostIncrement) {
  const struct {
    std::string braced, marked;
  } cases[] = {
      {"{R4R5}", "{R4R5+}"},
      {"{R1}", "{R1+}"},
      {"{W^5}", "{(W^5)+}"},
      {"{W^X+1}", "{(W^X+1)+}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.braced);
    shell::TextBuffer text;
    text.assign(c.braced);
    // Edits the buffer in place, so each row starts from a newly assigned one.
    MarkPostIncrement(text);
    EXPECT_EQ(c.marked, text.view());
  }
}

}  // namespace
}  // namespace zilog2orax
