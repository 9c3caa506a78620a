#pragma once
// The .INS pseudo-instruction: an INCLUDE directive, or, under /I, the insert
// file opened so that the line driver reads its lines in place of the .INS
// line. Insert files may name insert files in turn: each is read to its end
// before the lines of the one that named it go on.

#include "orax2zilog/orax_to_zilog.h"

namespace orax2zilog {

/// .INS name  ->  INCLUDE "NAME.ASM"; under /I the directive is commented and
/// the file is opened, its lines read before those of the file that names it
/// (fatal errors 104 when it cannot be opened, 115 when kMaxInsertDepth
/// files are open already, 116 when it is one of the files open, the main
/// input included).
void TranslateInsert(OraxToZilog& tr);

/// Closes the insert files that are exhausted, innermost first; the console
/// line that announced each ends with " eof".
void EndExhaustedInsertFiles(OraxToZilog& tr);

/// The lines of the innermost open insert file.
shell::LineReader& InnermostInsertFile(OraxToZilog& tr);

/// Closes the innermost insert file ("Cannot close insert" when that fails).
void CloseInnermostInsert(OraxToZilog& tr);

}  // namespace orax2zilog
