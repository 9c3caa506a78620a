#pragma once
// ORAX instructions (ADD, MOVE, JUMP, ...) into Zilog instructions.

#include <string_view>

#include "orax2zilog/orax_to_zilog.h"

namespace orax2zilog {

/// Translates the instruction whose mnemonic is in tr.line.Identifier, with
/// scanPos right behind it. Writes the Zilog text and leaves its last output
/// line open; a mnemonic it does not know writes nothing.
void InstructionToZilog(OraxToZilog& tr);

/// True when word (upper case) is an ORAX instruction mnemonic; any other
/// word is copied as written (HALT, STOP, a macro call).
bool IsOraxMnemonic(std::string_view word);

}  // namespace orax2zilog
