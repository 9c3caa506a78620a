#pragma once
// Reads an expression of the maker's notation into the nodes of an
// expression pool: numbers with a radix letter behind them (0FFH, 101B,
// 17Q, 99D) or behind a leading 0 (0x1F), "%" in front (%1F, %(2)101), in
// the radix RADIX set when they have none; character constants and strings
// in apostrophes or double quotes; names (A$B, LOOP.1 too); $ and * for
// the location counter; the control registers by their names; and the
// operators of every spelling the maker's assemblers take (operators.h).
// They bind as the same operators bind in ORAX, into which Z8_ORAX writes
// them token by token (shell/operator_ranks.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "assembler/infix_reading.h"

namespace assembler {

/// The control register of a name of the maker's (FLAGS, P01M, ...); -1 for none.
int MakerControlRegister(std::string_view name);

class MakerExpressionReader : private InfixReading<MakerExpressionReader> {
 public:
  /// The radix of numbers without a radix letter (RADIX).
  int radix = 10;

  /// Reads text, which begins at column, as one whole expression; a string
  /// alone is handed as a string when wholeString (a DB item).
  ExpressionRead Read(std::string_view text, int column, ExpressionPool& pool, bool wholeString = false);

 private:
  friend class InfixReading<MakerExpressionReader>;
  Step Term(ExpressionPool& pool);
  Step Operator();
  Step Number(ExpressionPool& pool);
  Step Percent(ExpressionPool& pool);
  Step Quoted(ExpressionPool& pool);
  Step Name(ExpressionPool& pool);
  // The length of the operator word at at that the notation has in this
  // place, or 0.
  std::size_t OperatorLength(bool unary, std::size_t at) const;

  std::string name_;
};

}  // namespace assembler
