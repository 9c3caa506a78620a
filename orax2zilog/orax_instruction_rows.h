#pragma once
// The ORAX instructions as rows: each mnemonic with its class and the
// maker's mnemonic it stands for, the conditions of JUMP and CALL with the
// maker's names, and the memory spaces of MOVE with the transfers that
// reach them. ORAX_Z8 writes the maker's words from these rows; the
// assembler's ORAX reader assembles the same instructions by them.

#include <string_view>

#include "shell/word_table.h"

namespace orax2zilog {

enum class InstructionClass {
  TwoOperand,      // ADD src,dst    ->  ADD dst,src
  OneOperand,      // CLR op         ->  CLR op
  WordOperand,     // DECW R4R5      ->  DECW RR4
  NoOperand,       // SETC           ->  SCF
  Shift,           // SL op          ->  RCF, then RLC op
  Negate,          // NEG op         ->  COM op, then INC op
  IncDec,          // DEC op; DEC.16 op  ->  DECW op
  JumpCall,        // JUMP[,cc] target
  DecrementJump,   // DJ,NE reg,target
  Test,            // TEST mask,[NOT ]reg  or  TEST reg
  Move,            // MOVE src,dst
};

struct InstructionRow {
  std::string_view word;
  InstructionClass kind;
  std::string_view zilog;
};

inline constexpr InstructionRow kInstructions[] = {
    {"ADD", InstructionClass::TwoOperand, "ADD"},
    {"ADDC", InstructionClass::TwoOperand, "ADC"},
    {"AND", InstructionClass::TwoOperand, "AND"},
    {"COMP", InstructionClass::TwoOperand, "CP"},
    {"OR", InstructionClass::TwoOperand, "OR"},
    {"SUB", InstructionClass::TwoOperand, "SUB"},
    {"SUBC", InstructionClass::TwoOperand, "SBC"},
    {"XOR", InstructionClass::TwoOperand, "XOR"},
    {"ASR", InstructionClass::OneOperand, "SRA"},
    {"CLR", InstructionClass::OneOperand, "CLR"},
    {"DA", InstructionClass::OneOperand, "DA"},
    {"NOT", InstructionClass::OneOperand, "COM"},
    {"POP", InstructionClass::OneOperand, "POP"},
    {"PUSH", InstructionClass::OneOperand, "PUSH"},
    {"RL", InstructionClass::OneOperand, "RL"},
    {"RLC", InstructionClass::OneOperand, "RLC"},
    {"RR", InstructionClass::OneOperand, "RR"},
    {"RRC", InstructionClass::OneOperand, "RRC"},
    {"SWAP", InstructionClass::OneOperand, "SWAP"},
    {"DEC", InstructionClass::IncDec, "DEC"},
    {"INC", InstructionClass::IncDec, "INC"},
    {"DECW", InstructionClass::WordOperand, "DECW"},
    {"INCW", InstructionClass::WordOperand, "INCW"},
    {"CLRC", InstructionClass::NoOperand, "RCF"},
    {"IOFF", InstructionClass::NoOperand, "DI"},
    {"ION", InstructionClass::NoOperand, "EI"},
    {"NOP", InstructionClass::NoOperand, "NOP"},
    {"NOTC", InstructionClass::NoOperand, "CCF"},
    {"RET", InstructionClass::NoOperand, "RET"},
    {"RETI", InstructionClass::NoOperand, "IRET"},
    {"SETC", InstructionClass::NoOperand, "SCF"},
    {"SL", InstructionClass::Shift, "RLC"},
    {"SR", InstructionClass::Shift, "RRC"},
    {"NEG", InstructionClass::Negate, "COM"},
    {"JUMP", InstructionClass::JumpCall, "JP"},
    {"CALL", InstructionClass::JumpCall, "CALL"},
    {"DJ", InstructionClass::DecrementJump, "DJNZ"},
    {"TEST", InstructionClass::Test, "TM"},
    {"MOVE", InstructionClass::Move, "LD"},
};
static_assert(shell::HasNoDuplicateWords(kInstructions));

/// What the two-instruction classes write first: the carry cleared in front
/// of a shift (the rotate through a cleared carry is the logical shift), the
/// increment behind the complement of NEG (two's complement); DEC.16 and
/// INC.16 take the word forms, named by this suffix behind the mnemonic.
inline constexpr std::string_view kShiftCarryClear = "RCF";
inline constexpr std::string_view kNegateIncrement = "INC";
inline constexpr std::string_view kWordFormSuffix = "W";
/// TEST mask,NOT reg tests the complement.
inline constexpr std::string_view kTestComplement = "TCM";
/// JUMP to R^target, R8^target or APC[+-n] is the relative jump.
inline constexpr std::string_view kRelativeJump = "JR";

// ORAX conditions of JUMP and CALL; a condition not listed is written as it is.
inline constexpr shell::WordPair kConditions[] = {
    {"VC", "NOV"}, {"VS", "OV"}, {"ZC", "NE"}, {"ZS", "EQ"},  {"BC", "EQ"},  {"BS", "NE"},
    {"CC", "NC"},  {"CS", "C"},  {"AL", ""},   {"NV", "F"},   {"HI", "UGT"}, {"LS", "ULE"},
    // What the Zilog-to-ORAX direction writes for UGE and ULT comes back as it was.
    {"HS", "UGE"}, {"LO", "ULT"},
};
static_assert(shell::HasNoDuplicateWords(kConditions));

/// The memory spaces of MOVE: P^{pair} program memory, D^{pair} external
/// data memory, with the transfer and its auto-increment form ({pair+}).
struct MemorySpaceRow {
  std::string_view word;  // the prefix with its brace, as the operand begins
  std::string_view transfer;
  std::string_view incrementing;
};
inline constexpr MemorySpaceRow kMemorySpaces[] = {
    {"P^{", "LDC", "LDCI"},
    {"D^{", "LDE", "LDEI"},
};
static_assert(kMemorySpaces[0].word[0] == 'P', "MoveToZilog tells the spaces by their first letter");

/// MOVE #n,RP sets the register pointer.
inline constexpr std::string_view kRegisterPointer = "RP";
inline constexpr std::string_view kSetRegisterPointer = "SRP";

}  // namespace orax2zilog
