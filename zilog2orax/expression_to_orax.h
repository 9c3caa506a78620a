#pragma once
// Rewrites a Zilog expression into the ORAX notation: suffixed and "%"
// numbers, character constants and the operator characters and words that
// the two notations spell differently.

#include "shell/text_buffer.h"

namespace zilog2orax {

/// Translates text in place (it comes from the operand collector: upper case
/// but for strings and one-character constants). No error is reported.
/// radix is the one in force (RADIX): in radix 16 a trailing B or D is a
/// digit, not a suffix.
void ExpressionToOrax(shell::TextBuffer& text, int radix);
/// The same for the part of text from position from (1-based) on; what
/// stands in front of it, a "#" or a brace, stays as it is.
void ExpressionToOrax(shell::TextBuffer& text, int radix, int from);

}  // namespace zilog2orax
