// The encoder and the matcher together, one statement at a time: a Zilog
// line's mnemonic and operands in, the bytes out. The expected bytes are
// those the Macro Assembler AS made for the same line (asl-oracle, groups
// 01 to 07); the rows run under RP 0, where asl starts every pass, unless a
// row says otherwise.

#include "assembler/encode_instruction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/match_instruction.h"

namespace assembler {
namespace {

// An empty optional is not the same as 0: without a register pointer no plain address counts as a
// working register, so ld 05h,#1 is E6 05 01, while under 0 it is 5C 01.
constexpr std::optional<std::uint8_t> kNothing = std::nullopt;  // asl's ASSUME RP:NOTHING
// Under this pointer the addresses 00h to 0Fh stand for R0 to R15. It is the default in
// ExpectBytes, so a row's expected bytes depend on it wherever an operand is an address below 10h.
constexpr std::optional<std::uint8_t> kAslStart = 0;

// Operands as a reader would hand them.
struct Op {
  // Sets form, prefix and value and leaves the other fields at Operand's defaults. The column is
  // not known here; SetColumns fills it in from the statement's text just before matching.
  static Operand Make(Form form, std::int64_t value, Prefix prefix = Prefix::None) {
    Operand operand;
    operand.form = form;
    operand.prefix = prefix;
    operand.value = value;
    return operand;
  }
  static Operand R(int n) { return Make(Form::WorkingRegister, n); }                  // Rn
  static Operand RR(int n) { return Make(Form::WorkingPair, n); }                     // RRn
  static Operand IR(int n) { return Make(Form::IndirectWorkingRegister, n); }         // @Rn
  static Operand IndirectPair(int n) { return Make(Form::IndirectWorkingPair, n); }   // @RRn
  // Registers and jump targets share one form, because the operand alone does not say which is
  // meant; the instruction form that takes it decides. The value is 64 bits wide so that rows can
  // pass numbers outside the legal range, such as -1 or 10000H.
  static Operand Reg(std::int64_t address) { return Make(Form::Address, address); }  // a register or a target
  static Operand Long(std::int64_t address) { return Make(Form::Address, address, Prefix::Long); }        // >nn
  static Operand Working(std::int64_t address) { return Make(Form::Address, address, Prefix::Working); }  // !nn
  static Operand IndirectReg(std::int64_t address) { return Make(Form::IndirectAddress, address); }      // @nn
  static Operand Im(std::int64_t value) { return Make(Form::Immediate, value); }                         // #nn
  // Leaves indexForm at its default, which the rows rely on to mean a working register; XAt and
  // XPair start from this operand and replace that field.
  static Operand X(std::int64_t offset, int n) {  // offset(Rn)
    Operand operand = Make(Form::Indexed, offset);
    operand.index = n;
    return operand;
  }
  static Operand XAt(std::int64_t offset, std::int64_t address) {  // offset(nn), nn in the window
    Operand operand = X(offset, 0);
    operand.indexForm = Form::Address;
    operand.index = address;
    return operand;
  }
  static Operand XPair(std::int64_t offset, int n) {  // offset(RRn), which no form takes
    Operand operand = X(offset, n);
    operand.indexForm = Form::WorkingPair;
    return operand;
  }
  // Turns a condition name into its 4-bit code, which the encoder puts in the high half of the
  // opcode: NZ is 14, so JP NZ begins with EDh and JR NZ with EBh. The position in kNames is the
  // code, so the order of the names must not change.
  static Operand Cc(std::string_view name) {  // the maker's condition names
    constexpr std::string_view kNames[] = {"F",  "LT", "LE",  "ULE", "OV",  "MI", "Z",  "C",
                                           "T",  "GE", "GT",  "UGT", "NOV", "PL", "NZ", "NC"};
    // Second names for codes already in kNames: EQ is Z, ULT is C, NE is NZ and UGE is NC. The
    // rows for both names of a pair therefore expect the same bytes.
    constexpr std::pair<std::string_view, int> kOthers[] = {{"EQ", 6}, {"ULT", 7}, {"NE", 14}, {"UGE", 15}};
    for (int code = 0; code < 16; ++code)
      if (kNames[code] == name) return Make(Form::Condition, code);
    for (const auto& [other, code] : kOthers)
      if (other == name) return Make(Form::Condition, code);
    // A misspelt name in a row marks the test as failed but does not stop it; code 0, which is F,
    // is returned merely so that the function has a value.
    ADD_FAILURE() << "no condition " << name;
    return Make(Form::Condition, 0);
  }
  // Takes a finished operand by value and returns it marked, so it can be put around what any of
  // the other functions make, as in Forward(Im(0x1234)).
  static Operand Forward(Operand operand) {  // read a symbol not yet defined
    operand.forward = true;
    return operand;
  }
};

// line is not parsed for its operands: their values come from the list beside it, so text and list
// have to be kept in step by hand. bytes stays empty in rows where no form is expected to match.
struct Case {
  const char* line;  // the statement, for the trace, its mnemonic and its operands' columns
  std::vector<Operand> operands;
  std::vector<std::uint8_t> bytes;
};

// The statement's first word.
std::string_view MnemonicOf(std::string_view line) { return line.substr(0, line.find(' ')); }

// Where each operand of line begins, 1-based: behind the blank after the
// mnemonic, then behind each comma.
void SetColumns(std::string_view line, std::vector<Operand>& operands) {
  // In "LD R1,@RR4" the blank is at index 2, so the first operand starts at index 3, column 4. The
  // next comma is at index 5, which puts the second operand at index 6, column 7. The search takes
  // the next comma whatever surrounds it, so an operand's text must not contain one.
  std::size_t at = line.find(' ');
  for (Operand& operand : operands) {
    // No further comma was found, or the line has no blank at all. Operands beyond that point keep
    // the column they had.
    if (at == std::string_view::npos) break;
    while (at < line.size() && (line[at] == ' ' || line[at] == ',')) ++at;
    operand.column = static_cast<int>(at) + 1;
    at = line.find(',', at);
  }
}

// Bytes as upper-case hex pairs, for readable failures.
std::string Hex(std::span<const std::uint8_t> bytes) {
  // 5Ch becomes "5C", from the high four bits and then the low four. The blank goes in front of
  // every pair but the first, so the text does not end in one and no bytes give an empty string.
  // Expected and actual bytes both pass through here, so a failed comparison shows two readable
  // lines.
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

std::string Bytes(const Encoded& encoded) { return Hex(encoded.Bytes()); }

// Matches and encodes one statement; an empty result when no form fits.
struct Assembled {
  // One of the two parts is filled. When a form fits, match stays at its default, whose kind is
  // None, and encoded holds the bytes; otherwise match says what went wrong and encoded stays
  // empty. Callers check match.kind first.
  MatchError match;
  Encoded encoded;
};

// Runs the two steps as one: Match picks the instruction's row from the mnemonic and the operand
// forms, and Encode writes the bytes of that row. operands is a copy because the columns are
// written into it, while the tables of cases are const.
Assembled Assemble(std::string_view line, std::vector<Operand> operands, std::optional<std::uint8_t> rp,
                   Cpu cpu = Cpu::Z8601, std::uint16_t address = 0) {
  SetColumns(line, operands);
  // The register pointer already matters here, as it decides whether an address may take a
  // working-register form. Encode below gets the same value; with another one, an address matched
  // as a working register could lie outside the window it is encoded for.
  const MatchResult match = Match(MnemonicOf(line), operands, cpu, rp);
  // Without a row there is nothing to encode, and the dereference in the next line would be
  // invalid. The match error is handed on with its column.
  if (!match.row) return {match.error, {}};
  return {{}, Encode(*match.row, operands, address, rp)};
}

// For rows that must match and encode without complaint. The defaults fit most tables; address
// matters for relative jumps, whose bytes depend on where the instruction stands. Rows that expect
// an error cannot use this and call Assemble themselves.
void ExpectBytes(const Case& c, std::optional<std::uint8_t> rp = kAslStart, Cpu cpu = Cpu::Z8601,
                 std::uint16_t address = 0) {
  const Assembled result = Assemble(c.line, c.operands, rp, cpu, address);
  // When no form matched there are no bytes worth comparing. ASSERT returns from this helper
  // alone, so the caller's loop goes on with its next row; it also requires the helper to return
  // void.
  ASSERT_EQ(result.match.kind, MatchError::Kind::None) << "column " << result.match.column;
  // Encode can report an error and still write bytes, so comparing the bytes is not enough to show
  // that a value was in range.
  EXPECT_EQ(result.encoded.error.kind, EncodeError::Kind::None) << "column " << result.encoded.error.column;
  EXPECT_EQ(Bytes(result.encoded), Hex(c.bytes));
}

// These lines have no blank, so the search in MnemonicOf gives npos and substr returns the whole
// line as the mnemonic. With no operands there are no columns to set either.
TEST(EncodeInstruction, Implied) {
  const Case cases[] = {
      {"NOP", {}, {0xFF}},
      {"DI", {}, {0x8F}},
      {"EI", {}, {0x9F}},
      {"RCF", {}, {0xCF}},
      {"SCF", {}, {0xDF}},
      {"CCF", {}, {0xEF}},
      {"RET", {}, {0xAF}},
      {"IRET", {}, {0xBF}},
      {"WDT", {}, {0x5F}},
      {"WDH", {}, {0x4F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ExpectBytes(c);
  }
}

// One register operand: the R form in byte 1 (a working register as
// E0h+n), the IR form one opcode up; INC has a 1-byte r form; a plain
// address stays as written, even inside the window, except where INC's r
// form takes it.
TEST(EncodeInstruction, OneOperand) {
  // INC R1 packs the register into the opcode, 1 in the high half and Eh in the low, giving 1E,
  // where DEC R1 needs two bytes, 00 E1. The same split shows with an address in the window: INC
  // 05H is 5E, but DEC 05H stays 00 05 and does not become 00 E5. Pairs are written by their even
  // register, so RR14 is EEh. SRP takes its operand as it stands, even 25H with its low half set.
  const Case cases[] = {
      {"DEC R1", {Op::R(1)}, {0x00, 0xE1}},
      {"DEC 20H", {Op::Reg(0x20)}, {0x00, 0x20}},
      {"DEC 05H", {Op::Reg(0x05)}, {0x00, 0x05}},
      {"DEC @R2", {Op::IR(2)}, {0x01, 0xE2}},
      {"DEC @30H", {Op::IndirectReg(0x30)}, {0x01, 0x30}},
      {"DEC @06H", {Op::IndirectReg(0x06)}, {0x01, 0x06}},
      {"INC R1", {Op::R(1)}, {0x1E}},
      {"INC 20H", {Op::Reg(0x20)}, {0x20, 0x20}},
      {"INC 05H", {Op::Reg(0x05)}, {0x5E}},
      {"INC @R2", {Op::IR(2)}, {0x21, 0xE2}},
      {"INC @30H", {Op::IndirectReg(0x30)}, {0x21, 0x30}},
      {"INC @06H", {Op::IndirectReg(0x06)}, {0x21, 0x06}},
      {"DA R1", {Op::R(1)}, {0x40, 0xE1}},
      {"DA @R2", {Op::IR(2)}, {0x41, 0xE2}},
      {"COM R1", {Op::R(1)}, {0x60, 0xE1}},
      {"COM @R2", {Op::IR(2)}, {0x61, 0xE2}},
      {"CLR R1", {Op::R(1)}, {0xB0, 0xE1}},
      {"CLR @R2", {Op::IR(2)}, {0xB1, 0xE2}},
      {"RR R1", {Op::R(1)}, {0xE0, 0xE1}},
      {"RR @R2", {Op::IR(2)}, {0xE1, 0xE2}},
      {"RRC R1", {Op::R(1)}, {0xC0, 0xE1}},
      {"RRC @R2", {Op::IR(2)}, {0xC1, 0xE2}},
      {"RL R1", {Op::R(1)}, {0x90, 0xE1}},
      {"RL @R2", {Op::IR(2)}, {0x91, 0xE2}},
      {"RLC R1", {Op::R(1)}, {0x10, 0xE1}},
      {"RLC @R2", {Op::IR(2)}, {0x11, 0xE2}},
      {"SRA R1", {Op::R(1)}, {0xD0, 0xE1}},
      {"SRA @R2", {Op::IR(2)}, {0xD1, 0xE2}},
      {"SWAP R1", {Op::R(1)}, {0xF0, 0xE1}},
      {"SWAP @R2", {Op::IR(2)}, {0xF1, 0xE2}},
      {"PUSH R1", {Op::R(1)}, {0x70, 0xE1}},
      {"PUSH @R2", {Op::IR(2)}, {0x71, 0xE2}},
      {"POP R1", {Op::R(1)}, {0x50, 0xE1}},
      {"POP @R2", {Op::IR(2)}, {0x51, 0xE2}},
      {"INCW RR0", {Op::RR(0)}, {0xA0, 0xE0}},
      {"INCW RR14", {Op::RR(14)}, {0xA0, 0xEE}},
      {"INCW 20H", {Op::Reg(0x20)}, {0xA0, 0x20}},
      {"INCW 04H", {Op::Reg(0x04)}, {0xA0, 0x04}},
      {"INCW @R1", {Op::IR(1)}, {0xA1, 0xE1}},
      {"INCW @20H", {Op::IndirectReg(0x20)}, {0xA1, 0x20}},
      {"INCW @05H", {Op::IndirectReg(0x05)}, {0xA1, 0x05}},
      {"DECW RR0", {Op::RR(0)}, {0x80, 0xE0}},
      {"DECW RR14", {Op::RR(14)}, {0x80, 0xEE}},
      {"DECW 20H", {Op::Reg(0x20)}, {0x80, 0x20}},
      {"DECW 04H", {Op::Reg(0x04)}, {0x80, 0x04}},
      {"DECW @R1", {Op::IR(1)}, {0x81, 0xE1}},
      {"DECW @20H", {Op::IndirectReg(0x20)}, {0x81, 0x20}},
      {"DECW @05H", {Op::IndirectReg(0x05)}, {0x81, 0x05}},
      {"SRP #0", {Op::Im(0x00)}, {0x31, 0x00}},
      {"SRP #10H", {Op::Im(0x10)}, {0x31, 0x10}},
      {"SRP #20H", {Op::Im(0x20)}, {0x31, 0x20}},
      {"SRP #0F0H", {Op::Im(0xF0)}, {0x31, 0xF0}},
      {"SRP #25H", {Op::Im(0x25)}, {0x31, 0x25}},
      {"SRP #0FFH", {Op::Im(0xFF)}, {0x31, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ExpectBytes(c);
  }
}

// The arithmetic and logic group. A window address becomes a working
// register in the destination, and in the source only when the destination
// is one too (ADD 20H,06H keeps 06h; ADD R1,06H is ADD r,r).
TEST(EncodeInstruction, AluPairs) {
  // The low half of the opcode gives the operand forms, 2 for r,r up to 7 for an indirect
  // destination with an immediate, and the high half the operation, so ADD r,r is 02 and XOR r,r
  // is B2. Two full register bytes go source first: ADD 20H,30H is 04 30 20. An immediate comes
  // after its destination instead: ADD 20H,#5 is 06 20 05. ADD runs through the combinations of
  // destination and source; the other mnemonics take samples.
  const Case cases[] = {
      {"ADD R1,R3", {Op::R(1), Op::R(3)}, {0x02, 0x13}},
      {"ADD R1,30H", {Op::R(1), Op::Reg(0x30)}, {0x04, 0x30, 0xE1}},
      {"ADD R1,06H", {Op::R(1), Op::Reg(0x06)}, {0x02, 0x16}},
      {"ADD R1,@R4", {Op::R(1), Op::IR(4)}, {0x03, 0x14}},
      {"ADD R1,@40H", {Op::R(1), Op::IndirectReg(0x40)}, {0x05, 0x40, 0xE1}},
      {"ADD R1,@07H", {Op::R(1), Op::IndirectReg(0x07)}, {0x03, 0x17}},
      {"ADD R1,#5", {Op::R(1), Op::Im(0x05)}, {0x06, 0xE1, 0x05}},
      {"ADD 20H,R3", {Op::Reg(0x20), Op::R(3)}, {0x04, 0xE3, 0x20}},
      {"ADD 20H,30H", {Op::Reg(0x20), Op::Reg(0x30)}, {0x04, 0x30, 0x20}},
      {"ADD 20H,06H", {Op::Reg(0x20), Op::Reg(0x06)}, {0x04, 0x06, 0x20}},
      {"ADD 20H,@R4", {Op::Reg(0x20), Op::IR(4)}, {0x05, 0xE4, 0x20}},
      {"ADD 20H,@40H", {Op::Reg(0x20), Op::IndirectReg(0x40)}, {0x05, 0x40, 0x20}},
      {"ADD 20H,@07H", {Op::Reg(0x20), Op::IndirectReg(0x07)}, {0x05, 0x07, 0x20}},
      {"ADD 20H,#5", {Op::Reg(0x20), Op::Im(0x05)}, {0x06, 0x20, 0x05}},
      {"ADD 05H,R3", {Op::Reg(0x05), Op::R(3)}, {0x02, 0x53}},
      {"ADD 05H,30H", {Op::Reg(0x05), Op::Reg(0x30)}, {0x04, 0x30, 0xE5}},
      {"ADD 05H,06H", {Op::Reg(0x05), Op::Reg(0x06)}, {0x02, 0x56}},
      {"ADD 05H,@R4", {Op::Reg(0x05), Op::IR(4)}, {0x03, 0x54}},
      {"ADD 05H,@40H", {Op::Reg(0x05), Op::IndirectReg(0x40)}, {0x05, 0x40, 0xE5}},
      {"ADD 05H,@07H", {Op::Reg(0x05), Op::IndirectReg(0x07)}, {0x03, 0x57}},
      {"ADD 05H,#5", {Op::Reg(0x05), Op::Im(0x05)}, {0x06, 0xE5, 0x05}},
      {"ADD @R2,#5", {Op::IR(2), Op::Im(0x05)}, {0x07, 0xE2, 0x05}},
      {"ADD @30H,#5", {Op::IndirectReg(0x30), Op::Im(0x05)}, {0x07, 0x30, 0x05}},
      {"ADD @06H,#5", {Op::IndirectReg(0x06), Op::Im(0x05)}, {0x07, 0x06, 0x05}},
      {"ADC R1,R3", {Op::R(1), Op::R(3)}, {0x12, 0x13}},
      {"ADC R1,@R4", {Op::R(1), Op::IR(4)}, {0x13, 0x14}},
      {"ADC 20H,30H", {Op::Reg(0x20), Op::Reg(0x30)}, {0x14, 0x30, 0x20}},
      {"ADC 20H,@30H", {Op::Reg(0x20), Op::IndirectReg(0x30)}, {0x15, 0x30, 0x20}},
      {"ADC 20H,#5", {Op::Reg(0x20), Op::Im(0x05)}, {0x16, 0x20, 0x05}},
      {"ADC @20H,#5", {Op::IndirectReg(0x20), Op::Im(0x05)}, {0x17, 0x20, 0x05}},
      {"ADC R1,30H", {Op::R(1), Op::Reg(0x30)}, {0x14, 0x30, 0xE1}},
      {"ADC 05H,06H", {Op::Reg(0x05), Op::Reg(0x06)}, {0x12, 0x56}},
      {"SUB R1,R3", {Op::R(1), Op::R(3)}, {0x22, 0x13}},
      {"SUB 20H,30H", {Op::Reg(0x20), Op::Reg(0x30)}, {0x24, 0x30, 0x20}},
      {"SUB 20H,#5", {Op::Reg(0x20), Op::Im(0x05)}, {0x26, 0x20, 0x05}},
      {"SUB @20H,#5", {Op::IndirectReg(0x20), Op::Im(0x05)}, {0x27, 0x20, 0x05}},
      {"SBC R1,R3", {Op::R(1), Op::R(3)}, {0x32, 0x13}},
      {"SBC 20H,30H", {Op::Reg(0x20), Op::Reg(0x30)}, {0x34, 0x30, 0x20}},
      {"SBC 20H,#5", {Op::Reg(0x20), Op::Im(0x05)}, {0x36, 0x20, 0x05}},
      {"SBC @20H,#5", {Op::IndirectReg(0x20), Op::Im(0x05)}, {0x37, 0x20, 0x05}},
      {"OR R1,R3", {Op::R(1), Op::R(3)}, {0x42, 0x13}},
      {"OR 20H,30H", {Op::Reg(0x20), Op::Reg(0x30)}, {0x44, 0x30, 0x20}},
      {"OR 20H,#5", {Op::Reg(0x20), Op::Im(0x05)}, {0x46, 0x20, 0x05}},
      {"OR @20H,#5", {Op::IndirectReg(0x20), Op::Im(0x05)}, {0x47, 0x20, 0x05}},
      {"AND R1,R3", {Op::R(1), Op::R(3)}, {0x52, 0x13}},
      {"AND 20H,30H", {Op::Reg(0x20), Op::Reg(0x30)}, {0x54, 0x30, 0x20}},
      {"AND 20H,#5", {Op::Reg(0x20), Op::Im(0x05)}, {0x56, 0x20, 0x05}},
      {"AND @20H,#5", {Op::IndirectReg(0x20), Op::Im(0x05)}, {0x57, 0x20, 0x05}},
      {"TCM R1,R3", {Op::R(1), Op::R(3)}, {0x62, 0x13}},
      {"TCM 20H,30H", {Op::Reg(0x20), Op::Reg(0x30)}, {0x64, 0x30, 0x20}},
      {"TCM 20H,#5", {Op::Reg(0x20), Op::Im(0x05)}, {0x66, 0x20, 0x05}},
      {"TCM @20H,#5", {Op::IndirectReg(0x20), Op::Im(0x05)}, {0x67, 0x20, 0x05}},
      {"TM R1,R3", {Op::R(1), Op::R(3)}, {0x72, 0x13}},
      {"TM 20H,30H", {Op::Reg(0x20), Op::Reg(0x30)}, {0x74, 0x30, 0x20}},
      {"TM 20H,#5", {Op::Reg(0x20), Op::Im(0x05)}, {0x76, 0x20, 0x05}},
      {"TM @20H,#5", {Op::IndirectReg(0x20), Op::Im(0x05)}, {0x77, 0x20, 0x05}},
      {"XOR R1,R3", {Op::R(1), Op::R(3)}, {0xB2, 0x13}},
      {"XOR 20H,30H", {Op::Reg(0x20), Op::Reg(0x30)}, {0xB4, 0x30, 0x20}},
      {"XOR 20H,#5", {Op::Reg(0x20), Op::Im(0x05)}, {0xB6, 0x20, 0x05}},
      {"XOR @20H,#5", {Op::IndirectReg(0x20), Op::Im(0x05)}, {0xB7, 0x20, 0x05}},
      {"CP R1,R3", {Op::R(1), Op::R(3)}, {0xA2, 0x13}},
      {"CP 20H,30H", {Op::Reg(0x20), Op::Reg(0x30)}, {0xA4, 0x30, 0x20}},
      {"CP 20H,#5", {Op::Reg(0x20), Op::Im(0x05)}, {0xA6, 0x20, 0x05}},
      {"CP @20H,#5", {Op::IndirectReg(0x20), Op::Im(0x05)}, {0xA7, 0x20, 0x05}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ExpectBytes(c);
  }
}

// LD, the short forms first: LD r,R takes any source register (R3 as E3h),
// LD R,r only where the destination is no working register.
TEST(EncodeInstruction, Loads) {
  // The short forms keep one register in the opcode and the other as a full byte. LD R1,30H has
  // the destination in the opcode, 18 30; LD 20H,R3 has the source there, 39 20. LD 20H,06H
  // becomes 69 20, since 06H is R6 in the window, but LD 20H,@07H keeps 07: its short form would
  // need a working register as destination. #-1 and #255 give the same byte FFh, as immediates may
  // be signed or unsigned.
  const Case cases[] = {
      {"LD R1,R3", {Op::R(1), Op::R(3)}, {0x18, 0xE3}},
      {"LD R1,30H", {Op::R(1), Op::Reg(0x30)}, {0x18, 0x30}},
      {"LD R1,0FFH", {Op::R(1), Op::Reg(0xFF)}, {0x18, 0xFF}},
      {"LD R1,06H", {Op::R(1), Op::Reg(0x06)}, {0x18, 0xE6}},
      {"LD R1,@R4", {Op::R(1), Op::IR(4)}, {0xE3, 0x14}},
      {"LD R1,@40H", {Op::R(1), Op::IndirectReg(0x40)}, {0xE5, 0x40, 0xE1}},
      {"LD R1,@07H", {Op::R(1), Op::IndirectReg(0x07)}, {0xE3, 0x17}},
      {"LD R1,#5", {Op::R(1), Op::Im(0x05)}, {0x1C, 0x05}},
      {"LD 20H,R3", {Op::Reg(0x20), Op::R(3)}, {0x39, 0x20}},
      {"LD 20H,30H", {Op::Reg(0x20), Op::Reg(0x30)}, {0xE4, 0x30, 0x20}},
      {"LD 20H,0FFH", {Op::Reg(0x20), Op::Reg(0xFF)}, {0xE4, 0xFF, 0x20}},
      {"LD 20H,06H", {Op::Reg(0x20), Op::Reg(0x06)}, {0x69, 0x20}},
      {"LD 20H,@R4", {Op::Reg(0x20), Op::IR(4)}, {0xE5, 0xE4, 0x20}},
      {"LD 20H,@40H", {Op::Reg(0x20), Op::IndirectReg(0x40)}, {0xE5, 0x40, 0x20}},
      {"LD 20H,@07H", {Op::Reg(0x20), Op::IndirectReg(0x07)}, {0xE5, 0x07, 0x20}},
      {"LD 20H,#5", {Op::Reg(0x20), Op::Im(0x05)}, {0xE6, 0x20, 0x05}},
      {"LD 0F0H,R3", {Op::Reg(0xF0), Op::R(3)}, {0x39, 0xF0}},
      {"LD 0F0H,30H", {Op::Reg(0xF0), Op::Reg(0x30)}, {0xE4, 0x30, 0xF0}},
      {"LD 0F0H,0FFH", {Op::Reg(0xF0), Op::Reg(0xFF)}, {0xE4, 0xFF, 0xF0}},
      {"LD 0F0H,06H", {Op::Reg(0xF0), Op::Reg(0x06)}, {0x69, 0xF0}},
      {"LD 0F0H,@R4", {Op::Reg(0xF0), Op::IR(4)}, {0xE5, 0xE4, 0xF0}},
      {"LD 0F0H,@40H", {Op::Reg(0xF0), Op::IndirectReg(0x40)}, {0xE5, 0x40, 0xF0}},
      {"LD 0F0H,@07H", {Op::Reg(0xF0), Op::IndirectReg(0x07)}, {0xE5, 0x07, 0xF0}},
      {"LD 0F0H,#5", {Op::Reg(0xF0), Op::Im(0x05)}, {0xE6, 0xF0, 0x05}},
      {"LD 05H,R3", {Op::Reg(0x05), Op::R(3)}, {0x58, 0xE3}},
      {"LD 05H,30H", {Op::Reg(0x05), Op::Reg(0x30)}, {0x58, 0x30}},
      {"LD 05H,0FFH", {Op::Reg(0x05), Op::Reg(0xFF)}, {0x58, 0xFF}},
      {"LD 05H,06H", {Op::Reg(0x05), Op::Reg(0x06)}, {0x58, 0xE6}},
      {"LD 05H,@R4", {Op::Reg(0x05), Op::IR(4)}, {0xE3, 0x54}},
      {"LD 05H,@40H", {Op::Reg(0x05), Op::IndirectReg(0x40)}, {0xE5, 0x40, 0xE5}},
      {"LD 05H,@07H", {Op::Reg(0x05), Op::IndirectReg(0x07)}, {0xE3, 0x57}},
      {"LD 05H,#5", {Op::Reg(0x05), Op::Im(0x05)}, {0x5C, 0x05}},
      {"LD @R2,R3", {Op::IR(2), Op::R(3)}, {0xF3, 0x23}},
      {"LD @R2,30H", {Op::IR(2), Op::Reg(0x30)}, {0xF5, 0x30, 0xE2}},
      {"LD @R2,0FFH", {Op::IR(2), Op::Reg(0xFF)}, {0xF5, 0xFF, 0xE2}},
      {"LD @R2,06H", {Op::IR(2), Op::Reg(0x06)}, {0xF3, 0x26}},
      {"LD @R2,#5", {Op::IR(2), Op::Im(0x05)}, {0xE7, 0xE2, 0x05}},
      {"LD @30H,R3", {Op::IndirectReg(0x30), Op::R(3)}, {0xF5, 0xE3, 0x30}},
      {"LD @30H,30H", {Op::IndirectReg(0x30), Op::Reg(0x30)}, {0xF5, 0x30, 0x30}},
      {"LD @30H,0FFH", {Op::IndirectReg(0x30), Op::Reg(0xFF)}, {0xF5, 0xFF, 0x30}},
      {"LD @30H,06H", {Op::IndirectReg(0x30), Op::Reg(0x06)}, {0xF5, 0x06, 0x30}},
      {"LD @30H,#5", {Op::IndirectReg(0x30), Op::Im(0x05)}, {0xE7, 0x30, 0x05}},
      {"LD @06H,R3", {Op::IndirectReg(0x06), Op::R(3)}, {0xF3, 0x63}},
      {"LD @06H,30H", {Op::IndirectReg(0x06), Op::Reg(0x30)}, {0xF5, 0x30, 0xE6}},
      {"LD @06H,0FFH", {Op::IndirectReg(0x06), Op::Reg(0xFF)}, {0xF5, 0xFF, 0xE6}},
      {"LD @06H,06H", {Op::IndirectReg(0x06), Op::Reg(0x06)}, {0xF3, 0x66}},
      {"LD @06H,#5", {Op::IndirectReg(0x06), Op::Im(0x05)}, {0xE7, 0xE6, 0x05}},
      {"LD R1,#-1", {Op::R(1), Op::Im(-1)}, {0x1C, 0xFF}},
      {"LD R1,#-128", {Op::R(1), Op::Im(-128)}, {0x1C, 0x80}},
      {"LD R1,#255", {Op::R(1), Op::Im(0xFF)}, {0x1C, 0xFF}},
      {"LD 00H,0FH", {Op::Reg(0x00), Op::Reg(0x0F)}, {0x08, 0xEF}},
      {"LD 0FH,00H", {Op::Reg(0x0F), Op::Reg(0x00)}, {0xF8, 0xE0}},
      {"LD 05H,05H", {Op::Reg(0x05), Op::Reg(0x05)}, {0x58, 0xE5}},
      {"LD 10H,05H", {Op::Reg(0x10), Op::Reg(0x05)}, {0x59, 0x10}},
      {"LD 05H,10H", {Op::Reg(0x05), Op::Reg(0x10)}, {0x58, 0x10}},
      {"LD 0FFH,0FEH", {Op::Reg(0xFF), Op::Reg(0xFE)}, {0xE4, 0xFE, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ExpectBytes(c);
  }
}

// The second byte has the single register in its high half and the pair in its low half, whichever
// is the destination. LDC R1,@RR2 and LDC @RR2,R1 both end in 12, and only the opcode, C2 or D2,
// gives the direction. An address in the window can stand for the pair, so @02H gives the same
// bytes as @RR2. In LDCI and LDEI the rows use an address for the pair alone, not for the @r
// operand.
TEST(EncodeInstruction, LdcLde) {
  const Case cases[] = {
      {"LDC R1,@RR2", {Op::R(1), Op::IndirectPair(2)}, {0xC2, 0x12}},
      {"LDC @RR2,R1", {Op::IndirectPair(2), Op::R(1)}, {0xD2, 0x12}},
      {"LDC R15,@RR14", {Op::R(15), Op::IndirectPair(14)}, {0xC2, 0xFE}},
      {"LDC @RR0,R0", {Op::IndirectPair(0), Op::R(0)}, {0xD2, 0x00}},
      {"LDC R1,@02H", {Op::R(1), Op::IndirectReg(0x02)}, {0xC2, 0x12}},
      {"LDC @02H,R1", {Op::IndirectReg(0x02), Op::R(1)}, {0xD2, 0x12}},
      {"LDC 01H,@RR2", {Op::Reg(0x01), Op::IndirectPair(2)}, {0xC2, 0x12}},
      {"LDE R1,@RR2", {Op::R(1), Op::IndirectPair(2)}, {0x82, 0x12}},
      {"LDE @RR2,R1", {Op::IndirectPair(2), Op::R(1)}, {0x92, 0x12}},
      {"LDE R15,@RR14", {Op::R(15), Op::IndirectPair(14)}, {0x82, 0xFE}},
      {"LDE @RR0,R0", {Op::IndirectPair(0), Op::R(0)}, {0x92, 0x00}},
      {"LDE R1,@02H", {Op::R(1), Op::IndirectReg(0x02)}, {0x82, 0x12}},
      {"LDE @02H,R1", {Op::IndirectReg(0x02), Op::R(1)}, {0x92, 0x12}},
      {"LDE 01H,@RR2", {Op::Reg(0x01), Op::IndirectPair(2)}, {0x82, 0x12}},
      {"LDCI @R1,@RR2", {Op::IR(1), Op::IndirectPair(2)}, {0xC3, 0x12}},
      {"LDCI @RR2,@R1", {Op::IndirectPair(2), Op::IR(1)}, {0xD3, 0x12}},
      {"LDCI @R15,@RR14", {Op::IR(15), Op::IndirectPair(14)}, {0xC3, 0xFE}},
      {"LDCI @R1,@02H", {Op::IR(1), Op::IndirectReg(0x02)}, {0xC3, 0x12}},
      {"LDEI @R1,@RR2", {Op::IR(1), Op::IndirectPair(2)}, {0x83, 0x12}},
      {"LDEI @RR2,@R1", {Op::IndirectPair(2), Op::IR(1)}, {0x93, 0x12}},
      {"LDEI @R15,@RR14", {Op::IR(15), Op::IndirectPair(14)}, {0x83, 0xFE}},
      {"LDEI @R1,@02H", {Op::IR(1), Op::IndirectReg(0x02)}, {0x83, 0x12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ExpectBytes(c);
  }
}

TEST(EncodeInstruction, JumpsAndCalls) {
  // The condition fills the high half of the opcode and the target follows high byte first, so JP
  // LT,1234H is 1D 12 34. A jump without a condition uses T, code 8, and is the same as JP T. In
  // the indirect forms an address in the window is written as a working pair, @04H as E4h, unlike
  // INCW 04H, which keeps 04h.
  const Case cases[] = {
      {"JP F,1234H", {Op::Cc("F"), Op::Reg(0x1234)}, {0x0D, 0x12, 0x34}},
      {"JP LT,1234H", {Op::Cc("LT"), Op::Reg(0x1234)}, {0x1D, 0x12, 0x34}},
      {"JP LE,1234H", {Op::Cc("LE"), Op::Reg(0x1234)}, {0x2D, 0x12, 0x34}},
      {"JP ULE,1234H", {Op::Cc("ULE"), Op::Reg(0x1234)}, {0x3D, 0x12, 0x34}},
      {"JP OV,1234H", {Op::Cc("OV"), Op::Reg(0x1234)}, {0x4D, 0x12, 0x34}},
      {"JP MI,1234H", {Op::Cc("MI"), Op::Reg(0x1234)}, {0x5D, 0x12, 0x34}},
      {"JP Z,1234H", {Op::Cc("Z"), Op::Reg(0x1234)}, {0x6D, 0x12, 0x34}},
      {"JP C,1234H", {Op::Cc("C"), Op::Reg(0x1234)}, {0x7D, 0x12, 0x34}},
      {"JP T,1234H", {Op::Cc("T"), Op::Reg(0x1234)}, {0x8D, 0x12, 0x34}},
      {"JP GE,1234H", {Op::Cc("GE"), Op::Reg(0x1234)}, {0x9D, 0x12, 0x34}},
      {"JP GT,1234H", {Op::Cc("GT"), Op::Reg(0x1234)}, {0xAD, 0x12, 0x34}},
      {"JP UGT,1234H", {Op::Cc("UGT"), Op::Reg(0x1234)}, {0xBD, 0x12, 0x34}},
      {"JP NOV,1234H", {Op::Cc("NOV"), Op::Reg(0x1234)}, {0xCD, 0x12, 0x34}},
      {"JP PL,1234H", {Op::Cc("PL"), Op::Reg(0x1234)}, {0xDD, 0x12, 0x34}},
      {"JP NZ,1234H", {Op::Cc("NZ"), Op::Reg(0x1234)}, {0xED, 0x12, 0x34}},
      {"JP NC,1234H", {Op::Cc("NC"), Op::Reg(0x1234)}, {0xFD, 0x12, 0x34}},
      {"JP EQ,1234H", {Op::Cc("EQ"), Op::Reg(0x1234)}, {0x6D, 0x12, 0x34}},
      {"JP NE,1234H", {Op::Cc("NE"), Op::Reg(0x1234)}, {0xED, 0x12, 0x34}},
      {"JP ULT,1234H", {Op::Cc("ULT"), Op::Reg(0x1234)}, {0x7D, 0x12, 0x34}},
      {"JP UGE,1234H", {Op::Cc("UGE"), Op::Reg(0x1234)}, {0xFD, 0x12, 0x34}},
      {"JP @RR0", {Op::IndirectPair(0)}, {0x30, 0xE0}},
      {"JP @RR2", {Op::IndirectPair(2)}, {0x30, 0xE2}},
      {"JP @RR14", {Op::IndirectPair(14)}, {0x30, 0xEE}},
      {"JP @20H", {Op::IndirectReg(0x20)}, {0x30, 0x20}},
      {"JP @04H", {Op::IndirectReg(0x04)}, {0x30, 0xE4}},
      {"JP @0FEH", {Op::IndirectReg(0xFE)}, {0x30, 0xFE}},
      {"CALL @RR4", {Op::IndirectPair(4)}, {0xD4, 0xE4}},
      {"CALL @20H", {Op::IndirectReg(0x20)}, {0xD4, 0x20}},
      {"CALL @04H", {Op::IndirectReg(0x04)}, {0xD4, 0xE4}},
      {"JP 1234H", {Op::Reg(0x1234)}, {0x8D, 0x12, 0x34}},  // no condition: T
      {"JP 0", {Op::Reg(0)}, {0x8D, 0x00, 0x00}},
      {"JP 0FFFFH", {Op::Reg(0xFFFF)}, {0x8D, 0xFF, 0xFF}},
      {"CALL 1234H", {Op::Reg(0x1234)}, {0xD6, 0x12, 0x34}},
      {"CALL 0FFFFH", {Op::Reg(0xFFFF)}, {0xD6, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ExpectBytes(c);
  }
}

// JR and DJNZ: the target's distance from the next instruction.
TEST(EncodeInstruction, Relative) {
  // The address comes with each row because the same target gives other bytes at another place.
  // The operand holds the target as an absolute address; the $ in the text is for the reader of a
  // failure and is not evaluated.
  const struct {
    std::uint16_t address;
    Case c;
  } cases[] = {
      {0x1000, {"JR F,$", {Op::Cc("F"), Op::Reg(0x1000)}, {0x0B, 0xFE}}},
      {0x1000, {"JR LT,$", {Op::Cc("LT"), Op::Reg(0x1000)}, {0x1B, 0xFE}}},
      {0x1000, {"JR LE,$", {Op::Cc("LE"), Op::Reg(0x1000)}, {0x2B, 0xFE}}},
      {0x1000, {"JR ULE,$", {Op::Cc("ULE"), Op::Reg(0x1000)}, {0x3B, 0xFE}}},
      {0x1000, {"JR OV,$", {Op::Cc("OV"), Op::Reg(0x1000)}, {0x4B, 0xFE}}},
      {0x1000, {"JR MI,$", {Op::Cc("MI"), Op::Reg(0x1000)}, {0x5B, 0xFE}}},
      {0x1000, {"JR Z,$", {Op::Cc("Z"), Op::Reg(0x1000)}, {0x6B, 0xFE}}},
      {0x1000, {"JR C,$", {Op::Cc("C"), Op::Reg(0x1000)}, {0x7B, 0xFE}}},
      {0x1000, {"JR T,$", {Op::Cc("T"), Op::Reg(0x1000)}, {0x8B, 0xFE}}},
      {0x1000, {"JR GE,$", {Op::Cc("GE"), Op::Reg(0x1000)}, {0x9B, 0xFE}}},
      {0x1000, {"JR GT,$", {Op::Cc("GT"), Op::Reg(0x1000)}, {0xAB, 0xFE}}},
      {0x1000, {"JR UGT,$", {Op::Cc("UGT"), Op::Reg(0x1000)}, {0xBB, 0xFE}}},
      {0x1000, {"JR NOV,$", {Op::Cc("NOV"), Op::Reg(0x1000)}, {0xCB, 0xFE}}},
      {0x1000, {"JR PL,$", {Op::Cc("PL"), Op::Reg(0x1000)}, {0xDB, 0xFE}}},
      {0x1000, {"JR NZ,$", {Op::Cc("NZ"), Op::Reg(0x1000)}, {0xEB, 0xFE}}},
      {0x1000, {"JR NC,$", {Op::Cc("NC"), Op::Reg(0x1000)}, {0xFB, 0xFE}}},
      {0x1000, {"JR EQ,$", {Op::Cc("EQ"), Op::Reg(0x1000)}, {0x6B, 0xFE}}},
      {0x1000, {"JR NE,$", {Op::Cc("NE"), Op::Reg(0x1000)}, {0xEB, 0xFE}}},
      {0x1000, {"JR ULT,$", {Op::Cc("ULT"), Op::Reg(0x1000)}, {0x7B, 0xFE}}},
      {0x1000, {"JR UGE,$", {Op::Cc("UGE"), Op::Reg(0x1000)}, {0xFB, 0xFE}}},
      {0x1000, {"JR $+0", {Op::Reg(0x1000)}, {0x8B, 0xFE}}},
      {0x1000, {"JR $+2", {Op::Reg(0x1002)}, {0x8B, 0x00}}},
      {0x1000, {"JR $+127", {Op::Reg(0x107F)}, {0x8B, 0x7D}}},
      {0x1000, {"JR $+128", {Op::Reg(0x1080)}, {0x8B, 0x7E}}},
      {0x1000, {"JR $+129", {Op::Reg(0x1081)}, {0x8B, 0x7F}}},
      {0x1000, {"JR $-1", {Op::Reg(0x0FFF)}, {0x8B, 0xFD}}},
      {0x1000, {"JR $-2", {Op::Reg(0x0FFE)}, {0x8B, 0xFC}}},
      {0x1000, {"JR $-126", {Op::Reg(0x0F82)}, {0x8B, 0x80}}},
      {0x1000, {"DJNZ R0,$", {Op::R(0), Op::Reg(0x1000)}, {0x0A, 0xFE}}},
      {0x1000, {"DJNZ R1,$", {Op::R(1), Op::Reg(0x1000)}, {0x1A, 0xFE}}},
      {0x1000, {"DJNZ R7,$", {Op::R(7), Op::Reg(0x1000)}, {0x7A, 0xFE}}},
      {0x1000, {"DJNZ R15,$", {Op::R(15), Op::Reg(0x1000)}, {0xFA, 0xFE}}},
      {0x1000, {"DJNZ 00H,$", {Op::Reg(0x00), Op::Reg(0x1000)}, {0x0A, 0xFE}}},
      {0x1000, {"DJNZ 01H,$", {Op::Reg(0x01), Op::Reg(0x1000)}, {0x1A, 0xFE}}},
      {0x1000, {"DJNZ 0FH,$", {Op::Reg(0x0F), Op::Reg(0x1000)}, {0xFA, 0xFE}}},
      {0x1000, {"DJNZ R1,$+0", {Op::R(1), Op::Reg(0x1000)}, {0x1A, 0xFE}}},
      {0x1000, {"DJNZ R1,$+129", {Op::R(1), Op::Reg(0x1081)}, {0x1A, 0x7F}}},
      {0x1000, {"DJNZ R1,$-126", {Op::R(1), Op::Reg(0x0F82)}, {0x1A, 0x80}}},
      {0x0100, {"JR 110H", {Op::Reg(0x0110)}, {0x8B, 0x0E}}},
      {0x1000, {"DJNZ !05H,$", {Op::Working(0x05), Op::Reg(0x1000)}, {0x5A, 0xFE}}},
  };
  // All of these instructions are two bytes long, so the distance is target minus (address + 2).
  // At 1000h a jump to itself is 1000h - 1002h = -2, or FEh. The signed byte reaches from -128 to
  // 127, which puts the last targets at $-126 (80h) and $+129 (7Fh). RangeErrors holds the rows
  // one step beyond both.
  for (const auto& [address, c] : cases) {
    SCOPED_TRACE(c.line);
    ExpectBytes(c, kAslStart, Cpu::Z8601, address);
  }
}

// LD r,X(r) and LD X(r),r: the offset in byte 2, -128..255; the index a
// working register, or an address in the window.
TEST(EncodeInstruction, Indexed) {
  // As with LDC, the register that is loaded or stored has the high half of the second byte and
  // the index the low half in both directions: LD R2,0(R1) and LD 0(R1),R2 both have 21 there,
  // behind C7 and D7. The offsets -1 and 0FFH both encode as FFh. In 10H(01H) the index is an
  // address, taken as R1 because the window starts at 00h.
  const Case cases[] = {
      {"LD R1,8(R5)", {Op::R(1), Op::X(0x08, 5)}, {0xC7, 0x15, 0x08}},
      {"LD 05H,8(R5)", {Op::Reg(0x05), Op::X(0x08, 5)}, {0xC7, 0x55, 0x08}},
      {"LD 10H(R3),R3", {Op::X(0x10, 3), Op::R(3)}, {0xD7, 0x33, 0x10}},
      {"LD 10H(R3),06H", {Op::X(0x10, 3), Op::Reg(0x06)}, {0xD7, 0x63, 0x10}},
      {"LD R2,0(R1)", {Op::R(2), Op::X(0x00, 1)}, {0xC7, 0x21, 0x00}},
      {"LD 0(R1),R2", {Op::X(0x00, 1), Op::R(2)}, {0xD7, 0x21, 0x00}},
      {"LD R2,-1(R1)", {Op::R(2), Op::X(-1, 1)}, {0xC7, 0x21, 0xFF}},
      {"LD -1(R1),R2", {Op::X(-1, 1), Op::R(2)}, {0xD7, 0x21, 0xFF}},
      {"LD R2,80H(R1)", {Op::R(2), Op::X(0x80, 1)}, {0xC7, 0x21, 0x80}},
      {"LD 80H(R1),R2", {Op::X(0x80, 1), Op::R(2)}, {0xD7, 0x21, 0x80}},
      {"LD R2,0FFH(R1)", {Op::R(2), Op::X(0xFF, 1)}, {0xC7, 0x21, 0xFF}},
      {"LD 0FFH(R1),R2", {Op::X(0xFF, 1), Op::R(2)}, {0xD7, 0x21, 0xFF}},
      {"LD R2,10H(R0)", {Op::R(2), Op::X(0x10, 0)}, {0xC7, 0x20, 0x10}},
      {"LD R2,10H(R15)", {Op::R(2), Op::X(0x10, 15)}, {0xC7, 0x2F, 0x10}},
      {"LD R2,10H(01H)", {Op::R(2), Op::XAt(0x10, 0x01)}, {0xC7, 0x21, 0x10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ExpectBytes(c);
  }
}

// HALT and STOP are the CMOS parts' own; asl takes WDT and WDH on every Z8.
TEST(EncodeInstruction, Z86C) {
  // The same statement can be legal on one processor and refused on the other, so each row names
  // its processor and the error expected. The rows that expect NotOnCpu leave bytes empty.
  const struct {
    Cpu cpu;
    Case c;
    MatchError::Kind error;
  } cases[] = {
      {Cpu::Z86C, {"HALT", {}, {0x7F}}, MatchError::Kind::None},
      {Cpu::Z86C, {"STOP", {}, {0x6F}}, MatchError::Kind::None},
      {Cpu::Z86C, {"WDT", {}, {0x5F}}, MatchError::Kind::None},
      {Cpu::Z86C, {"WDH", {}, {0x4F}}, MatchError::Kind::None},
      {Cpu::Z86C, {"NOP", {}, {0xFF}}, MatchError::Kind::None},
      {Cpu::Z86C, {"LD R1,#5", {Op::R(1), Op::Im(5)}, {0x1C, 0x05}}, MatchError::Kind::None},
      {Cpu::Z8601, {"HALT", {}, {}}, MatchError::Kind::NotOnCpu},
      {Cpu::Z8601, {"STOP", {}, {}}, MatchError::Kind::NotOnCpu},
      {Cpu::Z8601, {"WDT", {}, {0x5F}}, MatchError::Kind::None},
      {Cpu::Z8601, {"WDH", {}, {0x4F}}, MatchError::Kind::None},
  };
  for (const auto& [cpu, c, error] : cases) {
    SCOPED_TRACE(c.line);
    // Calls Assemble directly, because ExpectBytes would fail the rows in which the match is meant
    // to be refused.
    const Assembled result = Assemble(c.line, c.operands, kAslStart, cpu);
    EXPECT_EQ(result.match.kind, error);
    // A refused statement has no bytes to compare, so for those rows the error kind is the whole
    // check.
    if (error == MatchError::Kind::None) {
      EXPECT_EQ(Bytes(result.encoded), Hex(c.bytes));
    }
  }
}

// The register pointer assumed (asl's ASSUME RP; none for NOTHING) decides
// which addresses may be written as working registers; `>` keeps the long
// form, `!` forces the short one. Lines as asl has them.
TEST(EncodeInstruction, RegisterPointer) {
  // The window is the 16 addresses that share the pointer's high half; its low half does not
  // count. Under 15h the address 15h is R5, giving 5C 01, and under FFh it lies outside F0h to
  // FFh, giving E6 15 01. The mnemonics are in lower case here and in upper case elsewhere, and
  // both must match.
  const struct {
    std::optional<std::uint8_t> rp;
    Case c;
  } cases[] = {
      {kNothing, {"ld 00h,#1", {Op::Reg(0x00), Op::Im(0x01)}, {0xE6, 0x00, 0x01}}},
      {kNothing, {"ld r1,00h", {Op::R(1), Op::Reg(0x00)}, {0x18, 0x00}}},
      {kNothing, {"ld 05h,#1", {Op::Reg(0x05), Op::Im(0x01)}, {0xE6, 0x05, 0x01}}},
      {kNothing, {"ld r1,05h", {Op::R(1), Op::Reg(0x05)}, {0x18, 0x05}}},
      {kNothing, {"ld 20h,#1", {Op::Reg(0x20), Op::Im(0x01)}, {0xE6, 0x20, 0x01}}},
      {kNothing, {"ld r1,20h", {Op::R(1), Op::Reg(0x20)}, {0x18, 0x20}}},
      {0x00, {"ld 00h,#1", {Op::Reg(0x00), Op::Im(0x01)}, {0x0C, 0x01}}},
      {0x00, {"ld r1,00h", {Op::R(1), Op::Reg(0x00)}, {0x18, 0xE0}}},
      {0x00, {"dec 00h", {Op::Reg(0x00)}, {0x00, 0x00}}},
      {0x00, {"ld 05h,#1", {Op::Reg(0x05), Op::Im(0x01)}, {0x5C, 0x01}}},
      {0x00, {"ld r1,05h", {Op::R(1), Op::Reg(0x05)}, {0x18, 0xE5}}},
      {0x00, {"dec 05h", {Op::Reg(0x05)}, {0x00, 0x05}}},
      {0x00, {"ld 0Fh,#1", {Op::Reg(0x0F), Op::Im(0x01)}, {0xFC, 0x01}}},
      {0x00, {"ld r1,0Fh", {Op::R(1), Op::Reg(0x0F)}, {0x18, 0xEF}}},
      {0x00, {"ld 10h,#1", {Op::Reg(0x10), Op::Im(0x01)}, {0xE6, 0x10, 0x01}}},
      {0x00, {"ld r1,10h", {Op::R(1), Op::Reg(0x10)}, {0x18, 0x10}}},
      {0x10, {"ld 05h,#1", {Op::Reg(0x05), Op::Im(0x01)}, {0xE6, 0x05, 0x01}}},
      {0x10, {"ld r1,05h", {Op::R(1), Op::Reg(0x05)}, {0x18, 0x05}}},
      {0x10, {"ld 10h,#1", {Op::Reg(0x10), Op::Im(0x01)}, {0x0C, 0x01}}},
      {0x10, {"ld r1,10h", {Op::R(1), Op::Reg(0x10)}, {0x18, 0xE0}}},
      {0x10, {"ld 1Fh,#1", {Op::Reg(0x1F), Op::Im(0x01)}, {0xFC, 0x01}}},
      {0x10, {"ld r1,1Fh", {Op::R(1), Op::Reg(0x1F)}, {0x18, 0xEF}}},
      {0x10, {"ld 20h,#1", {Op::Reg(0x20), Op::Im(0x01)}, {0xE6, 0x20, 0x01}}},
      {0x20, {"ld 05h,#1", {Op::Reg(0x05), Op::Im(0x01)}, {0xE6, 0x05, 0x01}}},
      {0x20, {"ld r1,05h", {Op::R(1), Op::Reg(0x05)}, {0x18, 0x05}}},
      {0x20, {"dec 05h", {Op::Reg(0x05)}, {0x00, 0x05}}},
      {0x20, {"ld 20h,#1", {Op::Reg(0x20), Op::Im(0x01)}, {0x0C, 0x01}}},
      {0x20, {"ld r1,20h", {Op::R(1), Op::Reg(0x20)}, {0x18, 0xE0}}},
      {0x20, {"dec 20h", {Op::Reg(0x20)}, {0x00, 0x20}}},
      {0x20, {"ld 2Fh,#1", {Op::Reg(0x2F), Op::Im(0x01)}, {0xFC, 0x01}}},
      {0x20, {"ld r1,2Fh", {Op::R(1), Op::Reg(0x2F)}, {0x18, 0xEF}}},
      {0x20, {"ld 7Fh,#1", {Op::Reg(0x7F), Op::Im(0x01)}, {0xE6, 0x7F, 0x01}}},
      {0xF0, {"ld 05h,#1", {Op::Reg(0x05), Op::Im(0x01)}, {0xE6, 0x05, 0x01}}},
      {0xF0, {"ld 0FFh,#1", {Op::Reg(0xFF), Op::Im(0x01)}, {0xFC, 0x01}}},
      {0xF0, {"ld r1,0FFh", {Op::R(1), Op::Reg(0xFF)}, {0x18, 0xEF}}},
      {0x00, {"ld 15h,#1", {Op::Reg(0x15), Op::Im(0x01)}, {0xE6, 0x15, 0x01}}},
      {0x15, {"ld 15h,#1", {Op::Reg(0x15), Op::Im(0x01)}, {0x5C, 0x01}}},
      {0xFF, {"ld 15h,#1", {Op::Reg(0x15), Op::Im(0x01)}, {0xE6, 0x15, 0x01}}},
      {0x20, {"ld 25h,#1", {Op::Reg(0x25), Op::Im(0x01)}, {0x5C, 0x01}}},
      {0x00, {"ld !05h,#1", {Op::Working(0x05), Op::Im(0x01)}, {0x5C, 0x01}}},
      {0x00, {"ld >05h,#1", {Op::Long(0x05), Op::Im(0x01)}, {0xE6, 0x05, 0x01}}},
      {0x00, {"inc !05h", {Op::Working(0x05)}, {0x5E}}},
      {0x00, {"inc >05h", {Op::Long(0x05)}, {0x20, 0x05}}},
      {0x00, {"dec !05h", {Op::Working(0x05)}, {0x00, 0xE5}}},
      {0x00, {"add !05h,r1", {Op::Working(0x05), Op::R(1)}, {0x02, 0x51}}},
      {0x00, {"ld r1,!05h", {Op::R(1), Op::Working(0x05)}, {0x18, 0xE5}}},
      {0x00, {"ld >15h,#1", {Op::Long(0x15), Op::Im(0x01)}, {0xE6, 0x15, 0x01}}},
      {0x00, {"inc >15h", {Op::Long(0x15)}, {0x20, 0x15}}},
      {0x00, {"add >05h,>06h", {Op::Long(0x05), Op::Long(0x06)}, {0x04, 0x06, 0x05}}},
      {0x00, {"add !05h,!06h", {Op::Working(0x05), Op::Working(0x06)}, {0x02, 0x56}}},
      {0x00, {"ld 05h,>06h", {Op::Reg(0x05), Op::Long(0x06)}, {0x58, 0x06}}},
      {0x00, {"ld >05h,06h", {Op::Long(0x05), Op::Reg(0x06)}, {0x69, 0x05}}},
      {0x00, {"ld @r1,>05h", {Op::IR(1), Op::Long(0x05)}, {0xF5, 0x05, 0xE1}}},
      {0x00, {"ld >05h,@r1", {Op::Long(0x05), Op::IR(1)}, {0xE5, 0xE1, 0x05}}},
      {0x20, {"ld 21h,24h", {Op::Reg(0x21), Op::Reg(0x24)}, {0x18, 0xE4}}},
      {0x20, {"ld >21h,24h", {Op::Long(0x21), Op::Reg(0x24)}, {0x49, 0x21}}},
      {0x20, {"ld 21h,>24h", {Op::Reg(0x21), Op::Long(0x24)}, {0x18, 0x24}}},
      {0x20, {"ld >21h,>24h", {Op::Long(0x21), Op::Long(0x24)}, {0xE4, 0x24, 0x21}}},
      {0x20, {"add 21h,24h", {Op::Reg(0x21), Op::Reg(0x24)}, {0x02, 0x14}}},
      {0x20, {"add >21h,24h", {Op::Long(0x21), Op::Reg(0x24)}, {0x04, 0x24, 0x21}}},
      {0x20, {"ld @21h,24h", {Op::IndirectReg(0x21), Op::Reg(0x24)}, {0xF3, 0x14}}},
      {0x20, {"ld 21h,@24h", {Op::Reg(0x21), Op::IndirectReg(0x24)}, {0xE3, 0x14}}},
      {0x20, {"ld 21h,#1", {Op::Reg(0x21), Op::Im(0x01)}, {0x1C, 0x01}}},
      {0x20, {"ld !25h,#1", {Op::Working(0x25), Op::Im(0x01)}, {0x5C, 0x01}}},
      {0x20, {"ld >25h,#1", {Op::Long(0x25), Op::Im(0x01)}, {0xE6, 0x25, 0x01}}},
      {0x20, {"ldc r1,@rr2", {Op::R(1), Op::IndirectPair(2)}, {0xC2, 0x12}}},
      {0x20, {"ldc 21h,@22h", {Op::Reg(0x21), Op::IndirectReg(0x22)}, {0xC2, 0x12}}},
      {0x20, {"ldc 21h,@rr2", {Op::Reg(0x21), Op::IndirectPair(2)}, {0xC2, 0x12}}},
      {0x20, {"ldc r1,@22h", {Op::R(1), Op::IndirectReg(0x22)}, {0xC2, 0x12}}},
      {0xF0, {"ldc r1,@rr2", {Op::R(1), Op::IndirectPair(2)}, {0xC2, 0x12}}},
  };
  // A prefix acts on its own operand, but the form chosen can affect the other. Under 20h, ld
  // >21h,24h is 49 21, with 24h still taken as R4, while add >21h,24h is 04 24 21: ADD has no form
  // with a working source and a full destination address. The ! prefix also reaches forms that
  // leave plain addresses alone, so dec !05h is 00 E5 and dec 05h is 00 05.
  for (const auto& [rp, c] : cases) {
    SCOPED_TRACE(c.line);
    // Passes the row's own pointer in place of the default, including the empty one, which has to
    // arrive as "none" and not as 0.
    ExpectBytes(c, rp);
  }
}

// A known mnemonic that no form takes, or an unknown one: no bytes, and the
// column of the operand to blame (0 where the count is short).
TEST(EncodeInstruction, MatchErrors) {
  // Has no list of bytes, since none of these statements gets as far as the encoder. The processor
  // is part of the row because HALT is refused for that reason alone.
  const struct {
    Cpu cpu;
    const char* line;
    std::vector<Operand> operands;
    MatchError::Kind error;
    // Points at the first operand that rules out the remaining forms. LD @R1,@R2 gives 8, the
    // second operand, because other LD forms do accept @R1 as destination; LD #5,R3 gives 4, as
    // none accepts an immediate there. One operand too many is blamed at its own place, as in LD
    // R1,#1,#2 at 10. A missing operand, an unknown mnemonic and a wrong processor have no operand
    // to point at, so they give 0.
    int column;
  } cases[] = {
      {Cpu::Z8601, "MOV R1,R2", {Op::R(1), Op::R(2)}, MatchError::Kind::UnknownMnemonic, 0},
      {Cpu::Z8601, "LD.B R1,R2", {Op::R(1), Op::R(2)}, MatchError::Kind::UnknownMnemonic, 0},
      {Cpu::Z8601, "LDW R1,R2", {Op::R(1), Op::R(2)}, MatchError::Kind::UnknownMnemonic, 0},  // Super8
      {Cpu::Z8601, "HALT", {}, MatchError::Kind::NotOnCpu, 0},
      {Cpu::Z8601, "LD @R1,@R2", {Op::IR(1), Op::IR(2)}, MatchError::Kind::NoFittingForm, 8},
      {Cpu::Z8601, "LD #5,R3", {Op::Im(5), Op::R(3)}, MatchError::Kind::NoFittingForm, 4},
      {Cpu::Z8601, "LD RR2,R3", {Op::RR(2), Op::R(3)}, MatchError::Kind::NoFittingForm, 4},
      {Cpu::Z8601, "LD R1,@RR4", {Op::R(1), Op::IndirectPair(4)}, MatchError::Kind::NoFittingForm, 7},
      {Cpu::Z8601, "LD 20H,8(R5)", {Op::Reg(0x20), Op::X(8, 5)}, MatchError::Kind::NoFittingForm, 8},
      {Cpu::Z8601, "LD 10H(R3),30H", {Op::X(0x10, 3), Op::Reg(0x30)}, MatchError::Kind::NoFittingForm, 12},
      {Cpu::Z8601, "LD R2,10H(21H)", {Op::R(2), Op::XAt(0x10, 0x21)}, MatchError::Kind::NoFittingForm, 7},
      {Cpu::Z8601, "LD R2,10H(RR2)", {Op::R(2), Op::XPair(0x10, 2)}, MatchError::Kind::NoFittingForm, 7},
      {Cpu::Z8601, "ADD @R2,R3", {Op::IR(2), Op::R(3)}, MatchError::Kind::NoFittingForm, 9},
      {Cpu::Z8601, "ADD 10H(R1),R3", {Op::X(0x10, 1), Op::R(3)}, MatchError::Kind::NoFittingForm, 5},
      {Cpu::Z8601, "DEC #5", {Op::Im(5)}, MatchError::Kind::NoFittingForm, 5},
      {Cpu::Z8601, "INCW R2", {Op::R(2)}, MatchError::Kind::NoFittingForm, 6},
      {Cpu::Z8601, "INCW RR3", {Op::RR(3)}, MatchError::Kind::NoFittingForm, 6},
      {Cpu::Z8601, "INCW 21H", {Op::Reg(0x21)}, MatchError::Kind::NoFittingForm, 6},  // pairs are even
      {Cpu::Z8601, "JP @R2", {Op::IR(2)}, MatchError::Kind::NoFittingForm, 4},
      {Cpu::Z8601, "JP @05H", {Op::IndirectReg(0x05)}, MatchError::Kind::NoFittingForm, 4},
      {Cpu::Z8601, "JP #12H", {Op::Im(0x12)}, MatchError::Kind::NoFittingForm, 4},
      {Cpu::Z8601, "JP NZ,@RR2", {Op::Cc("NZ"), Op::IndirectPair(2)}, MatchError::Kind::NoFittingForm, 7},
      {Cpu::Z8601, "CALL @R4", {Op::IR(4)}, MatchError::Kind::NoFittingForm, 6},
      {Cpu::Z8601, "DJNZ 10H,$", {Op::Reg(0x10), Op::Reg(0)}, MatchError::Kind::NoFittingForm, 6},
      {Cpu::Z8601, "DJNZ @R1,$", {Op::IR(1), Op::Reg(0)}, MatchError::Kind::NoFittingForm, 6},
      {Cpu::Z8601, "LDC R1,@R2", {Op::R(1), Op::IR(2)}, MatchError::Kind::NoFittingForm, 8},
      {Cpu::Z8601, "LDC R1,@22H", {Op::R(1), Op::IndirectReg(0x22)}, MatchError::Kind::NoFittingForm, 8},
      {Cpu::Z8601, "LDC R1,@03H", {Op::R(1), Op::IndirectReg(0x03)}, MatchError::Kind::NoFittingForm, 8},
      // LDCI takes no window address for its @r (asl: undefined register length).
      {Cpu::Z8601, "LDCI @01H,@RR2", {Op::IndirectReg(0x01), Op::IndirectPair(2)}, MatchError::Kind::NoFittingForm, 6},
      {Cpu::Z8601, "LDCI @02H,@R1", {Op::IndirectReg(0x02), Op::IR(1)}, MatchError::Kind::NoFittingForm, 6},
      {Cpu::Z8601, "SRP 20H", {Op::Reg(0x20)}, MatchError::Kind::NoFittingForm, 5},
      {Cpu::Z8601, "NOP R1", {Op::R(1)}, MatchError::Kind::NoFittingForm, 5},
      {Cpu::Z8601, "RET 1", {Op::Reg(1)}, MatchError::Kind::NoFittingForm, 5},
      {Cpu::Z8601, "INC R1,R2", {Op::R(1), Op::R(2)}, MatchError::Kind::NoFittingForm, 8},
      {Cpu::Z8601, "LD R1,#1,#2", {Op::R(1), Op::Im(1), Op::Im(2)}, MatchError::Kind::NoFittingForm, 10},
      {Cpu::Z8601, "LD R1", {Op::R(1)}, MatchError::Kind::NoFittingForm, 0},
      {Cpu::Z8601, "DJNZ R1", {Op::R(1)}, MatchError::Kind::NoFittingForm, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Uses the usual pointer 0, and some rows depend on it: LDC R1,@22H is refused because 22H
    // lies outside the window 00h to 0Fh, though the same operand is accepted under 20h in the
    // RegisterPointer table. LDC R1,@03H lies inside it and is refused because a pair has to start
    // at an even register.
    const Assembled result = Assemble(c.line, c.operands, kAslStart, c.cpu);
    EXPECT_EQ(result.match.kind, c.error);
    EXPECT_EQ(result.match.column, c.column);
  }
}

// A value beyond its mode's range, or a jump too far: reported with its
// column, and the masked bytes written all the same.
TEST(EncodeInstruction, RangeErrors) {
  // The bytes are listed even though every row expects an error, because the encoder still writes
  // the low bits of the value, so the instruction keeps its length and the code behind it its
  // addresses.
  const struct {
    std::uint16_t address;
    Case c;
    EncodeError::Kind error;
    int column;
  } cases[] = {
      {0, {"ADD R7,#256", {Op::R(7), Op::Im(256)}, {0x06, 0xE7, 0x00}}, EncodeError::Kind::OutOfRange, 8},
      {0, {"LD R1,#-129", {Op::R(1), Op::Im(-129)}, {0x1C, 0x7F}}, EncodeError::Kind::OutOfRange, 7},
      {0, {"LD R1,#256", {Op::R(1), Op::Im(256)}, {0x1C, 0x00}}, EncodeError::Kind::OutOfRange, 7},
      {0, {"LD R1,1234H", {Op::R(1), Op::Reg(0x1234)}, {0x18, 0x34}}, EncodeError::Kind::OutOfRange, 7},
      {0, {"LD 100H,R1", {Op::Reg(0x100), Op::R(1)}, {0x19, 0x00}}, EncodeError::Kind::OutOfRange, 4},
      {0, {"LD R2,100H(R1)", {Op::R(2), Op::X(0x100, 1)}, {0xC7, 0x21, 0x00}}, EncodeError::Kind::OutOfRange, 7},
      {0, {"LD -129(R1),R2", {Op::X(-129, 1), Op::R(2)}, {0xD7, 0x21, 0x7F}}, EncodeError::Kind::OutOfRange, 4},
      {0, {"SRP #100H", {Op::Im(0x100)}, {0x31, 0x00}}, EncodeError::Kind::OutOfRange, 5},
      {0, {"JP 10000H", {Op::Reg(0x10000)}, {0x8D, 0x00, 0x00}}, EncodeError::Kind::OutOfRange, 4},
      {0, {"JP -1", {Op::Reg(-1)}, {0x8D, 0xFF, 0xFF}}, EncodeError::Kind::OutOfRange, 4},
      {0, {"CALL 10000H", {Op::Reg(0x10000)}, {0xD6, 0x00, 0x00}}, EncodeError::Kind::OutOfRange, 6},
      {0x1000, {"JR $+130", {Op::Reg(0x1082)}, {0x8B, 0x80}}, EncodeError::Kind::JumpTooFar, 4},
      {0x1000, {"JR $-127", {Op::Reg(0x0F81)}, {0x8B, 0x7F}}, EncodeError::Kind::JumpTooFar, 4},
      {0x1000, {"JR C,$-127", {Op::Cc("C"), Op::Reg(0x0F81)}, {0x7B, 0x7F}}, EncodeError::Kind::JumpTooFar, 6},
      {0x1000, {"DJNZ R1,$+130", {Op::R(1), Op::Reg(0x1082)}, {0x1A, 0x80}}, EncodeError::Kind::JumpTooFar, 9},
      {0, {"JR 1234H", {Op::Reg(0x1234)}, {0x8B, 0x32}}, EncodeError::Kind::JumpTooFar, 4},
      // a target at the edge of 64 bits: the distance wraps, it does not overflow
      {0x1000, {"JR -8000000000000000H", {Op::Reg(INT64_MIN)}, {0x8B, 0xFE}}, EncodeError::Kind::JumpTooFar, 4},
  };
  // Worked values: 256 keeps its low byte 00h, and -129 becomes 7Fh. JR $+130 at 1000h is 1082h -
  // 1002h = 128, one more than a signed byte holds, written as 80h; $-127 gives -129, written as
  // 7Fh. For INT64_MIN the subtraction of 1002h wraps round to a number ending in FEh.
  for (const auto& [address, c, error, column] : cases) {
    SCOPED_TRACE(c.line);
    const Assembled result = Assemble(c.line, c.operands, kAslStart, Cpu::Z8601, address);
    // A value out of range does not stop a form from fitting: the matcher accepts the statement
    // and the encoder reports the range. An error already in the match would mean that the two
    // steps had divided the work differently.
    ASSERT_EQ(result.match.kind, MatchError::Kind::None);
    EXPECT_EQ(result.encoded.error.kind, error);
    // The column is that of the whole operand, with its # sign or offset, not of the number inside
    // it: in ADD R7,#256 it is 8, the place of the #.
    EXPECT_EQ(result.encoded.error.column, column);
    EXPECT_EQ(Bytes(result.encoded), Hex(c.bytes));
  }
}

// A value read from a symbol not yet defined (an early pass) is masked to
// its field, and neither its range nor its evenness is reported.
TEST(EncodeInstruction, ForwardValues) {
  // The values are ones that would be refused if they were final. 21h is odd, and INCW 21H without
  // the mark is a match error; 1234h is too large for a byte, and 12345h for a 16-bit target. In
  // an early pass such a value may still change, so reporting it would blame a line that can turn
  // out right.
  const struct {
    std::uint16_t address;
    Case c;
  } cases[] = {
      {0, {"ADD R7,#LATER", {Op::R(7), Op::Forward(Op::Im(0x1234))}, {0x06, 0xE7, 0x34}}},
      {0, {"LD R1,LATER", {Op::R(1), Op::Forward(Op::Reg(0x1234))}, {0x18, 0x34}}},
      {0, {"JP LATER", {Op::Forward(Op::Reg(0x12345))}, {0x8D, 0x23, 0x45}}},
      {0, {"INCW LATER", {Op::Forward(Op::Reg(0x21))}, {0xA0, 0x21}}},
      {0x1000, {"JR LATER", {Op::Forward(Op::Reg(0x1000 + 300))}, {0x8B, 0x2A}}},
      {0x1000, {"DJNZ R1,LATER", {Op::R(1), Op::Forward(Op::Reg(0x0F00))}, {0x1A, 0xFE}}},
  };
  // The jumps are cut to one byte in the same way. 1000h + 300 is 112Ch, and less 1002h that is
  // 12Ah, written as 2Ah; 0F00h - 1002h is -102h, written as FEh.
  for (const auto& [address, c] : cases) {
    SCOPED_TRACE(c.line);
    // ExpectBytes also demands that neither step reports an error, which is the half of the rule
    // that the bytes alone would not show.
    ExpectBytes(c, kAslStart, Cpu::Z8601, address);
  }
}

}  // namespace
}  // namespace assembler
