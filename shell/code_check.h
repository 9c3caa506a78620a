#pragma once
// The check of a translation by its code: when the translation is written,
// the program assembles its input and its output and hands back each line
// whose code differs; the shell reports them like any other error, writes
// the error lines into the output behind the translated line, and shows
// the summary of the check. With --hex, the input's code goes to a file of
// Intel HEX records as well.

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/command_line.h"
#include "shell/error_report.h"

namespace shell {

/// What a program's code check is given.
struct CodeCheckRequest {
  std::string_view inputPath;   // the source, as it was opened
  /// The translation as written: the temporary file that replaces the
  /// output, or a copy of what went to standard output or a device; empty
  /// when there is none.
  std::string_view outputPath;
  const RunOptions& options;
  bool verify = true;  // compare the codes (else only --hex)
  /// The lines of the source that the translation reported, ascending.
  std::span<const int> reportedLines = {};
  /// What the program's outputs begin with.
  std::span<const std::string_view> outputHeaders = {};
  /// Whether outputPath is the output itself, which gets the error lines
  /// (else they are on the console only).
  bool outputIsTheFile = true;
};

/// One line of the source whose code the translation changes.
struct CodeCheckFinding {
  long inputLine = 0;
  std::string inputText;  // the line as it stands in the source
  int column = 1;         // where the caret goes in it
  /// The line of the translation the error lines go behind (its own
  /// numbering); 0 when the translation has none there.
  long outputLine = 0;
  std::string detail;  // both byte strings, or the symbol and both values
};

struct CodeCheckResult {
  std::vector<CodeCheckFinding> findings;
  /// "code verified: N of M lines, B bytes" and why the rest is not, or
  /// why nothing was verified; empty when there is nothing to say.
  std::string summary;
  /// The input's code as Intel HEX records, for --hex; why there is none
  /// when it cannot be made.
  std::string hexText;
  std::string hexFailure;
};

using CodeCheck = std::function<CodeCheckResult(const CodeCheckRequest&)>;

/// A copy of a translation that goes to a stream (standard output, a
/// device), for the check to read: a temporary file that has no name from
/// the start (removed as soon as it is made, read through /proc/self/fd), so
/// that no run, however it ends, leaves one behind. Where that cannot be
/// made, there is none.
class StreamCopy {
 public:
  StreamCopy() = default;
  StreamCopy(const StreamCopy&) = delete;
  StreamCopy& operator=(const StreamCopy&) = delete;
  ~StreamCopy();
  /// Makes the file; false when it cannot be.
  bool Open();
  std::FILE* File() const { return file_; }
  /// The name it is read under; empty while there is none.
  const std::string& Path() const { return path_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};

/// Reports each finding on the console (and the diagnostics), counted as an
/// error of the run, and writes its error lines into the file at
/// request.outputPath behind the line they belong to. False, with errno,
/// when that file cannot be rewritten.
bool ReportCodeChanges(const CodeCheckResult& result, const CodeCheckRequest& request,
                       ErrorReport& errors, Notation notation);

}  // namespace shell
