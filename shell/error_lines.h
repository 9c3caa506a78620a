#pragma once
// The error lines a report leaves in the output file, behind the line it
// was made on, as each line driver writes them.

#include "shell/dos_text_file.h"
#include "shell/error_report.h"

namespace shell {

/// ORAX_Z8: the source line and the caret line, each behind the comment
/// character and " error ".
void WriteOraxErrorLines(const ErrorReport& report, LineWriter& out);

/// Z8_ORAX: the caret line under the edited line; when a directive wrote the
/// output of the line itself (editedLineWritten false), the line as it stood
/// in front of it, both behind "^ ".
void WriteZilogErrorLines(const ErrorReport& report, LineWriter& out, bool editedLineWritten);

}  // namespace shell
