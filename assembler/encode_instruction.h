#pragma once
// Turns a matched instruction form and its operands into bytes: each
// operand's field, range-checked by its mode, written into its slot.
// A value out of range is reported and its masked bits written all the
// same; a forward value (a symbol not yet defined in an early pass) is
// masked and not reported.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "assembler/instruction_table.h"
#include "assembler/operand.h"

namespace assembler {

struct EncodeError {
  enum class Kind : std::uint8_t {
    None,
    OutOfRange,     // a value beyond its mode's range (Im -128..255, R 0..FFh, DA 0..FFFFh)
    JumpTooFar,     // a relative target beyond -128..127 from the next instruction
    OperandNotTaken,  // the row does not take the operand: Match did not choose it
  };
  Kind kind = Kind::None;
  int column = 0;  // the operand's
};

/// The bytes of one instruction and the first error met while making them.
struct Encoded {
  std::array<std::uint8_t, kMaxInstructionSize> bytes{};
  std::uint8_t size = 0;
  EncodeError error;

  std::span<const std::uint8_t> Bytes() const { return {bytes.data(), size}; }
};

/// The bytes of row with operands, destination first, for an instruction at
/// address (relative targets count from address + size), under the register
/// pointer rp the matcher was given.
Encoded Encode(const InstructionRow& row, std::span<const Operand> operands, std::uint16_t address,
               std::optional<std::uint8_t> rp);

}  // namespace assembler
