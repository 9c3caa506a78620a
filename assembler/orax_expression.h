#pragma once
// Reads an ORAX expression into the nodes of an expression pool: numbers in
// every ORAX form (16'FF, H'FF, 2'0101, a number in the radix .BASE set),
// character constants and strings in double quotes, names, local symbols
// (NAME$), APC, the control registers by their ORAX names, the kind prefix
// 8^ in front of the value, and the dotted operators with the ranks ORAX
// gives them. The same reader serves every ORAX operand and pseudo.

#include <cstdint>
#include <string>
#include <string_view>

#include "assembler/infix_reading.h"
#include "assembler/operators.h"
#include "assembler/program.h"

namespace assembler {


/// The name a local symbol of ORAX goes by in the symbol table: NAME$ and
/// the number of its scope, which no name written in ORAX can be.
void LocalSymbolName(std::string_view name, int scope, std::string& out);

/// The control register of an ORAX name (F, P01M, $P0, ...); -1 for none.
int OraxControlRegister(std::string_view name);

/// Whether c may begin an ORAX name (c in capitals).
constexpr bool IsOraxNameStart(char c) { return (c >= 'A' && c <= 'Z') || c == '?' || c == '_'; }
constexpr bool IsOraxNameChar(char c) { return IsOraxNameStart(c) || (c >= '0' && c <= '9'); }

class OraxExpressionReader : private InfixReading<OraxExpressionReader> {
 public:
  /// The radix of numbers without prefix (.BASE).
  int radix = 10;
  /// The scope of local symbols: one more after every ordinary label.
  int scope = 0;

  /// Reads text, which begins at column, as one whole expression. A text
  /// that is one string alone is handed as a string when wholeString (a
  /// data item: its characters), else as the number of its characters.
  ExpressionRead Read(std::string_view text, int column, ExpressionPool& pool, bool wholeString = false);

  /// The value of an ORAX literal (numbers with their prefixes joined by
  /// "+"), as a .FILL count or a .BASE radix is given; false for another text.
  bool LiteralValue(std::string_view text, std::int64_t& value) const;

 private:
  friend class InfixReading<OraxExpressionReader>;
  Step Term(ExpressionPool& pool);
  Step Operator();
  Step Number(ExpressionPool& pool, int radix, std::size_t digitsAt);
  Step Quoted(ExpressionPool& pool);
  Step Name(ExpressionPool& pool);

  std::size_t valueStart_ = 0;
  std::string name_;
  std::string local_;
};

}  // namespace assembler
