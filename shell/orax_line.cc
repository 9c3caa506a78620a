#include "shell/orax_line.h"

#include <array>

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

// What each character of an operand becomes outside strings and constants:
// small letters their capitals, a tab a blank.
constexpr auto kOperandCharacters = [] {
  std::array<char, 256> map{};
  for (int c = 0; c < 256; ++c) map[static_cast<std::size_t>(c)] = ToUpper(static_cast<char>(c));
  map['\t'] = ' ';
  return map;
}();

// The operand runs up to a comma, a ";" or the end of the line. It is
// upper-cased and its tabs become blanks, except in strings and constants
// ("AB", "x", 'x'), which are taken as written; trailing blanks are dropped,
// and scanPos then stands just behind the first of them.
void OraxLine::CollectOperand(bool requireBlank) {
  if (requireBlank && !AtBlank()) ReportError(ErrorNumber::SeparatorExpected);
  SkipBlanks();
  OperandText.clear();
  OperandText.column = scanPos;
  if (scanPos < 1 || scanPos > static_cast<int>(LineBuffer.size())) return;
  // The end marker is a stop: every scan below ends at the latest there.
  const char* const text = LineBuffer.data() - 1;  // 1-based
  const int start = scanPos;
  // First the extent: where the operand ends, and where its last character
  // that is no blank stands.
  int pos = start;
  int contentEnd = start;
  bool quotedUnits = false;
  for (;;) {
    const char c = text[pos];
    if (c == ';' || c == kEndMarker || c == ',') break;
    if (c == ' ' || c == '\t') {
      ++pos;
      continue;
    }
    if (c == '"' || c == '\'') {
      if (const int end = QuotedUnitEnd(pos); end > pos) {
        pos = contentEnd = end;
        quotedUnits = true;
        continue;
      }
    }
    // A run up to the next stop; an apostrophe that opens nothing (the
    // radix mark of 16'FF) goes with it.
    ++pos;
    while (!kOperandRunStops[static_cast<unsigned char>(text[pos])]) ++pos;
    contentEnd = pos;
  }
  currentChar = text[pos];
  scanPos = contentEnd < pos ? contentEnd + 1 : pos;
  // Then the text, copied and mapped in one pass; strings and constants are
  // copied as they stand.
  const std::string_view operand(text + start, static_cast<std::size_t>(contentEnd - start));
  if (!quotedUnits) return OperandText.AssignMapped(operand, kOperandCharacters);
  OperandText.assign(operand);
  const auto map = [](char c) { return kOperandCharacters[static_cast<unsigned char>(c)]; };
  char* const out = OperandText.data();
  for (int p = start; p < contentEnd;) {
    if (const int end = QuotedUnitEnd(p); end > p) {
      p = end;
      continue;
    }
    out[p - start] = map(text[p]);
    ++p;
  }
}

}  // namespace shell
