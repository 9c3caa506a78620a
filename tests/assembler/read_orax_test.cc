// The ORAX reader: ORAX lines in, the bytes the assembler makes of them
// (or the error) out, for every operand form and statement kind.

#include "assembler/read_orax.h"

#include <gtest/gtest.h>

#include "assembler/notation_rules.h"
#include "tests/support/read_and_assemble.h"

namespace assembler {
namespace {

using Bytes = std::vector<std::uint8_t>;

test_support::Assembled Orax(std::string_view source, SourceFiles* files = nullptr) {
  return test_support::ReadAndAssemble(ReadOrax, kOraxRules, source, files);
}

struct Case {
  const char* orax;
  Bytes bytes;
};

void Check(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orax);
    const test_support::Assembled out = Orax(c.orax);
    EXPECT_EQ("", out.error);
    EXPECT_EQ(c.bytes, out.bytes);
  }
}

TEST(ReadOrax, OperandForms) {
  Check({
      {"\tMOVE W^5,R6", {0x68, 0xE5}},           // W^n is working register n
      {"\tMOVE W^X,R6\nX = 3", {0x68, 0xE3}},    // W^ of a symbol
      {"\tINC.16 R4R5", {0xA0, 0xE4}},           // a pair
      {"\tMOVE {R1},R2", {0xE3, 0x21}},          // indirect working register
      {"\tADD {16'20},R3", {0x05, 0x20, 0xE3}},  // indirect register address
      {"\tMOVE {W^5},R2", {0xE3, 0x25}},         // {W^n}
      {"\tJUMP {R6R7}", {0x30, 0xE6}},           // an indirect pair as the target
      {"\tJUMP {W^6}", {0x30, 0xE6}},            // {W^n} names a pair there
      {"\tMOVE #8^16'20,R1", {0x1C, 0x20}},      // 8^ in front of the value is dropped
      {"\tMOVE {R5}+16'10,R6", {0xC7, 0x65, 0x10}},  // indexed source
      {"\tMOVE R6,{R5}-2", {0xD7, 0x65, 0xFE}},  // indexed destination, negative offset
      {"\tPUSH F", {0x70, 0xFC}},                // control registers by their ORAX names
      {"\tMOVE $P0,R1", {0x18, 0x00}},
      {"\tCLR 16'30", {0xB0, 0x30}},             // a register address
  });
}

TEST(ReadOrax, Instructions) {
  Check({
      {"\tADD R1,R2", {0x02, 0x21}},               // source first: ADD R2,R1
      {"\tCOMP #5,R3", {0xA6, 0xE3, 0x05}},
      {"\tADDC R2,R1", {0x12, 0x12}},
      {"\tSUBC #1,R3", {0x36, 0xE3, 0x01}},
      {"\tNOT R1", {0x60, 0xE1}},
      {"\tASR R1", {0xD0, 0xE1}},
      {"\tDEC.16 R4R5", {0x80, 0xE4}},
      {"\tDEC.8 R5", {0x00, 0xE5}},
      {"\tSETC", {0xDF}},
      {"\tRETI", {0xBF}},
      {"\tIOFF", {0x8F}},
      {"\tSL R5", {0xCF, 0x10, 0xE5}},             // RCF, RLC
      {"\tSR R5", {0xCF, 0xC0, 0xE5}},             // RCF, RRC
      {"\tNEG R5", {0x60, 0xE5, 0x5E}},            // COM, INC
      {"L: JUMP L", {0x8D, 0x00, 0x00}},
      {"L: JUMP,ZS R^L", {0x6B, 0xFE}},
      {"L: JUMP,AL L", {0x8D, 0x00, 0x00}},
      {"\tJUMP,NE APC", {0xEB, 0xFE}},             // APC selects the relative jump
      {"L: DJ,NE R5,L", {0x5A, 0xFE}},
      {"\tTEST #16'80,R5", {0x76, 0xE5, 0x80}},
      {"\tTEST #1,NOT R5", {0x66, 0xE5, 0x01}},
      {"\tTEST R5", {0x72, 0x55}},                 // TM R5,R5
      {"\tTEST {R5}", {0x77, 0xE5, 0xFF}},         // TM @R5,#0FFH
      {"\tHALT", {0x7F}},                         // ORAX names no processor: the CMOS parts' too
  });
}

