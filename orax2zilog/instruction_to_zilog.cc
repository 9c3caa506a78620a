#include "orax2zilog/instruction_to_zilog.h"

#include <string_view>

#include "orax2zilog/cpu_lines.h"
#include "orax2zilog/expression_to_zilog.h"
#include "orax2zilog/move_to_zilog.h"
#include "orax2zilog/operand_to_zilog.h"
#include "orax2zilog/orax_instruction_rows.h"
#include "shell/text.h"
#include "shell/word_table.h"

namespace orax2zilog {
namespace {

using enum InstructionClass;

// The conditions a Zilog assembler reads in front of a jump target: a
// target of that name, alone behind JP, JR or CALL, would be read as one.
struct ConditionWord {
  std::string_view word;
};
constexpr ConditionWord kZilogConditions[] = {
    {"F"},  {"C"},  {"NC"}, {"Z"},  {"NZ"}, {"PL"}, {"MI"},  {"OV"},  {"NOV"}, {"EQ"},
    {"NE"}, {"GE"}, {"LT"}, {"GT"}, {"LE"}, {"UGE"}, {"ULE"}, {"UGT"}, {"ULT"},
};
static_assert(shell::HasNoDuplicateWords(kZilogConditions));

constexpr int kByteSize = 8;
constexpr int kWordSize = 16;

// The suffix .8 or .16 right behind the mnemonic; it must be followed by a
// blank, a comma (after blanks) or the end of the statement.
int ReadDataSize(shell::OraxLine& line) {
  int dataSize = 0;
  if (line.Accept('.')) {
    if (line.Accept('8'))
      dataSize = kByteSize;
    else if (line.Accept('1') && line.Accept('6'))
      dataSize = kWordSize;
  }
  if (dataSize == 0 || line.AtEndOfStatement()) return dataSize;
  const int behindSuffix = line.scanPos;
  line.SkipBlanks();
  if (line.AtComma()) return dataSize;
  line.scanPos = behindSuffix;
  if (!line.AtBlank()) line.ReportError(shell::ErrorNumber::SeparatorExpected);
  return dataSize;
}

// ADD src,dst  ->  ADD dst,src   (dst is translated first)
void TranslateTwoOperand(OraxToZilog& tr, std::string_view mnemonic) {
  shell::OraxLine& line = tr.line;
  line.CollectOperand(true);
  tr.firstOperand.assign(line.OperandText);
  line.RequireComma();
  line.CollectOperand(false);
  OperandToZilog(tr, line.OperandText);
  OperandToZilog(tr, tr.firstOperand);
  WriteInstruction(tr, mnemonic, {line.OperandText, tr.firstOperand});
}

// CLR op  ->  CLR op;  DECW op  ->  DECW op (word operand)
void TranslateOneOperand(OraxToZilog& tr, std::string_view mnemonic, bool wordOperand,
                         std::string_view mnemonicSuffix = {}) {
  shell::OraxLine& line = tr.line;
  line.CollectOperand(true);
  if (wordOperand)
    WordOperandToZilog(tr, line.OperandText);
  else
    OperandToZilog(tr, line.OperandText);
  if (mnemonicSuffix.empty()) return WriteInstruction(tr, mnemonic, {line.OperandText});
  tr.out.Write('\t');
  tr.out.Write(mnemonic);
  tr.out.Write(mnemonicSuffix);
  tr.out.Write('\t');
  tr.out.Write(line.OperandText);
}

// NEG op  ->  COM op / INC op
void TranslateNegate(OraxToZilog& tr, std::string_view mnemonic) {
  shell::OraxLine& line = tr.line;
  line.CollectOperand(true);
  OperandToZilog(tr, line.OperandText);
  WriteInstruction(tr, mnemonic, {line.OperandText});
  tr.out.EndLine();
  WriteInstruction(tr, kNegateIncrement, {line.OperandText});
}

// APC, APC+n, APC-n: a target relative to the location counter itself, not
// a name that merely begins with APC (APCLOOP), nor 16^APC+n, which the
// Zilog-to-ORAX direction writes for a JP relative to the location counter.
bool IsRelativeToLocationCounter(std::string_view target) {
  if (!shell::StartsWith(target, "APC")) return false;
  const char next = target.size() > 3 ? target[3] : '+';
  return next == '+' || next == '-' || next == ' ';
}

// JUMP[,cc] target  ->  JP [cc,]target, or JR for R^target, R8^target and APC[+-n];
// CALL[,cc] target  ->  CALL [cc,]target
void TranslateJumpCall(OraxToZilog& tr, std::string_view mnemonic) {
  shell::OraxLine& line = tr.line;
  std::string_view condition;
  const bool hasCondition = line.AcceptComma();
  if (hasCondition) {
    line.ReadIdentifier();
    const shell::WordPair* row = shell::FindWord<kConditions>(line.Identifier);
    condition = row != nullptr ? row->replacement : std::string_view(line.Identifier);
  }
  line.CollectOperand(hasCondition);
  shell::Operand& target = line.OperandText;
  if (mnemonic == "JP") {  // only JUMP has the relative form; CALL keeps the prefixes
    bool relative = false;
    for (std::string_view prefix : {"R^", "R8^"})
      if (RemovePrefix(target, prefix)) relative = true;
    if (relative || IsRelativeToLocationCounter(target)) mnemonic = kRelativeJump;
  }
  TargetToZilog(tr, target);
  if (condition.empty() && shell::FindWord<kZilogConditions>(target) != nullptr)
    line.ReportErrorAt(shell::ErrorNumber::ReservedInZilog, target.column);
  if (condition.empty()) return WriteInstruction(tr, mnemonic, {target});
  WriteInstruction(tr, mnemonic, {condition, target});
}

// DJ,NE reg,target  ->  DJNZ reg,target
void TranslateDecrementJump(OraxToZilog& tr, std::string_view mnemonic) {
  shell::OraxLine& line = tr.line;
  if (!line.AcceptComma()) return line.ReportError(shell::ErrorNumber::CommaExpected);
  line.ReadIdentifier();
  const bool conditionIsNe = line.Identifier == "NE";
  line.CollectOperand(true);
  OperandToZilog(tr, line.OperandText);
  tr.firstOperand.assign(line.OperandText);
  if (!conditionIsNe) line.ReportError(shell::ErrorNumber::IllegalOperands);
  line.RequireComma();
  line.CollectOperand(false);
  shell::Operand& target = line.OperandText;
  for (std::string_view prefix : {"R^", "R8^"}) RemovePrefix(target, prefix);
  // DJNZ jumps relative only: a target of another kind is no DJNZ target.
  if (target.starts_with("8^")) line.ReportErrorAt(shell::ErrorNumber::ErrorInOperand, target.column);
  ExpressionToZilog(tr, target);
  WriteInstruction(tr, mnemonic, {tr.firstOperand, target});
}

// TEST mask,reg  ->  TM reg,mask;  TEST mask,NOT reg  ->  TCM reg,mask;
// TEST reg  ->  TM reg,reg  (TM @reg,#0FFH for an indirect register)
void TranslateTest(OraxToZilog& tr, std::string_view mnemonic) {
  shell::OraxLine& line = tr.line;
  line.CollectOperand(true);
  OperandToZilog(tr, line.OperandText);
  tr.firstOperand.assign(line.OperandText);
  const shell::TextBuffer& mask = tr.firstOperand;
  if (line.AcceptComma()) {
    line.CollectOperand(false);
    shell::Operand& tested = line.OperandText;
    if (RemovePrefix(tested, "NOT ")) mnemonic = kTestComplement;
    OperandToZilog(tr, tested);
    return WriteInstruction(tr, mnemonic, {tested, mask});
  }
  // An indirect register cannot be its own mask: all bits, 16'FF, are tested.
  const std::string_view ownMask = mask.starts_with("@") ? std::string_view("#0FFH") : mask.view();
  WriteInstruction(tr, mnemonic, {mask, ownMask});
}

// HALT, STOP, a macro call  ->  tab, the word and its operands as written.
// Operands draw error 46 so that a person checks them; the comment and the
// blanks in front of it are left to the line driver.
void CopyUnknownStatement(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  SelectCmosProcessor(tr, tr.line.Identifier.view());
  const std::string_view text = line.Text();
  const auto piece = [&text](int from, int to) {
    return text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from));
  };
  tr.out.WritePieces({"\t", piece(line.identStart, line.scanPos)});
  const int behindWord = line.scanPos;
  line.SkipBlanks();
  if (line.AtEndOfStatement()) {
    line.scanPos = behindWord;
    return;
  }
  line.ReportError(shell::ErrorNumber::EndOfLineExpected);
  const int operandsStart = line.scanPos;
  line.SkipStatement();
  while (line.scanPos > operandsStart && shell::IsBlankOrTab(line.CharAt(line.scanPos - 1)))
    --line.scanPos;
  tr.out.WritePieces({"\t", piece(operandsStart, line.scanPos)});
}

}  // namespace

