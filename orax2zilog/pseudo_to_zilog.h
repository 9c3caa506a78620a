#pragma once
// ORAX pseudo-instructions (.8, .ASCII, .BLK, .IF, .INS, ...) into Zilog
// directives.

#include "orax2zilog/orax_to_zilog.h"

namespace orax2zilog {

/// Translates the pseudo-instruction whose keyword (without its dot) is in
/// tr.line.Identifier, with scanPos right behind it. Leaves its last output
/// line open.
void TranslatePseudo(OraxToZilog& tr);

}  // namespace orax2zilog
