#pragma once
// The translation loop of Z8_ORAX: writes the header lines, reads the source
// line by line, edits each line in place (comment and star lines, labels,
// EQU, DEFL and MACRO lines itself, statements through the dispatch) and
// writes the edited line with its error line.

#include "shell/dos_text_file.h"
#include "zilog2orax/zilog_to_orax.h"

namespace zilog2orax {

/// Translates the whole input: the two header lines, then every line.
void TranslateFile(ZilogToOrax& tr, shell::LineReader& input);

/// The .PROC and .PROCSET lines that open the output.
void WriteHeaderLines(ZilogToOrax& tr);
/// Reads the next source line, translates it and writes the edited line and
/// its error lines; false when the input is exhausted.
bool TranslateNextLine(ZilogToOrax& tr, shell::LineReader& input);
/// Closes a listing block that the source left open.
void FinishFile(ZilogToOrax& tr);

/// Translates the line that is current in tr.line (a loaded source line).
void TranslateLine(ZilogToOrax& tr);

/// Only blanks and a comment may follow the statement; error 46 otherwise.
void CheckEndOfStatement(ZilogToOrax& tr);

/// The line forms of a dialect, chosen once per run.
const LineForms& LineFormsOf(shell::Dialect dialect);

}  // namespace zilog2orax
