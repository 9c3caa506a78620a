#pragma once
// The condition blocks as a reader of ORAX or of the maker's notation sees
// them while it reads. A setting that changes how the following lines are
// read (.BASE, RADIX) takes effect only where every block around it holds,
// as an assembler skips a block that does not: a block whose condition is
// made of numbers alone is known while reading; around any other, such a
// setting cannot be read.

#include <cstdint>
#include <optional>
#include <vector>

#include "assembler/evaluate.h"
#include "assembler/expression.h"
#include "assembler/symbol_table.h"

namespace assembler {

/// The truth of a condition made of numbers and operators alone; none for
/// one that names a symbol or the location counter, or has no value.
inline std::optional<bool> ConstantCondition(const ExpressionPool& pool, ExpressionRef ref,
                                             const Arithmetic& arithmetic) {
  if (ref.Empty()) return std::nullopt;
  for (const ExpressionNode& node : pool.Nodes(ref))
    if (node.kind != ExpressionNode::Kind::Number && node.kind != ExpressionNode::Kind::Unary &&
        node.kind != ExpressionNode::Kind::Binary)
      return std::nullopt;
  SymbolTable none;
  EvaluationContext context;
  context.arithmetic = &arithmetic;
  const Evaluation value = Evaluator().Evaluate(pool, ref, none, context);
  if (!value.ok() || value.value.kind != Value::Kind::Integer) return std::nullopt;
  return value.value.integer != 0;
}

class ReadConditions {
 public:
  /// What a setting inside the blocks open does.
  enum class Setting : std::uint8_t {
    Apply,    // every block around holds
    Skip,     // a block around does not hold: an assembler skips the line
    Unknown,  // a block around is not known while reading
  };

  void If(std::optional<bool> holds) { blocks_.push_back(holds ? (*holds ? kHolds : kFails) : kUnknown); }
  void Else() {
    if (!blocks_.empty() && blocks_.back() != kUnknown) blocks_.back() = blocks_.back() == kHolds ? kFails : kHolds;
  }
  void EndIf() {
    if (!blocks_.empty()) blocks_.pop_back();
  }
  Setting ForSetting() const {
    Setting setting = Setting::Apply;
    for (const std::int8_t block : blocks_) {
      if (block == kFails) return Setting::Skip;
      if (block == kUnknown) setting = Setting::Unknown;
    }
    return setting;
  }

 private:
  static constexpr std::int8_t kFails = 0, kHolds = 1, kUnknown = -1;
  std::vector<std::int8_t> blocks_;
};

}  // namespace assembler
