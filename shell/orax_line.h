#pragma once
// The source line as the ORAX reader scans it: the operand collector with its
// blank handling, the comment start, the separator test and the hook that
// renames local symbols (a word followed by "$").

#include <functional>

#include "shell/source_line.h"

namespace shell {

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
  TextBuffer OperandText{kInitialRoom};
  /// Renames a local symbol in place; set once by the translator.
  std::function<void(TextBuffer&)> renameLocalSymbol;
};

}  // namespace shell
