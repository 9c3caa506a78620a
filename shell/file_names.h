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

/// The file an input name leads to: the name itself when a file of that
/// name exists (looked up as ResolveName does); otherwise, for a name without
/// an extension, the name with defaultExtension.
std::string InputPath(std::string_view name, std::string_view defaultExtension);

/// The file an output name leads to: the name as typed when something of
/// that name exists (a file, a device); otherwise the name, with
/// defaultExtension when it has no extension, its folders looked up ignoring
/// case and its last component spelled as typed.
std::string OutputPath(std::string_view name, std::string_view defaultExtension);

/// True when bytes begin with the header that one of the two programs
/// writes at the top of its output.
bool BeginsWithOutputHeader(std::string_view bytes);

/// True when the file at path begins with such a header: it was written by
/// one of the two programs, and a new translation may replace it.
bool WrittenByTranslator(const std::string& path);

}  // namespace shell
