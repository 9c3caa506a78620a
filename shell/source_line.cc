/*
 * Loads each source line behind one scan position and cuts identifiers from it. StartSourceLine
 * calls Load, which resets the scan state; the readers then move scanPos along, and errors are
 * reported where it stands.
 */
#include "shell/source_line.h"

#include "shell/text.h"

namespace shell {

SourceLine::SourceLine(Notation notation, ErrorReport& errors)
    : notation_(notation), errors_(errors) {
  // Text() takes one off the buffer's size, so even an empty line must hold the marker.
  LineBuffer.assign({}).push_back(kEndMarker);
}

void SourceLine::Load(std::string_view text) {
  LineBuffer.assign(text).push_back(kEndMarker);
  lineLength = static_cast<int>(text.size());
  scanPos = 1;
  currentChar = kEndMarker;
  Identifier.clear();
  identStart = identEnd = 1;
}

bool SourceLine::AcceptComma() {
  // These blanks are consumed even when no comma follows, so RequireComma reports at the next
  // character that is no blank.
  SkipBlanks();
  const bool found = Accept(',');
  if (found || notation_ == Notation::Orax) SkipBlanks();
  return found;
}

void SourceLine::RequireComma() {
  if (!AcceptComma()) ReportError(ErrorNumber::CommaExpected);
}

std::string_view SourceLine::IdentifierAt(int pos) const {
  if (!IsIdentifierStart(ToUpper(CharAt(pos)))) return {};
  // The end marker is no identifier character: the scan stops at the latest there.
  const char* const text = LineBuffer.data() - 1;  // 1-based
  int end = pos + 1;
  while (IsIdentifierCharInAnyCase(text[end])) ++end;
  return std::string_view(text + pos, static_cast<std::size_t>(end - pos));
}

// In "  Loop1:" with scanPos 3, Identifier becomes LOOP1 and scanPos and identEnd become 8. Where
// no identifier begins, Identifier is empty and scanPos stays.
void SourceLine::ReadIdentifier() {
  identStart = scanPos;
  int end = scanPos;
  if (IsIdentifierStart(ToUpper(CharAt(end)))) {
    // The end marker is no identifier character: the scan stops at the latest there.
    const char* const text = LineBuffer.data() - 1;  // 1-based
    ++end;
    while (IsIdentifierCharInAnyCase(text[end])) ++end;
  }
  Identifier.AssignCapitals(std::string_view(LineBuffer.data() + identStart - 1,
                                             static_cast<std::size_t>(end - identStart)));
  scanPos = identEnd = end;
  currentChar = ToUpper(CharAt(scanPos));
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
  // The count runs on under echo or quiet too; the caller keeps it between lines.
  if (++progressCount == kLinesPerProgressMark) {
    if (!echoLines && !quiet) errors.WriteConsole("*");
    progressCount = 0;
  }
}

}  // namespace shell
