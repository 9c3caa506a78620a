#include "orax2zilog/operand_to_zilog.h"

#include <algorithm>
#include <array>

#include "orax2zilog/cpu_lines.h"
#include "orax2zilog/expression_to_zilog.h"
#include "orax2zilog/number_literal.h"
#include "shell/control_registers.h"
#include "shell/text.h"
#include "shell/word_table.h"

namespace orax2zilog {
namespace {

// The control-register names of ORAX operands and their Zilog names: the
// shared rows, and the ports written with a "$" ($P0), which ORAX_Z8 takes
// too.
constexpr shell::WordPair kDollarPorts[] = {
    {"$P0", "P0"}, {"$P1", "P1"}, {"$P2", "P2"}, {"$P3", "P3"}};

constexpr auto kControlRegisters = [] {
  std::array<shell::WordPair, std::size(shell::kControlRegisters) + std::size(kDollarPorts)> rows{};
  std::size_t i = 0;
  for (const shell::ControlRegister& row : shell::kControlRegisters) rows[i++] = {row.orax, row.zilog};
  for (const shell::WordPair& row : kDollarPorts) rows[i++] = row;
  return rows;
}();
static_assert(shell::HasNoDuplicateWords(kControlRegisters));

// A text that is longer or begins with another character is no control
// register name: it is not looked up.
constexpr std::size_t kLongestControlRegister = [] {
  std::size_t longest = 0;
  for (const shell::WordPair& row : kControlRegisters) longest = std::max(longest, row.word.size());
  return longest;
}();
constexpr std::array<bool, 256> kControlRegisterInitials = [] {
  std::array<bool, 256> initials{};
  for (const shell::WordPair& row : kControlRegisters)
    initials[static_cast<unsigned char>(row.word.front())] = true;
  return initials;
}();

constexpr int kNotARegister = -1;
constexpr int kLastWorkingRegister = 15;

// R0 to R9, R10 to R15: the register number, or kNotARegister.
int WorkingRegisterNumber(std::string_view text) {
  if (text.size() == 2 && text[0] == 'R' && shell::IsDigit(text[1])) return text[1] - '0';
  if (text.size() == 3 && text[0] == 'R' && text[1] == '1' && text[2] >= '0' && text[2] <= '5')
    return 10 + text[2] - '0';
  return kNotARegister;
}

// RdRe or R1dR1e with e one above d: the first register's number, or kNotARegister.
int RegisterPairNumber(std::string_view text) {
  if (text.size() != 4 && text.size() != 6) return kNotARegister;
  const std::size_t half = text.size() / 2;
  const int first = WorkingRegisterNumber(text.substr(0, half));
  const int second = WorkingRegisterNumber(text.substr(half));
  return first != kNotARegister && second == first + 1 ? first : kNotARegister;
}

bool IsBraced(std::string_view text) {
  return text.size() >= 2 && text.front() == '{' && text.back() == '}';
}

std::string_view Inner(std::string_view text) { return text.substr(1, text.size() - 2); }

void RemoveParentheses(shell::Operand& text) {
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    text.pop_back();
    text.erase(0, 1);
  }
}

// prefix and a register number, 0 to 15: one or two digits.
void AssignNumbered(shell::TextBuffer& text, std::string_view prefix, int number) {
  text.clear();
  text.append(prefix);
  if (number >= 10) text += '1';
  text += static_cast<char>('0' + number % 10);
}

// A register number given as a literal from 0 to 15, or kNotARegister.
int LiteralRegisterNumber(const OraxToZilog& tr, std::string_view text) {
  const NumberLiteral literal = ParseNumberLiteral(text, tr.defaultRadix);
  const bool inRange = literal.value >= 0 && literal.value <= kLastWorkingRegister;
  return literal.errorPosition == 0 && inRange ? literal.value : kNotARegister;
}

// text -> open + translated text + ")"; a dialect without these forms
// reports them.
void ToComputedRegister(OraxToZilog& tr, shell::Operand& text, std::string_view open) {
  if (tr.directives.computedRegistersReported)
    tr.line.ReportErrorAt(shell::ErrorNumber::NoAslEquivalent, text.column);
  ExpressionToZilog(tr, text);
  text.insert(0, open);
  text += ')';
}

// A control register name, translated; a dialect that defines the control
// registers a program uses notes it.
bool ControlRegisterUsed(OraxToZilog& tr, shell::TextBuffer& text) {
  if (!ControlRegisterToZilog(text)) return false;
  if (tr.directives.controlRegistersDefined) NoteControlRegister(tr, text);
  return true;
}

}  // namespace

bool RemovePrefix(shell::Operand& text, std::string_view prefix) {
  if (!shell::StartsWith(text, prefix)) return false;
  text.erase(0, prefix.size());
  return true;
}

bool IsWorkingRegister(std::string_view text) { return WorkingRegisterNumber(text) != kNotARegister; }