TEST(ReadOrax, MoveFamily) {
  Check({
      {"\tMOVE #16'FF,R5", {0x5C, 0xFF}},
      {"\tMOVE R1,R2", {0x28, 0xE1}},
      {"\tMOVE #16'10,RP", {0x31, 0x10}},          // SRP
      {"\tMOVE R5,RP", {0x59, 0xFD}},              // LD RP,R5
      {"\tMOVE P^{R4R5},R6", {0xC2, 0x64}},        // LDC r,@rr
      {"\tMOVE R6,P^{R4R5}", {0xD2, 0x64}},        // LDC @rr,r
      {"\tMOVE P^{R4R5+},{R6+}", {0xC3, 0x64}},    // LDCI
      {"\tMOVE {R6+},P^{R4R5+}", {0xD3, 0x64}},
      {"\tMOVE D^{R2R3},R0", {0x82, 0x02}},        // LDE
      {"\tMOVE D^{R2R3+},{R0+}", {0x83, 0x02}},    // LDEI
  });
}

TEST(ReadOrax, Expressions) {
  Check({
      {"\t.8 16'FF,H'FF,X'1F,2'0101,B'11,8'17,Q'17,O'17,10'99,D'99,12", {0xFF, 0xFF, 0x1F, 5, 3, 15, 15, 15, 99, 99, 12}},
      {"\t.8 2+3*4,(2+3)*4,2**3,-2**2,7/2,7.MOD.4", {14, 20, 8, 4, 3, 3}},
      {"\t.8 1.OR.2.AND.3", {3}},                  // .AND. binds tighter than .OR.
      {"\t.8 1.SL.4,16'80.SR.4,.NOT.16'FF00,5.XOR.1", {0x10, 0x08, 0xFF, 4}},
      {"\t.8 2.LT.3,3.EQ.3,3.NE.3,16'FFFF.LO.1", {1, 1, 0, 0}},
      {"\t.16 16'FFFF+2", {0x00, 0x01}},           // 16-bit wrap
      {"\t.8 \"A\",\"\"\"\"", {0x41, 0x22}},       // one-character constants
      {"\t.8 \"AB\"", {0x41, 0x42}},              // a string item: its characters
      {"\t.16 \"AB\"+1", {0x41, 0x43}},
      {"\t.BASE 16\n\t.8 1F,10'10", {0x1F, 10}},
      {"\t.LOC 16'10\n\t.16 APC", {0x00, 0x10}},
      {"A: .8 1\n\tJUMP LOOP$\nLOOP$: .8 2", {1, 0x8D, 0x00, 0x04, 2}},  // a local label of A's scope
      {"A:\nN$ = 3\n\t.8 N$", {3}},                 // a local symbol assigned in column 1
      {"A:\n  N$ == 1\nN$ == N$+1\n\t.8 N$", {2}},  // and set again
      {"A:\nN$ = 3\nB:\nN$ = 4\n\t.8 N$", {4}},    // each scope its own
  });
}

