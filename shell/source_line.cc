#include "shell/source_line.h"

#include "shell/text.h"

namespace shell {

SourceLine::SourceLine(Notation notation, ErrorReport& errors)
    : notation_(notation), errors_(errors) {
  LineBuffer.reserve(kInitialRoom);
  Identifier.reserve(kInitialRoom);
  OperandText.reserve(kInitialRoom);
  LineBuffer.assign(1, kEndMarker);
}

void SourceLine::Load(std::string_view text) {
  LineBuffer.assign(text);
  LineBuffer += kEndMarker;
  lineLength = static_cast<int>(text.size());
  scanPos = 1;
  currentChar = kEndMarker;
  Identifier.clear();
  OperandText.clear();
  identStart = identEnd = 1;
}

bool SourceLine::IsIdentifierStart(char c) const {
  return IsLetter(c) || c == '_' || (notation_ == Notation::Orax && c == '?');
}

bool SourceLine::IsIdentifierChar(char c) {
  return IsLetter(c) || IsDigit(c) || c == '?' || c == '_';
}

bool SourceLine::AcceptComma() {
  SkipBlanks();
  const bool found = Accept(',');
  if (found || notation_ == Notation::Orax) SkipBlanks();
  return found;
}

void SourceLine::RequireComma() {
  if (!AcceptComma()) ReportError(ErrorNumber::CommaExpected);
}

void SourceLine::ReadIdentifier() {
  Identifier.clear();
  identStart = scanPos;
  currentChar = ToUpper(CharAt(scanPos));
  if (IsIdentifierStart(currentChar)) {
    do {
      Identifier += currentChar;
      ++scanPos;
      currentChar = ToUpper(CharAt(scanPos));
    } while (IsIdentifierChar(currentChar));
  }
  identEnd = scanPos;
}

void StartSourceLine(SourceLine& line, std::string_view raw, bool echoLines, bool quiet,
                     int& progressCount) {
  constexpr int kLinesPerProgressMark = 100;
  ErrorReport& errors = line.errors();
  if (echoLines) {
    errors.NewConsoleLine();
    errors.console << raw << '\n';
  }
  line.Load(raw);
  ++errors.lineCount;
  errors.BeginLine();
  if (++progressCount == kLinesPerProgressMark) {
    if (!echoLines && !quiet) errors.WriteConsole("*");
    progressCount = 0;
  }
}

}  // namespace shell
