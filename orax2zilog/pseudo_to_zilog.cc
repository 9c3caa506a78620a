#include "orax2zilog/pseudo_to_zilog.h"

#include <vector>

#include "orax2zilog/control_pseudos.h"
#include "orax2zilog/expression_to_zilog.h"
#include "orax2zilog/insert_files.h"
#include "orax2zilog/number_literal.h"
#include "orax2zilog/orax_pseudo_words.h"
#include "orax2zilog/string_pseudos.h"
#include "shell/source_line.h"
#include "shell/text.h"
#include "shell/word_table.h"

namespace orax2zilog {
namespace {

using shell::ErrorNumber;

constexpr int kMaxRepeatedLines = 256;  // a larger FILL count is written as "count x value"

// The Zilog data mnemonic of a size; a size that was not read gets a
// placeholder that the assembler rejects, so that the line is looked at.
std::string_view MnemonicOf(const OraxToZilog& tr, int size) {
  switch (size) {
    case 8: return "DB";
    case 16: return "DW";
    case 32: return tr.directives.longData;
    default: return "DB?";
  }
}

// tab mnemonic tab: the start of a data line.
void WriteMnemonic(OraxToZilog& tr, std::string_view mnemonic) {
  tr.out.Write('\t');
  tr.out.Write(mnemonic);
  tr.out.Write('\t');
}

// The character after a digit of a size suffix that must complete it: the
// 6 of .16 and the 2 of .32. A wrong one is not consumed.
int CompleteSize(shell::OraxLine& line, char second, int size) {
  if (line.Accept(second)) return size;
  line.ReportError(ErrorNumber::IllegalSymbolInExpression);
  return 0;
}

// .8 | .16 | .32  ->  8, 16 or 32; 0 when no valid size was read.
int ReadDataSize(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  if (!line.Accept('.')) {
    line.ReportError(ErrorNumber::IllegalOperands);
    return 0;
  }
  int size = 0;
  if (line.Accept('8'))
    size = 8;
  else if (line.Accept('1'))
    size = CompleteSize(line, '6', 16);
  else if (line.Accept('3'))
    size = CompleteSize(line, '2', 32);
  if (size == 0) return 0;
  if (!line.AtBlank() && !line.AtEndOfStatement() && !line.AtComma() &&
      line.CharAt(line.scanPos) != '.')
    line.ReportError(ErrorNumber::SeparatorExpected);
  return size;
}

// .16.8.32 ...: the sizes in the order written, into tr.sizeChain. Suffixes
// are read while each one moved the scan and a dot follows it.
const std::vector<int>& ReadSizeChain(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  tr.sizeChain.clear();
  for (;;) {
    const int before = line.scanPos;
    tr.sizeChain.push_back(ReadDataSize(tr));
    if (line.scanPos == before || line.CharAt(line.scanPos) != '.') return tr.sizeChain;
  }
}

// .16.8 A,B,C  ->  DW A / DB B / DW C: the items take the sizes of the chain
// in turn, cyclically; items of the size of the one before share its line,
// unless it would grow longer than the dialect reads a line: the item then
// begins another line of the same directive (the label stays on the line
// in front of the first, the comment goes behind the last).
void TranslateDataList(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  const std::vector<int>& chain = ReadSizeChain(tr);
  const std::size_t longest = tr.directives.longestDataLine;
  std::size_t item = 0;
  int previousSize = -1;
  std::size_t length = 0;  // of the data line as written so far
  do {
    line.CollectOperand(item == 0);
    ExpressionToZilog(tr, line.OperandText);
    const int size = chain[item % chain.size()];
    const std::size_t itemLength = line.OperandText.size();
    if (size != previousSize || (longest > 0 && length + 1 + itemLength > longest)) {
      if (item > 0) tr.out.EndLine();
      const std::string_view mnemonic = MnemonicOf(tr, size);
      WriteMnemonic(tr, mnemonic);
      length = mnemonic.size() + 2;
    } else {
      tr.out.Write(',');
      ++length;
    }
    tr.out.Write(line.OperandText);
    length += itemLength;
    previousSize = size;
    ++item;
  } while (line.AcceptComma());
}

// True when the "(" at the front of text closes at its end: (A+B), not (A)+(B).
bool IsParenthesized(std::string_view text) {
  if (!text.starts_with('(')) return false;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\'') {
      const std::size_t length = shell::QuotedLength(text.substr(i));
      if (length == 0) return false;
      i += length - 1;
    } else if (text[i] == '(') {
      ++depth;
    } else if (text[i] == ')' && --depth == 0) {
      return i + 1 == text.size();
    }
  }
  return false;
}

