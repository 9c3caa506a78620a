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

void OraxLine::SkipStatement() {
  while (!AtEndOfStatement()) ++scanPos;
}

// The operand runs up to a comma, a ";" or the end of the line. It is
// upper-cased and its tabs become blanks, except the character of a
// one-character constant ("x"); trailing blanks are dropped, and scanPos
// then stands just behind the first of them.
void OraxLine::CollectOperand(bool requireBlank) {
  if (requireBlank && !AtBlank()) ReportError(ErrorNumber::SeparatorExpected);
  SkipBlanks();
  OperandText.clear();
  bool blankRunOpen = false;
  std::size_t lengthBeforeRun = 0;
  int posBehindRunStart = 0;
  while (!AtEndOfStatement() && !AtComma()) {
    const char c = CharAt(scanPos++);
    if (c == '"') {
      OperandText += c;
      const char inner = CharAt(scanPos);
      if (static_cast<unsigned char>(inner) >= 32 && CharAt(scanPos + 1) == '"') {
        OperandText += inner;
        ++scanPos;
        if (inner == '"' && CharAt(scanPos) == '"') {
          OperandText += '"';
          ++scanPos;
        }
        if (CharAt(scanPos) == '"') {
          OperandText += '"';
          ++scanPos;
        }
      }
      blankRunOpen = false;
      continue;
    }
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
