#pragma once
// The code check as the programs hand it to the shell (shell/code_check.h):
// one notation for the source, one for the translation, the options of the
// run; the changes as findings at the source's lines.

#include "assembler/translation_check.h"
#include "shell/code_check.h"

namespace assembler {

shell::CodeCheckResult RunCodeCheck(const shell::CodeCheckRequest& request,
                                    const AssemblyNotation& source,
                                    const AssemblyNotation& translation);

}  // namespace assembler
