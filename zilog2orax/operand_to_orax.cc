#include "zilog2orax/operand_to_orax.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "shell/control_registers.h"
#include "shell/text.h"
#include "shell/word_table.h"
#include "zilog2orax/edited_text.h"
#include "zilog2orax/expression_to_orax.h"

namespace zilog2orax {
namespace {

using shell::IsDigit;

// The control registers are the shared rows (shell/control_registers.h).
// Most operands begin with no first character of their names, or are
// longer than any: those are passed without a look at the rows.
constexpr std::size_t kLongestControlRegister = [] {
  std::size_t longest = 0;
  for (const shell::ControlRegister& row : shell::kControlRegisters)
    longest = std::max(longest, row.zilog.size());
  return longest;
}();
constexpr std::array<bool, 256> kControlRegisterStarts = [] {
  std::array<bool, 256> starts{};
  for (const shell::ControlRegister& row : shell::kControlRegisters)
    starts[static_cast<unsigned char>(row.zilog[0])] = true;
  return starts;
}();
static_assert([] {
  for (const shell::ControlRegister& a : shell::kControlRegisters)
    for (const shell::ControlRegister& b : shell::kControlRegisters)
      if (&a != &b && a.zilog == b.zilog) return false;
  return true;
}(), "a control register is named once");

const shell::ControlRegister* FindControlRegister(std::string_view name) {
  if (name.size() > kLongestControlRegister || !kControlRegisterStarts[static_cast<unsigned char>(name[0])])
    return nullptr;
  return shell::ControlRegisterNamed(name);
}

constexpr shell::WordPair kConditions[] = {
    {"F", "NV"},   {"Z", "EQ"},   {"NZ", "NE"},  {"C", "CS"},  {"NC", "CC"},  {"OV", "VS"},
    {"NOV", "VC"}, {"UGE", "HS"}, {"ULT", "LO"}, {"UGT", "HI"}, {"ULE", "LS"},
};
static_assert(shell::HasNoDuplicateWords(kConditions));

bool IsDigitIn(char c, char low, char high) { return c >= low && c <= high; }

// x -> {x}
void Brace(TextBuffer& text) {
  text.insert(0, "{");
  text += '}';
}

// The text without its "@" is tested by match; on success it is braced,
// otherwise the "@" goes back.
bool MatchBehindMarker(TextBuffer& text, bool (*match)(TextBuffer&)) {
  text.erase(0, 1);
  if (!match(text)) {
    text.insert(0, "@");
    return false;
  }
  Brace(text);
  return true;
}

}  // namespace

// R0..R15, which are written alike in both notations.
bool IsPlainWorkingRegister(std::string_view text) {
  const std::size_t n = text.size();
  if (n == 2 && text[0] == 'R' && IsDigit(text[1])) return true;
  return n == 3 && text[0] == 'R' && text[1] == '1' && IsDigitIn(text[2], '0', '5');
}

namespace {

// R(e) and RR(e) (kPairByExpression) both become W^e.
constexpr std::string_view kRegisterByExpression = "R(";
constexpr std::string_view kOraxRegisterByExpression = "W^";
static_assert(kPairExpressionShift ==
              static_cast<int>(kPairByExpression.size() - kOraxRegisterByExpression.size()));
static_assert(kRegisterByExpression.size() == kOraxRegisterByExpression.size());

// open e ")" -> W^e, e not empty; false (text unchanged) otherwise.
bool MatchByExpression(TextBuffer& text, std::string_view open) {
  if (Length(text) < static_cast<int>(open.size()) + 2 || !text.starts_with(open) ||
      text.back() != ')')
    return false;
  text.pop_back();
  text.replace(0, open.size(), kOraxRegisterByExpression);
  return true;
}

}  // namespace

// R0..R15 stay; R(e) -> W^e
bool MatchWorkingRegister(TextBuffer& text) {
  return IsPlainWorkingRegister(text) || MatchByExpression(text, kRegisterByExpression);
}

// RR4 -> R4R5, RR12 -> R12R13, RR(e) -> W^e
bool MatchWorkingRegisterPair(TextBuffer& text) {
  const int n = Length(text);
  if (n == 3 && text.starts_with("RR") && IsDigitIn(text[2], '0', '8')) {
    const char d = text[2];
    const char pair[] = {'R', d, 'R', static_cast<char>(d + 1)};
    text.assign({pair, sizeof pair});
    return true;
  }
  if (n == 4 && text.starts_with("RR1") && IsDigitIn(text[3], '0', '4')) {
    const char d = text[3];
    const char pair[] = {'R', '1', d, 'R', '1', static_cast<char>(d + 1)};
    text.assign({pair, sizeof pair});
    return true;
  }
  return MatchByExpression(text, kPairByExpression);
}

// @R5 -> {R5}, @R(e) -> {W^e}
bool MatchIndirectWorkingRegister(TextBuffer& text) {
  if (Length(text) < 3 || !text.starts_with("@R")) return false;
  if (IsPlainWorkingRegister(text.view().substr(1))) {
    // Only the marker changes: it becomes the opening brace.
    text[0] = '{';
    text += '}';
    return true;
  }
  return MatchBehindMarker(text, MatchWorkingRegister);
}

// @RR4 -> {R4R5}, @RR(e) -> {W^e}
bool MatchIndirectWorkingRegisterPair(TextBuffer& text) {
  if (Length(text) < 4 || !text.starts_with("@RR")) return false;
  return MatchBehindMarker(text, MatchWorkingRegisterPair);
}

namespace {

// The text from position from on is a control register name: FLAGS becomes
// F, the other names stay; what stands in front of it stays too.
bool MatchControlRegisterFrom(TextBuffer& text, int from) {
  const std::string_view name = Rest(text, from);
  if (name.empty() || !shell::IsLetter(name[0])) return false;  // a name begins with a letter
  const shell::ControlRegister* row = FindControlRegister(name);
  if (row == nullptr) return false;
  if (row->orax != row->zilog)
    text.replace(static_cast<std::size_t>(from - 1), TextBuffer::npos, row->orax);
  return true;
}

}  // namespace

bool MatchControlRegister(TextBuffer& text) { return MatchControlRegisterFrom(text, 1); }

ExpressionProblem RegisterExpressionToOrax(TextBuffer& text, ExpressionReading reading, int shift) {
  // W^e or {W^e}; a register written by number (R5, {R4R5}) has no expression.
  if (text.size() < 3 || (text[0] != 'W' && text[1] != 'W')) return {};
  const std::size_t mark = text.starts_with("W^") ? 0 : text.starts_with("{W^") ? 1 : TextBuffer::npos;
  if (mark == TextBuffer::npos) return {};
  const int tail = text.back() == '}' ? 1 : 0;
  ExpressionProblem problem = ExpressionToOrax(text, reading, static_cast<int>(mark) + 3, tail);
  if (problem) problem.pos += shift;
  return problem;
}

// @FLAGS -> {F}, @20H -> {16'20}: the marker becomes the opening brace.
bool IndirectToOrax(TextBuffer& text, ExpressionReading reading, ExpressionProblem& problem) {
  if (Length(text) < 2 || text[0] != '@') return false;
  text[0] = '{';
  if (!MatchControlRegisterFrom(text, 2)) problem = ExpressionToOrax(text, reading, 2);
  text += '}';
  return true;
}

ExpressionProblem OperandToOrax(TextBuffer& text, ExpressionReading reading) {
  if (text.empty()) return {};
  if (MatchWorkingRegister(text)) return RegisterExpressionToOrax(text, reading, 0);
  if (MatchControlRegister(text)) return {};
  if (text[0] == '#') return ExpressionToOrax(text, reading, 2);  // #e -> #e translated
  if (text[0] == '@' && Length(text) >= 2) {
    if (MatchIndirectWorkingRegister(text)) return RegisterExpressionToOrax(text, reading, 0);
    ExpressionProblem problem;
    IndirectToOrax(text, reading, problem);
    return problem;
  }
  return ExpressionToOrax(text, reading);
}

ExpressionProblem WordOperandToOrax(TextBuffer& text, ExpressionReading reading) {
  if (text.empty()) return {};
  if (MatchWorkingRegisterPair(text))
    return RegisterExpressionToOrax(text, reading, kPairExpressionShift);
  if (MatchControlRegister(text)) return {};
  if (Length(text) >= 2 && text[0] == '@') {
    if (MatchIndirectWorkingRegister(text)) return RegisterExpressionToOrax(text, reading, 0);
    // A register name behind the "@" is taken as an expression here: @FLAGS -> {FLAGS}.
    text[0] = '{';
    const ExpressionProblem problem = ExpressionToOrax(text, reading, 2);
    text += '}';
    return problem;
  }
  return ExpressionToOrax(text, reading);
}

void AppendDisplacement(TextBuffer& to, const TextBuffer& expression) {
  if (expression.empty()) {
    to += "+0";
    return;
  }
  if (expression[0] != '+' && expression[0] != '-') to += '+';
  to += expression;
}

// d(Rn) -> {Rn}+d, -1(R3) -> {R3}-1, (A+1)(R3) -> {R3}+(A+1); (Rn) alone is
// no form of ORAX's: it is reported.
ExpressionProblem IndexedOperandToOrax(ZilogToOrax& tr, TextBuffer& text) {
  if (text.empty()) return {};
  // Only an operand that ends in ")" may be indexed; the last "(R" opens
  // the register: (RATE+1)(R3).
  const std::size_t open = text.back() == ')' ? text.view().rfind("(R") : TextBuffer::npos;
  if (open != TextBuffer::npos) {
    TextBuffer& reg = tr.scratch;
    reg.assign(text.view().substr(open + 1, text.size() - open - 2));
    if (MatchWorkingRegister(reg)) {
      if (open == 0) return {shell::ErrorNumber::ErrorInOperand, 1};
      if (ExpressionProblem problem = RegisterExpressionToOrax(reg, tr.Reading(), 0)) {
        problem.pos += static_cast<int>(open) + 1;
        return problem;
      }
      text.erase(open);  // the displacement
      if (const ExpressionProblem problem = ExpressionToOrax(text, tr.Reading())) return problem;
      Brace(reg);
      AppendDisplacement(reg, text);
      text.assign(reg);
      return {};
    }
  }
  return OperandToOrax(text, tr.Reading());
}

// @RR2 -> {R2R3}, @R2 -> {R2}, @X -> {X}; the marker alone is an error.
ExpressionProblem IndirectTargetToOrax(ZilogToOrax& tr, TextBuffer& text) {
  if (text.empty()) return {};
  if (Length(text) >= 2 && text[0] == '@') {
    if (MatchIndirectWorkingRegisterPair(text))
      return RegisterExpressionToOrax(text, tr.Reading(), kPairExpressionShift);
    if (MatchIndirectWorkingRegister(text)) return RegisterExpressionToOrax(text, tr.Reading(), 0);
    ExpressionProblem problem;
    IndirectToOrax(text, tr.Reading(), problem);
    return problem;
  }
  return {shell::ErrorNumber::ErrorInOperand, 1};
}

void ConditionToOrax(TextBuffer& text) {
  const shell::WordPair* row = shell::FindWord<kConditions>(text);
  if (row != nullptr) text.assign(row->replacement);
}

}  // namespace zilog2orax
