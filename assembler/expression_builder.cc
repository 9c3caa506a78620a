/*
 * Turns infix into postfix with one stack that holds both waiting operators and group marks; Begin
 * must come first, as it sets the pool that Apply pushes to.
 */
#include "assembler/expression_builder.h"

namespace assembler {

void ExpressionBuilder::Begin(ExpressionPool& pool) {
  pool_ = &pool;
  waiting_.clear();
  groups_ = 0;
  pool.Begin();
}

void ExpressionBuilder::Prefix(Operator op, int column) {
  // Applies nothing yet, since the operand is still to come.
  waiting_.push_back({op, kPrefixRank, false, true, column});
}

void ExpressionBuilder::Infix(Operator op, unsigned rank, int column) {
  // Equal ranks leave too, so a - b - c becomes a b - c -.
  Apply(rank);
  waiting_.push_back({op, rank, false, false, column});
}

void ExpressionBuilder::Open() {
  waiting_.push_back({Operator::Add, 0, true, false, 0});
  ++groups_;
}

bool ExpressionBuilder::Close() {
  if (groups_ == 0) return false;
  Apply(0);
  waiting_.pop_back();  // the group itself
  --groups_;
  return true;
}

bool ExpressionBuilder::InGroup() const { return groups_ > 0; }

ExpressionRef ExpressionBuilder::Finish() {
  Apply(0);
  // Closes the pool's expression even when a group is still open.
  const ExpressionRef ref = pool_->Finish();
  if (groups_ > 0) return {};
  return ref;
}

void ExpressionBuilder::Apply(unsigned rank) {
  while (!waiting_.empty()) {
    const Waiting& top = waiting_.back();
    // A group mark stops even rank 0, so operators before the parenthesis wait until Close removes
    // it.
    if (top.group || top.rank < rank) return;
    if (top.unary)
      pool_->PushUnary(top.op, top.column);
    else
      pool_->PushBinary(top.op, top.column);
    waiting_.pop_back();
  }
}

}  // namespace assembler
