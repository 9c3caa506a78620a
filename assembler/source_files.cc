#include "assembler/source_files.h"

#include <fstream>
#include <iterator>

namespace assembler {
namespace {

// The folder part of a path, with its slash; empty for a bare name.
std::string_view FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
}

std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::string> FileSystemSources::Read(std::string_view name,
                                                   std::string_view includer, std::string& path) {
  if (name.empty()) return std::nullopt;
  if (name.front() == '/') {
    path.assign(name);
    return ReadWhole(path);
  }
  path.assign(FolderOf(includer));
  path.append(name);
  if (std::optional<std::string> bytes = ReadWhole(path)) return bytes;
  for (const std::string& folder : includePath_) {
    path = folder;
    if (!path.empty() && path.back() != '/') path.push_back('/');
    path.append(name);
    if (std::optional<std::string> bytes = ReadWhole(path)) return bytes;
  }
  return std::nullopt;
}

}  // namespace assembler
