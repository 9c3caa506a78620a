// The reader of the maker's notation: Zilog lines in, the bytes the
// assembler makes of them (or the error) out, for every operand form and
// statement kind.

#include "assembler/read_maker.h"

#include <gtest/gtest.h>

#include "assembler/instruction_table.h"
#include "assembler/notation_rules.h"
#include "tests/support/read_and_assemble.h"
#include "zilog2orax/instruction_rows.h"

namespace assembler {
namespace {

using Bytes = std::vector<std::uint8_t>;

test_support::Assembled Maker(std::string_view source, SourceFiles* files = nullptr) {
  return test_support::ReadAndAssemble(ReadMaker, kMakerRules, source, files);
}

struct Case {
  const char* zilog;
  Bytes bytes;
};

void Check(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zilog);
    const test_support::Assembled out = Maker(c.zilog);
    EXPECT_EQ("", out.error);
    EXPECT_EQ(c.bytes, out.bytes);
  }
}

// Every instruction Z8_ORAX translates is one the maker's reader assembles:
// the table's, or the ST assemblers' indexed loads, which it reads as LD.
TEST(ReadMaker, EveryTranslatedMnemonicIsAssembled) {
  for (const zilog2orax::StatementRow& row : zilog2orax::kInstructions) {
    SCOPED_TRACE(row.word);
    const std::string line = "\t" + std::string(row.word) + " 1,R2,3";
    EXPECT_EQ(std::string::npos, Maker(line).error.find("unknown instruction"));
  }
}

TEST(ReadMaker, OperandForms) {
  Check({
      {"\tLD R5,#0FFH", {0x5C, 0xFF}},            // r,#imm
      {"\tLD R6,R5", {0x68, 0xE5}},               // r,r
      {"\tLD 30H,R5", {0x59, 0x30}},              // R,r
      {"\tLD 30H,31H", {0xE4, 0x31, 0x30}},       // R,R
      {"\tLD @R1,R2", {0xF3, 0x12}},              // @r
      {"\tLD R2,@30H", {0xE5, 0x30, 0xE2}},       // @R
      {"\tINCW RR4", {0xA0, 0xE4}},               // rr
      {"\tLDC R6,@RR4", {0xC2, 0x64}},            // @rr
      {"\tJP @RR6", {0x30, 0xE6}},
      {"\tLD R(3),R(4)", {0x38, 0xE4}},           // R(x): a register given by an expression
      {"\tINCW RR(4)", {0xA0, 0xE4}},
      {"\tLD R6,10H(R5)", {0xC7, 0x65, 0x10}},    // indexed
      {"\tLD -2(R5),R6", {0xD7, 0x65, 0xFE}},
      {"\tLD R6,(R5)", {0xC7, 0x65, 0x00}},
      {"\tPUSH FLAGS", {0x70, 0xFC}},             // control registers by name
      {"L:\tJP NZ,L", {0xED, 0x00, 0x00}},        // condition codes
      {"L:\tJR C,L", {0x7B, 0xFE}},
      {"L:\tJR UGE,L", {0xFB, 0xFE}},
      {"\tSRP #20H", {0x31, 0x20}},
      {"\tTCM R5,#1", {0x66, 0xE5, 0x01}},
      {"\tLDRX R6,R5,10H", {0xC7, 0x65, 0x10}},   // the ST assemblers' indexed loads
      {"\tLDXR -2,R5,R6", {0xD7, 0x65, 0xFE}},
  });
}

TEST(ReadMaker, Expressions) {
  Check({
      {"\tDB 0FFH,1FX,101B,17O,17Q,99D,%1F,12,'A',''''", {0xFF, 0x1F, 5, 15, 15, 99, 0x1F, 12, 0x41, 0x27}},
      {"\tDB 2+3*4,(2+3)*4,7/2,7%4,7 MOD 4,7.MOD.4", {14, 20, 3, 3, 3, 3}},
      {"\tDB 1^2&3,1 OR 2 AND 3,1|2,5 XOR 1", {3, 3, 3, 4}},
      {"\tDB 1<<4,1 SHL 4,80H>>4,80H.SHR.4,\\0FF00H,~0FF00H,NOT 0FF00H", {0x10, 0x10, 8, 8, 0xFF, 0xFF, 0xFF}},
      {"\tDB HIGH 1234H,LOW 1234H,HI(1234H),LO 1234H", {0x12, 0x34, 0x12, 0x34}},
      {"\tDB 2<3,3=3,3<>3,3==3,3!=3,0FFFFH.ULT.1", {1, 1, 0, 1, 0, 0}},  // true is 1
      {"\tDB 'AB'", {0x41, 0x42}},
      {"\tDW 'AB'+1", {0x41, 0x43}},
      {"\tRADIX 16\n\tDB 1F,0D,1B", {0x1F, 0x0D, 0x1B}},  // a last B or D is a digit there
      {"\tIF 0\n\tRADIX 16\n\tENDIF\n\tDB 10", {10}},  // skipped with its block
      {"\tIF 2-1\n\tRADIX 16\n\tENDIF\n\tDB 10", {0x10}},
      {"\tORG 10H\n\tDW $,*", {0x00, 0x10, 0x00, 0x10}},
      {"\tDB 0x1F,0X1f,0b101,0B1,0d12,0BH,0B,0D", {0x1F, 0x1F, 5, 1, 12, 0x0B, 0, 0}},  // a radix letter behind 0
      {"\tDB %(2)101,%(8)17,%(10)99,%(16)FF", {5, 15, 99, 0xFF}},
      {"\tDB \"AB\",\"x\",'\"'", {0x41, 0x42, 'x', '"'}},            // strings in double quotes too
      {"_X EQU 1\n\tDB _X", {1}},
      {"\tDB 6.AND.3", {2}},
  });
}