// A name, a number, $, one character constant or a group in parentheses:
// what a factor needs no parentheses around.
bool IsSingleTerm(std::string_view text) {
  if (text.empty() || IsParenthesized(text)) return true;
  if (text.front() == '\'') return shell::QuotedLength(text) == text.size();
  for (const char c : text)
    if (!shell::SourceLine::IsIdentifierChar(shell::ToUpper(c)) && c != '$') return false;
  return true;
}

// .BLK.16 N  ->  DEFS 2*N, .BLK.16 N+1  ->  DEFS 2*(N+1): the multiplier is
// the byte count of the chain, left out when the chain gives none.
void TranslateBlock(OraxToZilog& tr) {
  int bits = 0;
  for (const int size : ReadSizeChain(tr)) bits += size;
  WriteMnemonic(tr, tr.directives.storage);
  if (bits / 8 == 0) return WriteTranslatedOperand(tr);
  WriteDecimal(tr, bits / 8);
  tr.out.Write('*');
  shell::OraxLine& line = tr.line;
  line.CollectOperand(true);
  ExpressionToZilog(tr, line.OperandText);
  const bool term = IsSingleTerm(line.OperandText);
  if (!term) tr.out.Write('(');
  tr.out.Write(line.OperandText);
  if (!term) tr.out.Write(')');
}

// .FILL.8 3,V  ->  three lines DB V;  .FILL.8 N,V  ->  DB N x V
void TranslateFill(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  const std::string_view mnemonic = MnemonicOf(tr, ReadDataSize(tr));
  line.CollectOperand(true);
  // The count is kept aside while the value is collected.
  shell::Operand& count = tr.firstOperand;
  count.assign(line.OperandText);
  line.RequireComma();
  line.CollectOperand(false);
  ExpressionToZilog(tr, line.OperandText);
  const NumberLiteral repeat = ParseNumberLiteral(count, tr.defaultRadix);
  ExpressionToZilog(tr, count);
  if (repeat.errorPosition == 0 && repeat.value >= 1 && repeat.value <= kMaxRepeatedLines) {
    for (int i = 1; i <= repeat.value; ++i) {
      if (i > 1) tr.out.EndLine();
      WriteMnemonic(tr, mnemonic);
      tr.out.Write(line.OperandText);
    }
    return;
  }
  WriteMnemonic(tr, mnemonic);
  const RepeatForm& form = tr.directives.repeat;
  tr.out.WritePieces({form.prefix, count, form.middle, line.OperandText, form.suffix});
}

// .LOC expression  ->  ORG expression
void TranslateLocation(OraxToZilog& tr) {
  tr.out.Write("\tORG\t");
  WriteTranslatedOperand(tr);
}

// .ALIGN n  ->  ORG ($-1+(n))&(-(n)), the next multiple of a power of two n
void TranslateAlign(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  line.CollectOperand(true);
  ExpressionToZilog(tr, line.OperandText);
  tr.out.Write("\tORG\t($-1+(");
  tr.out.Write(line.OperandText);
  tr.out.Write("))&(-(");
  tr.out.Write(line.OperandText);
  tr.out.Write("))");
}

struct PseudoRow {
  Pseudo pseudo;
  void (*translate)(OraxToZilog& tr);
};

