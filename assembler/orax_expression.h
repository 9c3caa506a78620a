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

#include "assembler/expression_builder.h"
#include "assembler/operators.h"
#include "assembler/program.h"

namespace assembler {

/// An expression read, or why not and where (1-based column).
struct ExpressionRead {
  ExpressionRef ref;
  std::string_view why;
  int column = 0;
  bool ok() const { return why.empty(); }
};

/// The name a local symbol of ORAX goes by in the symbol table: NAME$ and
/// the number of its scope, which no name written in ORAX can be.
void LocalSymbolName(std::string_view name, int scope, std::string& out);

/// The control register of an ORAX name (F, P01M, $P0, ...); -1 for none.
int OraxControlRegister(std::string_view name);

/// Whether c may begin an ORAX name (c in capitals).
constexpr bool IsOraxNameStart(char c) { return (c >= 'A' && c <= 'Z') || c == '?' || c == '_'; }
constexpr bool IsOraxNameChar(char c) { return IsOraxNameStart(c) || (c >= '0' && c <= '9'); }

class OraxExpressionReader {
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
  // What a token leaves: a failure, the reader at the start of a term (a
  // sign, "(", a binary operator), or behind a complete one.
  enum class Step : std::uint8_t { Failed, AtTerm, BehindTerm };
  Step Term(ExpressionPool& pool);
  Step Operator();
  Step Number(ExpressionPool& pool, int radix, std::size_t digitsAt);
  Step Quoted(ExpressionPool& pool);
  Step Name(ExpressionPool& pool);
  Step Fail(std::string_view why, std::size_t at);

  ExpressionBuilder builder_;
  std::string_view text_;
  std::size_t i_ = 0;
  std::size_t valueStart_ = 0;
  int column_ = 0;
  bool wholeString_ = false;
  ExpressionRead result_;
  std::string upper_;  // the text in capitals, for the number forms
  std::string name_;
  std::string local_;
};

}  // namespace assembler
