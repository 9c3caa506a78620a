#pragma once
// The reader of the maker's Zilog notation: a source into a Program for
// Assemble(program, kMakerRules, out). Labels with a colon, or in column 1
// without one; NAME EQU value, NAME DEFL or SET value; the instructions by
// the maker's mnemonics with every operand form (r, R, @r, @R, rr, @rr,
// #imm, d(r), R(x), RR(x), condition codes); DB, DEFB, DW, DEFW, DL, DEFM,
// DS, DEFS, ORG, ALIGN, IF/COND, ELSE, ENDIF/ENDC, RADIX, INCLUDE, END; the
// listing lines (*EJECT, *HEADING, *LIST, *MACLIST) make nothing, and
// *INCLUDE includes; NAME MACRO #P ... ENDM, EXITM and LOCAL define the
// macros that a line calls by their name.

#include <string_view>

#include "assembler/program.h"
#include "assembler/source_files.h"

namespace assembler {

/// Reads the source text of the maker's notation, whose file is fileName,
/// into program (cleared first). The files INCLUDE names are asked of files
/// (none: an INCLUDE is a line not read). A line that cannot be read
/// becomes an Unreadable statement, which the passes report.
void ReadMaker(std::string_view text, std::string_view fileName, SourceFiles* files, Program& program);

/// Reads one line of the maker's notation into program, behind what it
/// holds, as statements of line lineNumber: a line an ORAX source passes
/// to the Zilog side as it stands (behind its backslash).
void ReadMakerLine(std::string_view line, int lineNumber, Program& program);

}  // namespace assembler
