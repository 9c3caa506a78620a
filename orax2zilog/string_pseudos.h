#pragma once
// The string pseudo-instructions: every character of the string becomes a
// one-character constant in DB lines of at most 21 characters.

#include "orax2zilog/orax_to_zilog.h"

namespace orax2zilog {

enum class StringKind {
  Ascii,   // the characters
  Asciz,   // the characters and a zero byte
  Ascize,  // as Asciz, then the location counter moved on to an even address
  String,  // a length byte, then the characters, then a generated end label
};

/// Translates .ASCII, .ASCIZ, .ASCIZE or .STRING "text"; scanPos stands
/// right behind the keyword on entry and behind the closing quote on return.
void TranslateString(OraxToZilog& tr, StringKind kind);

}  // namespace orax2zilog
