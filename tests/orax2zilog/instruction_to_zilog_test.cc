/*
 * Translates single ORAX source lines and compares the complete Zilog output, so these tests cover
 * the mnemonic tables, the operand routines and the error report together. Rows go through
 * ExpectTranslations, except that the condition table builds its own source and expected lines.
 * Each row runs in a new translator: local symbols start again at M_0, and no row depends on the
 * one before it. A reported error shows up as extra output lines, so a row that expects only a
 * translation also proves that nothing was reported.
 */
#include "orax2zilog/instruction_to_zilog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/orax2zilog/orax_test_support.h"

namespace orax2zilog {
namespace {

using test_support::TranslateOraxLines;
using Lines = std::vector<std::string>;

struct Case {
  const char* orax;  // one source line, without its line end
  // An error row lists the translation first, even if it is incomplete or empty, then the echoed
  // source and the caret line.
  Lines zilog;       // the output lines between header and END
};

void ExpectTranslations(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orax);
    EXPECT_EQ(c.zilog, TranslateOraxLines(std::string(c.orax) + "\r\n"));
  }
}

// ORAX names the source first and Zilog the destination, so two-operand forms come out swapped:
// ADD R1,R2 becomes ADD R2,R1. SL and SR clear the carry with RCF first, because RLC and RRC would
// otherwise rotate the old carry into the operand. When one line becomes two, as for NEG, the
// source comment follows the last one.
TEST(InstructionToZilog, InstructionTable) {
  ExpectTranslations({
      {"ADD R1,R2", {"\tADD\tR2,R1"}},
      {"ADDC #1,R3", {"\tADC\tR3,#1"}},
      {"AND {R4},R5", {"\tAND\tR5,@R4"}},
      {"COMP #5,R3", {"\tCP\tR3,#5"}},
      {"OR W^3,8^H'20", {"\tOR\t20H,R3"}},
      {"SUB F,R0", {"\tSUB\tR0,FLAGS"}},
      {"SUBC 10'12,R1", {"\tSBC\tR1,12"}},
      {"xor  #b'1 , r15", {"\tXOR\tR15,#1B"}},
      {"ASR R5", {"\tSRA\tR5"}},
      {"CLR.16 R5", {"\tCLR\tR5"}},  // the suffix matters to DEC and INC only
      {"DA R5", {"\tDA\tR5"}},
      {"NOT R5", {"\tCOM\tR5"}},
      {"POP $P0", {"\tPOP\tP0"}},
      {"PUSH F", {"\tPUSH\tFLAGS"}},
      {"RL R5", {"\tRL\tR5"}},
      {"RLC R5", {"\tRLC\tR5"}},
      {"RR R5", {"\tRR\tR5"}},
      {"RRC R5", {"\tRRC\tR5"}},
      {"SWAP {W^5}", {"\tSWAP\t@R5"}},
      {"DEC R5", {"\tDEC\tR5"}},
      {"DEC.8 R5", {"\tDEC\tR5"}},
      {"DEC.16 R4R5", {"\tDECW\tRR4"}},
      {"INC.16 {R4}", {"\tINCW\t@R4"}},
      {"DEC.1 R5", {"\tDEC\tR5"}},  // ".1" is no suffix
      {"DECW R4R5", {"\tDECW\tRR4"}},
      {"INCW R14R15", {"\tINCW\tRR14"}},
      {"CLRC", {"\tRCF"}},
      {"IOFF", {"\tDI"}},
      {"ION", {"\tEI"}},
      {"NOP", {"\tNOP"}},
      {"NOTC", {"\tCCF"}},
      {"RET", {"\tRET"}},
      {"RETI ; back", {"\tIRET ; back"}},
      {"SETC", {"\tSCF"}},
      {"SL R5", {"\tRCF", "\tRLC\tR5"}},
      {"SR R5", {"\tRCF", "\tRRC\tR5"}},
      {"NEG R5 ; two's complement", {"\tCOM\tR5", "\tINC\tR5\t; two's complement"}},
      {"HALT", {"\tHALT"}},  // not an ORAX mnemonic: copied as written
      {"Stop ; wait", {"\tStop ; wait"}},
      {"L1: ENDIF", {"L1", "\tENDIF"}},
      {"LOOP: ADD R1,R2   ; sum", {"LOOP", "\tADD\tR2,R1  ; sum"}},
  });
}

