#include "zilog2orax/statement_to_orax.h"

#include <string_view>

#include "shell/word_table.h"
#include "shell/zilog_keywords.h"
#include "zilog2orax/directive_to_orax.h"
#include "zilog2orax/edited_text.h"
#include "zilog2orax/expression_to_orax.h"
#include "zilog2orax/operand_to_orax.h"
#include "zilog2orax/source_dialects.h"
#include "zilog2orax/statement_rows.h"

namespace zilog2orax {
namespace {

using P = OperandPattern;
using S = SizeSuffix;

constexpr StatementRow Instruction(std::string_view word, std::string_view orax, SizeSuffix size,
                                   OperandPattern pattern, std::string_view prefix = {},
                                   bool postIncrement = false) {
  return {word, orax, size, {}, pattern, prefix, postIncrement, nullptr};
}

// The instructions, the same in every dialect.
constexpr StatementRow kInstructions[] = {
    Instruction("CP", "COMP", S::Byte, P::ExchangedPair),
    Instruction("DA", "DA", S::Byte, P::OneOperand),
    Instruction("DI", "IOFF", S::None, P::None),
    Instruction("EI", "ION", S::None, P::None),
    Instruction("JP", "JUMP", S::None, P::Jump),
    Instruction("JR", "JUMP", S::None, P::Jump, "R8^"),
    Instruction("LD", "MOVE", S::Byte, P::Load),
    Instruction("OR", "OR", S::Byte, P::ExchangedPair),
    Instruction("RL", "RL", S::Byte, P::OneOperand),
    Instruction("RR", "RR", S::Byte, P::OneOperand),
    Instruction("TM", "TEST", S::Byte, P::Test),
    Instruction("ADC", "ADDC", S::Byte, P::ExchangedPair),
    Instruction("ADD", "ADD", S::Byte, P::ExchangedPair),
    Instruction("AND", "AND", S::Byte, P::ExchangedPair),
    Instruction("CCF", "NOTC", S::None, P::None),
    Instruction("CLR", "CLR", S::Byte, P::OneOperand),
    Instruction("COM", "NOT", S::Byte, P::OneOperand),
    Instruction("DEC", "DEC", S::Byte, P::OneOperand),
    Instruction("INC", "INC", S::Byte, P::OneOperand),
    Instruction("LDC", "MOVE", S::Byte, P::MemoryLoad, "P^"),
    Instruction("LDE", "MOVE", S::Byte, P::MemoryLoad, "D^"),
    Instruction("NOP", {}, S::None, P::None),
    Instruction("POP", "POP", S::Byte, P::OneOperand),
    Instruction("RCF", "CLRC", S::None, P::None),
    Instruction("RET", {}, S::None, P::None),
    Instruction("RLC", "RLC", S::Byte, P::OneOperand),
    Instruction("RRC", "RRC", S::Byte, P::OneOperand),
    Instruction("SBC", "SUBC", S::Byte, P::ExchangedPair),
    Instruction("SCF", "SETC", S::None, P::None),
    Instruction("SRA", "ASR", S::Byte, P::OneOperand),
    Instruction("SRP", "MOVE", S::Byte, P::RegisterPointer),
    Instruction("SUB", "SUB", S::Byte, P::ExchangedPair),
    Instruction("TCM", "TEST", S::Byte, P::Test, "NOT "),
    Instruction("XOR", "XOR", S::Byte, P::ExchangedPair),
    Instruction("CALL", {}, S::None, P::CallTarget),
    Instruction("DECW", "DEC", S::Word, P::OneWordOperand),
    {"DJNZ", "DJ", S::Byte, ",NE", P::CounterAndTarget, {}, false, nullptr},
    Instruction("INCW", "INC", S::Word, P::OneWordOperand),
    Instruction("IRET", "RETI", S::None, P::None),
    Instruction("LDCI", "MOVE", S::Byte, P::MemoryLoad, "P^", true),
    Instruction("LDEI", "MOVE", S::Byte, P::MemoryLoad, "D^", true),
    Instruction("LDRX", "MOVE", S::Byte, P::IndexedLoad),
    Instruction("LDXR", "MOVE", S::Byte, P::IndexedStore),
    Instruction("PUSH", "PUSH", S::Byte, P::OneOperand),
    Instruction("SWAP", "SWAP", S::Byte, P::OneOperand),
};
static_assert(shell::HasNoDuplicateWords(kInstructions));
static_assert(shell::AreZilogKeywords(kInstructions));

// LD -> MOVE.8, JP -> JUMP, DJNZ -> DJ.8,NE; identEnd follows the new word.
void ReplaceMnemonic(ZilogToOrax& tr, const StatementRow& row) {
  const std::string& mnemonic = tr.oraxMnemonics[static_cast<std::size_t>(&row - kInstructions)];
  tr.line.ReplaceIdentifier(static_cast<int>(row.word.size()), mnemonic);
  tr.line.identEnd += static_cast<int>(mnemonic.size()) - static_cast<int>(row.word.size());
}

// The operand field from start up to scanPos becomes tr.result.
void ReplaceField(ZilogToOrax& tr, int start) {
  tr.line.ReplaceOperandField(start, tr.result);
}

// Cuts the operand at scanPos into operand; returns the column it began at.
int CollectInto(ZilogToOrax& tr, TextBuffer& operand) {
  const int start = tr.line.scanPos;
  tr.line.CollectOperand(operand);
  return start;
}

// The columns of the operands of a statement.
struct OperandColumns {
  int a = 0;
  int b = 0;
  int c = 0;
};

// a,b into tr.firstOperand and tr.secondOperand; a missing comma is error 42.
OperandColumns CollectPair(ZilogToOrax& tr) {
  OperandColumns at;
  at.a = CollectInto(tr, tr.firstOperand);
  tr.line.RequireComma();
  at.b = CollectInto(tr, tr.secondOperand);
  return at;
}

// a,b,c: the third operand stays in OperandText.
OperandColumns CollectThree(ZilogToOrax& tr) {
  OperandColumns at = CollectPair(tr);
  tr.line.RequireComma();
  at.c = CollectInto(tr, tr.line.OperandText);
  return at;
}

// A call or jump target without condition: @register or an expression.
ExpressionProblem TargetToOrax(ZilogToOrax& tr, TextBuffer& target) {
  if (target.empty()) return {};
  if (target[0] == '@') return IndirectTargetToOrax(tr, target);
  return ExpressionToOrax(target, tr.Reading());
}

// JP [cc,]target  ->  JUMP[,cc] tab target;  JR [cc,]target  ->  JUMP[,cc] tab R8^target
// A JP target at the location counter gets the prefix of a long jump, so
// that it is not read as a relative one: JP $+5  ->  JUMP tab 16^APC+5.
void JumpToOrax(ZilogToOrax& tr, std::string_view prefix) {
  shell::ZilogLine& line = tr.line;
  const int start = line.identEnd;
  TextBuffer& target = tr.secondOperand;
  tr.result.clear();
  line.AcceptComma();
  int targetColumn = line.scanPos;
  line.CollectOperand();
  const int behindFirst = line.scanPos;
  line.SkipBlanks();
  ExpressionProblem problem;
  if (!line.AtEndOfStatement()) {
    // What was read is a condition; a conditional target is always an expression.
    ConditionToOrax(line.OperandText);
    tr.result.assign(",").append(line.OperandText);
    line.AcceptComma();
    targetColumn = CollectInto(tr, target);
    problem = ExpressionToOrax(target, tr.Reading());
  } else {
    line.scanPos = behindFirst;
    target.assign(line.OperandText);
    problem = TargetToOrax(tr, target);
  }
  if (ReportedAt(tr.line, problem, targetColumn)) return;
  if (prefix.empty() && target.starts_with("APC")) prefix = "16^";
  tr.result.append("\t").append(prefix).append(target);
  ReplaceField(tr, start);
}

// LDC r,@RRn -> P^{RnRn+1},r;  LDC @RRn,r -> r,P^{RnRn+1};
// LDCI @Rn,@RRn -> P^{RnRn+1+},{Rn+};  LDCI @RRn,@Rn -> {Rn+},P^{RnRn+1+}
void MemoryLoadToOrax(ZilogToOrax& tr, const StatementRow& row, int start) {
  shell::ZilogLine& line = tr.line;
  TextBuffer& a = tr.firstOperand;
  TextBuffer& b = tr.secondOperand;
  const OperandColumns at = CollectPair(tr);
  // The forms that hold their register number as an expression: RR(e) has
  // one character more than the W^e it becomes.
  const int shiftA = a.view().find("RR(") != TextBuffer::npos ? 1 : 0;
  const int shiftB = b.view().find("RR(") != TextBuffer::npos ? 1 : 0;
  // An operand without the required register form is error 47 and stays as collected.
  const auto require = [&line](bool accepted) {
    if (!accepted) line.ReportError(shell::ErrorNumber::ErrorInOperand);
    return accepted;
  };
  const bool post = row.postIncrement;
  // The register expressions are translated before the post-increment marks go in.
  const auto registers = [&] {
    return ReportedAt(line, RegisterExpressionToOrax(a, tr.Reading(), shiftA), at.a) ||
           ReportedAt(line, RegisterExpressionToOrax(b, tr.Reading(), shiftB), at.b);
  };
  if (MatchIndirectWorkingRegisterPair(a)) {  // a store into the memory space
    const bool bAccepted = post ? MatchIndirectWorkingRegister(b) : MatchWorkingRegister(b);
    if (registers()) return;
    if (post) MarkPostIncrement(a);
    InsertAt(a, 1, row.prefix);
    if (require(bAccepted) && post) MarkPostIncrement(b);
  } else {  // a load from the memory space
    const bool aAccepted = post ? MatchIndirectWorkingRegister(a) : MatchWorkingRegister(a);
    const bool bAccepted = MatchIndirectWorkingRegisterPair(b);
    if (registers()) return;
    if (require(aAccepted) && post) MarkPostIncrement(a);
    if (require(bAccepted) && post) MarkPostIncrement(b);
    InsertAt(b, 1, row.prefix);
  }
  tr.result.assign(b).append(",").append(a);
  ReplaceField(tr, start);
}

// The register of ORAX's plain register load that LD RP,#x writes: MOVE
// #x,RP would be read as SRP, a shorter instruction.
constexpr std::string_view kRegisterPointerAddress = "8^16'FD";

void OperandsToOrax(ZilogToOrax& tr, const StatementRow& row) {
  shell::ZilogLine& line = tr.line;
  TextBuffer& a = tr.firstOperand;
  TextBuffer& b = tr.secondOperand;
  TextBuffer& c = line.OperandText;
  TextBuffer& result = tr.result;
  const int start = line.scanPos;
  // A reported operand leaves the whole operand field as written.
  const auto reported = [&line](ExpressionProblem problem, int column) {
    return ReportedAt(line, problem, column);
  };
  switch (row.pattern) {
    case P::None:
    case P::Directive:
      return;
    case P::OneOperand: {  // r -> r
      const int at = CollectInto(tr, result);
      if (reported(OperandToOrax(result, tr.Reading()), at)) return;
      break;
    }
    case P::OneWordOperand: {  // RRn -> RnRn+1
      const int at = CollectInto(tr, result);
      if (reported(WordOperandToOrax(result, tr.Reading()), at)) return;
      break;
    }
    case P::ExchangedPair: {  // dst,src -> src,dst
      const OperandColumns at = CollectPair(tr);
      if (reported(OperandToOrax(a, tr.Reading()), at.a) ||
          reported(OperandToOrax(b, tr.Reading()), at.b))
        return;
      result.assign(b).append(",").append(a);
      break;
    }
    case P::CallTarget: {  // target -> target
      const int at = CollectInto(tr, result);
      if (reported(TargetToOrax(tr, result), at)) return;
      break;
    }
    case P::CounterAndTarget: {  // r,target -> r,target
      const OperandColumns at = CollectPair(tr);
      if (reported(OperandToOrax(a, tr.Reading()), at.a) ||
          reported(ExpressionToOrax(b, tr.Reading()), at.b))
        return;
      result.assign(a).append(",").append(b);
      break;
    }
    case P::Jump:
      return JumpToOrax(tr, row.prefix);
    case P::Load: {  // dst,src -> src,dst with d(Rn) -> {Rn}+d
      const OperandColumns at = CollectPair(tr);
      if (reported(IndexedOperandToOrax(tr, a), at.a) ||
          reported(IndexedOperandToOrax(tr, b), at.b))
        return;
      if (a == "RP" && b.starts_with("#")) a.assign(kRegisterPointerAddress);
      result.assign(b).append(",").append(a);
      break;
    }
    case P::MemoryLoad:
      return MemoryLoadToOrax(tr, row, start);
    case P::IndexedLoad: {  // r,base,disp -> {base}+disp,r
      const OperandColumns at = CollectThree(tr);
      if (reported(OperandToOrax(a, tr.Reading()), at.a) ||
          reported(OperandToOrax(b, tr.Reading()), at.b) ||
          reported(ExpressionToOrax(c, tr.Reading()), at.c))
        return;
      result.assign("{").append(b).append("}");
      AppendDisplacement(result, c);
      result.append(",").append(a);
      break;
    }
    case P::IndexedStore: {  // disp,base,r -> r,{base}+disp
      const OperandColumns at = CollectThree(tr);
      if (reported(ExpressionToOrax(a, tr.Reading()), at.a) ||
          reported(OperandToOrax(b, tr.Reading()), at.b) ||
          reported(OperandToOrax(c, tr.Reading()), at.c))
        return;
      result.assign(c).append(",{").append(b).append("}");
      AppendDisplacement(result, a);
      break;
    }
    case P::RegisterPointer: {  // #value -> #value,RP
      int at = CollectInto(tr, a);
      if (Length(a) >= 2 && a[0] == '#') {
        a.erase(0, 1);
        ++at;
      }
      if (reported(ExpressionToOrax(a, tr.Reading()), at)) return;
      result.assign("#").append(a).append(",RP");
      break;
    }
    case P::Test: {  // r,mask -> mask,r or mask,NOT r
      const OperandColumns at = CollectPair(tr);
      if (reported(OperandToOrax(a, tr.Reading()), at.a) ||
          reported(OperandToOrax(b, tr.Reading()), at.b))
        return;
      result.assign(b).append(",").append(row.prefix).append(a);
      break;
    }
  }
  ReplaceField(tr, start);
}

}  // namespace

std::vector<std::string> OraxMnemonics(const shell::RunOptions& options) {
  std::vector<std::string> mnemonics;
  mnemonics.reserve(std::size(kInstructions));
  for (const StatementRow& row : kInstructions) {
    std::string& mnemonic = mnemonics.emplace_back(row.orax);
    if (row.size == S::Byte) mnemonic.append(options.byteSizeSuffix);
    if (row.size == S::Word) mnemonic.append(options.wordSizeSuffix);
    mnemonic.append(row.oraxTail);
  }
  return mnemonics;
}

bool IsStatementWord(const SourceDialect& dialect, std::string_view word) {
  return shell::FindWord<kInstructions>(word) != nullptr || dialect.directives.find(word) != nullptr;
}

bool IsStatementWord(std::string_view word) {
  return IsStatementWord(*kSourceDialects.front(), word);
}

void MarkPostIncrement(TextBuffer& text) {
  if (text.empty()) return;
  if (text.view().find("W^") != TextBuffer::npos) {
    InsertAt(text, Length(text), ")");
    InsertAt(text, 2, "(");
  }
  InsertAt(text, Length(text), "+");
}

void StatementToOrax(ZilogToOrax& tr) {
  tr.line.SkipBlanks();
  const StatementRow* row = shell::FindWord<kInstructions>(tr.line.Identifier);
  if (row == nullptr) {
    // Inside an asl structure definition the data words reserve the fields
    // of a structure, not memory; asl takes no instructions there.
    if (tr.structureDepth > 0 && !IsStructureWord(tr.line.Identifier))
      return ReportInsideStructure(tr);
    row = tr.dialect.directives.find(tr.line.Identifier);
    if (row == nullptr) return;
    return row->directive(tr);
  }
  if (!row->orax.empty()) ReplaceMnemonic(tr, *row);
  OperandsToOrax(tr, *row);
}

}  // namespace zilog2orax
