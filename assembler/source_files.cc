#include "assembler/source_files.h"

#include <fstream>
#include <iterator>

#include "shell/file_names.h"

namespace assembler {
namespace {

// The folder part of a path, with its slash; empty for a bare name.
std::string_view FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
}

}  // namespace

// The file at written; with DOS names its folders separated by "/" or
// "\\" and each of its names matched ignoring case where it is not there
// as written.
std::optional<std::string> FileSystemSources::ReadWhole(const std::string& written,
                                                        std::string& path) const {
  path = dosNames_ ? shell::ResolveName(written) : written;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> FileSystemSources::Read(std::string_view name,
                                                   std::string_view includer, std::string& path) {
  if (name.empty()) return std::nullopt;
  const std::string written(name);
  if (name.front() == '/' || (dosNames_ && name.front() == '\\')) return ReadWhole(written, path);
  if (std::optional<std::string> bytes = ReadWhole(std::string(FolderOf(includer)) + written, path))
    return bytes;
  if (dosNames_)
    if (std::optional<std::string> bytes = ReadWhole(written, path)) return bytes;
  for (const std::string& folder : includePath_) {
    std::string candidate = folder;
    if (!candidate.empty() && candidate.back() != '/') candidate.push_back('/');
    if (std::optional<std::string> bytes = ReadWhole(candidate + written, path)) return bytes;
  }
  return std::nullopt;
}

}  // namespace assembler
