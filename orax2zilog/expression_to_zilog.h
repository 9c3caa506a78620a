#pragma once
// Rewrites an ORAX expression into the Zilog notation: radix-prefixed numbers,
// one-character constants, dotted operator words, the location counter APC
// and local symbols.

#include <string>

#include "orax2zilog/orax_to_zilog.h"

namespace orax2zilog {

/// Translates text in place (it comes from the operand collector, upper case
/// but for strings and one-character constants).
void ExpressionToZilog(OraxToZilog& tr, shell::TextBuffer& text);

}  // namespace orax2zilog
