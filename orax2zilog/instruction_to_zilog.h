#pragma once
// ORAX instructions (ADD, MOVE, JUMP, ...) into Zilog instructions.

#include "orax2zilog/orax_to_zilog.h"

namespace orax2zilog {

/// Translates the instruction whose mnemonic is in tr.line.Identifier, with
/// scanPos right behind it. Writes the Zilog text and leaves its last output
/// line open; a mnemonic it does not know writes nothing.
void InstructionToZilog(OraxToZilog& tr);

}  // namespace orax2zilog
