/*
 * Computes an expression by walking its nodes in postfix order over an operand stack: terms are
 * pushed, operators and calls replace their operands with one value. An undefined symbol is noted
 * in the result and the walk goes on, while another error ends it and drops the value. The stack
 * vector outlives an evaluation and top marks its live part, so a function called from here must
 * not evaluate on the same Evaluator.
 */
#include "assembler/evaluate.h"

#include <utility>

namespace assembler {

std::string_view EvaluationError::Text() const {
  switch (kind) {
    case Kind::None: return "";
    case Kind::Undefined: return "symbol not defined";
    case Kind::Value: return ErrorText(value);
    case Kind::UnknownFunction: return "unknown function";
    case Kind::NoExpression: return "no expression";
  }
  return "";
}

// The slot may still hold a value from earlier use, so the caller must overwrite it whole. The
// reference lasts only until the next Push, which may move the vector's elements.
Value& Evaluator::Push(std::size_t& top) {
  if (top == stack_.size()) stack_.emplace_back();
  return stack_[top++];
}

void Evaluator::PushTerm(const ExpressionPool& pool, const ExpressionNode& node,
                         SymbolTable& symbols, const EvaluationContext& context, std::size_t& top,
                         Evaluation& result) {
  const std::uint8_t bits = context.arithmetic->bits;
  switch (node.kind) {
    case ExpressionNode::Kind::Number:
      Push(top) = IntegerValue(node.integer, bits);
      return;
    case ExpressionNode::Kind::Float:
      Push(top) = FloatValue(pool.Real(node));
      return;
    case ExpressionNode::Kind::String: {
      Value& value = Push(top);
      value = Value{};
      value.kind = Value::Kind::String;
      value.bits = bits;
      value.text.assign(pool.Text(node));
      return;
    }
    case ExpressionNode::Kind::Register:
      Push(top) = RegisterValue(node.integer);
      return;
    case ExpressionNode::Kind::Counter:
      Push(top) = IntegerValue(context.counter, bits);
      return;
    case ExpressionNode::Kind::Here:
      Push(top) = IntegerValue(context.here, bits);
      return;
    case ExpressionNode::Kind::Symbol: {
      const Symbol* symbol = symbols.Read(pool.Text(node));
      Value& value = Push(top);
      if (symbol != nullptr) {
        value = symbol->value;
      } else {
        value = IntegerValue(context.guess == ForwardGuess::Counter ? context.counter : 0, bits);
        value.forward = true;
      }
      // Covers a missing symbol and one whose stored value is still forward. Only the first is
      // kept: with two undefined names, the column is that of the left one.
      if (value.forward && result.error.kind == EvaluationError::Kind::None)
        result.error = {EvaluationError::Kind::Undefined, ValueError::None, node.column};
      return;
    }
    default:
      return;
  }
}

EvaluationError Evaluator::ApplyNode(const ExpressionPool& pool, const ExpressionNode& node,
                                     const EvaluationContext& context, std::size_t& top) {
  using Kind = EvaluationError::Kind;
  const Arithmetic& arithmetic = *context.arithmetic;
  const std::size_t operands = node.kind == ExpressionNode::Kind::Unary    ? 1
                               : node.kind == ExpressionNode::Kind::Binary ? 2
                                                                           : node.arguments;
  // Must come before the indexing below: top is unsigned, so top - 2 with one value on the stack
  // would wrap.
  if (top < operands) return {Kind::NoExpression, ValueError::None, node.column};
  std::optional<ApplyResult> applied;
  if (node.kind == ExpressionNode::Kind::Unary) {
    applied = Apply(node.op, stack_[top - 1], arithmetic);
  } else if (node.kind == ExpressionNode::Kind::Binary) {
    applied = Apply(node.op, stack_[top - 2], stack_[top - 1], arithmetic);
  } else if (context.functions != nullptr) {
    // The arguments lie on the stack in the order they were pushed, so the span views them in
    // place, first argument first.
    const std::span<const Value> arguments(stack_.data() + (top - operands), operands);
    applied = context.functions->Call(pool.Text(node), arguments, arithmetic);
  }
  // Still empty when the context has no functions object or when Call does not know the name.
  if (!applied) return {Kind::UnknownFunction, ValueError::None, node.column};
  if (!applied->ok()) return {Kind::Value, applied->error, node.column};
  // The operands are dropped only after success, and the result takes the first one's slot: for 7
  // - 2, top goes from 2 to 0 and then to 1.
  top -= operands;
  Push(top) = std::move(applied->value);
  return {};
}

Evaluation Evaluator::Evaluate(const ExpressionPool& pool, ExpressionRef ref, SymbolTable& symbols,
                               const EvaluationContext& context) {
  Evaluation result;
  // Replaces an undefined symbol noted earlier, since the later error leaves no usable value.
  const auto fail = [&result](EvaluationError error) {
    result.value = Value{};
    result.error = error;
    return result;
  };
  if (ref.Empty()) return fail({EvaluationError::Kind::NoExpression, ValueError::None, 0});
  std::size_t top = 0;
  for (const ExpressionNode& node : pool.Nodes(ref)) {
    const bool isOperator = node.kind == ExpressionNode::Kind::Unary ||
                            node.kind == ExpressionNode::Kind::Binary ||
                            node.kind == ExpressionNode::Kind::Call;
    if (!isOperator) {
      PushTerm(pool, node, symbols, context, top, result);
    } else if (const EvaluationError error = ApplyNode(pool, node, context, top);
               error.kind != EvaluationError::Kind::None) {
      return fail(error);
    }
  }
  // A complete expression leaves exactly one value; anything else means the nodes did not fit
  // together.
  if (top != 1) return fail({EvaluationError::Kind::NoExpression, ValueError::None, 0});
  result.value = std::move(stack_[0]);
  return result;
}

}  // namespace assembler
