/*
 * Holds a compile-time table that pairs Zilog statement words with what is needed to write them in
 * ORAX, so that most differences between instructions are data instead of code. Rows are built by
 * a small constexpr helper, and two compile-time checks guard the finished table. The size is kept
 * as a kind, not as text, because the suffix itself comes from the run options; OraxMnemonics
 * joins the two when it walks the rows.
 */
#pragma once
// The instruction rows of the statement dispatch: each Zilog mnemonic with
// its ORAX mnemonic, size suffix and operand pattern. They are the same in
// every dialect; the directive rows are each dialect's own (dialect_*.h).

#include <string>
#include <string_view>
#include <vector>

#include "shell/command_line.h"
#include "shell/word_table.h"
#include "shell/zilog_keywords.h"
#include "zilog2orax/statement_rows.h"

namespace zilog2orax {

// Builds a row that has no tail behind the size suffix. The two defaults suit the plain
// instructions; prefix and postIncrement separate rows that otherwise agree. LDC and LDCI, for
// example, both give MOVE with MemoryLoad and P^, and only postIncrement differs. The row keeps
// views, not copies, so the words passed in must outlive it, as string literals do.
constexpr StatementRow Instruction(std::string_view word, std::string_view orax, SizeSuffix size,
                                   OperandPattern pattern, std::string_view prefix = {},
                                   bool postIncrement = false) {
  // The values are positional and must follow the member order of StatementRow; the empty fourth
  // one is oraxTail.
  return {word, orax, size, {}, pattern, prefix, postIncrement, nullptr};
}

// Rows stand by word length, then alphabetically, and OraxMnemonics returns its strings in this
// same order, so moving a row moves its string too. Several words may share an ORAX mnemonic: JP
// and JR both give JUMP, told apart by the prefix R8^, and DEC and DECW both give DEC, told apart
// by the byte or word suffix. An empty ORAX word marks a row that names no replacement, as for
// NOP. DJNZ is written out in braces because Instruction cannot set its tail ,NE.
inline constexpr StatementRow kInstructions[] = {
    Instruction("CP", "COMP", SizeSuffix::Byte, OperandPattern::ExchangedPair),
    Instruction("DA", "DA", SizeSuffix::Byte, OperandPattern::OneOperand),
    Instruction("DI", "IOFF", SizeSuffix::None, OperandPattern::None),
    Instruction("EI", "ION", SizeSuffix::None, OperandPattern::None),
    Instruction("JP", "JUMP", SizeSuffix::None, OperandPattern::Jump),
    Instruction("JR", "JUMP", SizeSuffix::None, OperandPattern::Jump, "R8^"),
    Instruction("LD", "MOVE", SizeSuffix::Byte, OperandPattern::Load),
    Instruction("OR", "OR", SizeSuffix::Byte, OperandPattern::ExchangedPair),
    Instruction("RL", "RL", SizeSuffix::Byte, OperandPattern::OneOperand),
    Instruction("RR", "RR", SizeSuffix::Byte, OperandPattern::OneOperand),
    Instruction("TM", "TEST", SizeSuffix::Byte, OperandPattern::Test),
    Instruction("ADC", "ADDC", SizeSuffix::Byte, OperandPattern::ExchangedPair),
    Instruction("ADD", "ADD", SizeSuffix::Byte, OperandPattern::ExchangedPair),
    Instruction("AND", "AND", SizeSuffix::Byte, OperandPattern::ExchangedPair),
    Instruction("CCF", "NOTC", SizeSuffix::None, OperandPattern::None),
    Instruction("CLR", "CLR", SizeSuffix::Byte, OperandPattern::OneOperand),
    Instruction("COM", "NOT", SizeSuffix::Byte, OperandPattern::OneOperand),
    Instruction("DEC", "DEC", SizeSuffix::Byte, OperandPattern::OneOperand),
    Instruction("INC", "INC", SizeSuffix::Byte, OperandPattern::OneOperand),
    Instruction("LDC", "MOVE", SizeSuffix::Byte, OperandPattern::MemoryLoad, "P^"),
    Instruction("LDE", "MOVE", SizeSuffix::Byte, OperandPattern::MemoryLoad, "D^"),
    Instruction("NOP", {}, SizeSuffix::None, OperandPattern::None),
    Instruction("POP", "POP", SizeSuffix::Byte, OperandPattern::OneOperand),
    Instruction("RCF", "CLRC", SizeSuffix::None, OperandPattern::None),
    Instruction("RET", {}, SizeSuffix::None, OperandPattern::None),
    Instruction("RLC", "RLC", SizeSuffix::Byte, OperandPattern::OneOperand),
    Instruction("RRC", "RRC", SizeSuffix::Byte, OperandPattern::OneOperand),
    Instruction("SBC", "SUBC", SizeSuffix::Byte, OperandPattern::ExchangedPair),
    Instruction("SCF", "SETC", SizeSuffix::None, OperandPattern::None),
    Instruction("SRA", "ASR", SizeSuffix::Byte, OperandPattern::OneOperand),
    Instruction("SRP", "MOVE", SizeSuffix::Byte, OperandPattern::RegisterPointer),
    Instruction("SUB", "SUB", SizeSuffix::Byte, OperandPattern::ExchangedPair),
    Instruction("TCM", "TEST", SizeSuffix::Byte, OperandPattern::Test, "NOT "),
    Instruction("XOR", "XOR", SizeSuffix::Byte, OperandPattern::ExchangedPair),
    Instruction("CALL", {}, SizeSuffix::None, OperandPattern::CallTarget),
    Instruction("DECW", "DEC", SizeSuffix::Word, OperandPattern::OneWordOperand),
    {"DJNZ", "DJ", SizeSuffix::Byte, ",NE", OperandPattern::CounterAndTarget, {}, false, nullptr},
    Instruction("INCW", "INC", SizeSuffix::Word, OperandPattern::OneWordOperand),
    Instruction("IRET", "RETI", SizeSuffix::None, OperandPattern::None),
    Instruction("LDCI", "MOVE", SizeSuffix::Byte, OperandPattern::MemoryLoad, "P^", true),
    Instruction("LDEI", "MOVE", SizeSuffix::Byte, OperandPattern::MemoryLoad, "D^", true),
    Instruction("LDRX", "MOVE", SizeSuffix::Byte, OperandPattern::IndexedLoad),
    Instruction("LDXR", "MOVE", SizeSuffix::Byte, OperandPattern::IndexedStore),
    Instruction("PUSH", "PUSH", SizeSuffix::Byte, OperandPattern::OneOperand),
    Instruction("SWAP", "SWAP", SizeSuffix::Byte, OperandPattern::OneOperand),
};
// Checked while compiling, so a word entered twice stops the build instead of leaving two rows for
// one statement.
static_assert(shell::HasNoDuplicateWords(kInstructions));
// A new row must also use a word that the shell's Zilog keyword check accepts, or the build fails
// here.
static_assert(shell::AreZilogKeywords(kInstructions));

/// The ORAX mnemonic of each instruction row, size suffix and tail included
/// (MOVE.8, DJ.8,NE), in the row order; the suffixes follow the run options.
std::vector<std::string> OraxMnemonics(const shell::RunOptions& options);

}  // namespace zilog2orax
