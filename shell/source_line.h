#pragma once
// The current source line and the scanner primitives both translators read
// it with. Positions are 1-based; an end marker (CR) stands right behind the
// last character, so every scan stops there without a length test.

#include <array>
#include <string>
#include <string_view>

#include "shell/error_report.h"
#include "shell/text_buffer.h"
#include "shell/text.h"

namespace shell {

/// A table of 256 flags, one for each character value, set for the given characters.
constexpr std::array<bool, 256> CharacterSet(std::string_view members) {
  std::array<bool, 256> set{};
  for (const char c : members) set[static_cast<unsigned char>(c)] = true;
  return set;
}

inline constexpr std::array<bool, 256> kIdentifierChars =
    CharacterSet("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789?_");
inline constexpr std::array<bool, 256> kIdentifierCharsInAnyCase =
    CharacterSet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789?_");

class SourceLine {
 public:
  static constexpr char kEndMarker = '\r';
  /// The room the buffers take at the start; a longer line makes them grow,
  /// and they keep that size for the lines after it.
  static constexpr std::size_t kInitialRoom = 256;
  /// The deepest nesting a statement may hold: parentheses open at once,
  /// signs in a row, calls inside calls. A line nested deeper is reported
  /// (NestingTooDeep) where the level beyond it opens, so that no reader
  /// recurses or stacks without bound; real programs stay far below it.
  static constexpr int kMaxNesting = 512;

  /// Makes text the current line, whole: the end marker goes behind it,
  /// scanPos becomes 1.
  void Load(std::string_view text);

  /// The character at pos; the end marker at and behind the end of the line.
  char CharAt(int pos) const {
    // One unsigned comparison tests both ends: below 1 the index wraps around.
    const auto index = static_cast<std::size_t>(static_cast<unsigned>(pos) - 1u);
    return index < LineBuffer.size() ? LineBuffer[index] : kEndMarker;
  }
  /// The line without its end marker.
  std::string_view Text() const {
    return std::string_view(LineBuffer.data(), LineBuffer.size() - 1);
  }
  /// True when an identifier may begin with the upper-cased character c.
  bool IsIdentifierStart(char c) const {
    return IsLetter(c) || c == '_' || (notation_ == Notation::Orax && c == '?');
  }
  /// True when the upper-cased character c may stand inside an identifier.
  static bool IsIdentifierChar(char c) { return kIdentifierChars[static_cast<unsigned char>(c)]; }
  /// The same for c as written: IsIdentifierChar(ToUpper(c)) in one lookup.
  static bool IsIdentifierCharInAnyCase(char c) {
    return kIdentifierCharsInAnyCase[static_cast<unsigned char>(c)];
  }

  // The primitives below run for every character scanned: they stay inline.
  bool AtBlank() {  // a blank or a tab at scanPos
    currentChar = CharAt(scanPos);
    return currentChar == ' ' || currentChar == '\t';
  }
  bool AtEndOfStatement() {  // the comment character or the end marker; Zilog "!" becomes ";"
    char c = CharAt(scanPos);
    if (c == '!' && bangOpensComment_ && !BangIsOperator(scanPos)) {
      LineBuffer[static_cast<std::size_t>(scanPos - 1)] = ';';
      c = ';';
    }
    currentChar = c;
    return c == ';' || c == kEndMarker;
  }
  /// True when the Zilog "!" at pos is an operator (!=, !!), not a comment:
  /// never at the start of a line, where "!====" and "!!!!" open comment lines.
  bool BangIsOperator(int pos) const {
    const char next = CharAt(pos + 1);
    if (next != '=' && next != '!') return false;
    for (int before = pos - 1; before >= 1; --before)
      if (CharAt(before) != ' ' && CharAt(before) != '\t') return true;
    return false;
  }
  bool AtComma() {
    const char c = CharAt(scanPos);
    if (notation_ == Notation::Orax && c == kEndMarker) currentChar = c;
    return c == ',';
  }
  void SkipBlanks() {
    int pos = scanPos;
    char c;
    while ((c = CharAt(pos)) == ' ' || c == '\t') ++pos;
    scanPos = pos;
    currentChar = c;
  }
  bool Accept(char c) {
    if (CharAt(scanPos) != c || c == kEndMarker) return false;
    ++scanPos;
    return true;
  }
  bool AcceptComma();
  void RequireComma();       // error 42 when no comma follows
  /// The identifier that begins at pos as written, in any case; empty when
  /// none begins there. Nothing is read: the scan stays where it is.
  std::string_view IdentifierAt(int pos) const;
  /// Reads the identifier at scanPos into Identifier (upper case, whole);
  /// identStart and identEnd mark where it stands.
  void ReadIdentifier();

  /// Reports the error at scanPos through the run's error report.
  void ReportError(ErrorNumber number) { errors_.ReportError(number, Text(), scanPos); }
  /// Reports the error with the caret under column; the scan stays.
  void ReportErrorAt(ErrorNumber number, int column) { errors_.ReportError(number, Text(), column); }
  /// Reports the error at scanPos with a detail behind its message.
  void ReportErrorWith(ErrorNumber number, std::string_view detail) {
    errors_.ReportError(number, Text(), scanPos, detail);
  }
  ErrorReport& errors() { return errors_; }

  TextBuffer LineBuffer{kInitialRoom};  // the line, end marker included as its last character
  int scanPos = 1;
  int lineLength = 0;        // characters kept, without the marker
  char currentChar = kEndMarker;
  TextBuffer Identifier{kInitialRoom};
  int identStart = 1;
  int identEnd = 1;

 protected:
  SourceLine(Notation notation, ErrorReport& errors);
  Notation notation_;
  ErrorReport& errors_;
  // The Zilog "!" opens a comment (not in asl's dialect).
  bool bangOpensComment_ = notation_ == Notation::Zilog;
};

/// Makes raw the current line of a run: echoes it to the console under /D,
/// loads it, counts it, and writes a progress mark "*" every 100 lines
/// (none under /D or when quiet).
void StartSourceLine(SourceLine& line, std::string_view raw, bool echoLines, bool quiet,
                     int& progressCount);

}  // namespace shell
