/*
 * Stores expressions in postfix order in one shared node array, with names, strings and float
 * bytes in one shared text buffer. An expression is built by Begin, pushes with operands before
 * their operator, and Finish, which hands out a range of node indexes. Only one can be open at a
 * time, and the one-call builders at the end start their own, so they must not be used in the
 * middle of another.
 */
#include "assembler/expression.h"

#include <cstring>

#include <tuple>

namespace assembler {

void ExpressionPool::Begin() {
  open_ = static_cast<std::uint32_t>(nodes_.size());
  depth_ = 0;
  broken_ = false;
}

// Tracks how many values evaluation would have on its stack: for A + 1 the depth goes 0, 1, 2, 1.
// The broken mark stays set because later pushes could bring the depth back to 1 and hide the
// missing operand.
void ExpressionPool::Push(ExpressionNode node, int pops) {
  if (depth_ < pops) broken_ = true;
  depth_ += 1 - pops;
  nodes_.push_back(node);
}

// Returns an offset and a size, not a pointer, because appending may move the buffer. Equal texts
// are stored again each time.
std::pair<std::uint32_t, std::uint32_t> ExpressionPool::Store(std::string_view text) {
  const auto begin = static_cast<std::uint32_t>(text_.size());
  text_.append(text);
  return {begin, static_cast<std::uint32_t>(text.size())};
}

void ExpressionPool::PushNumber(std::int64_t integer, int column) {
  ExpressionNode node;
  node.kind = ExpressionNode::Kind::Number;
  node.integer = integer;
  node.column = column;
  Push(node, 0);
}

void ExpressionPool::PushString(std::string_view text, int column) {
  ExpressionNode node;
  node.kind = ExpressionNode::Kind::String;
  node.column = column;
  std::tie(node.textBegin, node.textSize) = Store(text);
  Push(node, 0);
}

void ExpressionPool::PushFloat(long double real, int column) {
  ExpressionNode node;
  node.kind = ExpressionNode::Kind::Float;
  node.column = column;
  // The number's raw bytes travel through the text buffer, so Real must copy them back with
  // memcpy: the buffer promises no alignment for a long double.
  char bytes[sizeof real];
  std::memcpy(bytes, &real, sizeof real);
  std::tie(node.textBegin, node.textSize) = Store(std::string_view(bytes, sizeof bytes));
  Push(node, 0);
}

long double ExpressionPool::Real(const ExpressionNode& node) const {
  long double real = 0;
  const std::string_view bytes = Text(node);
  // Text of another size is no stored float and reads as 0.
  if (bytes.size() == sizeof real) std::memcpy(&real, bytes.data(), sizeof real);
  return real;
}

void ExpressionPool::PushSymbol(std::string_view name, int column) {
  ExpressionNode node;
  node.kind = ExpressionNode::Kind::Symbol;
  node.column = column;
  std::tie(node.textBegin, node.textSize) = Store(name);
  Push(node, 0);
}

void ExpressionPool::PushRegister(std::int64_t code, int column) {
  ExpressionNode node;
  node.kind = ExpressionNode::Kind::Register;
  node.integer = code;
  node.column = column;
  Push(node, 0);
}

void ExpressionPool::PushCounter(int column) {
  ExpressionNode node;
  node.kind = ExpressionNode::Kind::Counter;
  node.column = column;
  Push(node, 0);
}

void ExpressionPool::PushHere(int column) {
  ExpressionNode node;
  node.kind = ExpressionNode::Kind::Here;
  node.column = column;
  Push(node, 0);
}

void ExpressionPool::PushUnary(Operator op, int column) {
  ExpressionNode node;
  node.kind = ExpressionNode::Kind::Unary;
  node.op = op;
  node.column = column;
  // A wrong kind of operator is still pushed, but Finish will then reject the whole expression.
  if (!IsUnary(op)) broken_ = true;
  Push(node, 1);
}

void ExpressionPool::PushBinary(Operator op, int column) {
  ExpressionNode node;
  node.kind = ExpressionNode::Kind::Binary;
  node.op = op;
  node.column = column;
  if (IsUnary(op)) broken_ = true;
  Push(node, 2);
}

void ExpressionPool::PushCall(std::string_view name, std::uint8_t arguments, int column) {
  ExpressionNode node;
  node.kind = ExpressionNode::Kind::Call;
  node.arguments = arguments;
  node.column = column;
  std::tie(node.textBegin, node.textSize) = Store(name);
  // A call without arguments adds one value like a plain term; one with three takes three and
  // leaves one, so the depth falls by 2.
  Push(node, arguments);
}

ExpressionRef ExpressionPool::Finish() {
  const auto end = static_cast<std::uint32_t>(nodes_.size());
  // A rejected expression gives an empty reference and its nodes are removed, so the next one
  // starts at the same index. Its text stays in the buffer until Clear.
  if (broken_ || depth_ != 1) {
    nodes_.resize(open_);
    Begin();
    return {};
  }
  // Taken before Begin, which moves open_ to the end of the array.
  const ExpressionRef ref{open_, end};
  Begin();
  return ref;
}

ExpressionRef ExpressionPool::Number(std::int64_t integer, int column) {
  Begin();
  PushNumber(integer, column);
  return Finish();
}

ExpressionRef ExpressionPool::String(std::string_view text, int column) {
  Begin();
  PushString(text, column);
  return Finish();
}

ExpressionRef ExpressionPool::Symbol(std::string_view name, int column) {
  Begin();
  PushSymbol(name, column);
  return Finish();
}

ExpressionRef ExpressionPool::Counter(int column) {
  Begin();
  PushCounter(column);
  return Finish();
}

// The sign goes into the operator: an offset of -3 becomes name, 3, Subtract, and an offset of 0
// still adds a node for 0.
ExpressionRef ExpressionPool::SymbolPlus(std::string_view name, std::int64_t offset, int column) {
  Begin();
  PushSymbol(name, column);
  PushNumber(offset < 0 ? -offset : offset, column);
  PushBinary(offset < 0 ? Operator::Subtract : Operator::Add, column);
  return Finish();
}

ExpressionRef ExpressionPool::CounterPlus(std::int64_t offset, int column) {
  Begin();
  PushCounter(column);
  PushNumber(offset < 0 ? -offset : offset, column);
  PushBinary(offset < 0 ? Operator::Subtract : Operator::Add, column);
  return Finish();
}

// References handed out earlier must not be used after this, as their indexes will belong to new
// nodes. Begin comes last so that open_ restarts at 0.
void ExpressionPool::Clear() {
  nodes_.clear();
  text_.clear();
  Begin();
}

}  // namespace assembler
