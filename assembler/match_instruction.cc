/*
 * Chooses the table row for a mnemonic with its operands and works out what an operand writes into
 * its slot. Match tries the rows through RowTakes, which asks Accept about one operand at a time;
 * Accept tests the written form, then where an address stands to the register window, then the
 * number itself. Only when every row has failed does Culprit run, and it asks Accept again, so the
 * column it reports follows from the same tests that refused the rows. No state is kept between
 * calls.
 */
#include "assembler/match_instruction.h"

#include <algorithm>
#include <cstddef>

namespace assembler {
namespace {

constexpr std::int64_t kWorkingBase = 0xE0;

// A row without a destination counts as taking no operand, whatever its src says, so a form with a
// single operand must have it in dst.
std::size_t OperandCount(const InstructionRow& row) {
  return row.dst == Mode::None ? 0 : row.src == Mode::None ? 1 : 2;
}

Mode ModeAt(const InstructionRow& row, std::size_t position) { return position == 0 ? row.dst : row.src; }

bool WindowAt(const InstructionRow& row, std::size_t position) {
  return position == 0 ? DstWindow(row.window) : SrcWindow(row.window);
}

bool TakesAt(const InstructionRow& row, std::size_t position, const Operand& operand,
             std::optional<std::uint8_t> rp) {
  return Accept(operand, ModeAt(row, position), WindowAt(row, position), rp).has_value();
}

// A register number written as such, for the mode: 4 bits, or E0h+n.
std::optional<Field> WorkingRegister(std::int64_t number, Mode mode, bool forward) {
  // The range holds for forward values too; only evenness is waived for them. For a number that
  // passes, 5 is written as 5 in mode r and as E5h in mode R.
  if (number < 0 || number > 15) return std::nullopt;
  if (IsPairMode(mode) && number % 2 != 0 && !forward) return std::nullopt;
  return Field{IsShortMode(mode) ? number : kWorkingBase + number, 0};
}

// The rows Match tries: the mnemonic's, on the processor.
bool Candidate(const InstructionRow& row, std::string_view mnemonic, Cpu cpu) {
  return row.cpus.Has(cpu) && SameMnemonic(row.mnemonic, mnemonic);
}

// The column to blame when no candidate row takes operands.
int Culprit(std::string_view mnemonic, Cpu cpu, std::span<const Operand> operands,
            std::optional<std::uint8_t> rp) {
  const std::span<const InstructionRow> rows = RowsOf(mnemonic);
  std::size_t most = 0;
  bool countFits = false;
  for (const InstructionRow& row : rows)
    if (Candidate(row, mnemonic, cpu)) {
      most = std::max(most, OperandCount(row));
      countFits = countFits || OperandCount(row) == operands.size();
    }
  // No row has this number of operands. If the longest takes two and three are given, operands[2]
  // is the first too many; with too few there is no operand to point at, hence 0.
  if (!countFits) return operands.size() > most ? operands[most].column : 0;
  // One and the same row must take the operand and all those before it. If one row takes only the
  // first operand and another only the second, the second is blamed.
  for (std::size_t position = 0; position < operands.size(); ++position) {
    const bool someRowTakes = std::any_of(rows.begin(), rows.end(), [&](const InstructionRow& row) {
      if (!Candidate(row, mnemonic, cpu) || OperandCount(row) != operands.size()) return false;
      for (std::size_t before = 0; before <= position; ++before)
        if (!TakesAt(row, before, operands[before], rp)) return false;
      return true;
    });
    if (!someRowTakes) return operands[position].column;
  }
  return operands.empty() ? 0 : operands.back().column;  // not reached: a row would take them
}

}  // namespace

std::optional<Field> Accept(const Operand& operand, Mode mode, bool window, std::optional<std::uint8_t> rp) {
  if (mode == Mode::None) return std::nullopt;
  const Standing standing = StandingOf(operand, rp);
  if (!FitsMode(operand.form, standing, mode, window)) return std::nullopt;
  switch (operand.form) {
    case Form::WorkingRegister:
    case Form::WorkingPair:
    case Form::IndirectWorkingRegister:
    case Form::IndirectWorkingPair:
      return WorkingRegister(operand.value, mode, operand.forward);
    case Form::Address:
    case Form::IndirectAddress: {
      // Jump targets leave before the window is considered: with RP 30h a target of 35h stays 35h
      // and does not turn into register 5.
      if (mode == Mode::Da || mode == Mode::Ra) return Field{operand.value, 0};
      // With RP 30h and window set, address 35h writes 5 in a 4-bit mode and E5h in an 8-bit one;
      // without window the 8-bit mode writes 35h.
      const bool working = standing == Standing::Forced || (standing == Standing::InWindow && window);
      if (working) return WorkingRegister(operand.value & 0x0F, mode, operand.forward);
      if (IsPairMode(mode) && operand.value % 2 != 0 && !operand.forward) return std::nullopt;
      return Field{operand.value, 0};
    }
    case Form::Immediate:
      return Field{operand.value, 0};
    case Form::Condition:
      if (operand.value < 0 || operand.value > 15) return std::nullopt;
      return Field{operand.value, 0};
    case Form::Indexed: {
      std::int64_t index = operand.index;
      if (operand.indexForm == Form::Address) {
        // Under RP 30h an index of 35h becomes 5; with no register pointer known, an index written
        // as an address is refused.
        if (!InWorkingWindow(index, rp)) return std::nullopt;
        index &= 0x0F;
      } else if (operand.indexForm != Form::WorkingRegister || index < 0 || index > 15) {
        return std::nullopt;
      }
      return Field{operand.value, static_cast<std::uint8_t>(index)};
    }
  }
  return std::nullopt;
}

bool RowTakes(const InstructionRow& row, std::span<const Operand> operands, std::optional<std::uint8_t> rp) {
  // The count has to agree first, since ModeAt reads every position after 0 as src and would test
  // a third operand against the second one's mode.
  if (OperandCount(row) != operands.size()) return false;
  for (std::size_t position = 0; position < operands.size(); ++position)
    if (!TakesAt(row, position, operands[position], rp)) return false;
  return true;
}

MatchResult Match(std::string_view mnemonic, std::span<const Operand> operands, Cpu cpu,
                  std::optional<std::uint8_t> rp) {
  const std::span<const InstructionRow> rows = RowsOf(mnemonic);
  const bool known = !rows.empty();
  bool onCpu = false;
  for (const InstructionRow& row : rows) {
    if (!row.cpus.Has(cpu)) continue;
    onCpu = true;
    if (RowTakes(row, operands, rp)) return {&row, {}};
  }
  if (!known) return {nullptr, {MatchError::Kind::UnknownMnemonic, 0}};
  if (!onCpu) return {nullptr, {MatchError::Kind::NotOnCpu, 0}};
  return {nullptr, {MatchError::Kind::NoFittingForm, Culprit(mnemonic, cpu, operands, rp)}};
}

}  // namespace assembler
