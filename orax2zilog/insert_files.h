#pragma once
// The .INS pseudo-instruction: an INCLUDE directive, or, under /I, the insert
// file opened so that the line driver reads its lines in place of the .INS
// line.

#include "orax2zilog/orax_to_zilog.h"

namespace orax2zilog {

/// .INS name  ->  INCLUDE "NAME.ASM"; under /I the directive is commented and
/// the file is opened (fatal errors 104 when it cannot be, 115 when an insert
/// file is open already).
void TranslateInsert(OraxToZilog& tr);

}  // namespace orax2zilog
