#pragma once
// The statement dispatch of Z8_ORAX: Zilog instructions into ORAX
// instructions, edited in place, and the directives handed on.

#include <string>
#include <string_view>
#include <vector>

#include "zilog2orax/zilog_to_orax.h"

namespace zilog2orax {

/// Translates the statement whose mnemonic or directive word is in
/// tr.line.Identifier (its place in identStart, identEnd), with scanPos right
/// behind it. A word that is not in the table leaves the line unchanged;
/// scanPos then stands at the first non-blank character behind the word.
void StatementToOrax(ZilogToOrax& tr);
/// True for an instruction mnemonic or a directive word of dialect (upper case).
bool IsStatementWord(const SourceDialect& dialect, std::string_view word);

/// Puts the post-increment mark into a braced register:
/// {R4R5} becomes {R4R5+}, {W^e} becomes {(W^e)+}.
void MarkPostIncrement(shell::TextBuffer& text);

}  // namespace zilog2orax
