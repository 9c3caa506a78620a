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

// The operand runs up to a comma, a ";" or the end of the line. It is
// upper-cased and its tabs become blanks, except in strings and constants
// ("AB", "x", 'x'), which are taken as written; trailing blanks are dropped,
// and scanPos then stands just behind the first of them.
// The characters that end a run the collector takes in one piece: all
// others only need their capitals.
constexpr auto kOperandRunStops = CharacterSet(";\r,\"' \t");

void OraxLine::CollectOperand(bool requireBlank) {
  if (requireBlank && !AtBlank()) ReportError(ErrorNumber::SeparatorExpected);
  SkipBlanks();
  OperandText.clear();
  bool blankRunOpen = false;
  std::size_t lengthBeforeRun = 0;
  int posBehindRunStart = 0;
  while (!AtEndOfStatement() && !AtComma()) {
    if (scanPos >= 1 && scanPos <= static_cast<int>(LineBuffer.size())) {
      // The end marker is a stop: the run ends at the latest there.
      const char* const text = LineBuffer.data() - 1;  // 1-based
      int end = scanPos;
      while (!kOperandRunStops[static_cast<unsigned char>(text[end])]) ++end;
      if (end > scanPos) {
        const std::size_t from = OperandText.size();
        OperandText.append(text + scanPos, static_cast<std::size_t>(end - scanPos));
        char* const chars = OperandText.data();
        for (std::size_t i = from; i < OperandText.size(); ++i) chars[i] = ToUpper(chars[i]);
        scanPos = end;
        blankRunOpen = false;
        continue;
      }
    }
    const char first = CharAt(scanPos);
    if (const int end = first == '"' || first == '\'' ? QuotedUnitEnd(scanPos) : scanPos;
        end > scanPos) {
      OperandText.append(LineBuffer, static_cast<std::size_t>(scanPos - 1),
                         static_cast<std::size_t>(end - scanPos));
      scanPos = end;
      blankRunOpen = false;
      continue;
    }
    const char c = CharAt(scanPos++);
    const char upper = c == '\t' ? ' ' : ToUpper(c);
    OperandText += upper;
    if (upper == ' ') {
      if (!blankRunOpen) {
        blankRunOpen = true;
        lengthBeforeRun = OperandText.size() - 1;
        posBehindRunStart = scanPos;
      }
    } else {
      blankRunOpen = false;
    }
  }
  if (blankRunOpen) {
    OperandText.resize(lengthBeforeRun);
    scanPos = posBehindRunStart;
  }
}

}  // namespace shell
