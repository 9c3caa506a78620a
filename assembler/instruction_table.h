#pragma once
// The Z8 instruction set as data: one row per form of every instruction of
// the Z8601 and of the CMOS Z86C parts, with its opcode, size, operand
// modes and the place each operand's bits go. The matcher scans a
// mnemonic's rows in this order, the first that takes the operands wins;
// the checks below, run at compile time on the table, keep that order
// honest.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "assembler/operand.h"

namespace assembler {

/// Where an operand's bits go in the instruction bytes.
enum class Slot : std::uint8_t {
  None,
  OpHigh,   // the opcode's high nibble
  B1,       // byte 1
  B1High,   // byte 1, high nibble
  B1Low,    // byte 1, low nibble
  B2,       // byte 2
  W1,       // bytes 1 and 2, high byte first
  B1LowB2,  // an indexed operand: the register in byte 1's low nibble, the offset in byte 2
};

/// The processors told apart: the NMOS Z8601 family and the CMOS Z86C/Z86E
/// parts, which add HALT and STOP.
enum class Cpu : std::uint8_t { Z8601, Z86C };

struct CpuSet {
  std::uint8_t bits = 0;
  constexpr bool Has(Cpu cpu) const { return (bits >> static_cast<unsigned>(cpu) & 1u) != 0; }
  constexpr bool Overlaps(CpuSet other) const { return (bits & other.bits) != 0; }
  constexpr bool Covers(CpuSet other) const { return (bits & other.bits) == other.bits; }
};
inline constexpr CpuSet kAllCpus{0b11};
inline constexpr CpuSet kCmosCpus{0b10};

/// Which operand positions take a plain register address inside the
/// working-register window as that working register: it then fits a 4-bit
/// mode there, and a register mode writes it as E0h+n. Elsewhere the
/// address is written as it stands, and only a `!` makes a working register.
/// asl decides this per instruction and position; the rows record its choice.
enum class Window : std::uint8_t { None, Dst, Src, Both };

constexpr bool DstWindow(Window window) { return window == Window::Dst || window == Window::Both; }
constexpr bool SrcWindow(Window window) { return window == Window::Src || window == Window::Both; }

/// One form of one instruction.
struct InstructionRow {
  std::string_view mnemonic;  // the maker's spelling, in capitals
  std::uint8_t opcode;        // with zero bits where an OpHigh operand goes
  std::uint8_t size;          // bytes; known before any value is
  Mode dst, src;
  Slot dstSlot, srcSlot;
  Window window;
  CpuSet cpus;
};

/// Every row, in matching order.
std::span<const InstructionRow> InstructionRows();
/// The rows of mnemonic (letters in any case), in table order; none for a
/// word that is no mnemonic.
std::span<const InstructionRow> RowsOf(std::string_view mnemonic);

/// Whether mnemonic, letters in any case, is the table's spelling.
bool SameMnemonic(std::string_view tableSpelling, std::string_view mnemonic);

/// Whether some row has this mnemonic (letters in any case).
bool IsMnemonic(std::string_view mnemonic);

/// The longest instruction, in bytes.
inline constexpr std::size_t kMaxInstructionSize = 3;

// ---------------------------------------------------------------------------
// Checks over a table, run as static_asserts where the table is defined.

/// The byte a slot writes, or the last of them; -1 for None.
constexpr int LastByteOf(Slot slot) {
  switch (slot) {
    case Slot::None: return -1;
    case Slot::OpHigh: return 0;
    case Slot::B1:
    case Slot::B1High:
    case Slot::B1Low: return 1;
    case Slot::B2:
    case Slot::W1:
    case Slot::B1LowB2: return 2;
  }
  return 99;
}

/// Whether a mode may be written to a slot: 4-bit values to nibbles, bytes
/// to bytes, an address to a word, an indexed operand to its own slot.
constexpr bool SlotSuitsMode(Mode mode, Slot slot) {
  switch (mode) {
    case Mode::None: return slot == Slot::None;
    case Mode::r:
    case Mode::Ir:
    case Mode::rr:
    case Mode::Irr:
    case Mode::Cc: return slot == Slot::OpHigh || slot == Slot::B1High || slot == Slot::B1Low;
    case Mode::R:
    case Mode::IR:
    case Mode::RR:
    case Mode::IRR:
    case Mode::Im:
    case Mode::Ra: return slot == Slot::B1 || slot == Slot::B2;
    case Mode::Da: return slot == Slot::W1;
    case Mode::Xr: return slot == Slot::B1LowB2;
  }
  return false;
}

/// The bits a slot occupies, as a mask over the three bytes (byte 0 in the
/// low byte of the mask), to find two operands written over each other.
constexpr std::uint32_t SlotBits(Slot slot) {
  switch (slot) {
    case Slot::None: return 0;
    case Slot::OpHigh: return 0x0000F0;
    case Slot::B1: return 0x00FF00;
    case Slot::B1High: return 0x00F000;
    case Slot::B1Low: return 0x000F00;
    case Slot::B2: return 0xFF0000;
    case Slot::W1: return 0xFFFF00;
    case Slot::B1LowB2: return 0xFF0F00;
  }
  return 0;
}

/// Every row: a size of 1..3 that every slot fits and every byte is used
/// in, slots that suit their modes and do not overlap, operands given
/// destination first, and zero opcode bits under an OpHigh operand.
constexpr bool SlotsFitSize(std::span<const InstructionRow> rows) {
  for (const InstructionRow& row : rows) {
    if (row.size < 1 || row.size > kMaxInstructionSize) return false;
    if (!SlotSuitsMode(row.dst, row.dstSlot) || !SlotSuitsMode(row.src, row.srcSlot)) return false;
    if (row.dst == Mode::None && row.src != Mode::None) return false;
    const int last = LastByteOf(row.dstSlot) > LastByteOf(row.srcSlot) ? LastByteOf(row.dstSlot)
                                                                        : LastByteOf(row.srcSlot);
    if (last >= row.size) return false;
    if (row.size > 1 && last < row.size - 1) return false;  // a byte no operand writes
    if ((SlotBits(row.dstSlot) & SlotBits(row.srcSlot)) != 0) return false;
    if ((row.dstSlot == Slot::OpHigh || row.srcSlot == Slot::OpHigh) && (row.opcode & 0xF0) != 0)
      return false;
  }
  return true;
}

/// Whether every operand that fits mode b (with its window flag) also fits
/// mode a: tried for every written form and standing.
constexpr bool ModeCovers(Mode a, bool windowA, Mode b, bool windowB) {
  if (a == Mode::None || b == Mode::None) return a == b;
  for (std::size_t form = 0; form < kFormCount; ++form)
    for (Standing standing : {Standing::Outside, Standing::InWindow, Standing::Forced})
      if (FitsMode(static_cast<Form>(form), standing, b, windowB) &&
          !FitsMode(static_cast<Form>(form), standing, a, windowA))
        return false;
  return true;
}

/// No row is hidden by an earlier row of the same mnemonic that takes
/// everything it takes, on every processor it is for.
constexpr bool NoRowShadowed(std::span<const InstructionRow> rows) {
  for (std::size_t later = 0; later < rows.size(); ++later)
    for (std::size_t earlier = 0; earlier < later; ++earlier) {
      const InstructionRow& a = rows[earlier];
      const InstructionRow& b = rows[later];
      if (a.mnemonic == b.mnemonic && a.cpus.Covers(b.cpus) &&
          ModeCovers(a.dst, DstWindow(a.window), b.dst, DstWindow(b.window)) &&
          ModeCovers(a.src, SrcWindow(a.window), b.src, SrcWindow(b.window)))
        return false;
    }
  return true;
}

/// No two rows of one mnemonic take the same modes on a common processor.
constexpr bool NoDuplicatePattern(std::span<const InstructionRow> rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      if (rows[i].mnemonic == rows[j].mnemonic && rows[i].dst == rows[j].dst &&
          rows[i].src == rows[j].src && rows[i].cpus.Overlaps(rows[j].cpus))
        return false;
  return true;
}

/// The rows of one mnemonic stand together, so that a reader of the table
/// sees all its forms in their order at one place.
constexpr bool MnemonicsTogether(std::span<const InstructionRow> rows) {
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (rows[i].mnemonic != rows[i - 1].mnemonic)
      for (std::size_t j = 0; j + 1 < i; ++j)
        if (rows[j].mnemonic == rows[i].mnemonic) return false;
  return true;
}

}  // namespace assembler
