#pragma once
// The 16-bit width analysis of the ranked reading (asl): asl computes with
// 64 bits, ORAX with the 16 of the machine. A value may have bits above the
// 16 (or be negative) by a sign, "~", a sum or a difference (asl carries it
// past 0FFFFH or below 0, ORAX wraps it), a product, a left shift, a number
// above 0FFFFH or an operator on such a value. The low 16 bits of a result
// are the same in both, except where an operator reads the bits above them.
// Each ORAX operator's level, for the regrouping, is the ORAX notation's
// rank of it (shell/operator_ranks.h).

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "shell/operator_ranks.h"
#include "zilog2orax/expression_rows.h"

namespace zilog2orax {

// What an ORAX operator does with the bits above 16 of its operands.
enum class High : unsigned char {
  Either,  // the result may be wide when either operand is (|, !)
  Makes,   // the result may be wide (+, -, *)
  // The result may be wide, and a count with bits above 16 (a negative one)
  // shifts or raises otherwise in asl (<<, **).
  MakesCountRead,
  Both,  // only when both are (&)
  // The bits above 16 of the left operand move down, and a right operand
  // with bits above 16 (~0, a negative count or divisor) gives another value
  // in asl (>>, /, #).
  LeftRead,
  BothRead,  // a comparison reads the bits above 16 of both
  // asl orders 16-bit values as never negative: A<=B is .LE. of both
  // operands with bit 15 turned, since ORAX's .LE. and .GE. read it as the sign.
  Unsigned,
};

// The level of an ORAX operator: the higher, the tighter; a term binds
// tighter than any operator.
inline constexpr unsigned char kTermLevel = shell::kNoRank;

struct OraxLevelRow {
  std::string_view orax;
  unsigned char level;
  High high;
};

namespace width {

struct WidthRow {
  std::string_view orax;
  High high;
};
inline constexpr WidthRow kWidths[] = {
    {".OR.", High::Either},      {".XOR.", High::Either},    {".AND.", High::Both},
    {".EQ.", High::BothRead},    {".NE.", High::BothRead},   {".LO.", High::BothRead},
    {".LE.", High::Unsigned},    {".HI.", High::BothRead},   {".GE.", High::Unsigned},
    {".LT.", High::BothRead},    {".GT.", High::BothRead},   {".SL.", High::MakesCountRead},
    {".SR.", High::LeftRead},    {"+", High::Makes},         {"-", High::Makes},
    {"*", High::Makes},          {"/", High::LeftRead},      {".MOD.", High::LeftRead},
    {"**", High::MakesCountRead},
};

}  // namespace width

// The operators the ranked reading writes, with their levels.
inline constexpr auto kOraxLevels = [] {
  std::array<OraxLevelRow, std::size(width::kWidths)> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i)
    rows[i] = {width::kWidths[i].orax,
               shell::RankOf(shell::kOraxOperatorRanks, width::kWidths[i].orax),
               width::kWidths[i].high};
  return rows;
}();
static_assert([] {
  for (const OraxLevelRow& row : kOraxLevels)
    if (row.level == kTermLevel) return false;
  return true;
}(), "every operator of the width rows has its ORAX rank");

constexpr const OraxLevelRow* OraxLevelRowOf(std::string_view orax) {
  for (const OraxLevelRow& row : kOraxLevels)
    if (row.orax == orax) return &row;
  return nullptr;
}

/// True when the ORAX operator has its row. (Looked for without a pointer: a
/// pointer compared in a constant expression is no constant in the
/// sanitizer builds.)
constexpr bool HasOraxLevel(std::string_view orax) {
  for (const OraxLevelRow& row : kOraxLevels)
    if (row.orax == orax) return true;
  return false;
}

/// In a ranked dialect, every operator between two terms is written as an
/// ORAX operator whose level and width the reading knows.
constexpr bool EveryOperatorLeveled(const ExpressionDialect& dialect) {
  if (!dialect.ranked) return true;
  for (const SymbolRow& row : dialect.symbols)
    if (row.rank != 0 && row.place == Place::BehindTerm && !HasOraxLevel(row.orax)) return false;
  return true;
}

}  // namespace zilog2orax
