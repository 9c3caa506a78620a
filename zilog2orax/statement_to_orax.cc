#include "zilog2orax/statement_to_orax.h"

#include <string_view>

#include "shell/word_table.h"
#include "shell/zilog_keywords.h"
#include "zilog2orax/directive_to_orax.h"
#include "zilog2orax/edited_text.h"
#include "zilog2orax/expression_to_orax.h"
#include "zilog2orax/operand_to_orax.h"
#include "zilog2orax/instruction_rows.h"
#include "zilog2orax/source_dialect.h"
#include "zilog2orax/statement_rows.h"

namespace zilog2orax {
namespace {

using P = OperandPattern;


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
// The field is replaced from behind the mnemonic, the blanks in front of
// the operands included.
void JumpToOrax(ZilogToOrax& tr, const StatementRow& row, int /*operandsStart*/) {
  shell::ZilogLine& line = tr.line;
  std::string_view prefix = row.prefix;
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
  // more characters than the W^e it becomes.
  const int shiftA = RegisterExpressionShift(a.view());
  const int shiftB = RegisterExpressionShift(b.view());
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

// The translation of one operand, problem placed in the operand as collected.
using OperandTranslation = ExpressionProblem (*)(ZilogToOrax& tr, TextBuffer& operand);

ExpressionProblem ByteOperand(ZilogToOrax& tr, TextBuffer& operand) {
  return OperandToOrax(operand, tr.Reading());
}
ExpressionProblem WordOperand(ZilogToOrax& tr, TextBuffer& operand) {
  return WordOperandToOrax(operand, tr.Reading());
}
ExpressionProblem Expression(ZilogToOrax& tr, TextBuffer& operand) {
  return ExpressionToOrax(operand, tr.Reading());
}

// A reported operand leaves the whole operand field as written.
bool Reported(ZilogToOrax& tr, ExpressionProblem problem, int column) {
  return ReportedAt(tr.line, problem, column);
}

// a,b collected and translated; false when one of them was reported.
template <OperandTranslation kFirst, OperandTranslation kSecond>
bool PairToOrax(ZilogToOrax& tr) {
  const OperandColumns at = CollectPair(tr);
  return !Reported(tr, kFirst(tr, tr.firstOperand), at.a) &&
         !Reported(tr, kSecond(tr, tr.secondOperand), at.b);
}

// a,b,c collected and translated, c in OperandText; false when one of them
// was reported.
template <OperandTranslation kFirst, OperandTranslation kSecond, OperandTranslation kThird>
bool ThreeToOrax(ZilogToOrax& tr) {
  const OperandColumns at = CollectThree(tr);
  return !Reported(tr, kFirst(tr, tr.firstOperand), at.a) &&
         !Reported(tr, kSecond(tr, tr.secondOperand), at.b) &&
         !Reported(tr, kThird(tr, tr.line.OperandText), at.c);
}

// Each operand pattern writes its translation of the operand field from
// start on, or leaves the field as written when an operand is reported.

// None, Directive: nothing to translate here.
void NoOperands(ZilogToOrax&, const StatementRow&, int) {}

// r -> r, RRn -> RnRn+1, target -> target: the one operand as kTranslate makes it.
template <OperandTranslation kTranslate>
void SingleOperandToOrax(ZilogToOrax& tr, const StatementRow&, int start) {
  const int at = CollectInto(tr, tr.result);
  if (!Reported(tr, kTranslate(tr, tr.result), at)) ReplaceField(tr, start);
}

// dst,src -> src,dst;  TM r,mask -> mask,r;  TCM r,mask -> mask,NOT r
void ExchangedPairToOrax(ZilogToOrax& tr, const StatementRow& row, int start) {
  if (!PairToOrax<ByteOperand, ByteOperand>(tr)) return;
  tr.result.assign(tr.secondOperand).append(",").append(row.prefix).append(tr.firstOperand);
  ReplaceField(tr, start);
}

// r,target -> r,target
void CounterAndTargetToOrax(ZilogToOrax& tr, const StatementRow&, int start) {
  if (!PairToOrax<ByteOperand, Expression>(tr)) return;
  tr.result.assign(tr.firstOperand).append(",").append(tr.secondOperand);
  ReplaceField(tr, start);
}

// dst,src -> src,dst with d(Rn) -> {Rn}+d
void LoadToOrax(ZilogToOrax& tr, const StatementRow&, int start) {
  if (!PairToOrax<IndexedOperandToOrax, IndexedOperandToOrax>(tr)) return;
  TextBuffer& a = tr.firstOperand;
  const TextBuffer& b = tr.secondOperand;
  if (a == "RP" && b.starts_with("#")) a.assign(kRegisterPointerAddress);
  tr.result.assign(b).append(",").append(a);
  ReplaceField(tr, start);
}

// r,base,disp -> {base}+disp,r
void IndexedLoadToOrax(ZilogToOrax& tr, const StatementRow&, int start) {
  if (!ThreeToOrax<ByteOperand, ByteOperand, Expression>(tr)) return;
  tr.result.assign("{").append(tr.secondOperand).append("}");
  AppendDisplacement(tr.result, tr.line.OperandText);
  tr.result.append(",").append(tr.firstOperand);
  ReplaceField(tr, start);
}

// disp,base,r -> r,{base}+disp
void IndexedStoreToOrax(ZilogToOrax& tr, const StatementRow&, int start) {
  if (!ThreeToOrax<Expression, ByteOperand, ByteOperand>(tr)) return;
  tr.result.assign(tr.line.OperandText).append(",{").append(tr.secondOperand).append("}");
  AppendDisplacement(tr.result, tr.firstOperand);
  ReplaceField(tr, start);
}

// #value -> #value,RP
void RegisterPointerToOrax(ZilogToOrax& tr, const StatementRow&, int start) {
  TextBuffer& a = tr.firstOperand;
  int at = CollectInto(tr, a);
  if (Length(a) >= 2 && a[0] == '#') {
    a.erase(0, 1);
    ++at;
  }
  if (Reported(tr, Expression(tr, a), at)) return;
  tr.result.assign("#").append(a).append(",RP");
  ReplaceField(tr, start);
}

// The operand patterns, in the order of OperandPattern, with the routine
// that translates the operand field of each.
struct OperandPatternRow {
  OperandPattern pattern;
  void (*translate)(ZilogToOrax& tr, const StatementRow& row, int start);
};
constexpr OperandPatternRow kOperandPatterns[] = {
    {P::None, NoOperands},
    {P::OneOperand, SingleOperandToOrax<ByteOperand>},
    {P::OneWordOperand, SingleOperandToOrax<WordOperand>},
    {P::ExchangedPair, ExchangedPairToOrax},
    {P::CallTarget, SingleOperandToOrax<TargetToOrax>},
    {P::CounterAndTarget, CounterAndTargetToOrax},
    {P::Jump, JumpToOrax},
    {P::Load, LoadToOrax},
    {P::MemoryLoad, MemoryLoadToOrax},
    {P::IndexedLoad, IndexedLoadToOrax},
    {P::IndexedStore, IndexedStoreToOrax},
    {P::RegisterPointer, RegisterPointerToOrax},
    {P::Test, ExchangedPairToOrax},
    {P::Directive, NoOperands},
};
static_assert([] {
  for (std::size_t i = 0; i < std::size(kOperandPatterns); ++i)
    if (kOperandPatterns[i].pattern != static_cast<OperandPattern>(i)) return false;
  return std::size(kOperandPatterns) == static_cast<std::size_t>(P::Directive) + 1;
}(), "a pattern is the index of its row");

void OperandsToOrax(ZilogToOrax& tr, const StatementRow& row) {
  kOperandPatterns[static_cast<std::size_t>(row.pattern)].translate(tr, row, tr.line.scanPos);
}

}  // namespace

bool IsStatementWord(const SourceDialect& dialect, std::string_view word) {
  return shell::FindWord<kInstructions>(word) != nullptr || dialect.directives.find(word) != nullptr;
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
