#pragma once
// Local symbols (a name followed by "$") are valid between two ordinary
// labels; each gets a global name "M_" and a number unique in the run.

#include <string>
#include <string_view>

#include "orax2zilog/orax_to_zilog.h"

namespace orax2zilog {

/// The generated name of the local symbol name in the current scope: "M_"
/// and its number, making a new entry (numbered from symbolCounter) when it
/// has none. More than 20 names in one scope draw error 70; the 20th entry is
/// reused. The view stays valid until the next entry is made.
std::string_view LocalSymbolName(OraxToZilog& tr, std::string_view name);

/// Replaces name by its generated name (see LocalSymbolName).
void RenameLocalSymbol(OraxToZilog& tr, shell::TextBuffer& name);

}  // namespace orax2zilog