// A routine for each pseudo-instruction, in the order of the kinds.
constexpr PseudoRow kPseudos[] = {
    {Pseudo::Data, TranslateDataList},
    {Pseudo::Ascii, [](OraxToZilog& t) { TranslateString(t, StringKind::Ascii); }},
    {Pseudo::Asciz, [](OraxToZilog& t) { TranslateString(t, StringKind::Asciz); }},
    {Pseudo::Ascize, [](OraxToZilog& t) { TranslateString(t, StringKind::Ascize); }},
    {Pseudo::String, [](OraxToZilog& t) { TranslateString(t, StringKind::String); }},
    {Pseudo::Block, TranslateBlock},
    {Pseudo::Fill, TranslateFill},
    {Pseudo::Location, TranslateLocation},
    {Pseudo::Even, [](OraxToZilog& t) { t.out.Write("\tORG\t$+($&1)"); }},
    {Pseudo::Odd, [](OraxToZilog& t) { t.out.Write("\tORG\t$+1-($&1)"); }},
    {Pseudo::Align, TranslateAlign},
    {Pseudo::If, TranslateIf},
    {Pseudo::Else, TranslateElse},
    {Pseudo::EndIf, TranslateEndif},
    {Pseudo::List, TranslateList},
    {Pseudo::EndList, TranslateEndlist},
    {Pseudo::Page, [](OraxToZilog& t) { t.out.Write(t.directives.eject); }},
    {Pseudo::Chapter, TranslateChapter},
    {Pseudo::Title, TranslateTitle},
    {Pseudo::Macro, TranslateMacro},
    {Pseudo::EndMacro,
     [](OraxToZilog& t) {
       ReportMacroStatement(t);
       t.out.Write("\tENDM");
     }},
    {Pseudo::ExitMacro,
     [](OraxToZilog& t) {
       ReportMacroStatement(t);
       t.out.Write("\tEXITM");
     }},
    {Pseudo::LocalMacro,
     [](OraxToZilog& t) {
       ReportMacroStatement(t);
       t.out.Write("\tLOCAL\t");
       WriteRestOfLine(t);
     }},
    {Pseudo::LayoutMacro,
     [](OraxToZilog& t) { PassOnAsComment(t, "LAYOUTMACRO", OperandWay::RestOfLine); }},
    {Pseudo::Base, TranslateBase},
    {Pseudo::Start, TranslateStart},
    {Pseudo::End, TranslateEnd},
    {Pseudo::Apc, [](OraxToZilog& t) { PassOnAsComment(t, "APC", OperandWay::Translated); }},
    {Pseudo::Processor, TranslateProcessor},
    {Pseudo::ProcessorSet, [](OraxToZilog& t) { PassOnAsComment(t, "PROCSET", OperandWay::StatementText); }},
    {Pseudo::Ref, [](OraxToZilog& t) { PassOnAsComment(t, "REF", OperandWay::RestOfLine); }},
    {Pseudo::Range, [](OraxToZilog& t) { PassOnAsComment(t, "RANGE", OperandWay::RestOfLine); }},
    {Pseudo::Layout, TranslateLayout},
    {Pseudo::Text, [](OraxToZilog& t) { PassOnAsComment(t, "TEXT", OperandWay::None); }},
    {Pseudo::EndText, [](OraxToZilog& t) { PassOnAsComment(t, "ENDTEXT", OperandWay::None); }},
    {Pseudo::Insert, TranslateInsert},
};
static_assert(OnePerPseudo(kPseudos));

}  // namespace

void TranslatePseudo(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  if (const PseudoWord* row = shell::FindWord<kPseudoWords>(line.Identifier))
    return kPseudos[static_cast<std::size_t>(row->pseudo)].translate(tr);
  if (line.Identifier.empty() && shell::IsDigit(line.CharAt(line.scanPos))) {
    --line.scanPos;  // back onto the dot: the statement is a size chain
    return TranslateDataList(tr);
  }
  line.ReportError(ErrorNumber::UnknownPseudo);
}

}  // namespace orax2zilog
