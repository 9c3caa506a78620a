/*
 * Turns typed file names into paths on disk and tells whether two names or streams lead to one
 * file. ResolveName is the base: InputPath runs it on the whole name, OutputPath only on the
 * folders, since a new file keeps its typed spelling. The path queries take an error_code, so a
 * path that cannot be examined counts as absent instead of throwing. Nothing is kept between
 * calls; an answer describes the disk at that moment.
 */
#include "shell/file_names.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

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
  // An empty folder is the start of a relative name, so the current directory is searched. A
  // folder that cannot be opened gives an empty range, and the component comes back as typed.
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
  // After a trailing separator begin equals the size; that last component is empty and skipped, as
  // are doubled separators. For "SRC\Main.inp" with src/MAIN.INP on disk, resolved becomes "src",
  // then "src/MAIN.INP".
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

namespace {

bool Exists(const std::string& path) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is missing still exists here.
  return fs::exists(fs::symlink_status(path, ec));
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool HasExtension(std::string_view name) {
  // Only dots behind the last separator count: "lib.d/prog" has no extension, ".prog" has one.
  const std::size_t slash = name.find_last_of("/\\");
  return name.find('.', slash == std::string_view::npos ? 0 : slash + 1) != std::string_view::npos;
}

}  // namespace

std::string InputPath(std::string_view name, std::string_view defaultExtension) {
  const std::string resolved = ResolveName(name);
  if (Exists(resolved) && !IsFolder(resolved)) return resolved;
  if (HasExtension(name)) return resolved;
  const std::string extended = ResolveName(std::string(name).append(defaultExtension));
  // A folder of the typed name is named in the message, unless a file with
  // the extension is there.
  return Exists(resolved) && !Exists(extended) ? resolved : extended;
}

std::string OutputPath(std::string_view name, std::string_view defaultExtension) {
  std::string typed(name);
  // Tested before the extension is added, so a device such as /dev/null keeps its name.
  if (Exists(typed)) return typed;
  if (!HasExtension(name)) typed.append(defaultExtension);
  if (Exists(typed)) return typed;
  const std::size_t slash = typed.find_last_of("/\\");
  if (slash == std::string::npos) return typed;
  std::string folder = slash == 0 ? std::string("/") : ResolveName(typed.substr(0, slash));
  if (folder != "/") folder += '/';
  return folder.append(typed.substr(slash + 1));
}

bool BeginsWithOneOf(std::string_view bytes, std::span<const std::string_view> headers) {
  for (std::string_view header : headers)
    if (bytes.starts_with(header)) return true;
  return false;
}

bool FileBeginsWithOneOf(const std::string& path, std::span<const std::string_view> headers) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char bytes[256];
  // A header longer than the 256 bytes read, or than the file, never matches.
  const std::size_t size = std::fread(bytes, 1, sizeof bytes, file);
  std::fclose(file);
  return BeginsWithOneOf(std::string_view(bytes, size), headers);
}

namespace {
FileIdentity IdentityOfStatus(int result, const struct stat& status) {
  // After a failed call status holds nothing usable; the default identity has known false and
  // equals no other, not even itself.
  if (result != 0) return {};
  return {static_cast<unsigned long long>(status.st_dev),
          static_cast<unsigned long long>(status.st_ino), true};
}
}  // namespace

FileIdentity IdentityOf(const std::string& path) {
  struct stat status;
  return IdentityOfStatus(::stat(path.c_str(), &status), status);
}

FileIdentity IdentityOf(std::FILE* file) {
  struct stat status;
  if (file == nullptr) return {};
  return IdentityOfStatus(::fstat(::fileno(file), &status), status);
}

}  // namespace shell
