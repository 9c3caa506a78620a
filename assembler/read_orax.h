#pragma once
// The reader of the ORAX notation: a source in ORAX into a Program for
// Assemble(program, kOraxRules, out). It reads ORAX by ORAX_Z8's rows (the
// instructions and their maker's mnemonics, the MOVE family, the number
// forms, kind prefixes and pseudo-instruction words), never through a
// translation: each ORAX instruction becomes the maker's mnemonic with its
// operands destination first, as the instruction table takes them.

#include <string_view>

#include "assembler/program.h"
#include "assembler/source_files.h"

namespace assembler {

/// Reads the ORAX source text, whose file is fileName, into program
/// (cleared first). The insert files that .INS names are asked of files
/// (none: an .INS is a line not read). A line that cannot be read becomes
/// an Unreadable statement, which the passes report.
/// foreign, when given, reads the lines behind a backslash, which ORAX_Z8
/// passes to the Zilog side as they stand; without it they are lines not
/// read.
void ReadOrax(std::string_view text, std::string_view fileName, SourceFiles* files, Program& program,
              ForeignLineReader foreign);
inline void ReadOrax(std::string_view text, std::string_view fileName, SourceFiles* files,
                     Program& program) {
  ReadOrax(text, fileName, files, program, nullptr);
}

}  // namespace assembler
