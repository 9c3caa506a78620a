#include "zilog2orax/statement_to_orax.h"

#include <string_view>

#include "shell/word_table.h"
#include "shell/zilog_keywords.h"
#include "zilog2orax/directive_to_orax.h"
#include "zilog2orax/edited_text.h"
#include "zilog2orax/expression_to_orax.h"
#include "zilog2orax/operand_to_orax.h"

namespace zilog2orax {
namespace {

/// How a row reads and rewrites the operand field.
enum class OperandPattern {
  None,              // no operands
  OneOperand,        // a
  OneWordOperand,    // a, a register pair or word operand
  ExchangedPair,     // a,b -> b,a
  CallTarget,        // a target address or @register
  CounterAndTarget,  // r,target -> r,target
  Jump,              // [cc,]target -> [,cc] tab prefix target
  Load,              // dst,src of LD, indexed forms included
  MemoryLoad,        // r,@RRn or @RRn,r (LDC, LDE and their post-increment forms)
  IndexedLoad,       // r,base,disp -> {base}+disp,r
  IndexedStore,      // disp,base,r -> r,{base}+disp
  RegisterPointer,   // #value -> #value,RP
  Test,              // r,mask -> mask,prefix r
  Directive,         // handed to the directive translation
};

enum class SizeSuffix { None, Byte, Word };

struct StatementRow {
  std::string_view word;
  std::string_view orax;  // the ORAX mnemonic; empty: the mnemonic stays as written
  SizeSuffix size;
  std::string_view oraxTail;  // written behind the size suffix
  OperandPattern pattern;
  std::string_view prefix;  // the jump prefix, the test prefix or the memory space
  bool postIncrement;
  void (*directive)(ZilogToOrax&);
};

using P = OperandPattern;
using S = SizeSuffix;

constexpr StatementRow Instruction(std::string_view word, std::string_view orax, SizeSuffix size,
                                   OperandPattern pattern, std::string_view prefix = {},
                                   bool postIncrement = false) {
  return {word, orax, size, {}, pattern, prefix, postIncrement, nullptr};
}

constexpr StatementRow DirectiveRow(std::string_view word, void (*translate)(ZilogToOrax&)) {
  return {word, {}, S::None, {}, P::Directive, {}, false, translate};
}

constexpr StatementRow kStatements[] = {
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
    DirectiveRow("DS", TranslateDs),
    DirectiveRow("DB", TranslateDb),
    DirectiveRow("DW", TranslateDw),
    DirectiveRow("DL", TranslateDl),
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
    DirectiveRow("END", TranslateEnd),
    DirectiveRow("ORG", TranslateOrg),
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
    DirectiveRow("COND", TranslateCond),
    DirectiveRow("DEFS", TranslateDefs),
    DirectiveRow("DEFM", TranslateDefm),
    DirectiveRow("DEFW", TranslateDefw),
    DirectiveRow("DEFB", TranslateDefb),
    DirectiveRow("ELSE", TranslateElse),
    DirectiveRow("ENDM", TranslateEndm),
    DirectiveRow("ENDC", TranslateEndc),
    DirectiveRow("ASEG", TranslateAseg),
    DirectiveRow("RADIX", TranslateRadix),
    // Words of other Zilog-notation assemblers.
    DirectiveRow("IF", TranslateIf),            // IF/ELSE/ENDIF beside COND/ELSE/ENDC
    DirectiveRow("ENDIF", TranslateEndc),
    DirectiveRow("ALIGN", TranslateAlign),      // the next multiple of n
    DirectiveRow("INCLUDE", TranslateInclude),  // the directive form of *INCLUDE
};
static_assert(shell::HasNoDuplicateWords(kStatements));
static_assert(shell::AreZilogKeywords(kStatements));

// LD -> MOVE.8, JP -> JUMP, DJNZ -> DJ.8,NE; identEnd follows the new word.
void ReplaceMnemonic(ZilogToOrax& tr, const StatementRow& row) {
  const std::string& mnemonic = tr.oraxMnemonics[static_cast<std::size_t>(&row - kStatements)];
  tr.line.ReplaceIdentifier(static_cast<int>(row.word.size()), mnemonic);
  tr.line.identEnd += static_cast<int>(mnemonic.size()) - static_cast<int>(row.word.size());
}

// The operand field from start up to scanPos becomes tr.result.
void ReplaceField(ZilogToOrax& tr, int start) {
  tr.line.ReplaceOperandField(start, tr.result);
}

void CollectInto(ZilogToOrax& tr, TextBuffer& operand) { tr.line.CollectOperand(operand); }

// a,b into tr.firstOperand and tr.secondOperand; a missing comma is error 42.
void CollectPair(ZilogToOrax& tr) {
  CollectInto(tr, tr.firstOperand);
  tr.line.RequireComma();
  CollectInto(tr, tr.secondOperand);
}

// a,b,c: the third operand stays in OperandText.
void CollectThree(ZilogToOrax& tr) {
  CollectPair(tr);
  tr.line.RequireComma();
  tr.line.CollectOperand();
}

// A call or jump target without condition: @register or an expression.
void TargetToOrax(ZilogToOrax& tr, TextBuffer& target) {
  if (target.empty()) return;
  if (target[0] == '@')
    IndirectTargetToOrax(tr, target);
  else
    ExpressionToOrax(target, tr.radix);
}

// JP [cc,]target  ->  JUMP[,cc] tab target;  JR [cc,]target  ->  JUMP[,cc] tab R8^target
void JumpToOrax(ZilogToOrax& tr, std::string_view prefix) {
  shell::ZilogLine& line = tr.line;
  const int start = line.identEnd;
  TextBuffer& target = tr.secondOperand;
  tr.result.clear();
  line.AcceptComma();
  line.CollectOperand();
  const int behindFirst = line.scanPos;
  line.SkipBlanks();
  if (!line.AtEndOfStatement()) {
    // What was read is a condition; a conditional target is always an expression.
    ConditionToOrax(line.OperandText);
    tr.result.assign(",").append(line.OperandText);
    line.AcceptComma();
    CollectInto(tr, target);
    ExpressionToOrax(target, tr.radix);
  } else {
    line.scanPos = behindFirst;
    target.assign(line.OperandText);
    TargetToOrax(tr, target);
  }
  tr.result.append("\t").append(prefix).append(target);
  ReplaceField(tr, start);
}

// LDC r,@RRn -> P^{RnRn+1},r;  LDC @RRn,r -> r,P^{RnRn+1};
// LDCI @Rn,@RRn -> P^{RnRn+1+},{Rn+};  LDCI @RRn,@Rn -> {Rn+},P^{RnRn+1+}
void MemoryLoadToOrax(ZilogToOrax& tr, const StatementRow& row, int start) {
  shell::ZilogLine& line = tr.line;
  TextBuffer& a = tr.firstOperand;
  TextBuffer& b = tr.secondOperand;
  CollectPair(tr);
  // An operand without the required register form is error 47 and stays as collected.
  const auto require = [&line](bool accepted) {
    if (!accepted) line.ReportError(shell::ErrorNumber::ErrorInOperand);
    return accepted;
  };
  const bool post = row.postIncrement;
  if (MatchIndirectWorkingRegisterPair(a)) {  // a store into the memory space
    if (post) MarkPostIncrement(a);
    InsertAt(a, 1, row.prefix);
    if (post) {
      if (require(MatchIndirectWorkingRegister(b))) MarkPostIncrement(b);
    } else {
      require(MatchWorkingRegister(b));
    }
  } else {  // a load from the memory space
    if (post) {
      if (require(MatchIndirectWorkingRegister(a))) MarkPostIncrement(a);
    } else {
      require(MatchWorkingRegister(a));
    }
    if (require(MatchIndirectWorkingRegisterPair(b)) && post) MarkPostIncrement(b);
    InsertAt(b, 1, row.prefix);
  }
  tr.result.assign(b).append(",").append(a);
  ReplaceField(tr, start);
}

void OperandsToOrax(ZilogToOrax& tr, const StatementRow& row) {
  shell::ZilogLine& line = tr.line;
  TextBuffer& a = tr.firstOperand;
  TextBuffer& b = tr.secondOperand;
  TextBuffer& c = line.OperandText;
  TextBuffer& result = tr.result;
  const int start = line.scanPos;
  switch (row.pattern) {
    case P::None:
    case P::Directive:
      return;
    case P::OneOperand:  // r -> r
      CollectInto(tr, result);
      OperandToOrax(result, tr.radix);
      break;
    case P::OneWordOperand:  // RRn -> RnRn+1
      CollectInto(tr, result);
      WordOperandToOrax(result, tr.radix);
      break;
    case P::ExchangedPair:  // dst,src -> src,dst
      CollectPair(tr);
      OperandToOrax(a, tr.radix);
      OperandToOrax(b, tr.radix);
      result.assign(b).append(",").append(a);
      break;
    case P::CallTarget:  // target -> target
      CollectInto(tr, result);
      TargetToOrax(tr, result);
      break;
    case P::CounterAndTarget:  // r,target -> r,target
      CollectPair(tr);
      OperandToOrax(a, tr.radix);
      ExpressionToOrax(b, tr.radix);
      result.assign(a).append(",").append(b);
      break;
    case P::Jump:
      return JumpToOrax(tr, row.prefix);
    case P::Load:  // dst,src -> src,dst with d(Rn) -> {Rn}+d
      CollectPair(tr);
      IndexedOperandToOrax(tr, a);
      IndexedOperandToOrax(tr, b);
      result.assign(b).append(",").append(a);
      break;
    case P::MemoryLoad:
      return MemoryLoadToOrax(tr, row, start);
    case P::IndexedLoad:  // r,base,disp -> {base}+disp,r
      CollectThree(tr);
      OperandToOrax(a, tr.radix);
      OperandToOrax(b, tr.radix);
      ExpressionToOrax(c, tr.radix);
      result.assign("{").append(b).append("}");
      AppendDisplacement(result, c);
      result.append(",").append(a);
      break;
    case P::IndexedStore:  // disp,base,r -> r,{base}+disp
      CollectThree(tr);
      ExpressionToOrax(a, tr.radix);
      OperandToOrax(b, tr.radix);
      OperandToOrax(c, tr.radix);
      result.assign(c).append(",{").append(b).append("}");
      AppendDisplacement(result, a);
      break;
    case P::RegisterPointer:  // #value -> #value,RP
      CollectInto(tr, a);
      if (Length(a) >= 2 && a[0] == '#') a.erase(0, 1);
      ExpressionToOrax(a, tr.radix);
      result.assign("#").append(a).append(",RP");
      break;
    case P::Test:  // r,mask -> mask,r or mask,NOT r
      CollectPair(tr);
      OperandToOrax(a, tr.radix);
      OperandToOrax(b, tr.radix);
      result.assign(b).append(",").append(row.prefix).append(a);
      break;
  }
  ReplaceField(tr, start);
}

}  // namespace

std::vector<std::string> OraxMnemonics(const shell::RunOptions& options) {
  std::vector<std::string> mnemonics;
  mnemonics.reserve(std::size(kStatements));
  for (const StatementRow& row : kStatements) {
    std::string& mnemonic = mnemonics.emplace_back(row.orax);
    if (row.size == S::Byte) mnemonic.append(options.byteSizeSuffix);
    if (row.size == S::Word) mnemonic.append(options.wordSizeSuffix);
    mnemonic.append(row.oraxTail);
  }
  return mnemonics;
}

bool IsStatementWord(std::string_view word) {
  return shell::FindWord<kStatements>(word) != nullptr;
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
  const StatementRow* row = shell::FindWord<kStatements>(tr.line.Identifier);
  if (row == nullptr) return;
  if (row->pattern == P::Directive) return row->directive(tr);
  if (!row->orax.empty()) ReplaceMnemonic(tr, *row);
  OperandsToOrax(tr, *row);
}

}  // namespace zilog2orax
