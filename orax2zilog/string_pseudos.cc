#include "orax2zilog/string_pseudos.h"

#include "orax2zilog/expression_to_zilog.h"
#include <span>

#include "shell/text.h"

namespace orax2zilog {
namespace {

using shell::ErrorNumber;

constexpr int kCharsPerLine = 21;
constexpr std::string_view kLineStart = "\tDB\t";

// The DB line being filled by one string statement.
struct StringLine {
  int charCount = 0;         // characters on the line; the other items do not count
  bool commaNeeded = false;  // an item stands on the line already
  std::size_t length = kLineStart.size();  // of the line as written so far
};

// Opens the place for the next item, of itemLength characters: a line that
// holds its 21 characters is ended and a new DB line begun only now, so that
// a string that fills its last line exactly leaves no empty DB line behind;
// so is a line that the item would make longer than the dialect reads.
void BeginItem(OraxToZilog& tr, StringLine& state, std::size_t itemLength) {
  const std::size_t longest = tr.directives.longestDataLine;
  if (state.charCount == kCharsPerLine ||
      (longest > 0 && state.commaNeeded && state.length + 1 + itemLength > longest)) {
    tr.out.EndLine();
    tr.out.Write(kLineStart);
    state.charCount = 0;
    state.commaNeeded = false;
    state.length = kLineStart.size();
  }
  if (state.commaNeeded) {
    tr.out.Write(',');
    ++state.length;
  }
  state.commaNeeded = true;
  state.length += itemLength;
}

// x  ->  'x';  a single quote  ->  ''''
void WriteStringChar(OraxToZilog& tr, StringLine& state, char c) {
  const std::string_view constant = CharacterConstant(tr, c);
  BeginItem(tr, state, constant.size());
  tr.out.Write(constant);
  ++state.charCount;
}

// <expression>  ->  the translated expression as one item. Entered behind
// the "<"; the expression runs to the next ">" or the end of the line.
void WriteEmbeddedExpression(OraxToZilog& tr, StringLine& state) {
  shell::OraxLine& line = tr.line;
  shell::Operand& text = line.OperandText;
  text.clear();
  text.column = line.scanPos;
  for (char c; (c = line.CharAt(line.scanPos)) != '>' && c != shell::SourceLine::kEndMarker;
       ++line.scanPos)
    text += c;
  // Capitals as the operand collector makes them: a constant keeps its case.
  shell::UpperCaseOutsideQuotes(std::span<char>(text.data(), text.size()));
  if (!line.Accept('>')) line.ReportError(ErrorNumber::IllegalSymbolInExpression);
  // <> holds no value: an empty item would be written.
  if (text.empty()) line.ReportErrorAt(ErrorNumber::IllegalSymbolInExpression, text.column);
  ExpressionToZilog(tr, line.OperandText);
  BeginItem(tr, state, line.OperandText.size());
  tr.out.Write(line.OperandText);
}

// The characters behind the opening quote, up to the closing quote (left at
// scanPos) or the end of the line. "" stands for " and << for <.
void WriteStringChars(OraxToZilog& tr, StringLine& state) {
  shell::OraxLine& line = tr.line;
  for (;;) {
    const char c = line.CharAt(line.scanPos);
    if (c == shell::SourceLine::kEndMarker) return;
    const bool doubled = (c == '"' || c == '<') && line.CharAt(line.scanPos + 1) == c;
    if (c == '"' && !doubled) return;
    if (c == '<' && !doubled) {
      ++line.scanPos;
      WriteEmbeddedExpression(tr, state);
      continue;
    }
    WriteStringChar(tr, state, c);
    line.scanPos += doubled ? 2 : 1;
  }
}

}  // namespace

// .ASCII "text"   ->  DB 't','e','x','t'
// .ASCIZ "text"   ->  DB 't','e','x','t',0
// .ASCIZE "text"  ->  DB 't','e','x','t',0 / ORG $+($&1)
// .STRING "text"  ->  DB Z_n-$-1,'t','e','x','t' / Z_n
void TranslateString(OraxToZilog& tr, StringKind kind) {
  shell::OraxLine& line = tr.line;
  StringLine state;
  tr.out.Write(kLineStart);
  int endLabel = 0;
  if (kind == StringKind::String) {
    // The end label is numbered like the local symbols, so no two generated
    // names of a run collide.
    endLabel = tr.locals.counter++;
    tr.out.Write("Z_");
    WriteDecimal(tr, endLabel);
    tr.out.Write("-$-1");
    state.commaNeeded = true;
    for (int rest = endLabel; rest >= 10; rest /= 10) ++state.length;
    state.length += std::string_view("Z_0-$-1").size();
  }
  line.SkipBlanks();
  if (line.Accept('"')) {
    WriteStringChars(tr, state);
    if (!line.Accept('"')) line.ReportError(ErrorNumber::MissingSecondQuote);
    if (kind == StringKind::Asciz || kind == StringKind::Ascize) {
      BeginItem(tr, state, 1);
      tr.out.Write('0');
    }
    if (kind == StringKind::Ascize) {
      tr.out.EndLine();
      tr.out.Write("\tORG\t$+($&1)");
    }
  } else {
    line.ReportError(ErrorNumber::MissingSecondQuote);
  }
  if (kind == StringKind::String) {
    tr.out.EndLine();
    tr.out.Write("Z_");
    WriteDecimal(tr, endLabel);
  }
}

}  // namespace orax2zilog
