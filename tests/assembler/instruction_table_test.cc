#include "assembler/instruction_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace assembler {
namespace {

// The table's own checks run where it is defined; these show that they
// catch what they are meant to, on small tables made to fail them.

constexpr InstructionRow kShadowed[] = {
    {"LD", 0xE4, 3, Mode::R, Mode::R, Slot::B2, Slot::B1, Window::None, kAllCpus},
    {"LD", 0x08, 2, Mode::r, Mode::R, Slot::OpHigh, Slot::B1, Window::Both, kAllCpus},  // never reached
};
static_assert(!NoRowShadowed(kShadowed));
static_assert(NoRowShadowed({kShadowed + 1, 1}));

// A row for more processors is not hidden by one for fewer.
constexpr InstructionRow kCpuOrder[] = {
    {"NOP", 0xFF, 1, Mode::None, Mode::None, Slot::None, Slot::None, Window::None, kCmosCpus},
    {"NOP", 0xFF, 1, Mode::None, Mode::None, Slot::None, Slot::None, Window::None, kAllCpus},
};
static_assert(NoRowShadowed(kCpuOrder));
static_assert(!NoDuplicatePattern(kCpuOrder));

// A window address fits an r only where the row takes it: the later row,
// which takes it, is not hidden by the earlier, which does not.
constexpr InstructionRow kWindowOrder[] = {
    {"LDCI", 0xC3, 2, Mode::Ir, Mode::Irr, Slot::B1High, Slot::B1Low, Window::None, kAllCpus},
    {"LDCI", 0xC3, 2, Mode::Ir, Mode::Irr, Slot::B1High, Slot::B1Low, Window::Both, kAllCpus},
};
static_assert(NoRowShadowed(kWindowOrder));

constexpr InstructionRow kBadSlots[][1] = {
    {{"LD", 0x0C, 3, Mode::r, Mode::Im, Slot::OpHigh, Slot::B1, Window::None, kAllCpus}},  // byte 2 unused
    {{"LD", 0xE6, 2, Mode::R, Mode::Im, Slot::B1, Slot::B2, Window::None, kAllCpus}},      // byte 2 beyond size
    {{"LD", 0x1C, 2, Mode::r, Mode::Im, Slot::OpHigh, Slot::B1, Window::None, kAllCpus}},  // opcode bits under r
    {{"LD", 0xE4, 3, Mode::R, Mode::R, Slot::B1, Slot::B1, Window::None, kAllCpus}},       // two in one byte
    {{"JP", 0x8D, 3, Mode::Da, Mode::None, Slot::B1, Slot::None, Window::None, kAllCpus}},  // a word in a byte
    {{"LD", 0x08, 2, Mode::R, Mode::r, Slot::B1, Slot::OpHigh, Window::None, kAllCpus}},   // fine
};
static_assert(!SlotsFitSize(kBadSlots[0]) && !SlotsFitSize(kBadSlots[1]) && !SlotsFitSize(kBadSlots[2]) &&
              !SlotsFitSize(kBadSlots[3]) && !SlotsFitSize(kBadSlots[4]) && SlotsFitSize(kBadSlots[5]));

static_assert(ModeCovers(Mode::R, false, Mode::r, true));
static_assert(!ModeCovers(Mode::r, true, Mode::R, false));
static_assert(!ModeCovers(Mode::Da, false, Mode::R, false));  // a working register fits R, not DA
static_assert(ModeCovers(Mode::IRR, false, Mode::Irr, false));

TEST(InstructionTable, RowsAndMnemonics) {
  const auto rows = InstructionRows();
  EXPECT_EQ(rows.size(), 132u);
  std::set<std::string_view> mnemonics;
  for (const InstructionRow& row : rows) mnemonics.insert(row.mnemonic);
  EXPECT_EQ(mnemonics.size(), 47u);
  for (std::string_view mnemonic : mnemonics) {
    EXPECT_TRUE(IsMnemonic(mnemonic)) << mnemonic;
    std::string lower(mnemonic);
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    EXPECT_TRUE(IsMnemonic(lower)) << lower;
  }
  EXPECT_FALSE(IsMnemonic("MOV"));
  EXPECT_FALSE(IsMnemonic("LDW"));
  EXPECT_FALSE(IsMnemonic(""));
}

TEST(InstructionTable, CmosRows) {
  std::set<std::string_view> cmosOnly;
  for (const InstructionRow& row : InstructionRows())
    if (!row.cpus.Has(Cpu::Z8601)) cmosOnly.insert(row.mnemonic);
  EXPECT_EQ(cmosOnly, (std::set<std::string_view>{"HALT", "STOP"}));
}

// Every opcode of the Z8601 has one row, except where two forms share it
// (JP cc,DA with T and JP DA; JR likewise), and the undefined ones have none.
TEST(InstructionTable, OpcodesOnce) {
  std::set<int> opcodes;
  int rows = 0;
  for (const InstructionRow& row : InstructionRows()) {
    ++rows;
    const bool highNibbleIsOperand = row.dstSlot == Slot::OpHigh || row.srcSlot == Slot::OpHigh;
    for (int high = 0; high < (highNibbleIsOperand ? 16 : 1); ++high) {
      const int opcode = row.opcode | high << 4;
      const bool shared = opcode == 0x8D || opcode == 0x8B;
      EXPECT_TRUE(opcodes.insert(opcode).second || shared) << std::hex << opcode;
    }
  }
  EXPECT_EQ(rows, 132);
}

}  // namespace
}  // namespace assembler
