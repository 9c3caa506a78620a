// Both translators in turn: a Zilog source through Z8_ORAX and back through
// ORAX_Z8, and an ORAX source through ORAX_Z8 and back through Z8_ORAX. Each
// statement must come back as the same instruction with the same operands,
// compared after blanks, letter case, comments and the notation of numbers
// have been normalised. Where the two notations cannot agree, the row names
// what comes back instead and why.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/orax2zilog/orax_test_support.h"
#include "tests/support/statements.h"
#include "tests/zilog2orax/zilog_test_support.h"

namespace {

using shell::Notation;
using test_support::Lines;
using test_support::Statements;

// The last line gets its CR LF too, so the result can go straight into the other translator and
// more text can be put behind it.
std::string Join(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

// What one direction and its way back made of a source.
struct Trip {
  std::string there;  // the translation
  std::string back;   // the translation of the translation
  // Both runs add to this one sum, so a non-zero value does not tell which direction reported; the
  // two texts in the trace do.
  long errors = 0;    // errors of both runs
};

// ORAX_Z8 writes its own END line unless the source has one: every ORAX text
// gets an .END, and its END line is left out.
Lines OraxToZilog(const std::string& orax, const shell::RunOptions& options, long& errors) {
  // Row sources such as "\tRET" come without a line end, while text made by Join has one. Without
  // the added CR LF the .END would be glued to the last statement.
  const std::string_view lineEnd = orax.ends_with('\n') ? "" : "\r\n";
  const auto run =
      orax2zilog::test_support::TranslateOrax(orax + std::string(lineEnd) + "\t.END\r\n", options);
  errors += run.errorCount;
  // A failure here is recorded but does not stop the function: gtest's ASSERT macros need a void
  // function, and this one returns lines. The size is tested first because back() needs at least
  // one line.
  EXPECT_TRUE(run.lines.size() >= 2 && run.lines.back().starts_with("\tEND"));
  // Header and END line are both needed for the cut below. With a single line, begin() + 1 would
  // lie behind end() - 1, which is no valid range.
  if (run.lines.size() < 2) return {};
  // Exactly one line goes at each end: the header in front and the END that belongs to the
  // appended .END. An END which the source brought itself therefore stays in the result, and the
  // rows that consist of an END statement rely on that.
  return Lines(run.lines.begin() + 1, run.lines.end() - 1);
}

// The output behind the two header lines.
Lines ZilogToOrax(const std::string& zilog, long& errors) {
  const auto run = zilog2orax::test_support::TranslateZilog(zilog);
  errors += run.errorCount;
  // Keeps the iterator below inside the vector. Exactly two lines are fine and give an empty
  // result. Nothing is reported here; a row that expects statements then fails in the comparison.
  if (run.lines.size() < 2) return {};
  return Lines(run.lines.begin() + 2, run.lines.end());
}

// The options go to the second run only, since that is where ORAX_Z8 works on this path; Z8_ORAX
// runs with its defaults.
Trip FromZilog(const char* zilog, const shell::RunOptions& oraxOptions) {
  Trip trip;
  trip.there = Join(ZilogToOrax(zilog, trip.errors));
  // Must follow the line above: it translates the finished text in there, and both calls add to
  // the same error sum.
  trip.back = Join(OraxToZilog(trip.there, oraxOptions, trip.errors));
  return trip;
}

// The mirror image of FromZilog: ORAX_Z8 runs first, here with default options, and Z8_ORAX reads
// what it wrote. The header and END lines are already gone from the text between the two runs, so
// they cannot turn up as statements in the result.
Trip FromOrax(const char* orax) {
  Trip trip;
  trip.there = Join(OraxToZilog(orax, {}, trip.errors));
  trip.back = Join(ZilogToOrax(trip.there, trip.errors));
  return trip;
}

// A row is filled by position. One string alone means that the source must come back as itself
// without errors; a row that needs only the last field has to pass nullptr for the two before it,
// as the one with "\tCP R1,#" does.
struct RoundTrip {
  const char* source;
  // What comes back where the two notations cannot agree (nullptr: the
  // source itself), and why.
  const char* back = nullptr;
  // Used only as trace text when back is set; it has no influence on the result. Each row that
  // sets back gives one.
  const char* reason = nullptr;
  // Switches off the check for zero errors and nothing else: the statements are still compared,
  // and the row does not demand that an error occurs.
  bool errorsByDesign = false;  // a translation reports a form it does not know
};

// Runs each row there and back and compares in the notation of the source. oraxOptions has an
// effect on Zilog rows only; for ORAX rows it is ignored, because FromOrax takes no options.
void ExpectRoundTrips(const std::vector<RoundTrip>& rows, Notation notation,
                      const shell::RunOptions& oraxOptions = {}) {
  for (const RoundTrip& row : rows) {
    SCOPED_TRACE(row.source);
    const Trip trip =
        notation == Notation::Zilog ? FromZilog(row.source, oraxOptions) : FromOrax(row.source);
    // Puts both texts into every failure message of this row, so the direction that went wrong can
    // be seen without running the translators by hand.
    SCOPED_TRACE("translated: " + trip.there + "back: " + trip.back);
    // Source and result pass through the same normalisation, so a number may return in another
    // notation and still match. An expected text of "" means that no statement may be left, only
    // comments.
    const Lines source = Statements(row.source, notation);
    const Lines back = Statements(trip.back, notation);
    // Rows without a listed difference take the strict way: the normalised source is itself the
    // expectation.
    if (row.back == nullptr) {
      EXPECT_EQ(source, back);
    } else {
      SCOPED_TRACE(row.reason);
      EXPECT_EQ(Statements(row.back, notation), back);
      // Keeps the table honest: when a translator changes so that the source does come back, the
      // row fails until its back and reason are removed. The test is made after normalisation, so
      // a difference in blanks or letter case alone cannot be listed.
      EXPECT_NE(source, back) << "listed as a difference, but it comes back unchanged";
    }
    if (!row.errorsByDesign) {
      EXPECT_EQ(0, trip.errors);
    }
  }
}

}  // namespace

// Different names for one Z8 condition are kept apart where ORAX has a name for each: C and ULT
// test the same flag, as do NC and UGE, yet all four must return as written. JP and JR must not be
// exchanged either, even for the same target. LDRX and LDXR come back as LD here because the run
// uses default options.
TEST(RoundTrip, ZilogInstructions) {
  ExpectRoundTrips(
      {
          {"\tCP R1,#'A'"}, {"\tDA R1"}, {"\tDI"}, {"\tEI"},
          {"\tJP LOOP"}, {"\tJP @RR4"}, {"\tJP @TAB"}, {"\tJP C,LOOP"}, {"\tJP NC,LOOP"},
          {"\tJP OV,X"}, {"\tJP NOV,X"}, {"\tJP UGE,X"}, {"\tJP ULT,X"}, {"\tJP UGT,X"},
          {"\tJP ULE,X"}, {"\tJP F,X"}, {"\tJP MI,X"}, {"\tJP PL,X"}, {"\tJP GE,X"},
          {"\tJP EQ,X"}, {"\tJP NE,X"}, {"\tJR C,LOOP"}, {"\tJR LOOP"}, {"\tJR NE,$-2"},
          {"\tLD R1,#5"}, {"\tLD R1,R2"}, {"\tLD R2,TAB(R3)"}, {"\tLD 5(R3),R2"},
          {"\tLD R2,-1(R3)"}, {"\tLD R1,(RATE+1)(R3)"}, {"\tLD (RX-1)(R3),R1"}, {"\tLD @R1,R2"}, {"\tLD R1,@R2"}, {"\tLD R1,#0FFH"},
          {"\tLD 20H,#1"}, {"\tLD RP,R5"}, {"\tLD R1,FLAGS"}, {"\tLD R(X),R1"},
          {"\tOR R1,R2"}, {"\tRL R1"}, {"\tRR R1"}, {"\tTM R1,#80H"}, {"\tTCM R1,#80H"},
          {"\tADC R1,R2"}, {"\tADD R1,@R2"}, {"\tAND R1,#0FH"}, {"\tCCF"}, {"\tCLR R1"},
          {"\tCOM R1"}, {"\tDEC @20H"}, {"\tINC R1"}, {"\tLDC R1,@RR2"}, {"\tLDC @RR2,R1"},
          {"\tLDE R1,@RR2"}, {"\tLDE @RR2,R1"}, {"\tNOP"}, {"\tPOP R1"}, {"\tRCF"}, {"\tRET"},
          {"\tRLC 20H"}, {"\tRRC @R1"}, {"\tSBC R3,#1"}, {"\tSCF"}, {"\tSRA R1"},
          {"\tSRP #20H"}, {"\tSUB R3,FLAGS"}, {"\tXOR R1,R2"}, {"\tCALL SUB1"},
          {"\tCALL @RR6"}, {"\tCALL @R4"}, {"\tDECW RR2"}, {"\tDECW @R4"}, {"\tDJNZ R1,LOOP"},
          {"\tINCW RR14"}, {"\tIRET"}, {"\tLDCI @R1,@RR2"}, {"\tLDCI @RR2,@R1"},
          {"\tLDEI @R1,@RR2"}, {"\tLDEI @RR2,@R1"}, {"\tPUSH FLAGS"}, {"\tSWAP R1"},
          {"\tld r1,#0ffh ; lower case"}, {"\tCP R1,#' '"}, {"\tCP R1,#';'"},
          {"\tCP R1,#'\"'"},
          {"\tCP R1,#", nullptr, nullptr, true},  // no value behind the #: ORAX_Z8 reports it
          {"\tJP NZ,LOOP", "\tJP NE,LOOP", "NZ and NE name one condition; ORAX has NE only"},
          {"\tJP Z,LOOP", "\tJP EQ,LOOP", "Z and EQ name one condition; ORAX has EQ only"},
          {"\tXOR R(3),R4", "\tXOR R3,R4",
           "a working register given by a number comes back by its name (W^3 is R3)"},
          {"\tLDCI @R(5),@RR2", "\tLDCI @R5,@RR2",
           "a working register given by a number comes back by its name (W^5 is R5)"},
          {"\tLDRX R1,R2,5", "\tLD R1,5(R2)",
           "ORAX has one indexed MOVE; ORAX_Z8 writes LDRX and LDXR for the ST assemblers (/S)"},
          {"\tLDXR 5,R2,R1", "\tLD 5(R2),R1",
           "ORAX has one indexed MOVE; ORAX_Z8 writes LDRX and LDXR for the ST assemblers (/S)"},
      },
      Notation::Zilog);
}

TEST(RoundTrip, ZilogIndexedLoadsForTheStAssemblers) {
  shell::RunOptions st;
  // This option reaches ORAX_Z8 on the way back. It changes the order of the operands as well as
  // the name: TAB(R3) in the third row becomes R3,TAB, with the base register before the offset.
  st.stAssembler = true;
  ExpectRoundTrips({{"\tLDRX R1,R2,5"},
                    {"\tLDXR 5,R2,R1 ; store"},
                    {"\tLD R2,TAB(R3)", "\tLDRX R2,R3,TAB",
                     "ORAX has one indexed MOVE; with /S ORAX_Z8 writes it as LDRX"}},
                   Notation::Zilog, st);
}

// The rows for 101B, 17Q, %1F and 99D test that the value survives, since the notation of numbers
// is normalised before comparing. The two ways to load RP must stay distinct: SRP #10H returns as
// SRP, while LD RP,#10H returns as a load of the register address. Likewise JP $+4 and JR $+4 each
// keep their own instruction.
TEST(RoundTrip, ZilogExpressionsAndLines) {
  ExpectRoundTrips(
      {
          {"\tLD R1,#X&0FH"}, {"\tLD R1,#X^1"}, {"\tLD R1,#\\MASK"}, {"\tLD R1,#X.SHR.2"},
          {"\tLD R1,#X.SHL.2"}, {"\tLD R1,#X.UGT.Y"}, {"\tLD R1,#X.ULT.Y"}, {"\tCP R1,#A>B"},
          {"\tCP R1,#A<B"}, {"\tCP R1,#A=B"}, {"\tLD R1,#101B"}, {"\tLD R1,#17Q"},
          {"\tLD R1,#%1F"}, {"\tLD R1,#99D"}, {"\tLD R1,#'a'"}, {"\tJR $+4"},
          {"LOOP: LD R1,R2"}, {"LOOP\tLD R1,R2"}, {"LOOP:"}, {"MAX EQU 0FFH"},
          {"\tLD R1,R2 ; copy"}, {"NAME MACRO #P1,#P2"}, {"M MACRO"},
          {"\tJP $+4"}, {"\tJP C,$-2"}, {"\tSRP #10H"},
          {"\tLD RP,#10H", "\tLD 0FDH,#10H",
           "RP is register 0FDH: the plain register load, not the shorter SRP"},
          {"CNT DEFL CNT+1", "CNT SET CNT+1",
           "ORAX == becomes SET, the Zilog word for a symbol that may be set again"},
      },
      Notation::Zilog);
}

// Blocks such as COND to ENDC stand in one row with CR LF between their lines, so opening and
// closing statement are translated in the same run. One source line may come back as several: DB
// 1,'Hi',2 returns as three, and the label stays on the first of them, which keeps its address.
TEST(RoundTrip, ZilogDirectivesAndStarLines) {
  ExpectRoundTrips(
      {
          {"\tDB 1,2,3"}, {"\tDB 'A'"}, {"\tDB 0FFH,10B"}, {"\tDW 1000H,LOOP"},
          {"\tDL 12345678H"}, {"\tORG 100H"}, {"\tCOND A&1\r\n\tENDC\r\n"},
          {"\tENDM"}, {"\tRADIX 16"}, {"\tEND"}, {"*EJECT"}, {"*HEADING \"Main part\""},
          {"\tCOND DEBUG\r\n\tLD R1,#1\r\n\tELSE\r\n\tLD R1,#2\r\n\tENDC\r\n"},
          {"\tDB 'Hi'", "\tDB 'H','i'",
           "ORAX_Z8 writes the characters of a string as one-character constants"},
          {"L: DB 1,'Hi',2", "L: DB 1\r\n\tDB 'H','i'\r\n\tDB 2",
           "a string gets an .ASCII line of its own, whose characters come back as constants"},
          {"\tDEFM 'abc'", "\tDB 'a','b','c'",
           "ORAX_Z8 writes the characters of a string as one-character constants"},
          {"\tDB 'a<\"b'", "\tDB 'a','<','\"','b'",
           "ORAX_Z8 writes the characters of a string as one-character constants"},
          {"\tDEFB 1 2", "\tDB 1,2", "DEFB and DB are one ORAX data list, written back as DB"},
          {"\tDEFW A,B", "\tDW A,B", "DEFW and DW are one ORAX data list, written back as DW"},
          {"\tDS 10", "\tDEFS 1*10", "ORAX_Z8 writes storage as DEFS, the size as a factor"},
          {"\tDEFS 10", "\tDEFS 1*10", "ORAX_Z8 writes storage as DEFS, the size as a factor"},
          {"\tDS N+1", "\tDEFS 1*(N+1)", "ORAX_Z8 writes storage as DEFS, the size as a factor"},
          {"\tASEG", "", "ORAX has no segment directive: ASEG is kept as a comment"},
          {"\tEND START1", "\tEND", "ORAX_Z8 writes the start label as comments"},
          {"*LIST ON\r\n\tNOP\r\n", "\tNOP", "Zilog gets the listing switches as comments"},
          {"*MACLIST OFF", "", "Zilog gets the listing switches as comments"},
          {"*INCLUDE \"defs.z8\"", "\tINCLUDE \"defs.z8\"",
           "ORAX_Z8 names insert files in an INCLUDE directive, not in a star line"},
      },
      Notation::Zilog);
}

// The forms of other Zilog-notation assemblers.
TEST(RoundTrip, ZilogDialects) {
  // The ALIGN formula rounds up and leaves an aligned address alone: with 4, 101H gives 104H&(-4)
  // = 104H, and 100H gives 103H&(-4) = 100H. HIGH and LOW turn into plain arithmetic: for TABLE =
  // 1234H, HIGH TABLE is 12H and low(TABLE+1) is 35H. The inner brackets of the latter make the
  // sum come before the mask.
  ExpectRoundTrips(
      {
          {"NAME: EQU 5"}, {"name: equ 5 ; five"}, {"CNT SET CNT+1"}, {"cnt: set 3"},
          {"_start: CALL _sub_1"}, {"__L01:"}, {"DI"}, {"SRP #0F0H"}, {"LD SPL,#80H"},
          {"RET ; done"}, {"\tLD P01M, #%45"}, {"\tLDE @RR6, R4"},
          {"\tINCLUDE \"./lib/Macros.asm\""},
          {"\tINCLUDE defs.inc"},
          {"\tinclude 'defs.inc' ; shared"},
          {"\tIF DEBUG\r\n\tNOP\r\n\tELSE\r\n\tDI\r\n\tENDIF\r\n",
           "\tCOND DEBUG\r\n\tNOP\r\n\tELSE\r\n\tDI\r\n\tENDC\r\n",
           "ORAX has one conditional, .IF, which ORAX_Z8 writes as COND/ENDC"},
          {"\tALIGN 4", "\tORG ($-1+(4))&(-(4))",
           "ORAX_Z8 writes .ALIGN as the ORG of the next multiple"},
          {"\tLD R4,#HIGH TABLE", "\tLD R4,#(TABLE.SHR.8)",
           "ORAX has no byte operators: HIGH is a shift by 8 bits"},
          {"\tLD R5,#low(TABLE+1)", "\tLD R5,#((TABLE+1)&0FFH)",
           "ORAX has no byte operators: LOW is a mask of 8 bits"},
      },
      Notation::Zilog);
}

// Some ORAX instructions take two Zilog ones, and their order matters. For SL.8 the carry is
// cleared first, because RLC moves it into bit 0: 81H becomes 02H, but would become 03H with the
// carry set. NEG.8 inverts and then adds one: 05H, 0FAH, 0FBH. TEST.8 with one operand becomes a
// TM of the register with itself, as R5 AND R5 is R5 and so gives the right zero flag.
TEST(RoundTrip, OraxInstructions) {
  ExpectRoundTrips(
      {
          {"\tMOVE.8 #5,R1"}, {"\tMOVE.8 R2,R1"}, {"\tMOVE.8 {R1},R2"}, {"\tMOVE.8 R2,{R1}"},
          {"\tMOVE.8 #16'10,RP"}, {"\tMOVE.8 R5,RP"}, {"\tMOVE.8 P^{R4R5},R6"},
          {"\tMOVE.8 P^{R4R5+},{R6+}"}, {"\tMOVE.8 R6,P^{R4R5}"}, {"\tMOVE.8 {R6+},P^{R4R5+}"},
          {"\tMOVE.8 D^{R2R3},R0"}, {"\tMOVE.8 R0,D^{R2R3}"}, {"\tMOVE.8 {R5}+TABLE,R6"},
          {"\tMOVE.8 {R5}-2,R6"}, {"\tMOVE.8 R6,{R5}+TABLE"}, {"\tMOVE.8 F,R1"},
          {"\tMOVE.8 #\"A\",R1"}, {"\tMOVE.8 #\"\"\"\",R1"}, {"\tMOVE.8 #\"'\",R1"},
          {"\tMOVE.8 #\";\",R1"}, {"\tMOVE.8 W^X,R1"}, {"\tADD.8 R2,R1"}, {"\tADDC.8 R2,R1"},
          {"\tAND.8 #16'F,R1"}, {"\tCOMP.8 #5,R3"}, {"\tOR.8 R2,R1"}, {"\tSUB.8 R2,R1"},
          {"\tSUBC.8 #1,R3"}, {"\tXOR.8 R2,R1"}, {"\tASR.8 R1"}, {"\tCLR.8 R1"}, {"\tDA.8 R1"},
          {"\tNOT.8 R1"}, {"\tPOP.8 R1"}, {"\tPUSH.8 F"}, {"\tRL.8 R1"}, {"\tRLC.8 R1"},
          {"\tRR.8 R1"}, {"\tRRC.8 {R1}"}, {"\tSWAP.8 R1"}, {"\tDEC.8 R5"}, {"\tINC.8 16'20"},
          {"\tDEC.16 R4R5"}, {"\tINC.16 {R4}"}, {"\tCLRC"}, {"\tIOFF"}, {"\tION"}, {"\tNOP"},
          {"\tNOTC"}, {"\tRET"}, {"\tRETI"}, {"\tSETC"}, {"\tJUMP LOOP"}, {"\tJUMP {R6R7}"},
          {"\tJUMP,EQ LOOP"}, {"\tJUMP,NE LOOP"}, {"\tJUMP,CS R8^LOOP"}, {"\tJUMP R8^LOOP"},
          {"\tJUMP,VC X"}, {"\tJUMP,VS X"}, {"\tJUMP,CC X"}, {"\tJUMP,NV X"}, {"\tJUMP,HI X"},
          {"\tJUMP,LS X"}, {"\tJUMP,HS X"}, {"\tJUMP,LO X"}, {"\tJUMP,MI X"},
          {"\tJUMP R8^APC+4"}, {"\tCALL SUB1"}, {"\tCALL {R6R7}"}, {"\tDJ.8,NE R5,LOOP"},
          {"\tTEST.8 #16'80,R5"}, {"\tTEST.8 #1,NOT R5"},
          {"\tMOVE #5,R1", "\tMOVE.8 #5,R1", "Z8_ORAX writes the size suffix"},
          {"\tDJ,NE R5,LOOP", "\tDJ.8,NE R5,LOOP", "Z8_ORAX writes the size suffix"},
          {"\tDECW R4R5", "\tDEC.16 R4R5", "DECW and DEC.16 are one Zilog DECW"},
          {"\tSL.8 R5", "\tCLRC\r\n\tRLC.8 R5", "Zilog shifts left as RCF and RLC"},
          {"\tSR.8 R5", "\tCLRC\r\n\tRRC.8 R5", "Zilog shifts right as RCF and RRC"},
          {"\tNEG.8 R5", "\tNOT.8 R5\r\n\tINC.8 R5", "Zilog negates as COM and INC"},
          {"\tJUMP,ZS LOOP", "\tJUMP,EQ LOOP", "ZS and BC name EQ, the one Zilog name"},
          {"\tJUMP,BS LOOP", "\tJUMP,NE LOOP", "ZC and BS name NE, the one Zilog name"},
          {"\tJUMP,AL X", "\tJUMP X", "AL, always, is the jump without condition"},
          {"\tJUMP R^LOOP", "\tJUMP R8^LOOP", "R^ and R8^ both mark the relative jump"},
          {"\tJUMP APC-2", "\tJUMP R8^APC-2", "a jump relative to APC is a JR in Zilog"},
          {"\tTEST.8 R5", "\tTEST.8 R5,R5", "the Zilog TM needs a mask: the register itself"},
          {"\tMOVE.8 W^5,R1", "\tMOVE.8 R5,R1",
           "a working register given by a number comes back by its name"},
          {"\tMOVE.8 $P0,R1", "\tMOVE.8 P0,R1", "$P0 and P0 name one port register"},
          {"\tCALL,CS SUB1", "\tCALL C,SUB1",
           "the Z8 has no conditional CALL: Z8_ORAX takes the condition for the target",
           true},
      },
      Notation::Orax);
}

// = and == must not merge on the way through Zilog: MAX = 16'FF and CNT == CNT+1 each return with
// their own sign. For a local symbol the label and the jump to it must receive the same made name,
// M_0 here, or the jump would lose its target.
TEST(RoundTrip, OraxExpressionsAndLines) {
  ExpectRoundTrips(
      {
          {"\tMOVE.8 #X.AND.Y,R1"}, {"\tMOVE.8 #X.OR.Y,R1"}, {"\tMOVE.8 #.NOT.X,R1"},
          {"\tMOVE.8 #X.SR.2,R1"}, {"\tMOVE.8 #X.SL.2,R1"}, {"\tMOVE.8 #X.HI.Y,R1"},
          {"\tMOVE.8 #X.LO.Y,R1"}, {"\tMOVE.8 #A.EQ.B,R1"}, {"\tMOVE.8 #A.LT.B,R1"},
          {"\tMOVE.8 #A.GT.B,R1"}, {"\tMOVE.8 #X.NE.Y,R1"}, {"\tMOVE.8 #X.MOD.3,R1"},
          {"\tMOVE.8 #2'0101,R1"}, {"\tMOVE.8 #8'17,R1"}, {"\tMOVE.8 #16'FF,R1"},
          {"\tMOVE.8 #H'FF,R1"}, {"\tMOVE.8 #10'99,R1"}, {"\tMOVE.8 #APC+2,R1"},
          {"LOOP: MOVE.8 R2,R1"}, {"LOOP:"}, {"MAX = 16'FF"}, {"\tMOVE.8 R2,R1 ; copy"},
          {"\tMOVE.8 #X.DIV.Y,R1", "\tMOVE.8 #X/Y,R1", "Zilog writes .DIV. as /"},
          {"LOOP$: JUMP LOOP$", "M_0:\r\n\tJUMP M_0", "local symbols get global names in Zilog"},
          {"CNT == CNT+1"},
      },
      Notation::Orax);
}

TEST(RoundTrip, OraxPseudoInstructions) {
  ExpectRoundTrips(
      {
          {"\t.8 1,2,3"}, {"\t.8 \"A\",0"}, {"\t.16 A,B"}, {"\t.32 16'12345678"},
          {"\t.LOC 16'100"}, {"\t.IF A.AND.1\r\n\t.ENDIF\r\n"}, {"\t.ENDMACRO"},
          {"\t.BASE 16"}, {"\t.END"}, {"\t.CHAP"}, {"\t.TITLE Main part"},
          {"\t.MACRO SEND,A,B"}, {"\t.MACRO M"},
          {"\t.IF DEBUG\r\n\tNOP\r\n\t.ELSE\r\n\tSETC\r\n\t.ENDIF\r\n"},
          {"\t.DATA.8 A,B", "\t.8 A,B", "DATA is the data list under another keyword"},
          {"\t.16.8 A,B", "\t.16 A\r\n\t.8 B", "a Zilog data line has one size"},
          {"\t.ASCII \"Hi\"", "\t.8 \"H\",\"i\"",
           "ORAX_Z8 writes the characters of a string as one-character constants"},
          {"\t.ASCII \"a<<b\"\"\"", "\t.8 \"a\",\"<\",\"b\",\"\"\"\"",
           "ORAX_Z8 writes the characters of a string as one-character constants"},
          {"\t.ASCIZ \"Hi\"", "\t.8 \"H\",\"i\",0",
           "ORAX_Z8 writes the characters of a string as one-character constants"},
          {"\t.BLK.16 N", "\t.BLK.8 2*N", "Zilog reserves bytes: the size becomes a factor"},
          {"\t.BLK.32 A+A", "\t.BLK.8 4*(A+A)", "Zilog reserves bytes: the size becomes a factor"},
          {"\t.FILL.8 2,V", "\t.8 V\r\n\t.8 V", "ORAX_Z8 writes one data line per repetition"},
          {"\t.EVEN", "\t.LOC APC+(APC.AND.1)", "ORAX_Z8 computes the even address with ORG"},
          {"\t.PAGE", "\t.CHAP", "PAGE and CHAP without text are both *EJECT"},
          {"\t.CHAP Intro", "\t.TITLE Intro", "a chapter title is a *HEADING, read as TITLE"},
          {"\t.LIST TRUE\r\n\tNOP\r\n\t.ENDLIST\r\n", "\tNOP",
           "Zilog gets the listing switches as comments"},
          {"\t.START MAIN\r\n\t.END", "\t.END", "Zilog gets the start label as comments"},
          {"\t.EXITMACRO", "\tEXITM", "Z8_ORAX has no row for EXITM"},
          {"\t.PROC Z86", "", "ORAX_Z8 writes PROC as a comment"},
          {"\t.INS DEFS", "\t.INS DEFS.ASM", "ORAX_Z8 gives the insert name its default extension"},
          {"\t.INS lib/defs.inc"},
          {"\t.LOCALMACRO A,B", "\tLOCAL A,B", "Z8_ORAX has no row for LOCAL", true},
      },
      Notation::Orax);
}

// An include file has no END of its own: Z8_ORAX, then ORAX_Z8 /E, brings it
// back without one, and a label named like a statement keeps its colon.
TEST(RoundTrip, ZilogIncludeFileComesBackWithoutEnd) {
  // Unlike the tables, this test compares the raw output lines, so tabs, the header line and the
  // place of each label count. SEND comes back without its colon on a line of its own, ahead of
  // its instruction.
  const char* include = "PORT\tEQU\t2\r\nSEND:\tLD\tPORT,R4\r\n\tRET\r\nSTOP:\tJP\tSTOP\r\n";
  long errors = 0;
  const std::string orax = Join(ZilogToOrax(include, errors));
  shell::RunOptions insertFile;
  // ORAX_Z8 is called directly below because OraxToZilog would append an .END and cut off the last
  // line, which here is the JP that has to be checked.
  insertFile.noEndLine = true;
  const auto back = orax2zilog::test_support::TranslateOrax(orax, insertFile);
  EXPECT_EQ(0, errors + back.errorCount);
  // The extra brackets around Lines are needed: the preprocessor does not treat braces as grouping
  // and would take the commas between the strings as separators of macro arguments.
  EXPECT_EQ((Lines{";\tORAX_Z8   1.0   28-I-1994", "PORT\tEQU\t2", "SEND", "\tLD\tPORT,R4", "\tRET",
                   "STOP:", "\tJP\tSTOP"}),
            back.lines);
}
