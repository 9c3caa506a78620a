#pragma once
// Picks the instruction form for a statement: the mnemonic's rows in table
// order, the first whose modes take the operands wins. Also says, for one
// operand and one mode, what the operand then writes into its slot; the
// encoder asks the same question, so that both read an operand alike.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "assembler/instruction_table.h"
#include "assembler/operand.h"

namespace assembler {

/// Why no form was found.
struct MatchError {
  enum class Kind : std::uint8_t {
    None,
    UnknownMnemonic,  // no row has the mnemonic
    NotOnCpu,         // rows have it, none for the processor chosen
    NoFittingForm,    // the mnemonic is known, but no form takes these operands
  };
  Kind kind = Kind::None;
  /// NoFittingForm: the column of the first operand that no form takes, given
  /// the ones before it (or of the first operand too many); 0 when too few
  /// operands were given, or for the other kinds.
  int column = 0;
};

/// A form, or why there is none.
struct MatchResult {
  const InstructionRow* row = nullptr;
  MatchError error;
};

/// What an operand writes into the slot of a mode: value (a 4-bit
/// register, E0h+n for a working register in an 8-bit form, an address,
/// an immediate, a jump target, a condition code, an indexed form's
/// offset) and, for an indexed form, the index register.
struct Field {
  std::int64_t value = 0;
  std::uint8_t index = 0;
};

/// Whether operand fits mode, and then what it writes. window: whether the
/// row's position takes a window address as a working register (see Window);
/// rp: the register pointer assumed, none for none known. Register numbers
/// must be 0..15 and pairs even (a forward value's evenness is not judged);
/// the range of the other values is the encoder's to check.
std::optional<Field> Accept(const Operand& operand, Mode mode, bool window, std::optional<std::uint8_t> rp);

/// Whether row takes operands (in number and in modes) under rp.
bool RowTakes(const InstructionRow& row, std::span<const Operand> operands, std::optional<std::uint8_t> rp);

/// The form for mnemonic (letters in any case) with operands, destination
/// first, on cpu, with the register pointer rp assumed.
MatchResult Match(std::string_view mnemonic, std::span<const Operand> operands, Cpu cpu,
                  std::optional<std::uint8_t> rp);

}  // namespace assembler
