#pragma once
// The source line as the Zilog reader scans and edits it in place. The end
// marker is part of the edited text, so insertions and deletions in front of
// it move it along, the marker always staying its last character.

#include <algorithm>
#include <string_view>

#include "shell/source_line.h"

namespace shell {

class ZilogLine : public SourceLine {
 public:
  explicit ZilogLine(ErrorReport& errors) : SourceLine(Notation::Zilog, errors) {}

  /// Advances to the comment or the end, stepping over strings and character
  /// constants; error 2 when an apostrophe is the last character of the line.
  void SkipStatement();
  /// Cuts the operand at scanPos into OperandText, upper case outside strings
  /// and character constants; blanks are not skipped. A string or constant
  /// is one unit: nothing in it ends the operand.
  void CollectOperand() { CollectOperand(OperandText); }
  /// The same, cut into operand instead of OperandText.
  void CollectOperand(TextBuffer& operand);

  /// Replaces count characters from identStart by text; scanPos moves by the
  /// change of length.
  void ReplaceIdentifier(int count, std::string_view text) {
    Replace(identStart, count, text);
    scanPos += static_cast<int>(text.size()) - count;
  }
  /// Replaces the characters from start up to scanPos by text; scanPos then
  /// stands right behind it.
  void ReplaceOperandField(int start, std::string_view text) {
    Replace(start, scanPos - start, text);
    scanPos = start + static_cast<int>(text.size());
  }
  /// Removes the two double quotes of a quoted text at scanPos, unless a
  /// comment character stands inside (the text then stays quoted, one
  /// unit); an unclosed one is error 2. scanPos ends at the end of the statement.
  void StripQuotes();

  /// Deletes count characters from pos (never the end marker).
  void Delete(int pos, int count) { Replace(pos, count, {}); }
  /// Inserts text in front of pos (at the latest in front of the end marker).
  void Insert(int pos, std::string_view text) { Replace(pos, 0, text); }
  /// Replaces count characters from pos by text (never the end marker).
  /// Inline, as the two above: every instruction line makes two of these edits.
  void Replace(int pos, int count, std::string_view text) {
    const int markerPos = static_cast<int>(LineBuffer.size());
    if (pos < 1) count = 0;  // nothing stands in front of the line to be replaced
    pos = std::clamp(pos, 1, markerPos);
    count = std::clamp(count, 0, markerPos - pos);  // never the end marker
    // text never lies in the line itself.
    LineBuffer.replace(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(count), text);
  }

  /// When set, a blank or tab also ends the operand that CollectOperand cuts.
  bool blankEndsOperand = true;
  /// The operand cut last.
  TextBuffer OperandText{2 * kInitialRoom};

  static constexpr bool IsQuote(char c) { return c == '\'' || c == '"'; }
  /// The position behind the quoted unit that opens at pos.
  int QuotedUnitEnd(int pos) const;

  /// How a dialect's lines are read where dialects differ.
  struct Rules {
    bool backslashEscapes;      // a backslash takes the character behind it into a string
    bool bangOpensComment;      // "!" opens a comment where a statement may end
    bool blanksInsideOperands;  // blanks may stand between the tokens of an operand (# 3, A + 1)
  };
  /// The maker's rules: the ones a line starts with.
  static constexpr Rules kPlainRules{false, true, false};
  /// From here on the lines are read by these rules.
  void Follow(const Rules& rules) {
    quotedLength_ = rules.backslashEscapes ? EscapedQuotedLength : QuotedLength;
    bangOpensComment_ = rules.bangOpensComment;
    blanksInsideOperands_ = rules.blanksInsideOperands;
  }
  /// The rule by which the lines' strings end.
  QuotedLengthRule QuotedLengthOf() const { return quotedLength_; }

 private:
  /// True when the word right in front of scanPos, within the operand that
  /// began at start, is HIGH or LOW: the blank behind it does not end the operand.
  bool BehindPrefixOperatorWord(int start) const;
  /// asl: the blanks at scanPos stand inside the operand when more of it
  /// follows (no comma, no end of the statement) and they part no two
  /// characters of names or numbers; they are then taken out of the line,
  /// since an ORAX operand ends at a blank. False when they end the operand.
  bool TakeOutBlanksInsideOperand(int start);

  QuotedLengthRule quotedLength_ = QuotedLength;
  // asl: blanks may stand between the tokens of an operand (# 3, A + 1).
  bool blanksInsideOperands_ = false;
};

}  // namespace shell
