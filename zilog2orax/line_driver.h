#pragma once
// The translation loop of Z8_ORAX: writes the header lines, reads the source
// line by line, edits each line in place (comment and star lines, labels,
// EQU, DEFL and MACRO lines itself, statements through the dispatch) and
// writes the edited line with its error line.

#include "shell/dos_text_file.h"
#include "zilog2orax/zilog_to_orax.h"

namespace zilog2orax {

/// The version line: the first line of the banner, of the help, and the
/// comment of the first line of every output.
inline constexpr std::string_view kVersionLine = "Z8_ORAX   1.0   28-I-1994";
/// The first line of each output: an existing file that begins so was
/// written by Z8_ORAX (an ORAX source written by hand may begin with .PROC).
inline constexpr std::string_view kOutputHeaders[] = {"\t.PROC\tZ8\t; Z8_ORAX   1.0   28-I-1994\r\n"};
/// What earlier versions wrote at the top of their outputs, without the
/// version line: a source written by hand may begin so too.
inline constexpr std::string_view kFormerOutputHeaders[] = {
    "\t.PROC\tZ8\r\n\t.PROCSET DATASIZE,MACINSTR,NORA_LIMIT\r\n",
    "\t.PROC\tZ8\r\n\t.PROCSET NODATASIZE,MACINSTR,NORA_LIMIT\r\n"};

/// Translates the whole input: the two header lines, then every line.
void TranslateFile(ZilogToOrax& tr, shell::LineReader& input);

/// The .PROC line, with the version line as its comment, and the .PROCSET
/// line that open the output.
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

}  // namespace zilog2orax
