#pragma once
// Where a notation's reader finds the files a source names (asl's INCLUDE
// and BINCLUDE, ORAX's .INS, the maker's INCLUDE): beside the file that
// names it, then in each folder of an include path. A reader asks; the
// program or a test answers, so that the readers touch no file system.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assembler {

class SourceFiles {
 public:
  virtual ~SourceFiles() = default;
  /// The bytes of the file `name` as includer writes it (includer: the
  /// path of the file that names it, as an earlier Read gave it, or the
  /// source's own), and in `path` the path it was found under; none when it
  /// is nowhere.
  virtual std::optional<std::string> Read(std::string_view name, std::string_view includer,
                                          std::string& path) = 0;
};

/// The files of the file system: a name is looked up beside the file that
/// names it, then in each folder of the include path in order (with DOS
/// names, the current folder before them); a name from the root only there.
/// DOS names: folders may be separated by "/" or "\\", and a name that is
/// not there as written is matched ignoring case, as the DOS assemblers
/// found their files. Otherwise (asl) a name is taken exactly.
class FileSystemSources final : public SourceFiles {
 public:
  explicit FileSystemSources(std::vector<std::string> includePath = {}, bool dosNames = false)
      : includePath_(std::move(includePath)), dosNames_(dosNames) {}
  std::optional<std::string> Read(std::string_view name, std::string_view includer,
                                  std::string& path) override;

 private:
  std::optional<std::string> ReadWhole(const std::string& written, std::string& path) const;

  std::vector<std::string> includePath_;
  bool dosNames_;
};

}  // namespace assembler
