#pragma once
// The source line as the Zilog reader scans and edits it in place. The end
// marker is part of the edited text, so insertions and deletions in front of
// it move it along; the text never grows beyond 255 characters, the marker
// always staying its last character.

#include <string_view>

#include "shell/source_line.h"

namespace shell {

class ZilogLine : public SourceLine {
 public:
  explicit ZilogLine(ErrorReport& errors) : SourceLine(Notation::Zilog, errors) {}

  /// Advances to the comment or the end, stepping over character constants;
  /// error 2 when an apostrophe is the last character of the line.
  void SkipStatement();
  /// Cuts the operand at scanPos into OperandText; blanks are not skipped.
  void CollectOperand();

  /// Replaces count characters from identStart by text; scanPos moves by the
  /// change of length.
  void ReplaceIdentifier(int count, std::string_view text);
  /// Replaces the characters from start up to scanPos by text; scanPos then
  /// stands right behind it.
  void ReplaceOperandField(int start, std::string_view text);
  /// Removes the double quotes of a text that begins with one, up to the end
  /// of the statement; scanPos ends there.
  void StripQuotes();

  /// Deletes count characters from pos (never the end marker).
  void Delete(int pos, int count);
  /// Inserts text in front of pos; what is pushed beyond 255 characters is lost.
  void Insert(int pos, std::string_view text);

  /// When set, a blank or tab also ends the operand that CollectOperand cuts.
  bool blankEndsOperand = true;
};

}  // namespace shell
