#pragma once
// The ORAX data transfer MOVE src,dst into the Zilog load family: LD, SRP,
// LDC, LDCI, LDE, LDEI and, for the ST assemblers, LDRX and LDXR.

#include "orax2zilog/orax_to_zilog.h"

namespace orax2zilog {

/// Translates MOVE with scanPos right behind the mnemonic (and any data-size
/// suffix, which MOVE ignores). Chooses the Zilog instruction by the forms of
/// the operands and leaves the output line open.
void MoveToZilog(OraxToZilog& tr);

}  // namespace orax2zilog
