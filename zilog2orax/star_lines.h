#pragma once
// Star lines: a "*" in column 1 followed by a listing or heading keyword
// (EJECT, HEADING, LIST, MACLIST, INCLUDE).

#include <string_view>

#include "zilog2orax/zilog_to_orax.h"

namespace zilog2orax {

/// True when word (in any case) is one of the star line keywords; a star
/// line with another word is a comment.
bool IsStarKeyword(std::string_view word);
/// Translates a star line. The line driver has already put a tab and a "."
/// in place of the "*"; scanPos stands right behind the ".".
void TranslateStarLine(ZilogToOrax& tr);

}  // namespace zilog2orax
