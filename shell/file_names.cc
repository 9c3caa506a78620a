#include "shell/file_names.h"

#include <filesystem>
#include <system_error>

#include "shell/text.h"

namespace shell {
namespace fs = std::filesystem;
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ToUpper(a[i]) != ToUpper(b[i])) return false;
  return true;
}

// The entry of folder whose name equals component ignoring case; an exact
// spelling wins over the others.
std::string MatchInFolder(const fs::path& folder, std::string_view component) {
  std::error_code ec;
  if (fs::exists(folder / fs::path(std::string(component)), ec)) return std::string(component);
  for (const fs::directory_entry& entry :
       fs::directory_iterator(folder.empty() ? fs::path(".") : folder, ec)) {
    const std::string entryName = entry.path().filename().string();
    if (SameIgnoringCase(entryName, component)) return entryName;
  }
  return std::string(component);
}

}  // namespace

std::string ResolveName(std::string_view name) {
  std::error_code ec;
  if (fs::exists(fs::path(std::string(name)), ec)) return std::string(name);  // as typed
  fs::path resolved;
  std::size_t begin = 0;
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) {
    resolved = "/";
    begin = 1;
  }
  while (begin <= name.size()) {
    std::size_t end = name.find_first_of("/\\", begin);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view component = name.substr(begin, end - begin);
    if (component == "." || component == "..")
      resolved /= std::string(component);
    else if (!component.empty())
      resolved /= MatchInFolder(resolved, component);
    begin = end + 1;
  }
  return resolved.string();
}

std::FILE* OpenForReading(std::string_view name) {
  const std::string path = ResolveName(name);
  std::error_code ec;
  if (path.empty() || fs::is_directory(path, ec)) return nullptr;
  return std::fopen(path.c_str(), "rb");
}

std::FILE* CreateForWriting(std::string_view name, std::string_view inputName) {
  const std::string path = ResolveName(name);
  std::error_code ec;
  if (path.empty() || fs::equivalent(path, ResolveName(inputName), ec)) return nullptr;
  return std::fopen(path.c_str(), "wb");
}

}  // namespace shell
