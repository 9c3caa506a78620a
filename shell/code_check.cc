/*
 * Turns the findings of a code check into error lines inside the translation, and makes the
 * nameless temporary file that holds a copy of a streamed one. ReportCodeChanges passes each
 * finding through the shared ErrorReport, keeps its lines as text, and rewrites the output once,
 * after the last finding. StreamCopy stands apart from this: its file lives as long as the object.
 */
#include "shell/code_check.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/dos_text_file.h"
#include "shell/error_lines.h"

namespace shell {
namespace {

// The error lines of one finding, as the line driver would have written
// them behind the line.
struct InsertedLines {
  long behindLine;
  std::string text;  // the lines, each ended
};

std::string ErrorLinesOf(const ErrorReport& errors, Notation notation) {
  std::string text;
  LineWriter out(&text);
  if (notation == Notation::Orax) WriteOraxErrorLines(errors, out);
  else WriteZilogErrorLines(errors, out, false);
  out.Close();
  return text;
}

bool ReadWhole(const std::string& path, std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char buffer[1 << 14];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  // fread gives 0 at the end of the file and on a failure alike; only ferror tells them apart, and
  // it must be asked before the close.
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

// The file again with each insertion behind its line (a line behind the
// last, or 0, at the end).
bool WriteWithInsertions(const std::string& path, std::string_view old,
                         std::vector<InsertedLines>& insertions) {
  std::stable_sort(insertions.begin(), insertions.end(),
                   [](const InsertedLines& a, const InsertedLines& b) { return a.behindLine < b.behindLine; });
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  std::size_t at = 0, next = 0;
  for (long line = 1; at < old.size(); ++line) {
    const std::size_t end = old.find('\n', at);
    // One past the newline, so it is copied with its line; a last line without one ends at the
    // size.
    const std::size_t stop = end == std::string_view::npos ? old.size() : end + 1;
    std::fwrite(old.data() + at, 1, stop - at, file);
    at = stop;
    for (; next < insertions.size() && insertions[next].behindLine == line; ++next)
      std::fwrite(insertions[next].text.data(), 1, insertions[next].text.size(), file);
  }
  for (; next < insertions.size(); ++next)
    std::fwrite(insertions[next].text.data(), 1, insertions[next].text.size(), file);
  const bool ok = std::ferror(file) == 0;
  // fclose comes first so that the file is closed even after a failed write; it also flushes, so a
  // full disk may show only here.
  return std::fclose(file) == 0 && ok;
}

}  // namespace

StreamCopy::~StreamCopy() {
  if (file_ != nullptr) std::fclose(file_);
}

bool StreamCopy::Open() {
  const char* folder = std::getenv("TMPDIR");
  std::string pattern = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
                        "/.translation.XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  ::unlink(pattern.c_str());
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  // Once fdopen succeeds, the stream owns fd and the destructor's fclose closes both; until then
  // fd is closed by hand.
  if (::access(path.c_str(), R_OK) != 0 || (file_ = ::fdopen(fd, "w+b")) == nullptr) {
    ::close(fd);
    return false;
  }
  // Set only on success, so Path() stays empty after a failure.
  path_ = path;
  return true;
}

bool ReportCodeChanges(const CodeCheckResult& result, const CodeCheckRequest& request,
                       ErrorReport& errors, Notation notation) {
  std::vector<InsertedLines> insertions;
  const std::string_view name = errors.mainSource;
  for (const CodeCheckFinding& finding : result.findings) {
    errors.BeginLine();
    errors.SetSource(name, finding.inputLine, finding.inputText.size());
    errors.ReportError(ErrorNumber::TranslationChangesTheCode, finding.inputText, finding.column,
                       finding.detail);
    insertions.push_back({finding.outputLine, ErrorLinesOf(errors, notation)});
  }
  errors.BeginLine();
  if (insertions.empty() || request.outputPath.empty() || !request.outputIsTheFile) return true;
  const std::string path(request.outputPath);
  std::string old;
  // The old text must be in memory first: opening the same path for writing empties it.
  if (!ReadWhole(path, old)) return false;
  return WriteWithInsertions(path, old, insertions);
}

}  // namespace shell
