// The ORAX instructions as the instruction table takes them: the maker's
// mnemonic of each ORAX mnemonic (its rows, orax_instruction_rows.h), the
// operands turned round to destination first, the conditions of JUMP and
// CALL, and the MOVE family chosen by the forms of its operands.

#include <initializer_list>
#include <string_view>

#include "assembler/condition_codes.h"
#include "assembler/orax_reading.h"
#include "orax2zilog/orax_instruction_rows.h"

namespace assembler::orax {
namespace {

using orax2zilog::InstructionClass;
using scan::Span;
using scan::Upper;

// One instruction statement of the line, its operands destination first.
void Emit(Reading& r, std::string_view mnemonic, std::size_t word,
          std::initializer_list<OperandExpression> operands) {
  r.program.AddInstruction(r.lineNumber, mnemonic, scan::ColumnOf(word),
                           std::span<const OperandExpression>(operands.begin(), operands.size()));
}

// The operands behind index at, cut at their commas; exactly count of them.
bool Operands(Reading& r, std::size_t at, std::size_t count) {
  const std::size_t end = scan::CutOperands(r.line, at, kRules, r.operands);
  if (r.operands.size() == count) return true;
  if (r.operands.size() < count) return Unreadable(r, r.operands.empty() ? "operand missing" : "comma expected", end), false;
  return Unreadable(r, "end of line expected", r.operands[count].begin), false;
}

// .8 or .16 right behind the mnemonic: 8, 16, or 0 for none.
int DataSize(Reading& r, std::size_t& at) {
  const std::string_view line = r.line;
  if (scan::At(line, at) != '.') return 0;
  if (scan::At(line, at + 1) == '8') return at += 2, 8;
  if (scan::At(line, at + 1) == '1' && scan::At(line, at + 2) == '6') return at += 3, 16;
  return 0;
}

bool StartsWithWord(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Upper(text[i]) != prefix[i]) return false;
  return true;
}

// ",cond" behind the mnemonic: the maker's condition code, or none for AL
// and for no condition. False after a report.
bool Condition(Reading& r, std::size_t& at, std::optional<OperandExpression>& condition) {
  std::size_t i = scan::SkipBlanks(r.line, at);
  if (scan::At(r.line, i) != ',') return true;
  i = scan::SkipBlanks(r.line, i + 1);
  const std::size_t begin = i;
  r.scratch.clear();
  while (IsOraxNameChar(Upper(scan::At(r.line, i)))) r.scratch += Upper(r.line[i++]);
  std::string_view zilog = r.scratch;
  if (const shell::WordPair* row = shell::FindWord(orax2zilog::kConditions, r.scratch)) zilog = row->replacement;
  at = i;
  if (zilog.empty() && !r.scratch.empty()) return true;  // AL: always
  const std::optional<std::uint8_t> code = ConditionCode(zilog);
  if (!code) return Unreadable(r, "condition expected", begin), false;
  OperandExpression operand;
  operand.form = Form::Condition;
  operand.column = scan::ColumnOf(begin);
  operand.value = r.program.Expressions().Number(*code, operand.column);
  condition = operand;
  return true;
}

// JUMP[,cc] target: JR for R^target, R8^target and APC[+-n], else JP;
// CALL[,cc] target.
bool JumpCall(Reading& r, std::string_view zilog, std::size_t word, std::size_t at) {
  std::optional<OperandExpression> condition;
  if (!Condition(r, at, condition) || !Operands(r, at, 1)) return false;
  Span target = r.operands[0];
  const std::string_view text = target.Of(r.line);
  const bool jump = zilog == "JP";
  if (jump) {
    for (const std::string_view prefix : {"R^", "R8^"})
      if (StartsWithWord(target.Of(r.line), prefix)) {
        target.begin += prefix.size();
        zilog = orax2zilog::kRelativeJump;
      }
    if (StartsWithWord(text, "APC") && (text.size() == 3 || text[3] == '+' || text[3] == '-' || text[3] == ' '))
      zilog = orax2zilog::kRelativeJump;
  }
  OperandExpression destination;
  if (!Operand(r, target, OperandUse::PairAddress, destination)) return false;
  if (condition) Emit(r, zilog, word, {*condition, destination});
  else Emit(r, zilog, word, {destination});
  return true;
}

// DJ,NE reg,target  ->  DJNZ reg,target
bool DecrementJump(Reading& r, std::string_view zilog, std::size_t word, std::size_t at) {
  std::size_t i = scan::SkipBlanks(r.line, at);
  if (scan::At(r.line, i) != ',') return Unreadable(r, "comma expected", i), false;
  i = scan::SkipBlanks(r.line, i + 1);
  if (!StartsWithWord(r.line.substr(i), "NE") || IsOraxNameChar(Upper(scan::At(r.line, i + 2))))
    return Unreadable(r, "DJ counts down to NE only", i), false;
  if (!Operands(r, i + 2, 2)) return false;
  Span target = r.operands[1];
  for (const std::string_view prefix : {"R^", "R8^"})
    if (StartsWithWord(target.Of(r.line), prefix)) target.begin += prefix.size();
  OperandExpression counter, destination;
  if (!Operand(r, r.operands[0], OperandUse::Byte, counter) || !Operand(r, target, OperandUse::Byte, destination))
    return false;
  Emit(r, zilog, word, {counter, destination});
  return true;
}

// TEST mask,reg -> TM reg,mask; TEST mask,NOT reg -> TCM reg,mask;
// TEST reg -> TM reg,reg (TM @reg,#0FFH for an indirect register).
bool Test(Reading& r, std::string_view zilog, std::size_t word, std::size_t at) {
  scan::CutOperands(r.line, at, kRules, r.operands);
  if (r.operands.empty() || r.operands.size() > 2) return Operands(r, at, 2);
  OperandExpression mask, tested;
  if (!Operand(r, r.operands[0], OperandUse::Byte, mask)) return false;
  if (r.operands.size() == 1) {
    if (mask.form != Form::IndirectWorkingRegister && mask.form != Form::IndirectAddress)
      return Emit(r, zilog, word, {mask, mask}), true;
    OperandExpression all;
    all.form = Form::Immediate;
    all.column = mask.column;
    all.value = r.program.Expressions().Number(0xFF, mask.column);
    return Emit(r, zilog, word, {mask, all}), true;
  }
  Span second = r.operands[1];
  if (StartsWithWord(second.Of(r.line), "NOT ")) {
    second.begin += 4;
    zilog = orax2zilog::kTestComplement;
  }
  if (!Operand(r, second, OperandUse::Byte, tested)) return false;
  Emit(r, zilog, word, {tested, mask});
  return true;
}

// The operands of the classes that take them as they stand: two turned
// round, one, or none; the two-instruction classes write their first.
bool Plain(Reading& r, const orax2zilog::InstructionRow& row, int size, std::size_t word, std::size_t at) {
  switch (row.kind) {
    case InstructionClass::NoOperand:
      if (!scan::AtStatementEnd(r.line, at, kRules)) return Unreadable(r, "end of line expected", scan::SkipBlanks(r.line, at)), false;
      return Emit(r, row.zilog, word, {}), true;
    case InstructionClass::TwoOperand: {
      OperandExpression source, destination;
      if (!Operands(r, at, 2) || !Operand(r, r.operands[0], OperandUse::Byte, source) ||
          !Operand(r, r.operands[1], OperandUse::Byte, destination))
        return false;
      return Emit(r, row.zilog, word, {destination, source}), true;
    }
    default: break;
  }
  OperandExpression operand;
  if (!Operands(r, at, 1) || !Operand(r, r.operands[0], OperandUse::Byte, operand)) return false;
  switch (row.kind) {
    case InstructionClass::Shift:
      Emit(r, orax2zilog::kShiftCarryClear, word, {});
      break;
    case InstructionClass::Negate:
      Emit(r, row.zilog, word, {operand});
      return Emit(r, orax2zilog::kNegateIncrement, word, {operand}), true;
    case InstructionClass::IncDec:
      if (size == 16) {
        r.scratch.assign(row.zilog);
        r.scratch += orax2zilog::kWordFormSuffix;
        return Emit(r, r.scratch, word, {operand}), true;
      }
      break;
    default: break;
  }
  Emit(r, row.zilog, word, {operand});
  return true;
}

// A memory operand: P^{pair} or D^{pair}; its row, or none.
const orax2zilog::MemorySpaceRow* MemorySpace(std::string_view text) {
  for (const orax2zilog::MemorySpaceRow& space : orax2zilog::kMemorySpaces)
    if (StartsWithWord(text, space.word)) return &space;
  return nullptr;
}

// The "+" of an auto-increment mark {...+}, removed from the piece; false
// when there is none.
bool TakeIncrement(Reading& r, Span& piece, std::size_t& mark) {
  const std::size_t at = piece.Of(r.line).find("+}");
  if (at == std::string_view::npos) return false;
  mark = piece.begin + at;
  return true;
}

// An operand whose "+" at mark is not part of it: read without it.
bool OperandWithout(Reading& r, Span piece, std::size_t mark, OperandUse use, OperandExpression& out) {
  if (mark == std::string_view::npos) return Operand(r, piece, use, out);
  r.scratch.assign(r.line.substr(0, mark));
  r.scratch.append(r.line.substr(mark + 1));
  const std::string_view whole = r.line;
  std::string edited;
  edited.swap(r.scratch);
  r.line = edited;
  const bool read = Operand(r, {piece.begin, piece.end - 1}, use, out);
  r.line = whole;
  return read;
}

// MOVE P^{pair},reg / MOVE reg,P^{pair}  ->  LDC (LDCI with {pair+});  D^ LDE, LDEI
bool MemoryTransfer(Reading& r, std::size_t word, const orax2zilog::MemorySpaceRow& space, bool fromMemory) {
  Span memory = r.operands[fromMemory ? 0 : 1];
  Span other = r.operands[fromMemory ? 1 : 0];
  memory.begin += 2;  // the "P^" or "D^"
  std::size_t memoryMark = std::string_view::npos, otherMark = std::string_view::npos;
  std::string_view mnemonic = space.transfer;
  if (TakeIncrement(r, memory, memoryMark)) {
    mnemonic = space.incrementing;
    TakeIncrement(r, other, otherMark);
  }
  OperandExpression address, registerOperand;
  if (!OperandWithout(r, memory, memoryMark, OperandUse::PairAddress, address) ||
      !OperandWithout(r, other, otherMark, OperandUse::Byte, registerOperand))
    return false;
  if (fromMemory) Emit(r, mnemonic, word, {registerOperand, address});
  else Emit(r, mnemonic, word, {address, registerOperand});
  return true;
}

// MOVE #n,RP -> SRP #n; MOVE src,RP -> LD RP,src; the memory transfers;
// MOVE src,dst -> LD dst,src, the indexed forms included.
bool Move(Reading& r, std::string_view zilog, std::size_t word, std::size_t at) {
  if (!Operands(r, at, 2)) return false;
  const std::string_view source = r.operands[0].Of(r.line);
  const std::string_view destination = r.operands[1].Of(r.line);
  OperandExpression from, to;
  if (destination.size() == 2 && StartsWithWord(destination, orax2zilog::kRegisterPointer) &&
      source.size() >= 2 && source[0] == '#') {
    if (!Operand(r, r.operands[0], OperandUse::Byte, from)) return false;
    return Emit(r, orax2zilog::kSetRegisterPointer, word, {from}), true;
  }
  if (const orax2zilog::MemorySpaceRow* space = MemorySpace(source)) return MemoryTransfer(r, word, *space, true);
  if (const orax2zilog::MemorySpaceRow* space = MemorySpace(destination))
    return MemoryTransfer(r, word, *space, false);
  // The indexed forms need no case of their own: the operand reader knows them.
  if (!Operand(r, r.operands[0], OperandUse::Byte, from) || !Operand(r, r.operands[1], OperandUse::Byte, to))
    return false;
  Emit(r, zilog, word, {to, from});
  return true;
}

}  // namespace

bool Instruction(Reading& r, std::string_view mnemonic, std::size_t word, std::size_t rest) {
  const orax2zilog::InstructionRow* row = shell::FindWord(orax2zilog::kInstructions, mnemonic);
  if (row == nullptr) return false;
  const int size = DataSize(r, rest);
  // Each class reports what it cannot read; the mnemonic was ORAX's all the same.
  switch (row->kind) {
    case InstructionClass::JumpCall: JumpCall(r, row->zilog, word, rest); break;
    case InstructionClass::DecrementJump: DecrementJump(r, row->zilog, word, rest); break;
    case InstructionClass::Test: Test(r, row->zilog, word, rest); break;
    case InstructionClass::Move: Move(r, row->zilog, word, rest); break;
    default: Plain(r, *row, size, word, rest); break;
  }
  return true;
}

}  // namespace assembler::orax