// W^rest  ->  Rn, or R(rest) when rest is no register number
bool WorkingRegisterToZilog(OraxToZilog& tr, shell::Operand& text) {
  if (!shell::StartsWith(text, "W^")) return false;
  text.erase(0, 2);
  if (IsWorkingRegister(text)) return true;
  if (const int number = LiteralRegisterNumber(tr, text); number != kNotARegister)
    AssignNumbered(text, "R", number);
  else
    ToComputedRegister(tr, text, "R(");
  return true;
}

// {Rn}  ->  @Rn
bool IndirectRegisterToZilog(shell::TextBuffer& text) {
  if (!IsBraced(text) || !IsWorkingRegister(Inner(text))) return false;
  text.pop_back();
  text[0] = '@';
  return true;
}

// RnRm  ->  RRn
bool RegisterPairToZilog(shell::TextBuffer& text) {
  const int first = RegisterPairNumber(text);
  if (first == kNotARegister) return false;
  AssignNumbered(text, "RR", first);
  return true;
}

// {RnRm}  ->  @RRn
bool IndirectPairToZilog(shell::TextBuffer& text) {
  if (!IsBraced(text)) return false;
  const int first = RegisterPairNumber(Inner(text));
  if (first == kNotARegister) return false;
  AssignNumbered(text, "@RR", first);
  return true;
}

bool ControlRegisterToZilog(shell::TextBuffer& text) {
  if (text.empty() || text.size() > kLongestControlRegister ||
      !kControlRegisterInitials[static_cast<unsigned char>(text.front())])
    return false;
  const shell::WordPair* row = shell::FindWord<kControlRegisters>(text);
  if (row == nullptr) return false;
  text.clear();
  text.append(row->replacement);
  return true;
}

// {[8^][(]inner[)]}  ->  @inner;  {Rn}  ->  @Rn
bool IndirectToZilog(OraxToZilog& tr, shell::Operand& text) {
  if (text.size() < 3 || !IsBraced(text)) return false;
  text.pop_back();
  text.erase(0, 1);
  RemovePrefix(text, "8^");
  RemoveParentheses(text);
  if (!WorkingRegisterToZilog(tr, text) && !IsWorkingRegister(text) &&
      !ControlRegisterUsed(tr, text))
    ExpressionToZilog(tr, text);
  text.insert(0, "@");
  return true;
}

// {RnRm}, {(RnRm)}, {W^RnRm}  ->  @RRn;  {W^n}  ->  @RRn;  {W^rest}  ->  @RR(rest)
bool PairAddressToZilog(OraxToZilog& tr, shell::Operand& text) {
  if (text.empty() || IndirectPairToZilog(text)) return true;
  if (!IsBraced(text)) return false;
  std::string_view inner = Inner(text);
  if (inner.size() >= 2 && inner.front() == '(' && inner.back() == ')')
    inner = inner.substr(1, inner.size() - 2);
  if (shell::StartsWith(inner, "W^R")) inner.remove_prefix(2);
  if (const int first = RegisterPairNumber(inner); first != kNotARegister) {
    AssignNumbered(text, "@RR", first);
    return true;
  }
  if (!shell::StartsWith(inner, "W^")) return false;
  inner.remove_prefix(2);
  if (const int number = LiteralRegisterNumber(tr, inner); number != kNotARegister) {
    AssignNumbered(text, "@RR", number);
    return true;
  }
  // Keep only the rest behind "W^" and translate it as an expression.
  const std::size_t restStart = static_cast<std::size_t>(inner.data() - text.data());
  text.erase(restStart + inner.size());
  text.erase(0, restStart);
  ToComputedRegister(tr, text, "@RR(");
  return true;
}

void OperandToZilog(OraxToZilog& tr, shell::Operand& text) {
  if (text.empty()) return;
  RemovePrefix(text, "8^");
  if (WorkingRegisterToZilog(tr, text) || IsWorkingRegister(text) || ControlRegisterUsed(tr, text) ||
      IndirectRegisterToZilog(text) || IndirectToZilog(tr, text))
    return;
  ExpressionToZilog(tr, text);
}

void WordOperandToZilog(OraxToZilog& tr, shell::Operand& text) {
  if (text.empty()) return;
  if (RegisterPairToZilog(text) || ControlRegisterUsed(tr, text) || IndirectRegisterToZilog(text) ||
      IndirectToZilog(tr, text))
    return;
  ExpressionToZilog(tr, text);
}

void TargetToZilog(OraxToZilog& tr, shell::Operand& text) {
  if (text.empty() || PairAddressToZilog(tr, text) || IndirectToZilog(tr, text)) return;
  RemovePrefix(text, "U^");
  RemovePrefix(text, "16^");
  // A byte-sized target could be read as the short, relative jump: no
  // Zilog jump says which.
  if (text.starts_with("8^")) tr.line.ReportErrorAt(shell::ErrorNumber::ErrorInOperand, text.column);
  ExpressionToZilog(tr, text);
}

void ImmediateToZilog(OraxToZilog& tr, shell::Operand& text) {
  if (text.empty()) return;
  RemovePrefix(text, "#");
  RemovePrefix(text, "8^");
  ExpressionToZilog(tr, text);
}

}  // namespace orax2zilog
