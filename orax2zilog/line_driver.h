#pragma once
// The translation loop of ORAX_Z8: reads the source line by line (from an
// insert file while one is open), handles pass-through, comment, label and
// assignment lines itself and hands statements to the instruction and
// pseudo-instruction translation.

#include "orax2zilog/orax_to_zilog.h"
#include "shell/dos_text_file.h"

namespace orax2zilog {

/// The version line: the first line of the banner, of the help, and of every
/// output, behind the comment character.
inline constexpr std::string_view kVersionLine = "ORAX_Z8   1.0   28-I-1994";
/// The first line of each output, with ";" or (for the ST assemblers) "!":
/// an existing file that begins so was written by ORAX_Z8.
inline constexpr std::string_view kOutputHeaders[] = {";\tORAX_Z8   1.0   28-I-1994\r\n",
                                                      "!\tORAX_Z8   1.0   28-I-1994\r\n"};

/// Translates the whole input: header line, every line, end checks, END line.
void TranslateFile(OraxToZilog& tr, shell::LineReader& input);

/// The comment line with the banner that opens the output.
void WriteHeaderLine(OraxToZilog& tr);
/// Reads the next source line (from an open insert file first), translates
/// it and writes its output and error lines; false when the input is exhausted.
bool TranslateNextLine(OraxToZilog& tr, shell::LineReader& input);
/// The checks at the end of the input and the END line the source did not write.
void FinishFile(OraxToZilog& tr);

/// Translates the line that is current in tr.line (a loaded source line).
void TranslateLine(OraxToZilog& tr);

/// Writes the comment of the line, if any, and ends the output line; text
/// left before the comment draws error 46.
void WriteCommentAndEndLine(OraxToZilog& tr);

/// Closes the open insert files ("Cannot close insert" when that fails).
void CloseInsertFile(OraxToZilog& tr);

}  // namespace orax2zilog
