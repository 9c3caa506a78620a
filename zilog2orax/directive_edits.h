#pragma once
// The edits that the directive units (directive_to_orax.cc for the maker's
// directives, asl_directives.cc for asl's) make alike.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "shell/text.h"

#include "zilog2orax/zilog_to_orax.h"

namespace zilog2orax {

/// Writes text as a line of its own, ahead of the edited line.
inline void WriteLine(ZilogToOrax& tr, std::string_view text) {
  tr.out.Write(text);
  tr.out.EndLine();
}

/// The directive word becomes orax; scanPos stays on the same operand character.
inline void ReplaceDirective(ZilogToOrax& tr, std::string_view orax) {
  tr.line.ReplaceIdentifier(static_cast<int>(tr.line.Identifier.size()), orax);
}

/// A directive without operands: what follows it is stepped over.
inline void ReplaceAndSkip(ZilogToOrax& tr, std::string_view orax) {
  ReplaceDirective(tr, orax);
  tr.line.SkipStatement();
}

/// Writes the text in front of the directive word, trailing blanks dropped,
/// as a line of its own: the label with its colon, or nothing.
inline void WriteLabelLine(ZilogToOrax& tr) {
  const std::string_view text = tr.line.Text();
  std::size_t end = std::min(static_cast<std::size_t>(tr.line.identStart - 1), text.size());
  while (end > 0 && shell::IsBlankOrTab(text[end - 1])) --end;
  if (end > 0) WriteLine(tr, text.substr(0, end));
}

/// One condition: it runs up to the comment, blanks included (IF A != B).
void TranslateCondition(ZilogToOrax& tr);

}  // namespace zilog2orax
