#pragma once
// The source line as the ORAX reader scans it: the operand collector with its
// blank handling, the comment start, the separator test and the hook that
// renames local symbols (a word followed by "$").

#include <algorithm>
#include <functional>

#include "shell/source_line.h"

namespace shell {

/// An operand cut from the line, and the line column its first character
/// stands in. A removal at its front moves the column along, so that a
/// report about any character still left in the text finds its place in
/// the line.
class Operand : public TextBuffer {
 public:
  using TextBuffer::TextBuffer;
  using TextBuffer::assign;
  /// The text and the column of other.
  Operand& assign(const Operand& other) {
    TextBuffer::assign(other.view());
    column = other.column;
    return *this;
  }
  Operand& erase(std::size_t index, std::size_t count = npos) {
    if (index == 0) column += static_cast<int>(std::min(count, size()));
    TextBuffer::erase(index, count);
    return *this;
  }
  /// The line column of the character at index.
  int ColumnOf(std::size_t index) const { return column + static_cast<int>(index); }

  int column = 1;
};

class OraxLine : public SourceLine {
 public:
  explicit OraxLine(ErrorReport& errors) : SourceLine(Notation::Orax, errors) {}

  /// ReadIdentifier, then a word followed by "$" is a local symbol: the hook
  /// replaces Identifier by its generated name and the "$" is stepped over.
  void ReadIdentifier();
  /// True at a ";" (currentChar is set only at the end of the line).
  bool AtCommentStart();
  /// Skips blanks when there are some, else error 45.
  void RequireSeparator();
  /// Advances to the comment or the end of the line, stepping over strings.
  void SkipStatement();
  /// The position behind the string or constant that opens at pos; pos
  /// itself when none opens there.
  int QuotedUnitEnd(int pos) const;
  /// Cuts the operand at scanPos into OperandText (see the .cc for the rules).
  void CollectOperand(bool requireBlank);

  /// The operand cut last.
  Operand OperandText{kInitialRoom};
  /// Renames a local symbol in place; set once by the translator.
  std::function<void(TextBuffer&)> renameLocalSymbol;
};

}  // namespace shell
