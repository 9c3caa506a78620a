#pragma once
// Local symbols (a name followed by "$") are valid between two ordinary
// labels; each gets a global name "M_" and a number unique in the run.

#include <string>

#include "orax2zilog/orax_to_zilog.h"

namespace orax2zilog {

/// Replaces name by "M_" and the number of its local symbol in the current
/// scope, making a new entry (numbered from symbolCounter) when it has none.
/// More than 20 names in one scope draw error 70; the 20th entry is reused.
void RenameLocalSymbol(OraxToZilog& tr, std::string& name);

}  // namespace orax2zilog
