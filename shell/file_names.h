#pragma once
// File names as DOS treats them: a name is looked up ignoring case,
// component by component, and "/" and "\" both separate components.

#include <cstdio>
#include <string>
#include <string_view>

namespace shell {

/// The path on disk for name: the name as written when that file exists;
/// otherwise each component that matches an existing entry ignoring case
/// takes that entry's spelling, and the others stay as written.
std::string ResolveName(std::string_view name);

/// Opens the file of that name for reading; nullptr when that fails.
std::FILE* OpenForReading(std::string_view name);

/// Creates (or replaces) the file of that name for writing. Fails with
/// nullptr when it is another spelling of the file inputName names.
std::FILE* CreateForWriting(std::string_view name, std::string_view inputName);

}  // namespace shell
