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

// An operand that ends in ")" is indexed, offset(index), as in asl: the
// position of the "(" that matches it, or npos. A "(" at the front makes
// no indexed operand, and asl takes none other: (20h) is an error.
std::size_t IndexedOpen(std::string_view text) {
  if (text.empty() || text.back() != ')') return std::string_view::npos;
  int depth = 0;
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] == ')') ++depth;
    if (text[i] == '(' && --depth == 0) return i;
    if ((text[i] == '\'' || text[i] == '"')) return std::string_view::npos;
  }
  return std::string_view::npos;
}

// The register a name stands for (x EQU r1), or the text as it is.
std::string_view Resolved(std::string_view text, AslRegisterAliases* aliases) {
  if (aliases == nullptr) return text;
  return aliases->Find(text).value_or(text);
}

ExpressionRef ReadValue(AslField field, AslExpressionReader& expressions, const AslNumberForms& forms,
                        AslReadError& error);

// offset(index), as asl reads an operand that ends in ")": the index must
// be a working register, rN or an address in the window; with no offset
// an address in the window is the operand itself, (5) the register 5.
void Indexed(AslField field, std::size_t open, AslExpressionReader& expressions, const AslNumberForms& forms,
             AslRegisterAliases* aliases, OperandExpression& operand, AslReadError& error) {
  ExpressionPool& pool = expressions.Pool();
  const std::string_view text = field.text;
  const AslField offset = Trimmed({text.substr(0, open), field.column});
  const AslField inside = Trimmed({text.substr(open + 1, text.size() - open - 2), field.column + static_cast<int>(open) + 1});
  if (const std::optional<int> index = AslWorkingRegister(Resolved(inside.text, aliases), false)) {
    if (offset.Empty()) {
      error = {"expected integer or string", inside.column};
      return;
    }
    operand.form = Form::Indexed;
    operand.value = ReadValue(offset, expressions, forms, error);
    operand.indexForm = Form::WorkingRegister;
    operand.index = pool.Number(*index, inside.column);
    return;
  }
  const ExpressionRef index = ReadValue(inside, expressions, forms, error);
  if (error.Failed()) return;
  const std::optional<std::int64_t> known = aliases != nullptr ? aliases->KnownAddress(index) : std::nullopt;
  if (known && (*known < 0 || *known > 0xFF)) {
    error = {"range overflow", inside.column};
    return;
  }
  if (known && aliases != nullptr && !InWorkingWindow(*known, aliases->KnownRp())) {
    error = {"invalid register", inside.column};
    return;
  }
  if (offset.Empty()) {
    operand.value = index;  // (5): the value in parentheses
    return;
  }
  if (aliases != nullptr && aliases->IsFunction(offset.text)) {
    // f(3) of a FUNCTION whose argument could be an index: the call's value.
    operand.value = ReadValue(field, expressions, forms, error);
    return;
  }
  operand.form = Form::Indexed;
  operand.value = ReadValue(offset, expressions, forms, error);
  operand.indexForm = Form::Address;
  operand.index = index;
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

// The number of a register as asl reads it behind the R: decimal digits,
// hexadecimal with an H behind or 0x or $ in front, octal with an O behind
// (r0fh, r0x5, r$5, r7o are registers; r1b and r7q are names).
std::optional<int> RegisterNumber(std::string_view digits) {
  int radix = 10;
  if (digits.size() > 1 && (digits.back() == 'h' || digits.back() == 'H')) {
    radix = 16;
    digits.remove_suffix(1);
  } else if (digits.size() > 1 && (digits.back() == 'o' || digits.back() == 'O')) {
    radix = 8;
    digits.remove_suffix(1);
  } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    radix = 16;
    digits.remove_prefix(2);
  } else if (digits.size() > 1 && digits[0] == '$') {
    radix = 16;
    digits.remove_prefix(1);
  }
  if (digits.empty() || !AllDigitsOf(digits, radix) || ((digits[0] < '0' || digits[0] > '9') && radix != 16))
    return std::nullopt;
  int number = 0;
  for (const char c : digits) {
    number = number * radix + DigitValue(c);
    if (number > 15) return std::nullopt;
  }
  return number;
}

std::optional<int> AslWorkingRegister(std::string_view word, bool pair) {
  const std::size_t letters = pair ? 2 : 1;
  if (word.size() <= letters || word.size() > letters + 6) return std::nullopt;
  for (std::size_t i = 0; i < letters; ++i)
    if (word[i] != 'r' && word[i] != 'R') return std::nullopt;
  return RegisterNumber(word.substr(letters));
}

std::optional<std::int64_t> AslRegisterCode(std::string_view word) {
  if (const std::optional<int> n = AslWorkingRegister(word, false)) return *n;
  if (const std::optional<int> pair = AslWorkingRegister(word, true)) return kRegisterPair + *pair;
  return std::nullopt;
}

OperandExpression ReadAslOperand(AslField field, bool condition, AslExpressionReader& expressions,
                                 const AslNumberForms& forms, AslRegisterAliases* aliases,
                                 AslReadError& error) {
  OperandExpression operand;
  operand.column = field.column;
  ExpressionPool& pool = expressions.Pool();
  const std::string_view text = field.text;
  if (text.empty()) {  // LD R1, : an empty operand is the address 0, as in asl
    operand.value = pool.Number(0, field.column);
    return operand;
  }
  if (condition) {
    if (const std::optional<int> code = AslCondition(text)) {
      operand.form = Form::Condition;
      operand.value = pool.Number(*code, field.column);
      return operand;
    }
  }
  // Behind @ no blank may stand (asl: "@ r2" is an error); behind # and the prefixes it may.
  const AslField behind{text.substr(1), field.column + 1};
  const AslField rest = text[0] == '@' ? behind : Trimmed(behind);
  switch (text[0]) {
    case '#':
      operand.form = Form::Immediate;
      operand.value = ReadValue(rest, expressions, forms, error);
      return operand;
    case '@':
      if (const std::optional<int> n = AslWorkingRegister(Resolved(rest.text, aliases), false)) {
        operand.form = Form::IndirectWorkingRegister;
        operand.value = pool.Number(*n, rest.column);
      } else if (const std::optional<int> pair = AslWorkingRegister(Resolved(rest.text, aliases), true)) {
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
  if (const std::optional<int> n = AslWorkingRegister(Resolved(text, aliases), false)) {
    operand.form = Form::WorkingRegister;
    operand.value = pool.Number(*n, field.column);
  } else if (const std::optional<int> pair = AslWorkingRegister(Resolved(text, aliases), true)) {
    operand.form = Form::WorkingPair;
    operand.value = pool.Number(*pair, field.column);
  } else if (const std::size_t open = IndexedOpen(text); open != std::string_view::npos) {
    Indexed(field, open, expressions, forms, aliases, operand, error);
  } else {
    operand.value = ReadValue(field, expressions, forms, error);
  }
  return operand;
}

}  // namespace assembler
