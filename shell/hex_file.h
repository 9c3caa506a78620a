#pragma once
// --hex FILE: the input's code as Intel HEX, written as the outputs are
// (a temporary file moved into place) and under the same rule: a file is
// replaced only when it is an Intel HEX file already, or empty, or with
// --force, and never when it is the input or the output of the run.

#include "shell/code_check.h"
#include "shell/file_setup.h"

namespace shell {

/// Writes check.hexText into command.options.hexFile, or says on the
/// error stream why not; exitCode rises to the failure's.
void WriteHexOutput(const CommandText& command, const CodeCheckResult& check,
                    const OpenedFiles& files, const Dialogue& dialogue, int& exitCode);

}  // namespace shell
