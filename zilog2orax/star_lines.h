#pragma once
// Star lines: a "*" in column 1 followed by a listing or heading keyword
// (EJECT, HEADING, LIST, MACLIST, INCLUDE).

#include "zilog2orax/zilog_to_orax.h"

namespace zilog2orax {

/// Translates a star line. The line driver has already put a tab and a "."
/// in place of the "*"; scanPos stands right behind the ".".
void TranslateStarLine(ZilogToOrax& tr);

}  // namespace zilog2orax
