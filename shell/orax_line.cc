#include "shell/orax_line.h"

#include "shell/text.h"

namespace shell {

void OraxLine::ReadIdentifier() {
  SourceLine::ReadIdentifier();
  if (!Identifier.empty() && currentChar == '$') {
    if (renameLocalSymbol) renameLocalSymbol(Identifier);
    ++scanPos;
  }
}

bool OraxLine::AtCommentStart() {
  const char c = CharAt(scanPos);
  if (c == kEndMarker) currentChar = c;
  return c == ';';
}

void OraxLine::RequireSeparator() {
  if (AtBlank())
    SkipBlanks();
  else
    ReportError(ErrorNumber::SeparatorExpected);
}

// An apostrophe right behind a letter or digit is a radix mark (16'FF,
// H'FF); anywhere else it opens a string or a constant, as a double quote does.
int OraxLine::QuotedUnitEnd(int pos) const {
  const char c = CharAt(pos);
  const bool opens = c == '"' || (c == '\'' && !IsIdentifierChar(ToUpper(CharAt(pos - 1))));
  if (!opens) return pos;
  const std::size_t from = static_cast<std::size_t>(pos - 1);
  return pos + static_cast<int>(QuotedLength(Text().substr(from)));
}

void OraxLine::SkipStatement() {
  while (!AtEndOfStatement()) {
    const int end = QuotedUnitEnd(scanPos);
    scanPos = end > scanPos ? end : scanPos + 1;
  }
}

// The characters that end a run of the operand collector: all others are
// taken in one piece and only need their capitals.
constexpr auto kOperandRunStops = CharacterSet(";\r,\"' \t");

// The operand runs up to a comma, a ";" or the end of the line. It is
// upper-cased and its tabs become blanks, except in strings and constants
// ("AB", "x", 'x'), which are taken as written; trailing blanks are dropped,
// and scanPos then stands just behind the first of them.
void OraxLine::CollectOperand(bool requireBlank) {
  if (requireBlank && !AtBlank()) ReportError(ErrorNumber::SeparatorExpected);
  SkipBlanks();
  OperandText.clear();
  if (scanPos < 1 || scanPos > static_cast<int>(LineBuffer.size())) return;
  // The end marker is a stop: every scan below ends at the latest there.
  const char* const text = LineBuffer.data() - 1;  // 1-based
  int pos = scanPos;
  bool blankRunOpen = false;
  std::size_t lengthBeforeRun = 0;
  int posBehindRunStart = 0;
  for (;;) {
    const char c = text[pos];
    if (c == ';' || c == kEndMarker || c == ',') {
      currentChar = c;
      break;
    }
    if (c == ' ' || c == '\t') {
      if (!blankRunOpen) {
        blankRunOpen = true;
        lengthBeforeRun = OperandText.size();
        posBehindRunStart = pos + 1;
      }
      OperandText += ' ';
      ++pos;
      continue;
    }
    blankRunOpen = false;
    if (c == '"' || c == '\'') {
      if (const int end = QuotedUnitEnd(pos); end > pos) {
        OperandText.append(text + pos, static_cast<std::size_t>(end - pos));
        pos = end;
        continue;
      }
    }
    // A run up to the next stop; an apostrophe that opens nothing (the
    // radix mark of 16'FF) goes with it.
    int end = pos + 1;
    while (!kOperandRunStops[static_cast<unsigned char>(text[end])]) ++end;
    const std::size_t from = OperandText.size();
    OperandText.append(text + pos, static_cast<std::size_t>(end - pos));
    UpperCase(OperandText, from);
    pos = end;
  }
  scanPos = pos;
  if (blankRunOpen) {
    OperandText.resize(lengthBeforeRun);
    scanPos = posBehindRunStart;
  }
}

}  // namespace shell