TEST(ReadMaker, Statements) {
  Check({
      {"X\tEQU\t5\n\tDB X", {5}},
      {"X DEFL 1\nX SET X+1\n\tDB X", {2}},
      {"LOOP\tDJNZ R5,LOOP", {0x5A, 0xFE}},        // a label in column 1 without a colon
      {"LOOP: NOP\n\tJR LOOP", {0xFF, 0x8B, 0xFD}},
      {"\tDB 1,'Hi',2", {1, 'H', 'i', 2}},
      {"\tDEFB 1\n\tDEFW 2\n\tDL 3", {1, 0, 2, 0, 0, 0, 3}},
      {"\tDEFB 1 2,3 'ab' HIGH 1234H LO 1234H", {1, 2, 3, 'a', 'b', 0x12, 0x34}},  // a blank ends an item
      {"\tDEFW 1 2\n\tDW 1 + 2", {0, 1, 0, 2, 0, 3}},
      {"\tDB 'ab','cd'\n\tDB 'a b'", {'a', 'b', 'c', 'd', 'a', ' ', 'b'}},
      {"\tDEFM 'a\"b'", {'a', '"', 'b'}},
      {"\tDS 2\n\tDEFS 1\n\tDB $", {3}},
      {"\tDB 1\n\tALIGN 4\n\tDB $", {1, 4}},
      {"X EQU 0\n\tIF X\n\tDB 1\n\tELSE\n\tDB 2\n\tENDIF\n\tCOND 1\n\tDB 3\n\tENDC", {2, 3}},
      {"*EJECT\n*HEADING \"Main\"\n*LIST ON\n*MACLIST OFF\n\t.Z8\n\tASEG\n\tDB 1 ! comment", {1}},
      {"\tDB 1\n\tEND\n\tDB 2", {1}},
  });
}

TEST(ReadMaker, Includes) {
  test_support::MemorySources files({{"defs.z8", "X EQU 5\n*INCLUDE inner.z8\n"}, {"inner.z8", std::string("\tDB X")}});
  const test_support::Assembled out = Maker("\tINCLUDE \"defs.z8\"\n\tDB X+1", &files);
  EXPECT_EQ("", out.error);
  EXPECT_EQ((Bytes{5, 6}), out.bytes);
  EXPECT_EQ("1:10 line not read (cannot open include file)", Maker("\tINCLUDE none.z8", &files).error);
}

TEST(ReadMaker, Errors) {
  const struct {
    const char* zilog;
    const char* error;
  } cases[] = {
      {"\tMOVE R1,R2", "1:2 line not read (unknown instruction)"},
      {"\tJP XX,L", "1:5 line not read (condition code expected)"},
      {"\tDB 12B", "1:5 line not read (digit not of the number's radix)"},
      {"\tDB 12AB", "1:5 line not read (digit not of the number's radix)"},  // the run of letters is the number's
      {"\tRADIX 16\n\tDB 0B101", "2:5 line not read (radix of the number not certain)"},
      {"X EQU 1\n\tIF X\n\tRADIX 16\n\tENDIF",
       "3:7 line not read (RADIX inside a condition not known while reading)"},
      {"\tDB 'ab' 'cd'", "1:10 line not read (end of line expected)"},  // a string is an item of its own
      {"\tDB 1 2", "1:7 line not read (operator expected)"},          // blanks belong to a DB item
      {"\tDB (1", "1:7 line not read (\")\" expected)"},
      {"\tDB 'A", "1:5 line not read (missing second ')"},
      {"M MACRO\n", "1:1 line not read (MACRO without ENDM)"},
      {"\tORG 1,2", "1:7 line not read (end of line expected)"},
      {"\t.TITLE X", "1:2 line not read (unknown directive)"},
      {"\tLD R1,@RR4", "1:8 addressing mode not allowed here"},
      {"\tDB UNDEFINED", "1:5 symbol not defined"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zilog);
    EXPECT_EQ(c.error, Maker(c.zilog).error);
  }
}

}  // namespace
}  // namespace assembler
