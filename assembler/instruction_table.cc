#include "assembler/instruction_table.h"

#include <algorithm>
#include <array>

namespace assembler {
namespace {

// Each row: mnemonic, opcode, size, destination and source mode, their
// slots, which positions take a window address as a working register, and
// the processors. The comment gives the form and its bytes as the maker's
// manual draws them: a|b is one byte of two nibbles.
constexpr InstructionRow kInstructions[] = {
    // Implied: the opcode alone.
    {"NOP", 0xFF, 1, Mode::None, Mode::None, Slot::None, Slot::None, Window::None, kAllCpus},
    {"DI", 0x8F, 1, Mode::None, Mode::None, Slot::None, Slot::None, Window::None, kAllCpus},
    {"EI", 0x9F, 1, Mode::None, Mode::None, Slot::None, Slot::None, Window::None, kAllCpus},
    {"RET", 0xAF, 1, Mode::None, Mode::None, Slot::None, Slot::None, Window::None, kAllCpus},
    {"IRET", 0xBF, 1, Mode::None, Mode::None, Slot::None, Slot::None, Window::None, kAllCpus},
    {"RCF", 0xCF, 1, Mode::None, Mode::None, Slot::None, Slot::None, Window::None, kAllCpus},
    {"SCF", 0xDF, 1, Mode::None, Mode::None, Slot::None, Slot::None, Window::None, kAllCpus},
    {"CCF", 0xEF, 1, Mode::None, Mode::None, Slot::None, Slot::None, Window::None, kAllCpus},
    {"WDH", 0x4F, 1, Mode::None, Mode::None, Slot::None, Slot::None, Window::None, kAllCpus},
    {"WDT", 0x5F, 1, Mode::None, Mode::None, Slot::None, Slot::None, Window::None, kAllCpus},
    {"STOP", 0x6F, 1, Mode::None, Mode::None, Slot::None, Slot::None, Window::None, kCmosCpus},
    {"HALT", 0x7F, 1, Mode::None, Mode::None, Slot::None, Slot::None, Window::None, kCmosCpus},

    // One operand, in byte 1: the R form at x0, the IR form at x1. INC also
    // has an r form in the opcode's high nibble (rE); INCW and DECW take a pair.
    {"DEC", 0x00, 2, Mode::R, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // R 00 dst
    {"DEC", 0x01, 2, Mode::IR, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // IR 01 dst
    {"RLC", 0x10, 2, Mode::R, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // R 10 dst
    {"RLC", 0x11, 2, Mode::IR, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // IR 11 dst
    {"INC", 0x0E, 1, Mode::r, Mode::None, Slot::OpHigh, Slot::None, Window::Dst, kAllCpus},  // r rE
    {"INC", 0x20, 2, Mode::R, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // R 20 dst
    {"INC", 0x21, 2, Mode::IR, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // IR 21 dst
    {"DA", 0x40, 2, Mode::R, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // R 40 dst
    {"DA", 0x41, 2, Mode::IR, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // IR 41 dst
    {"POP", 0x50, 2, Mode::R, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // R 50 dst
    {"POP", 0x51, 2, Mode::IR, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // IR 51 dst
    {"COM", 0x60, 2, Mode::R, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // R 60 dst
    {"COM", 0x61, 2, Mode::IR, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // IR 61 dst
    {"PUSH", 0x70, 2, Mode::R, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // R 70 dst
    {"PUSH", 0x71, 2, Mode::IR, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // IR 71 dst
    {"DECW", 0x80, 2, Mode::RR, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // RR 80 dst
    {"DECW", 0x81, 2, Mode::IR, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // IR 81 dst
    {"RL", 0x90, 2, Mode::R, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // R 90 dst
    {"RL", 0x91, 2, Mode::IR, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // IR 91 dst
    {"INCW", 0xA0, 2, Mode::RR, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // RR A0 dst
    {"INCW", 0xA1, 2, Mode::IR, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // IR A1 dst
    {"CLR", 0xB0, 2, Mode::R, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // R B0 dst
    {"CLR", 0xB1, 2, Mode::IR, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // IR B1 dst
    {"RRC", 0xC0, 2, Mode::R, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // R C0 dst
    {"RRC", 0xC1, 2, Mode::IR, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // IR C1 dst
    {"SRA", 0xD0, 2, Mode::R, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // R D0 dst
    {"SRA", 0xD1, 2, Mode::IR, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // IR D1 dst
    {"RR", 0xE0, 2, Mode::R, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // R E0 dst
    {"RR", 0xE1, 2, Mode::IR, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // IR E1 dst
    {"SWAP", 0xF0, 2, Mode::R, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // R F0 dst
    {"SWAP", 0xF1, 2, Mode::IR, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // IR F1 dst

    // Two operands, the arithmetic and logic group: the low nibble says the
    // form, the high nibble the operation.
    {"ADD", 0x02, 2, Mode::r, Mode::r, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,r 02 dst|src
    {"ADD", 0x03, 2, Mode::r, Mode::Ir, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,Ir 03 dst|src
    {"ADD", 0x04, 3, Mode::R, Mode::R, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,R 04 src dst
    {"ADD", 0x05, 3, Mode::R, Mode::IR, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,IR 05 src dst
    {"ADD", 0x06, 3, Mode::R, Mode::Im, Slot::B1, Slot::B2, Window::Dst, kAllCpus},  // R,IM 06 dst imm
    {"ADD", 0x07, 3, Mode::IR, Mode::Im, Slot::B1, Slot::B2, Window::None, kAllCpus},  // IR,IM 07 dst imm
    {"ADC", 0x12, 2, Mode::r, Mode::r, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,r 12 dst|src
    {"ADC", 0x13, 2, Mode::r, Mode::Ir, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,Ir 13 dst|src
    {"ADC", 0x14, 3, Mode::R, Mode::R, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,R 14 src dst
    {"ADC", 0x15, 3, Mode::R, Mode::IR, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,IR 15 src dst
    {"ADC", 0x16, 3, Mode::R, Mode::Im, Slot::B1, Slot::B2, Window::Dst, kAllCpus},  // R,IM 16 dst imm
    {"ADC", 0x17, 3, Mode::IR, Mode::Im, Slot::B1, Slot::B2, Window::None, kAllCpus},  // IR,IM 17 dst imm
    {"SUB", 0x22, 2, Mode::r, Mode::r, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,r 22 dst|src
    {"SUB", 0x23, 2, Mode::r, Mode::Ir, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,Ir 23 dst|src
    {"SUB", 0x24, 3, Mode::R, Mode::R, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,R 24 src dst
    {"SUB", 0x25, 3, Mode::R, Mode::IR, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,IR 25 src dst
    {"SUB", 0x26, 3, Mode::R, Mode::Im, Slot::B1, Slot::B2, Window::Dst, kAllCpus},  // R,IM 26 dst imm
    {"SUB", 0x27, 3, Mode::IR, Mode::Im, Slot::B1, Slot::B2, Window::None, kAllCpus},  // IR,IM 27 dst imm
    {"SBC", 0x32, 2, Mode::r, Mode::r, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,r 32 dst|src
    {"SBC", 0x33, 2, Mode::r, Mode::Ir, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,Ir 33 dst|src
    {"SBC", 0x34, 3, Mode::R, Mode::R, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,R 34 src dst
    {"SBC", 0x35, 3, Mode::R, Mode::IR, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,IR 35 src dst
    {"SBC", 0x36, 3, Mode::R, Mode::Im, Slot::B1, Slot::B2, Window::Dst, kAllCpus},  // R,IM 36 dst imm
    {"SBC", 0x37, 3, Mode::IR, Mode::Im, Slot::B1, Slot::B2, Window::None, kAllCpus},  // IR,IM 37 dst imm
    {"OR", 0x42, 2, Mode::r, Mode::r, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,r 42 dst|src
    {"OR", 0x43, 2, Mode::r, Mode::Ir, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,Ir 43 dst|src
    {"OR", 0x44, 3, Mode::R, Mode::R, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,R 44 src dst
    {"OR", 0x45, 3, Mode::R, Mode::IR, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,IR 45 src dst
    {"OR", 0x46, 3, Mode::R, Mode::Im, Slot::B1, Slot::B2, Window::Dst, kAllCpus},  // R,IM 46 dst imm
    {"OR", 0x47, 3, Mode::IR, Mode::Im, Slot::B1, Slot::B2, Window::None, kAllCpus},  // IR,IM 47 dst imm
    {"AND", 0x52, 2, Mode::r, Mode::r, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,r 52 dst|src
    {"AND", 0x53, 2, Mode::r, Mode::Ir, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,Ir 53 dst|src
    {"AND", 0x54, 3, Mode::R, Mode::R, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,R 54 src dst
    {"AND", 0x55, 3, Mode::R, Mode::IR, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,IR 55 src dst
    {"AND", 0x56, 3, Mode::R, Mode::Im, Slot::B1, Slot::B2, Window::Dst, kAllCpus},  // R,IM 56 dst imm
    {"AND", 0x57, 3, Mode::IR, Mode::Im, Slot::B1, Slot::B2, Window::None, kAllCpus},  // IR,IM 57 dst imm
    {"TCM", 0x62, 2, Mode::r, Mode::r, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,r 62 dst|src
    {"TCM", 0x63, 2, Mode::r, Mode::Ir, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,Ir 63 dst|src
    {"TCM", 0x64, 3, Mode::R, Mode::R, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,R 64 src dst
    {"TCM", 0x65, 3, Mode::R, Mode::IR, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,IR 65 src dst
    {"TCM", 0x66, 3, Mode::R, Mode::Im, Slot::B1, Slot::B2, Window::Dst, kAllCpus},  // R,IM 66 dst imm
    {"TCM", 0x67, 3, Mode::IR, Mode::Im, Slot::B1, Slot::B2, Window::None, kAllCpus},  // IR,IM 67 dst imm
    {"TM", 0x72, 2, Mode::r, Mode::r, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,r 72 dst|src
    {"TM", 0x73, 2, Mode::r, Mode::Ir, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,Ir 73 dst|src
    {"TM", 0x74, 3, Mode::R, Mode::R, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,R 74 src dst
    {"TM", 0x75, 3, Mode::R, Mode::IR, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,IR 75 src dst
    {"TM", 0x76, 3, Mode::R, Mode::Im, Slot::B1, Slot::B2, Window::Dst, kAllCpus},  // R,IM 76 dst imm
    {"TM", 0x77, 3, Mode::IR, Mode::Im, Slot::B1, Slot::B2, Window::None, kAllCpus},  // IR,IM 77 dst imm
    {"CP", 0xA2, 2, Mode::r, Mode::r, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,r A2 dst|src
    {"CP", 0xA3, 2, Mode::r, Mode::Ir, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,Ir A3 dst|src
    {"CP", 0xA4, 3, Mode::R, Mode::R, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,R A4 src dst
    {"CP", 0xA5, 3, Mode::R, Mode::IR, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,IR A5 src dst
    {"CP", 0xA6, 3, Mode::R, Mode::Im, Slot::B1, Slot::B2, Window::Dst, kAllCpus},  // R,IM A6 dst imm
    {"CP", 0xA7, 3, Mode::IR, Mode::Im, Slot::B1, Slot::B2, Window::None, kAllCpus},  // IR,IM A7 dst imm
    {"XOR", 0xB2, 2, Mode::r, Mode::r, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,r B2 dst|src
    {"XOR", 0xB3, 2, Mode::r, Mode::Ir, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,Ir B3 dst|src
    {"XOR", 0xB4, 3, Mode::R, Mode::R, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,R B4 src dst
    {"XOR", 0xB5, 3, Mode::R, Mode::IR, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,IR B5 src dst
    {"XOR", 0xB6, 3, Mode::R, Mode::Im, Slot::B1, Slot::B2, Window::Dst, kAllCpus},  // R,IM B6 dst imm
    {"XOR", 0xB7, 3, Mode::IR, Mode::Im, Slot::B1, Slot::B2, Window::None, kAllCpus},  // IR,IM B7 dst imm

    // Loads, the short forms first. LD R,r carries its source in the opcode;
    // X is an indexed operand, offset(r).
    {"LD", 0x0C, 2, Mode::r, Mode::Im, Slot::OpHigh, Slot::B1, Window::Dst, kAllCpus},  // r,IM rC imm
    {"LD", 0x08, 2, Mode::r, Mode::R, Slot::OpHigh, Slot::B1, Window::Both, kAllCpus},  // r,R r8 src
    {"LD", 0x09, 2, Mode::R, Mode::r, Slot::B1, Slot::OpHigh, Window::Src, kAllCpus},  // R,r r9 dst
    {"LD", 0xE3, 2, Mode::r, Mode::Ir, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,Ir E3 dst|src
    {"LD", 0xF3, 2, Mode::Ir, Mode::r, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // Ir,r F3 dst|src
    {"LD", 0xC7, 3, Mode::r, Mode::Xr, Slot::B1High, Slot::B1LowB2, Window::Dst, kAllCpus},  // r,X C7 dst|x offset
    {"LD", 0xD7, 3, Mode::Xr, Mode::r, Slot::B1LowB2, Slot::B1High, Window::Src, kAllCpus},  // X,r D7 src|x offset
    {"LD", 0xE4, 3, Mode::R, Mode::R, Slot::B2, Slot::B1, Window::None, kAllCpus},  // R,R E4 src dst
    {"LD", 0xE5, 3, Mode::R, Mode::IR, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // R,IR E5 src dst
    {"LD", 0xE6, 3, Mode::R, Mode::Im, Slot::B1, Slot::B2, Window::None, kAllCpus},  // R,IM E6 dst imm
    {"LD", 0xE7, 3, Mode::IR, Mode::Im, Slot::B1, Slot::B2, Window::Dst, kAllCpus},  // IR,IM E7 dst imm
    {"LD", 0xF5, 3, Mode::IR, Mode::R, Slot::B2, Slot::B1, Window::Dst, kAllCpus},  // IR,R F5 src dst

    // Program and data memory: a working register and a working pair.
    {"LDC", 0xC2, 2, Mode::r, Mode::Irr, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,Irr C2 dst|src
    {"LDC", 0xD2, 2, Mode::Irr, Mode::r, Slot::B1Low, Slot::B1High, Window::Both, kAllCpus},  // Irr,r D2 src|dst
    {"LDE", 0x82, 2, Mode::r, Mode::Irr, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},  // r,Irr 82 dst|src
    {"LDE", 0x92, 2, Mode::Irr, Mode::r, Slot::B1Low, Slot::B1High, Window::Both, kAllCpus},  // Irr,r 92 src|dst
    {"LDCI", 0xC3, 2, Mode::Ir, Mode::Irr, Slot::B1High, Slot::B1Low, Window::Src, kAllCpus},  // Ir,Irr C3 dst|src
    {"LDCI", 0xD3, 2, Mode::Irr, Mode::Ir, Slot::B1Low, Slot::B1High, Window::None, kAllCpus},  // Irr,Ir D3 src|dst
    {"LDEI", 0x83, 2, Mode::Ir, Mode::Irr, Slot::B1High, Slot::B1Low, Window::Src, kAllCpus},  // Ir,Irr 83 dst|src
    {"LDEI", 0x93, 2, Mode::Irr, Mode::Ir, Slot::B1Low, Slot::B1High, Window::None, kAllCpus},  // Irr,Ir 93 src|dst

    // Jumps and calls.
    {"JP", 0x0D, 3, Mode::Cc, Mode::Da, Slot::OpHigh, Slot::W1, Window::None, kAllCpus},  // cc,DA cD hi lo
    {"JP", 0x8D, 3, Mode::Da, Mode::None, Slot::W1, Slot::None, Window::None, kAllCpus},  // DA 8D hi lo (cc T)
    {"JP", 0x30, 2, Mode::IRR, Mode::None, Slot::B1, Slot::None, Window::Dst, kAllCpus},  // IRR 30 dst
    {"JR", 0x0B, 2, Mode::Cc, Mode::Ra, Slot::OpHigh, Slot::B1, Window::None, kAllCpus},  // cc,RA cB disp
    {"JR", 0x8B, 2, Mode::Ra, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // RA 8B disp (cc T)
    {"DJNZ", 0x0A, 2, Mode::r, Mode::Ra, Slot::OpHigh, Slot::B1, Window::Dst, kAllCpus},  // r,RA rA disp
    {"CALL", 0xD4, 2, Mode::IRR, Mode::None, Slot::B1, Slot::None, Window::Dst, kAllCpus},  // IRR D4 dst
    {"CALL", 0xD6, 3, Mode::Da, Mode::None, Slot::W1, Slot::None, Window::None, kAllCpus},  // DA D6 hi lo
    {"SRP", 0x31, 2, Mode::Im, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus},  // IM 31 imm
};

static_assert(SlotsFitSize(kInstructions), "a slot outside its row's bytes, or unsuited to its mode");
static_assert(NoRowShadowed(kInstructions), "a row that an earlier, wider row of its mnemonic hides");
static_assert(NoDuplicatePattern(kInstructions), "two rows of one mnemonic with the same modes");
static_assert(MnemonicsTogether(kInstructions), "the rows of a mnemonic split up");

constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The longest mnemonic: a longer word is none.
constexpr std::size_t kLongestMnemonic = [] {
  std::size_t longest = 0;
  for (const InstructionRow& row : kInstructions) longest = std::max(longest, row.mnemonic.size());
  return longest;
}();
static_assert(kLongestMnemonic <= 8, "a mnemonic longer than its key");

// A word of up to eight characters as one number, in capitals, its first
// character highest: the numbers compare as the words do.
constexpr std::uint64_t KeyOf(std::string_view word) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < 8; ++i)
    key = key << 8 | static_cast<unsigned char>(i < word.size() ? Upper(word[i]) : '\0');
  return key;
}

// Each mnemonic's run of rows, sorted by the mnemonic's key: the matcher
// finds a mnemonic's rows with a binary search over numbers instead of a
// walk over all rows.
struct MnemonicRun {
  std::uint64_t key = 0;
  std::uint16_t first = 0, count = 0;
};
constexpr std::size_t RunCount() {
  std::size_t runs = 0;
  for (std::size_t i = 0; i < std::size(kInstructions); ++i)
    if (i == 0 || kInstructions[i].mnemonic != kInstructions[i - 1].mnemonic) ++runs;
  return runs;
}
constexpr auto kRuns = [] {
  std::array<MnemonicRun, RunCount()> runs{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < std::size(kInstructions); ++i) {
    if (i == 0 || kInstructions[i].mnemonic != kInstructions[i - 1].mnemonic)
      runs[n++] = {KeyOf(kInstructions[i].mnemonic), static_cast<std::uint16_t>(i), 0};
    ++runs[n - 1].count;
  }
  std::sort(runs.begin(), runs.end(), [](const MnemonicRun& a, const MnemonicRun& b) { return a.key < b.key; });
  return runs;
}();

}  // namespace

std::span<const InstructionRow> InstructionRows() { return kInstructions; }

std::span<const InstructionRow> RowsOf(std::string_view mnemonic) {
  if (mnemonic.empty() || mnemonic.size() > kLongestMnemonic) return {};
  const std::uint64_t key = KeyOf(mnemonic);
  const auto run = std::lower_bound(kRuns.begin(), kRuns.end(), key,
                                    [](const MnemonicRun& r, std::uint64_t k) { return r.key < k; });
  if (run == kRuns.end() || run->key != key) return {};
  return std::span<const InstructionRow>(kInstructions).subspan(run->first, run->count);
}

bool SameMnemonic(std::string_view tableSpelling, std::string_view mnemonic) {
  return std::equal(tableSpelling.begin(), tableSpelling.end(), mnemonic.begin(), mnemonic.end(),
                    [](char a, char b) { return a == Upper(b); });
}

bool IsMnemonic(std::string_view mnemonic) {
  return !RowsOf(mnemonic).empty();
}

}  // namespace assembler
