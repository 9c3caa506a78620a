/*
 * Writes out the two lines ErrorReport::ReportError composed last, so that call comes first.
 */
#include "shell/error_lines.h"

namespace shell {

void WriteOraxErrorLines(const ErrorReport& report, LineWriter& out) {
  out.Write(report.ErrorSourceLine);
  out.EndLine();
  out.Write(report.ErrorMarkerLine);
  out.EndLine();
}

void WriteZilogErrorLines(const ErrorReport& report, LineWriter& out, bool editedLineWritten) {
  // Both lines get the same prefix, so the caret stays in its column.
  if (!editedLineWritten) {
    out.Write("^ ");
    out.Write(report.ErrorSourceLine);
    out.EndLine();
    out.Write("^ ");
  }
  out.Write(report.ErrorMarkerLine);
  out.EndLine();
}

}  // namespace shell
