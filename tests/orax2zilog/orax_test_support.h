#pragma once
// Runs the ORAX_Z8 line driver over a source held in memory and splits what
// it writes into lines, so that tests put the input next to the output.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "orax2zilog/zilog_dialects.h"
#include "orax2zilog/line_driver.h"
#include "shell/command_line.h"
#include "shell/dos_text_file.h"
#include "shell/error_report.h"
#include "tests/support/crlf_lines.h"

namespace orax2zilog::test_support {

struct OraxRun {
  std::vector<std::string> lines;  // every output line, without CR LF
  std::string console;
  long errorCount = 0;
  long lineCount = 0;
};

inline OraxRun TranslateOrax(std::string_view source, shell::RunOptions options = {}) {
  if (options.stAssembler) options.commentChar = '!';
  std::ostringstream console;
  std::string bytes;
  OraxRun run;
  {
    shell::ErrorReport errors(shell::Notation::Orax, console, options.commentChar);
    shell::LineWriter out(&bytes);
    shell::LineReader input(source);
    OraxToZilog tr(options, errors, out, ZilogDialectOf(options));
    TranslateFile(tr, input);
    run.errorCount = errors.errorCount;
    run.lineCount = errors.lineCount;
  }
  run.lines = ::test_support::SplitCrLf(bytes);
  run.console = console.str();
  return run;
}

/// The output lines between the header line and the closing END line.
inline std::vector<std::string> TranslateOraxLines(std::string_view source,
                                                   shell::RunOptions options = {}) {
  std::vector<std::string> lines = TranslateOrax(source, options).lines;
  if (!lines.empty()) lines.erase(lines.begin());
  if (!lines.empty() && lines.back() == "\tEND") lines.pop_back();
  return lines;
}

}  // namespace orax2zilog::test_support