// The target decides between the two jumps: R^, R8^ or a leading APC gives the relative JR, while
// a plain name, 16^ or an indirect pair gives JP. The condition AL disappears, as a Zilog jump
// without a condition is unconditional.
TEST(InstructionToZilog, JumpsAndCalls) {
  ExpectTranslations({
      {"JUMP LOOP", {"\tJP\tLOOP"}},
      {"JUMP", {"\tJP\t"}},
      {"JUMP,ZS R^LOOP", {"\tJR\tEQ,LOOP"}},
      {"JUMP , CS R8^LOOP", {"\tJR\tC,LOOP"}},
      {"JUMP,NE APC-2", {"\tJR\tNE,$-2"}},
      {"JUMP APCLOOP", {"\tJP\tAPCLOOP"}},  // a name, not the location counter
      {"JUMP APC", {"\tJR\t$"}},
      {"JUMP,NE APC-2", {"\tJR\tNE,$-2"}},
      {"JUMP 16^APC+4", {"\tJP\t$+4"}},  // the other direction's JP $+4
      {"JUMP,EQ 16^APC-3", {"\tJP\tEQ,$-3"}},
      {"JUMP APC$", {"\tJP\tM_0"}},
      {"JUMP,ZS NZ", {"\tJP\tEQ,NZ"}},  // behind a condition, a name is a target
      {"JUMP {R6R7}", {"\tJP\t@RR6"}},
      {"JUMP U^16^START", {"\tJP\tSTART"}},
      {"JUMP.16 ,AL X", {"\tJP\tX"}},
      {"CALL,CS SUB1", {"\tCALL\tC,SUB1"}},
      {"CALL {W^2}", {"\tCALL\t@RR2"}},
  });
}

TEST(InstructionToZilog, ConditionTable) {
  // Several ORAX conditions share one Zilog name: ZS, BC and EQ all give EQ, while ZC and BS give
  // NE. The lower-case row shows that case does not matter.
  const struct {
    const char* orax;
    const char* zilog;
  } conditions[] = {
      {"VC", "NOV"}, {"VS", "OV"}, {"ZC", "NE"},  {"ZS", "EQ"},  {"BC", "EQ"},
      {"BS", "NE"},  {"CC", "NC"}, {"CS", "C"},   {"NV", "F"},   {"HI", "UGT"},
      {"LS", "ULE"}, {"HS", "UGE"}, {"LO", "ULT"}, {"EQ", "EQ"}, {"mi", "MI"},
  };
  for (const auto& c : conditions) {
    SCOPED_TRACE(c.orax);
    EXPECT_EQ(Lines{"\tJP\t" + std::string(c.zilog) + ",X"},
              TranslateOraxLines("JUMP," + std::string(c.orax) + " X\r\n"));
  }
}

// DJNZ keeps the ORAX operand order, whereas TEST swaps its two operands. With a single operand,
// TEST masks a register with itself, but an indirect operand with #0FFH, since TM cannot take two
// indirect operands.
TEST(InstructionToZilog, DecrementJumpAndTest) {
  ExpectTranslations({
      {"DJ,NE R5,LOOP", {"\tDJNZ\tR5,LOOP"}},
      {"DJ , NE W^5 , R^LOOP", {"\tDJNZ\tR5,LOOP"}},
      {"DJ,NE R5,R8^APC", {"\tDJNZ\tR5,$"}},
      {"TEST #H'80,R5", {"\tTM\tR5,#80H"}},
      {"TEST #1,NOT R5", {"\tTCM\tR5,#1"}},
      {"TEST R5", {"\tTM\tR5,R5"}},
      {"TEST {R5}  ; all bits", {"\tTM\t@R5,#0FFH\t; all bits"}},
  });
}