bool IsOraxMnemonic(std::string_view word) {
  // The plain search: the indexed one stays with InstructionToZilog alone.
  return shell::FindWord(kInstructions, word) != nullptr;
}

void InstructionToZilog(OraxToZilog& tr) {
  const int dataSize = ReadDataSize(tr.line);
  const InstructionRow* row = shell::FindWord<kInstructions>(tr.line.Identifier);
  if (row == nullptr) return CopyUnknownStatement(tr);
  switch (row->kind) {
    case TwoOperand: return TranslateTwoOperand(tr, row->zilog);
    case OneOperand: return TranslateOneOperand(tr, row->zilog, false);
    case WordOperand: return TranslateOneOperand(tr, row->zilog, true);
    case NoOperand:
      tr.out.Write('\t');
      return tr.out.Write(row->zilog);
    case Shift:
      // The rotate through a cleared carry is the logical shift.
      tr.out.Write('\t');
      tr.out.Write(kShiftCarryClear);
      tr.out.EndLine();
      return TranslateOneOperand(tr, row->zilog, false);
    case Negate: return TranslateNegate(tr, row->zilog);
    case IncDec:
      if (dataSize == kWordSize) return TranslateOneOperand(tr, row->zilog, true, kWordFormSuffix);
      return TranslateOneOperand(tr, row->zilog, false);
    case JumpCall: return TranslateJumpCall(tr, row->zilog);
    case DecrementJump: return TranslateDecrementJump(tr, row->zilog);
    case Test: return TranslateTest(tr, row->zilog);
    case Move: return MoveToZilog(tr);
  }
}

}  // namespace orax2zilog
