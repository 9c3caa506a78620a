#pragma once
// ORAX pseudo-instructions (.8, .ASCII, .BLK, .IF, .INS, ...) into Zilog
// directives: the keyword table, and the rows that write data lists, reserve
// storage and set the location counter.

#include <string_view>

#include "orax2zilog/orax_to_zilog.h"

namespace orax2zilog {

/// Translates the pseudo-instruction whose keyword (without its dot) is in
/// tr.line.Identifier, with scanPos right behind it. Leaves its last output
/// line open. An unknown keyword draws error 13 and writes nothing.
void TranslatePseudo(OraxToZilog& tr);

}  // namespace orax2zilog
