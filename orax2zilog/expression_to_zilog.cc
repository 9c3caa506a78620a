#include "orax2zilog/expression_to_zilog.h"

#include <array>
#include <string_view>

#include "shell/text.h"
#include "shell/word_table.h"

namespace orax2zilog {
namespace {

using shell::IsDigit;

// Words a Zilog assembler reads as a register or an operator (F, the ORAX
// name of the flags register, is the Zilog condition "never"); an ORAX
// symbol of that name would mean something else there.
struct ReservedRow {
  std::string_view word;
};

// The condition words are read as such only in the condition of a jump or
// call, where the condition table translates them.
constexpr ReservedRow kZilogReservedNames[] = {
    {"FLAGS"}, {"F"},  {"SP"},  {"HIGH"}, {"LOW"}, {"HI"},  {"LO"},
    {"AND"},   {"OR"}, {"XOR"}, {"NOT"},  {"MOD"}, {"SHL"}, {"SHR"},
};
static_assert(shell::HasNoDuplicateWords(kZilogReservedNames));

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

// The digits of a working register number (0 to 15, leading zeros and
// all) from i on: the position behind them, or 0 when none stand there or
// their value is higher.
std::size_t RegisterNumberEnd(std::string_view word, std::size_t i) {
  int value = 0;
  const std::size_t first = i;
  for (; i < word.size() && IsDigit(word[i]); ++i)
    if ((value = value * 10 + (word[i] - '0')) > 15) return 0;
  return i > first ? i : 0;
}

// R5, RR4, R4R5: a word a Zilog assembler (or ORAX, for the pair) reads as
// a working register or pair. R16 and RR99 are ordinary names.
bool IsRegisterLike(std::string_view word) {
  if (word.size() < 2 || word[0] != 'R') return false;
  const std::size_t end = RegisterNumberEnd(word, word[1] == 'R' ? 2 : 1);
  if (end == 0 || end == word.size()) return end != 0;
  if (word[1] == 'R' || word[end] != 'R') return false;
  return RegisterNumberEnd(word, end + 1) == word.size();
}

}  // namespace

// The first letters of the reserved words and names: most names begin
// with another and need no lookup.
constexpr auto kReservedInitials = [] {
  std::array<bool, 256> initials{};
  for (const ReservedRow& row : kZilogReservedNames)
    initials[static_cast<unsigned char>(row.word[0])] = true;
  initials['R'] = initials['M'] = initials['Z'] = true;
  return initials;
}();

bool IsReservedInZilog(std::string_view name) {
  if (name.empty() || !kReservedInitials[static_cast<unsigned char>(name[0])]) return false;
  if (shell::FindWord<kZilogReservedNames>(name) != nullptr) return true;
  if (IsRegisterLike(name)) return true;
  // M_0 and Z_0 are the names generated for local symbols and string ends.
  return name.size() > 2 && (name[0] == 'M' || name[0] == 'Z') && name[1] == '_' &&
         AllDigits(name.substr(2));
}

std::string_view CharacterConstant(OraxToZilog& tr, char c) {
  const char quoted[] = {'\'', c, '\'', '\''};
  const std::string_view unit(quoted, c == '\'' ? 4 : 3);
  tr.scratch.clear();
  bool noForm = false;
  tr.dialect.spelling.writeQuoted(tr.scratch, unit, noForm);
  return tr.scratch.view();
}

void WriteRenamed(OraxToZilog& tr, std::string_view name) {
  if (name.find('?') == std::string_view::npos) return tr.out.Write(name);
  tr.scratch.clear();
  AppendRenamed(tr.scratch, name);
  tr.out.Write(tr.scratch.view());
}

void ExpressionToZilog(OraxToZilog& tr, shell::Operand& text) {
  if (text.empty()) return;
  tr.scratch.clear();
  tr.dialect.readExpression(tr, text);
  text.swap(tr.scratch);
}

void WriteTranslatedOperand(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  line.CollectOperand(true);
  ExpressionToZilog(tr, line.OperandText);
  tr.out.Write(line.OperandText);
}

}  // namespace orax2zilog
