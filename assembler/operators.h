#pragma once
// The operators of the three notations and what they compute. Each
// notation has its rows, from the operator's word as its reader hands it to
// one shared meaning (Operator), and its arithmetic: the width it computes
// in and what a true comparison gives. ORAX and the maker's notation
// compute with 16-bit integers; asl with 64-bit integers, floats and
// strings, by the rules of its manual's table of operators and as the real
// asl does (asl-oracle, groups 09, 10, 12 and 13). How tightly an operator
// binds is the reader's business (shell/operator_ranks.h).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "assembler/value.h"

namespace assembler {

/// What an operator does, whatever a notation calls it.
enum class Operator : std::uint8_t {
  // Two operands.
  Add, Subtract, Multiply, Divide, Modulo, Power,
  ShiftLeft, ShiftRight, RotateLeft, RotateRight, Mirror,
  And, Or, Xor,
  Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual,
  UnsignedLess, UnsignedLessEqual, UnsignedGreater, UnsignedGreaterEqual,
  LogicalAnd, LogicalOr, LogicalXor,
  // One operand.
  Plus, Negate, Not, LogicalNot, High, Low,
};
inline constexpr std::size_t kOperatorCount = static_cast<std::size_t>(Operator::Low) + 1;

/// The operators that take one operand.
constexpr bool IsUnary(Operator op) { return op >= Operator::Plus; }

/// One of a notation's operators: its word, in capitals, and what it does.
/// A word such as "-" can have a row of each arity.
struct OperatorRow {
  std::string_view word;
  Operator op;
  bool unary;
};

/// A notation's arithmetic: its width, what a true comparison gives, and
/// its operators.
struct Arithmetic {
  std::uint8_t bits;   // integers are wrapped to these after every operator
  std::int64_t truth;  // the value of a true comparison; false is 0
  std::span<const OperatorRow> operators;
};

namespace operator_rows {

/// ORAX: 16 bits, dotted words; .LT. .LE. .GT. .GE. signed, .LO. .HI.
/// unsigned, a true comparison 1. / and .DIV. are one operator.
inline constexpr OperatorRow kOrax[] = {
    {"+", Operator::Plus, true},          {"-", Operator::Negate, true},
    {".NOT.", Operator::Not, true},       {"+", Operator::Add, false},
    {"-", Operator::Subtract, false},     {"*", Operator::Multiply, false},
    {"/", Operator::Divide, false},       {".DIV.", Operator::Divide, false},
    {".MOD.", Operator::Modulo, false},   {"**", Operator::Power, false},
    {".SL.", Operator::ShiftLeft, false}, {".SR.", Operator::ShiftRight, false},
    {".RL.", Operator::RotateLeft, false}, {".RR.", Operator::RotateRight, false},
    {".AND.", Operator::And, false},      {".OR.", Operator::Or, false},
    {".XOR.", Operator::Xor, false},      {".EQ.", Operator::Equal, false},
    {".NE.", Operator::NotEqual, false},  {".LT.", Operator::Less, false},
    {".LE.", Operator::LessEqual, false}, {".GT.", Operator::Greater, false},
    {".GE.", Operator::GreaterEqual, false}, {".LO.", Operator::UnsignedLess, false},
    {".HI.", Operator::UnsignedGreater, false},
};

/// The maker's notation: 16 bits, every spelling its assemblers take ("^"
/// is an or there, "\" a not), a true comparison 1.
inline constexpr OperatorRow kMaker[] = {
    {"+", Operator::Plus, true},           {"-", Operator::Negate, true},
    {"\\", Operator::Not, true},           {"~", Operator::Not, true},
    {".NOT.", Operator::Not, true},        {"NOT", Operator::Not, true},
    {"HIGH", Operator::High, true},        {"HI", Operator::High, true},
    {"LOW", Operator::Low, true},          {"LO", Operator::Low, true},
    {"+", Operator::Add, false},           {"-", Operator::Subtract, false},
    {"*", Operator::Multiply, false},      {"/", Operator::Divide, false},
    {".DIV.", Operator::Divide, false},    {"%", Operator::Modulo, false},
    {".MOD.", Operator::Modulo, false},    {"MOD", Operator::Modulo, false},
    {"**", Operator::Power, false},        {"<<", Operator::ShiftLeft, false},
    {".SHL.", Operator::ShiftLeft, false}, {"SHL", Operator::ShiftLeft, false},
    {">>", Operator::ShiftRight, false},   {".SHR.", Operator::ShiftRight, false},
    {"SHR", Operator::ShiftRight, false},  {".RL.", Operator::RotateLeft, false},
    {".RR.", Operator::RotateRight, false}, {"&", Operator::And, false},
    {".AND.", Operator::And, false},       {"AND", Operator::And, false},
    {"|", Operator::Or, false},            {"^", Operator::Or, false},
    {".OR.", Operator::Or, false},         {"OR", Operator::Or, false},
    {".XOR.", Operator::Xor, false},       {"XOR", Operator::Xor, false},
    {"=", Operator::Equal, false},         {"==", Operator::Equal, false},
    {".EQ.", Operator::Equal, false},      {"<>", Operator::NotEqual, false},
    {"!=", Operator::NotEqual, false},     {".NE.", Operator::NotEqual, false},
    {"<", Operator::Less, false},          {".LT.", Operator::Less, false},
    {"<=", Operator::LessEqual, false},    {".LE.", Operator::LessEqual, false},
    {">", Operator::Greater, false},       {".GT.", Operator::Greater, false},
    {">=", Operator::GreaterEqual, false}, {".GE.", Operator::GreaterEqual, false},
    {".ULT.", Operator::UnsignedLess, false}, {".ULE.", Operator::UnsignedLessEqual, false},
    {".UGT.", Operator::UnsignedGreater, false}, {".UGE.", Operator::UnsignedGreaterEqual, false},
};

/// asl: 64 bits, its manual's table ("!" the exclusive or, "#" the modulo,
/// "^" the power, "~~" the logical not), a true comparison 1. A leading "-"
/// is a difference from nothing: the reader hands it as Negate.
inline constexpr OperatorRow kAsl[] = {
    {"+", Operator::Plus, true},          {"-", Operator::Negate, true},
    {"~", Operator::Not, true},           {"~~", Operator::LogicalNot, true},
    {"+", Operator::Add, false},          {"-", Operator::Subtract, false},
    {"*", Operator::Multiply, false},     {"/", Operator::Divide, false},
    {"#", Operator::Modulo, false},       {"^", Operator::Power, false},
    {"<<", Operator::ShiftLeft, false},   {">>", Operator::ShiftRight, false},
    {"><", Operator::Mirror, false},      {"&", Operator::And, false},
    {"|", Operator::Or, false},           {"!", Operator::Xor, false},
    {"&&", Operator::LogicalAnd, false},  {"||", Operator::LogicalOr, false},
    {"!!", Operator::LogicalXor, false},  {"=", Operator::Equal, false},
    {"==", Operator::Equal, false},       {"<>", Operator::NotEqual, false},
    {"!=", Operator::NotEqual, false},    {"<", Operator::Less, false},
    {"<=", Operator::LessEqual, false},   {">", Operator::Greater, false},
    {">=", Operator::GreaterEqual, false},
};

}  // namespace operator_rows

inline constexpr Arithmetic kOraxArithmetic{16, 1, operator_rows::kOrax};
// The translators take the maker's comparisons for exact equivalents of
// ORAX's (= for .EQ. and the other way round): a true one gives 1 in both.
inline constexpr Arithmetic kMakerArithmetic{16, 1, operator_rows::kMaker};
inline constexpr Arithmetic kAslArithmetic{64, 1, operator_rows::kAsl};

// ---------------------------------------------------------------------------
// Checks over the rows, run as static_asserts below.

/// Every row's arity is its operator's.
constexpr bool AritiesAgree(std::span<const OperatorRow> rows) {
  for (const OperatorRow& row : rows)
    if (row.unary != IsUnary(row.op)) return false;
  return true;
}

/// No word has two rows of one arity.
constexpr bool NoWordTwice(std::span<const OperatorRow> rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      if (rows[i].word == rows[j].word && rows[i].unary == rows[j].unary) return false;
  return true;
}

/// Every word is written in capitals, as FindOperator compares it.
constexpr bool WordsInCapitals(std::span<const OperatorRow> rows) {
  for (const OperatorRow& row : rows)
    for (const char c : row.word)
      if (c >= 'a' && c <= 'z') return false;
  return true;
}

constexpr bool RowsHold(const Arithmetic& arithmetic) {
  return AritiesAgree(arithmetic.operators) && NoWordTwice(arithmetic.operators) &&
         WordsInCapitals(arithmetic.operators) && !arithmetic.operators.empty();
}
static_assert(RowsHold(kOraxArithmetic) && RowsHold(kMakerArithmetic) && RowsHold(kAslArithmetic));

/// The operator a notation's word stands for, letters in any case; unary
/// for a word in front of an operand, else one between two.
std::optional<Operator> FindOperator(const Arithmetic& arithmetic, std::string_view word, bool unary);

/// Whether some row of the notation names op.
bool HasOperator(const Arithmetic& arithmetic, Operator op);

/// A computed value, or the first error met (the value is then none).
struct ApplyResult {
  Value value;
  ValueError error = ValueError::None;
  bool ok() const { return error == ValueError::None; }
};

/// a op b in the notation's arithmetic. The result is forward when an
/// operand is; an error that only a value can cause (a division by zero, a
/// mirror count) is not reported for a forward operand, whose value is
/// only a guess: the result is then 0.
ApplyResult Apply(Operator op, const Value& a, const Value& b, const Arithmetic& arithmetic);

/// op a, for the operators of one operand.
ApplyResult Apply(Operator op, const Value& a, const Arithmetic& arithmetic);

}  // namespace assembler
