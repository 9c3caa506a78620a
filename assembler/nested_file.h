#pragma once
// A file that a source names (ORAX's .INS, the maker's INCLUDE), read in
// place of the line that names it, as both 16-bit readers do it: looked up
// through the reader's SourceFiles beside the file that names it, nested
// up to a depth, never inside itself; its statements stand in a file of
// their own, and the naming line comes back behind them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace assembler {

/// The reports of a notation's word for such a file.
struct NestedFileWords {
  std::string_view noFiles, tooDeep, notFound, itself;
};

/// Reads the file name names with readLines(r, text) in place of r's line;
/// the report when it cannot be read, empty when it was. Reading holds the
/// reader's state: program, files, open (the files open, the innermost
/// last), file, line, lineNumber and reported.
template <typename Reading, typename ReadLines>
std::string_view ReadNestedFile(Reading& r, std::string_view name, std::size_t maxDepth,
                                const NestedFileWords& words, ReadLines readLines) {
  if (r.files == nullptr) return words.noFiles;
  if (r.open.size() >= maxDepth) return words.tooDeep;
  std::string path;
  const std::optional<std::string> bytes = r.files->Read(name, r.open.back(), path);
  if (!bytes) return words.notFound;
  for (const std::string& open : r.open)
    if (open == path) return words.itself;
  const std::string_view line = r.line;
  const int lineNumber = r.lineNumber;
  const std::uint16_t outer = r.file;
  r.open.push_back(path);
  r.file = r.program.FileNamed(path);
  r.program.SetFile(r.file);
  readLines(r, *bytes);
  r.open.pop_back();
  r.file = outer;
  r.program.SetFile(outer);
  r.line = line;
  r.lineNumber = lineNumber;
  r.reported = true;  // the naming line is done
  return {};
}

}  // namespace assembler