TEST(ReadOrax, PseudoInstructions) {
  Check({
      {"\t.16.8 1,2,3", {0, 1, 2, 0, 3}},
      // .BASE in a block that does not hold is skipped, as the assembler skips it
      {"\t.IF 0\n\t.BASE 16\n\t.ENDIF\n\t.8 10", {10}},
      {"\t.IF 1\n\t.BASE 16\n\t.ENDIF\n\t.8 10", {0x10}},
      {"\t.IF 1\n\t.ELSE\n\t.BASE 16\n\t.ENDIF\n\t.8 10", {10}},
      {"\t.DATA.8 1,2", {1, 2}},
      {"\t.32 1", {0, 0, 0, 1}},
      {"\t.ASCII \"Ab\"", {0x41, 0x62}},
      {"\t.ASCII \"x\"\"<<y<13>\"", {'x', '"', '<', 'y', 13}},
      {"\t.ASCIZ \"A\"", {0x41, 0}},
      {"\t.ASCIZE \"A\"\n\t.8 9\n\t.ASCIZE \"\"\n\t.8 8", {0x41, 0, 9, 0, 8}},  // on to an even address
      {"\t.STRING \"AB\"", {2, 0x41, 0x42}},
      {"\t.BLK.16 2\n\t.8 1\n\t.16 APC", {1, 0x00, 0x05}},
      {"\t.FILL.8 3,7", {7, 7, 7}},
      {"\t.8 1\n\t.EVEN\n\t.16 APC", {1, 0x00, 0x02}},
      {"\t.ODD\n\t.16 APC", {0x00, 0x01}},
      {"\t.8 1\n\t.ALIGN 4\n\t.8 APC", {1, 4}},
      {"X = 1\n\t.IF X\n\t.8 1\n\t.ELSE\n\t.8 2\n\t.ENDIF", {1}},
      {"X == 1\nX == X+1\n\t.8 X", {2}},
      {"\t.TITLE Main\n\t.PAGE\n\t.LIST 1\n\t.ENDLIST\n\t.PROC Z86\n\t.8 1 ; comment", {1}},
      {"\t.8 1\n\t.END\n\t.8 2", {1}},            // nothing behind .END is assembled
      {"^ a marker line\n\t.8 1", {1}},
  });
}

TEST(ReadOrax, InsertFiles) {
  test_support::MemorySources files({{"DEFS.ASM", "X = 5\n.INS inner\n"}, {"inner.asm", std::string("\t.8 X")}});
  const test_support::Assembled out = Orax("\t.INS DEFS\n\t.8 X+1", &files);
  EXPECT_EQ("", out.error);
  EXPECT_EQ((Bytes{5, 6}), out.bytes);
  EXPECT_EQ("1:7 line not read (cannot open insert file)", Orax("\t.INS NONE", &files).error);
  test_support::MemorySources loop({{"SELF.ASM", std::string(".INS SELF")}});
  EXPECT_EQ("1:6 line not read (insert file inserts itself)", Orax("\t.INS SELF", &loop).error);
}

TEST(ReadOrax, Errors) {
  const struct {
    const char* orax;
    const char* error;
  } cases[] = {
      {"\tMOVE R1", "1:9 line not read (comma expected)"},
      {"\tADD R1,R2,R3", "1:12 line not read (end of line expected)"},
      {"\tLD R1,R2", "1:2 line not read (unknown instruction)"},
      {"\t.FOO", "1:2 line not read (unknown pseudo)"},
      {"\t.MACRO M", "1:1 line not read (macro definition without .ENDMACRO)"},
      {"\t.8 12AB", "1:7 line not read (not a number)"},
      {"\t.8 (1", "1:7 line not read (\")\" expected)"},
      {"\t.8 W^1", "1:5 line not read (kind prefix not taken here)"},
      {"\tDJ,EQ R5,L", "1:5 line not read (DJ counts down to NE only)"},
      {"\t.FILL.8 N,1", "1:10 line not read (.FILL takes a count of 1 to 256 written as a number)"},
      {"\\\tLD R1,R2", "1:1 line not read (a line for another assembler)"},
      {"L: CALL,CS L", "1:12 addressing mode not allowed here"},  // no condition on the Z8's CALL
      {"\tMOVE #1,W^16", "1:10 addressing mode not allowed here"},
      {"A: .8 1\nL$: .8 2\nB: .8 L$", "3:7 symbol not defined"},  // B opens a scope of its own
      {"\t.8 UNDEFINED", "1:5 symbol not defined"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orax);
    EXPECT_EQ(c.error, Orax(c.orax).error);
  }
}

}  // namespace
}  // namespace assembler
