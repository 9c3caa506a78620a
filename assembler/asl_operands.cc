#include "assembler/asl_operands.h"

#include <array>

#include "assembler/asl_lines.h"

namespace assembler {

namespace {

struct ConditionRow {
  std::string_view name;
  int code;
};

// The Z8's condition codes as asl names them (T is "always"; EQ, ULT, NE
// and UGE are second names).
constexpr std::array<ConditionRow, 20> kConditions = {{
    {"F", 0},   {"LT", 1},  {"LE", 2},  {"ULE", 3}, {"OV", 4},  {"MI", 5},  {"Z", 6},
    {"C", 7},   {"T", 8},   {"GE", 9},  {"GT", 10}, {"UGT", 11}, {"NOV", 12}, {"PL", 13},
    {"NZ", 14}, {"NC", 15}, {"EQ", 6},  {"ULT", 7}, {"NE", 14}, {"UGE", 15},
}};

// index(rN) at the end of text: the position of its "(", or npos.
std::size_t IndexedOpen(std::string_view text) {
  if (text.size() < 4 || text.back() != ')') return std::string_view::npos;
  const std::size_t open = text.rfind('(');
  if (open == std::string_view::npos || open == 0) return std::string_view::npos;
  const AslField inside = Trimmed({text.substr(open + 1, text.size() - open - 2), 0});
  return AslWorkingRegister(inside.text, false) ? open : std::string_view::npos;
}

ExpressionRef ReadValue(AslField field, AslExpressionReader& expressions, const AslNumberForms& forms,
                    AslReadError& error) {
  return expressions.Read(field.text, field.column, forms, error);
}

}  // namespace

std::optional<int> AslCondition(std::string_view word) {
  for (const ConditionRow& row : kConditions)
    if (SameWord(row.name, word)) return row.code;
  return std::nullopt;
}

std::optional<int> AslWorkingRegister(std::string_view word, bool pair) {
  const std::size_t letters = pair ? 2 : 1;
  if (word.size() <= letters || word.size() > letters + 2) return std::nullopt;
  for (std::size_t i = 0; i < letters; ++i)
    if (word[i] != 'r' && word[i] != 'R') return std::nullopt;
  int number = 0;
  for (std::size_t i = letters; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return std::nullopt;
    number = number * 10 + (word[i] - '0');
  }
  if (number > 15 || (word.size() == letters + 2 && word[letters] == '0')) return std::nullopt;
  return number;
}

OperandExpression ReadAslOperand(AslField field, bool condition, AslExpressionReader& expressions,
                                 const AslNumberForms& forms, AslReadError& error) {
  OperandExpression operand;
  operand.column = field.column;
  ExpressionPool& pool = expressions.Pool();
  const std::string_view text = field.text;
  if (text.empty()) {
    error = {"operand missing", field.column};
    return operand;
  }
  if (condition) {
    if (const std::optional<int> code = AslCondition(text)) {
      operand.form = Form::Condition;
      operand.value = pool.Number(*code, field.column);
      return operand;
    }
  }
  const AslField rest = Trimmed({text.substr(1), field.column + 1});
  switch (text[0]) {
    case '#':
      operand.form = Form::Immediate;
      operand.value = ReadValue(rest, expressions, forms, error);
      return operand;
    case '@':
      if (const std::optional<int> n = AslWorkingRegister(rest.text, false)) {
        operand.form = Form::IndirectWorkingRegister;
        operand.value = pool.Number(*n, rest.column);
      } else if (const std::optional<int> pair = AslWorkingRegister(rest.text, true)) {
        operand.form = Form::IndirectWorkingPair;
        operand.value = pool.Number(*pair, rest.column);
      } else {
        operand.form = Form::IndirectAddress;
        operand.value = ReadValue(rest, expressions, forms, error);
      }
      return operand;
    case '!':
    case '>':
      operand.prefix = text[0] == '!' ? Prefix::Working : Prefix::Long;
      operand.value = ReadValue(rest, expressions, forms, error);
      return operand;
    default: break;
  }
  if (const std::optional<int> n = AslWorkingRegister(text, false)) {
    operand.form = Form::WorkingRegister;
    operand.value = pool.Number(*n, field.column);
  } else if (const std::optional<int> pair = AslWorkingRegister(text, true)) {
    operand.form = Form::WorkingPair;
    operand.value = pool.Number(*pair, field.column);
  } else if (const std::size_t open = IndexedOpen(text); open != std::string_view::npos) {
    operand.form = Form::Indexed;
    operand.value = ReadValue(Trimmed({text.substr(0, open), field.column}), expressions, forms, error);
    const AslField inside = Trimmed({text.substr(open + 1, text.size() - open - 2), 0});
    operand.indexForm = Form::WorkingRegister;
    operand.index = pool.Number(*AslWorkingRegister(inside.text, false), field.column + static_cast<int>(open) + 1);
  } else {
    operand.value = ReadValue(field, expressions, forms, error);
  }
  return operand;
}

}  // namespace assembler
