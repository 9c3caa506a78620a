/*
 * Builds the bytes of one instruction from its table row: the opcode goes in first, then an
 * operand becomes a field, is checked against its mode's range and is merged into its slot. Nibble
 * slots are merged with OR, so they rely on the array starting zeroed and on the opcode being
 * stored before the operands. An error does not stop the loop from writing the operands it can.
 */
#include "assembler/encode_instruction.h"

#include <cstddef>
#include <iterator>

#include "assembler/match_instruction.h"

namespace assembler {
namespace {

struct Range {
  std::int64_t low, high;
};

// The values a mode's field may hold. 4-bit fields come from Accept, which
// only gives 0..15 (or E0h+n).
Range RangeOf(Mode mode) {
  // Im and Xr span both readings of a byte, so -1 and 255 both pass, and both are written as FFh.
  switch (mode) {
    case Mode::Im:
    case Mode::Xr: return {-128, 255};
    case Mode::Da: return {0, 0xFFFF};
    case Mode::Ra: return {-128, 127};
    default: return {0, 0xFF};
  }
}

void Write(std::array<std::uint8_t, kMaxInstructionSize>& bytes, Slot slot, const Field& field) {
  const auto low4 = static_cast<std::uint8_t>(field.value & 0x0F);
  const auto low8 = static_cast<std::uint8_t>(field.value & 0xFF);
  switch (slot) {
    case Slot::None: break;
    case Slot::OpHigh: bytes[0] = static_cast<std::uint8_t>(bytes[0] | low4 << 4); break;
    case Slot::B1: bytes[1] = low8; break;
    case Slot::B1High: bytes[1] = static_cast<std::uint8_t>(bytes[1] | low4 << 4); break;
    case Slot::B1Low: bytes[1] = static_cast<std::uint8_t>(bytes[1] | low4); break;
    case Slot::B2: bytes[2] = low8; break;
    // The high byte goes first: 1234h gives 12h in bytes[1] and 34h in bytes[2].
    case Slot::W1:
      bytes[1] = static_cast<std::uint8_t>(field.value >> 8 & 0xFF);
      bytes[2] = low8;
      break;
    // One field fills two places: its index goes into the low nibble, its value into the byte
    // after.
    case Slot::B1LowB2:
      bytes[1] = static_cast<std::uint8_t>(bytes[1] | (field.index & 0x0F));
      bytes[2] = low8;
      break;
  }
}

}  // namespace

Encoded Encode(const InstructionRow& row, std::span<const Operand> operands, std::uint16_t address,
               std::optional<std::uint8_t> rp) {
  Encoded encoded;
  encoded.size = row.size;
  encoded.bytes[0] = row.opcode;
  const auto report = [&](EncodeError::Kind kind, const Operand& operand) {
    if (encoded.error.kind == EncodeError::Kind::None) encoded.error = {kind, operand.column};
  };
  const Mode modes[] = {row.dst, row.src};
  const Slot slots[] = {row.dstSlot, row.srcSlot};
  const bool windows[] = {DstWindow(row.window), SrcWindow(row.window)};
  for (std::size_t position = 0; position < operands.size(); ++position) {
    const Operand& operand = operands[position];
    // The three arrays above hold two entries, so a third operand must stop here before it indexes
    // past them.
    if (position >= std::size(modes)) {
      report(EncodeError::Kind::OperandNotTaken, operand);
      break;
    }
    std::optional<Field> field = Accept(operand, modes[position], windows[position], rp);
    if (!field) {
      report(EncodeError::Kind::OperandNotTaken, operand);
      continue;
    }
    // At address 0100h with size 2, a target of 0110h gives 110h - 102h = 0Eh. The subtraction is
    // unsigned because signed overflow would be undefined.
    if (modes[position] == Mode::Ra) {
      // The distance, wrapped: a target far outside 64 bits' reach is too far all the same.
      const auto from = static_cast<std::uint64_t>(std::int64_t{address} + row.size);
      field->value = static_cast<std::int64_t>(static_cast<std::uint64_t>(field->value) - from);
    }
    const Range range = RangeOf(modes[position]);
    if (!operand.forward && (field->value < range.low || field->value > range.high))
      report(modes[position] == Mode::Ra ? EncodeError::Kind::JumpTooFar : EncodeError::Kind::OutOfRange,
             operand);
    Write(encoded.bytes, slots[position], *field);
  }
  return encoded;
}

}  // namespace assembler
