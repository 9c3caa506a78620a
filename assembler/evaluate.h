#pragma once
// Computes an expression of the pool (expression.h) in a notation's
// arithmetic, against the symbol table and the location counter. A symbol
// without a value gives the notation's guess, flagged forward, and is
// reported as undefined; the passes keep that report from the last pass
// only, so that an early pass says nothing a later one can still change.
// Functions are asked of a FunctionCalls object the notation gives.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "assembler/expression.h"
#include "assembler/operators.h"
#include "assembler/symbol_table.h"
#include "assembler/value.h"

namespace assembler {

/// What a symbol without a value is taken as while the passes go on.
enum class ForwardGuess : std::uint8_t {
  Zero,     // ORAX and the maker's notation
  Counter,  // asl: the location counter, so that forms follow its low byte as asl's do
};

/// The functions of a notation (asl's built-ins and FUNCTION definitions):
/// the one place where calls are answered.
class FunctionCalls {
 public:
  virtual ~FunctionCalls() = default;
  /// name applied to arguments, or none when the notation has no such
  /// function.
  virtual std::optional<ApplyResult> Call(std::string_view name, std::span<const Value> arguments,
                                          const Arithmetic& arithmetic) const = 0;
};

/// What an expression is computed against.
struct EvaluationContext {
  const Arithmetic* arithmetic = &kOraxArithmetic;
  ForwardGuess guess = ForwardGuess::Zero;
  /// The address the statement begins at ($).
  std::int64_t counter = 0;
  /// The address of the item being made (a data list's item); the counter
  /// elsewhere.
  std::int64_t here = 0;
  const FunctionCalls* functions = nullptr;
};

/// Why an expression has no value, or the report that comes with one.
struct EvaluationError {
  enum class Kind : std::uint8_t {
    None,
    Undefined,        // a symbol without a value: the result is forward, and usable
    Value,            // an operator or operand refused (value tells which)
    UnknownFunction,  // a call that FunctionCalls does not answer
    NoExpression,     // an empty reference
  };
  Kind kind = Kind::None;
  ValueError value = ValueError::None;
  /// The column of the node that caused it.
  int column = 0;

  std::string_view Text() const;
};

struct Evaluation {
  Value value;  // none after an error other than Undefined
  EvaluationError error;
  bool ok() const { return error.kind == EvaluationError::Kind::None; }
  /// Whether value can be used: no error, or only an undefined symbol.
  bool HasValue() const { return error.kind == EvaluationError::Kind::None || error.kind == EvaluationError::Kind::Undefined; }
};

/// Computes expressions; keeps its operand stack from one to the next.
class Evaluator {
 public:
  /// The value of ref, read from pool. A symbol is read from symbols (and a
  /// miss noted there, see SymbolTable::Read); a symbol whose value is itself
  /// forward counts as undefined too.
  Evaluation Evaluate(const ExpressionPool& pool, ExpressionRef ref, SymbolTable& symbols,
                      const EvaluationContext& context);

 private:
  Value& Push(std::size_t& top);
  /// A number, string, counter or symbol onto the stack; a symbol without a
  /// value goes as the notation's guess, marked forward, and is noted in result.
  void PushTerm(const ExpressionPool& pool, const ExpressionNode& node, SymbolTable& symbols,
                const EvaluationContext& context, std::size_t& top, Evaluation& result);
  /// An operator or a call: its operands off the stack, its value onto it.
  EvaluationError ApplyNode(const ExpressionPool& pool, const ExpressionNode& node,
                            const EvaluationContext& context, std::size_t& top);
  std::vector<Value> stack_;
};

}  // namespace assembler
