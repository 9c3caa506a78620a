#pragma once
// Runs the Z8_ORAX line driver over a source held in memory and splits what
// it writes into lines, so that tests put the input next to the output; and
// a translator over an in-memory writer for the operand-level tests.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "shell/command_line.h"
#include "shell/dos_text_file.h"
#include "shell/error_report.h"
#include "tests/support/crlf_lines.h"
#include "zilog2orax/line_driver.h"
#include "zilog2orax/source_dialects.h"

namespace zilog2orax::test_support {

/// The run options as the command line sets them, with or without /N.
inline shell::RunOptions ZilogOptions(bool noDataSize = false) {
  shell::RunOptions options;
  if (noDataSize) {
    options.noDataSize = true;
    options.byteSizeSuffix.clear();
    options.wordSizeSuffix.assign(1, 'W');
  }
  return options;
}

struct ZilogRun {
  std::vector<std::string> lines;  // every output line, without CR LF
  std::string console;
  long errorCount = 0;
  long lineCount = 0;
};

inline ZilogRun TranslateZilog(std::string_view source,
                               const shell::RunOptions& options = ZilogOptions()) {
  std::ostringstream console;
  std::string bytes;
  ZilogRun run;
  {
    shell::ErrorReport errors(shell::Notation::Zilog, console);
    shell::LineWriter out(&bytes);
    shell::LineReader input(source);
    ZilogToOrax tr(options, errors, out, SourceDialectOf(options));
    TranslateFile(tr, input);
    run.errorCount = errors.errorCount;
    run.lineCount = errors.lineCount;
  }
  run.lines = ::test_support::SplitCrLf(bytes);
  run.console = console.str();
  return run;
}

/// The output lines behind the two header lines.
inline std::vector<std::string> TranslateZilogLines(
    std::string_view source, const shell::RunOptions& options = ZilogOptions()) {
  std::vector<std::string> lines = TranslateZilog(source, options).lines;
  lines.erase(lines.begin(), lines.begin() + std::min<std::ptrdiff_t>(2, std::ssize(lines)));
  return lines;
}

/// A translator over an in-memory writer, with a line loaded.
struct ZilogTranslator {
  explicit ZilogTranslator(std::string_view lineText = "") { tr.line.Load(lineText); }
  shell::RunOptions options = ZilogOptions();
  std::ostringstream console;
  shell::ErrorReport errors{shell::Notation::Zilog, console};
  std::string bytes;
  shell::LineWriter out{&bytes};
  ZilogToOrax tr{options, errors, out, SourceDialectOf(options)};
};

}  // namespace zilog2orax::test_support
