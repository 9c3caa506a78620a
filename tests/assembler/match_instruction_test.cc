/*
 * Checks how written operands are matched to rows of the instruction table, with operands built by
 * hand instead of read from source text. Accept is asked about one operand and one mode, and gives
 * the field to be written or nothing. Match is asked about a mnemonic with all its operands, and
 * gives a row or a kind of error. Both take the register pointer as an optional value, because it
 * decides whether a plain address can be written as a working register.
 */
#include "assembler/match_instruction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace assembler {
namespace {

// The index fields keep their defaults; a test of an indexed operand sets them afterwards.
Operand Written(Form form, std::int64_t value, Prefix prefix = Prefix::None) {
  Operand operand;
  operand.form = form;
  operand.value = value;
  operand.prefix = prefix;
  return operand;
}

// What one operand writes for one mode: -1 where it does not fit.
TEST(MatchInstruction, AcceptOneOperand) {
  const struct {
    const char* what;
    Operand operand;
    Mode mode;
    // Whether an address inside the current working register group may be taken as a working
    // register.
    bool window;
    // Only the high digit counts: 20h and 2Fh both select 20h to 2Fh, so 25h becomes register 5
    // under either. Without a value no plain address is shortened, though one with the Working
    // prefix still is.
    std::optional<std::uint8_t> rp;
    // Signed and wide, so that -1 stays apart from byte and word values. Where a full register
    // byte is wanted, working register n is written as E0h + n, so r5 gives E5h; pairs must have
    // an even number.
    std::int64_t field;
  } cases[] = {
      {"r5 as r", Written(Form::WorkingRegister, 5), Mode::r, false, 0, 5},
      {"r5 as R", Written(Form::WorkingRegister, 5), Mode::R, false, 0, 0xE5},
      {"r16", Written(Form::WorkingRegister, 16), Mode::r, false, 0, -1},
      {"rr4 as RR", Written(Form::WorkingPair, 4), Mode::RR, false, 0, 0xE4},
      {"rr5", Written(Form::WorkingPair, 5), Mode::RR, false, 0, -1},
      {"rr4 as R", Written(Form::WorkingPair, 4), Mode::R, false, 0, -1},
      {"@r2 as IR", Written(Form::IndirectWorkingRegister, 2), Mode::IR, false, 0, 0xE2},
      {"@r2 as IRR", Written(Form::IndirectWorkingRegister, 2), Mode::IRR, false, 0, -1},
      {"05h as r, window taken", Written(Form::Address, 0x05), Mode::r, true, 0, 5},
      {"05h as r, window not taken", Written(Form::Address, 0x05), Mode::r, false, 0, -1},
      {"05h as R, window taken", Written(Form::Address, 0x05), Mode::R, true, 0, 0xE5},
      {"05h as R, window not taken", Written(Form::Address, 0x05), Mode::R, false, 0, 0x05},
      {"05h as r, no rp", Written(Form::Address, 0x05), Mode::r, true, std::nullopt, -1},
      {"25h as r, rp 20h", Written(Form::Address, 0x25), Mode::r, true, 0x20, 5},
      {"25h as r, rp 2Fh", Written(Form::Address, 0x25), Mode::r, true, 0x2F, 5},
      {"25h as r, rp 30h", Written(Form::Address, 0x25), Mode::r, true, 0x30, -1},
      {">05h as r", Written(Form::Address, 0x05, Prefix::Long), Mode::r, true, 0, -1},
      {">05h as R", Written(Form::Address, 0x05, Prefix::Long), Mode::R, true, 0, 0x05},
      {"!05h as R", Written(Form::Address, 0x05, Prefix::Working), Mode::R, false, std::nullopt, 0xE5},
      {"!25h as r, rp 20h", Written(Form::Address, 0x25, Prefix::Working), Mode::r, false, 0x20, 5},
      {"@04h as IRR", Written(Form::IndirectAddress, 0x04), Mode::IRR, true, 0, 0xE4},
      {"@05h as IRR", Written(Form::IndirectAddress, 0x05), Mode::IRR, true, 0, -1},
      {"@02h as Irr", Written(Form::IndirectAddress, 0x02), Mode::Irr, true, 0, 2},
      {"1234h as DA", Written(Form::Address, 0x1234), Mode::Da, false, 0, 0x1234},
      {"05h as DA", Written(Form::Address, 0x05), Mode::Da, true, 0, 0x05},
      {"1234h as R", Written(Form::Address, 0x1234), Mode::R, false, 0, 0x1234},  // range: the encoder's
      {"#5 as IM", Written(Form::Immediate, 5), Mode::Im, false, 0, 5},
      {"#5 as R", Written(Form::Immediate, 5), Mode::R, false, 0, -1},
      {"cc 16", Written(Form::Condition, 16), Mode::Cc, false, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Field> field = Accept(c.operand, c.mode, c.window, c.rp);
    // An empty result becomes -1, so that fitting and refused operands share one comparison.
    EXPECT_EQ(field ? field->value : -1, c.field);
  }
}

TEST(MatchInstruction, IndexRegister) {
  Operand indexed = Written(Form::Indexed, 0x10);
  indexed.index = 3;
  // With indexForm left alone the index is a register number, and no register pointer is needed.
  EXPECT_EQ(Accept(indexed, Mode::Xr, false, std::nullopt)->index, 3);
  // Now the index is an address and must lie in the group of the register pointer: 23h fits 20h
  // and gives 3, but fits neither group 0 nor an unknown one.
  indexed.indexForm = Form::Address;
  indexed.index = 0x23;
  EXPECT_EQ(Accept(indexed, Mode::Xr, false, 0x20)->index, 3);
  EXPECT_FALSE(Accept(indexed, Mode::Xr, false, 0).has_value());
  EXPECT_FALSE(Accept(indexed, Mode::Xr, false, std::nullopt).has_value());
}

// The first row that takes the operands wins; mnemonics in any case.
TEST(MatchInstruction, FirstFittingRow) {
  const struct {
    const char* mnemonic;
    std::vector<Operand> operands;
    // The same operands can lead to different rows: INC of 05h takes the short form 0Eh with
    // pointer 0, but 20h with pointer 10h, where 05h lies outside the group.
    std::optional<std::uint8_t> rp;
    // The opcode as the table holds it, before an operand is put into its high digit: LD to r1 is
    // found as 08h here, not as 18h.
    std::uint8_t opcode;
  } cases[] = {
      {"LD", {Written(Form::WorkingRegister, 1), Written(Form::Address, 0x30)}, 0, 0x08},
      {"ld", {Written(Form::Address, 0x30), Written(Form::WorkingRegister, 1)}, 0, 0x09},
      {"Ld", {Written(Form::Address, 0x30), Written(Form::Address, 0x31)}, 0, 0xE4},
      {"LD", {Written(Form::Address, 0x05), Written(Form::Immediate, 1)}, 0, 0x0C},
      {"LD", {Written(Form::Address, 0x05), Written(Form::Immediate, 1)}, std::nullopt, 0xE6},
      {"INC", {Written(Form::Address, 0x05)}, 0, 0x0E},
      {"INC", {Written(Form::Address, 0x05)}, 0x10, 0x20},
      {"JP", {Written(Form::Address, 0x1234)}, 0, 0x8D},
      {"JP", {Written(Form::Condition, 6), Written(Form::Address, 0x1234)}, 0, 0x0D},
      {"JP", {Written(Form::IndirectWorkingPair, 2)}, 0, 0x30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mnemonic);
    const MatchResult result = Match(c.mnemonic, c.operands, Cpu::Z8601, c.rp);
    // This must stop the case, since the next line reads through the row.
    ASSERT_NE(result.row, nullptr);
    EXPECT_EQ(result.row->opcode, c.opcode);
    EXPECT_EQ(result.error.kind, MatchError::Kind::None);
  }
}

TEST(MatchInstruction, TwoKindsOfNo) {
  // No LD form takes two indirect registers, while MOVE is refused for its name before the
  // operands matter. HALT is known but has no row for the Z8601, which is a different answer from
  // a wrong operand.
  const std::vector<Operand> two = {Written(Form::IndirectWorkingRegister, 1),
                                    Written(Form::IndirectWorkingRegister, 2)};
  EXPECT_EQ(Match("MOVE", two, Cpu::Z8601, 0).error.kind, MatchError::Kind::UnknownMnemonic);
  EXPECT_EQ(Match("LD", two, Cpu::Z8601, 0).error.kind, MatchError::Kind::NoFittingForm);
  EXPECT_EQ(Match("HALT", {}, Cpu::Z8601, 0).error.kind, MatchError::Kind::NotOnCpu);
  EXPECT_EQ(Match("HALT", {}, Cpu::Z86C, 0).row->opcode, 0x7F);
}

}  // namespace
}  // namespace assembler
