#pragma once
// Expressions as data, the way a notation's reader hands them over: a flat
// list of nodes in postfix order (the reader has done the precedence), kept
// with the expressions of a whole program in one pool. Terms are numbers,
// strings, symbol names, registers, the location counter and the address
// of the item being made; operators are the shared meanings of
// operators.h. An expression is a range of the pool's nodes; names and
// strings live in the pool's one text buffer. Nothing here knows a notation.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assembler/operators.h"

namespace assembler {

/// One node of an expression.
struct ExpressionNode {
  enum class Kind : std::uint8_t {
    Number,    // integer: the number as read
    Float,     // text: the bytes of the long double as read (asl's floats)
    String,    // text: the characters, as the reader has decoded them
    Symbol,    // text: the name as written
    Register,  // integer: a register's code, as the reader names it (value.h's RegisterValue)
    Counter,   // the location counter: the address the statement begins at ($, APC)
    Here,      // the address of the item being made: in a data list the item's own
    Unary,     // op applied to the node before it
    Binary,    // op applied to the two operands before it, left one first
    Call,      // a function of text's name applied to the `arguments` values before it;
               // the evaluator's FunctionCalls answers it (asl's built-ins, FUNCTION)
  };
  Kind kind = Kind::Number;
  Operator op = Operator::Add;
  std::uint8_t arguments = 0;  // Call only
  /// Where the node's text begins in its line, 1-based, for the report; an
  /// operator's is the operator's.
  int column = 0;
  std::int64_t integer = 0;
  /// String, Symbol, Call: a range of the pool's text.
  std::uint32_t textBegin = 0, textSize = 0;
};

/// A range of a pool's nodes, in postfix order; empty for none.
struct ExpressionRef {
  std::uint32_t begin = 0, end = 0;
  bool Empty() const { return begin == end; }
  std::size_t Size() const { return end - begin; }
};

/// The nodes and the text of many expressions. A reader opens an expression
/// with Begin, pushes its nodes in postfix order and closes it with Finish,
/// which checks that the nodes make exactly one value. Clear keeps the
/// storage for the next program.
class ExpressionPool {
 public:
  /// Opens an expression.
  void Begin();
  void PushNumber(std::int64_t integer, int column = 0);
  void PushString(std::string_view text, int column = 0);
  void PushFloat(long double real, int column = 0);
  /// The number of a Float node.
  long double Real(const ExpressionNode& node) const;
  void PushSymbol(std::string_view name, int column = 0);
  /// A register's name as a term: its code.
  void PushRegister(std::int64_t code, int column = 0);
  void PushCounter(int column = 0);
  void PushHere(int column = 0);
  /// op on the value pushed last; op must take one operand.
  void PushUnary(Operator op, int column = 0);
  /// op on the two values pushed last; op must take two.
  void PushBinary(Operator op, int column = 0);
  /// The function name on the `arguments` values pushed last.
  void PushCall(std::string_view name, std::uint8_t arguments, int column = 0);
  /// Closes the expression opened last. Nodes that do not make one value
  /// (an operator without its operands, two values left over) give an empty
  /// reference: a reader's mistake, not a user's.
  ExpressionRef Finish();

  // One-term expressions, for readers' simple cases and for tests.
  ExpressionRef Number(std::int64_t integer, int column = 0);
  ExpressionRef String(std::string_view text, int column = 0);
  ExpressionRef Symbol(std::string_view name, int column = 0);
  ExpressionRef Counter(int column = 0);
  /// name + offset (name - |offset| for a negative one).
  ExpressionRef SymbolPlus(std::string_view name, std::int64_t offset, int column = 0);
  /// $ + offset.
  ExpressionRef CounterPlus(std::int64_t offset, int column = 0);

  std::span<const ExpressionNode> Nodes(ExpressionRef ref) const {
    return {nodes_.data() + ref.begin, ref.Size()};
  }
  /// The text of a String, Symbol or Call node.
  std::string_view Text(const ExpressionNode& node) const {
    return std::string_view(text_).substr(node.textBegin, node.textSize);
  }
  /// Stores text in the pool (a statement's names); the range it took.
  std::pair<std::uint32_t, std::uint32_t> Store(std::string_view text);
  std::string_view Text(std::pair<std::uint32_t, std::uint32_t> range) const {
    return std::string_view(text_).substr(range.first, range.second);
  }

  void Clear();

 private:
  void Push(ExpressionNode node, int pops);

  std::vector<ExpressionNode> nodes_;
  std::string text_;
  std::uint32_t open_ = 0;  // where the open expression begins
  int depth_ = 0;           // values the open expression's nodes leave
  bool broken_ = false;     // an operator found too few values
};

}  // namespace assembler
