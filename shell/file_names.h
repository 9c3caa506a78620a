#pragma once
// File names as DOS treats them: a name is looked up ignoring case,
// component by component, and "/" and "\" both separate components.

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace shell {

/// The path on disk for name: the name as written when that file exists;
/// otherwise each component that matches an existing entry ignoring case
/// takes that entry's spelling, and the others stay as written.
std::string ResolveName(std::string_view name);

/// The file an input name leads to: the name itself when a file of that
/// name exists (looked up as ResolveName does); otherwise, for a name without
/// an extension, the name with defaultExtension.
std::string InputPath(std::string_view name, std::string_view defaultExtension);

/// The file an output name leads to: the name as typed when something of
/// that name exists (a file, a device); otherwise the name, with
/// defaultExtension when it has no extension, its folders looked up ignoring
/// case and its last component spelled as typed.
std::string OutputPath(std::string_view name, std::string_view defaultExtension);

/// True when bytes begin with one of the headers.
bool BeginsWithOneOf(std::string_view bytes, std::span<const std::string_view> headers);

/// True when the file at path begins with one of the headers: the header a
/// program writes at the top of its output, so that a new translation may
/// replace it.
bool FileBeginsWithOneOf(const std::string& path, std::span<const std::string_view> headers);

/// Which file a name or an open stream is: the same file under any path,
/// through links, and as standard input or output.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  bool known = false;
  bool SameAs(const FileIdentity& other) const {
    return known && other.known && device == other.device && inode == other.inode;
  }
};
FileIdentity IdentityOf(const std::string& path);
FileIdentity IdentityOf(std::FILE* file);

}  // namespace shell