// Operands are translated in a fixed order, which decides the numbers that
// new local symbols receive.
TEST(InstructionToZilog, OperandTranslationOrder) {
  // The operand translated first gets M_0. ADD starts with its destination, so B$ is M_0 and A$ is
  // M_1; TEST starts with its source, so the numbers are the other way round. DJ goes from left to
  // right.
  ExpectTranslations({
      {"ADD A$,B$", {"\tADD\tM_0,M_1"}},
      {"TEST A$,B$", {"\tTM\tM_1,M_0"}},
      {"DJ,NE A$,B$", {"\tDJNZ\tM_0,M_1"}},
  });
}

TEST(InstructionToZilog, Errors) {
  // Translation goes on after an error with whatever was read. In ADD R1 the missing comma leaves
  // R1 as the source and the destination empty, hence "ADD ,R1". A tab in the source is repeated
  // in the caret line, which keeps the caret under its spot.
  ExpectTranslations({
      {"\tDEC.16R4",
       {"\tDECW\tR4", "; error \tDEC.16R4", "; error \t      ^ separator expected"}},
      {"CLR{R5}", {"\tCLR\t@R5", "; error CLR{R5}", "; error    ^ separator expected"}},
      {"JUMP,CS(X)", {"\tJP\tC,(X)", "; error JUMP,CS(X)", "; error        ^ separator expected"}},
      {"ADD R1", {"\tADD\t,R1", "; error ADD R1", "; error       ^ comma expected"}},
      {"DJ R5,LOOP", {"", "; error DJ R5,LOOP", "; error    ^ comma expected"}},
      {"DJ,NE R5 LOOP",
       {"\tDJNZ\tR5 LOOP,", "; error DJ,NE R5 LOOP", "; error       ^ name reserved in Zilog"}},
      // A pair is no byte operand; a call is never relative.
      {"INC R4R5", {"\tINC\tR4R5", "; error INC R4R5", "; error     ^ name reserved in Zilog"}},
      {"CALL R^X", {"\tCALL\tR^X", "; error CALL R^X", "; error      ^ error in operand"}},
      // A target named like a Zilog condition would be read as one.
      {"JUMP NZ", {"\tJP\tNZ", "; error JUMP NZ", "; error      ^ name reserved in Zilog"}},
      {"CALL R8^C", {"\tCALL\tR8^C", "; error CALL R8^C", "; error      ^ error in operand"}},
      {"JUMP R^C", {"\tJR\tC", "; error JUMP R^C", "; error        ^ name reserved in Zilog"}},
      // a byte-sized target could be the short jump; DJNZ has no other
      {"JUMP 8^X", {"\tJP\tX", "; error JUMP 8^X", "; error      ^ error in operand"}},
      {"DJ,NE R1,16^X", {"\tDJNZ\tR1,16^X", "; error DJ,NE R1,16^X", "; error          ^ error in operand"}},
      {"DJ,NE R1,8^X", {"\tDJNZ\tR1,X", "; error DJ,NE R1,8^X", "; error          ^ error in operand"}},
      {"CALL,CS R8^X", {"\tCALL\tC,R8^X", "; error CALL,CS R8^X", "; error         ^ error in operand"}},
      {"DJ,EQ R5,LOOP",
       {"\tDJNZ\tR5,LOOP", "; error DJ,EQ R5,LOOP", "; error         ^ illegal operands"}},
      // An unknown word with operands is copied and reported.
      {"LD R1,R2", {"\tLD\tR1,R2", "; error LD R1,R2", "; error    ^ end of line expected"}},
      {"  send.8 16'FF, \"a;b\"  ; go",
       {"\tsend.8\t16'FF, \"a;b\"  ; go", "; error   send.8 16'FF, \"a;b\"  ; go",
        "; error          ^ end of line expected"}},
  });
}

}  // namespace
}  // namespace orax2zilog
