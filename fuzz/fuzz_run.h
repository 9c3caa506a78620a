#pragma once
// Runs the translators in process over text held in memory, for the fuzz
// targets: the console goes nowhere, the output is kept for the checks.

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

#include "orax2zilog/line_driver.h"
#include "orax2zilog/zilog_dialects.h"
#include "shell/command_line.h"
#include "shell/dos_text_file.h"
#include "shell/error_report.h"
#include "zilog2orax/line_driver.h"
#include "zilog2orax/source_dialects.h"

namespace fuzz {

/// A console that takes everything and keeps nothing.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct Translation {
  std::string output;
  long errors = 0;
  long lines = 0;
  bool stopped = false;
};

/// The source lines translated by this process, reported when it ends; the
/// round-trip targets also report them for each translator.
inline long& LinesTranslated();

inline long& LinesTranslatedBy(shell::Notation notation) {
  static long lines[2] = {0, 0};
  return lines[notation == shell::Notation::Orax ? 0 : 1];
}

inline long& LinesTranslated() {
  static long lines = 0;
  static const bool reported = [] {
    std::atexit([] {
      std::fprintf(stderr, "source lines translated: %ld\n", LinesTranslated());
      const long orax = LinesTranslatedBy(shell::Notation::Orax);
      const long zilog = LinesTranslatedBy(shell::Notation::Zilog);
      if (orax != 0 || zilog != 0)
        std::fprintf(stderr, "source lines translated by ORAX_Z8: %ld, by Z8_ORAX: %ld\n", orax,
                     zilog);
    });
    return true;
  }();
  (void)reported;
  return lines;
}

inline void Count(const Translation& run) { LinesTranslated() += run.lines; }

/// The dialect descriptor each translator's state takes: the programs' choice.
inline const orax2zilog::ZilogDialect& DialectOf(const orax2zilog::OraxToZilog*,
                                               const shell::RunOptions& options) {
  return orax2zilog::ZilogDialectOf(options);
}
inline const zilog2orax::SourceDialect& DialectOf(const zilog2orax::ZilogToOrax*,
                                                const shell::RunOptions& options) {
  return zilog2orax::SourceDialectOf(options);
}

/// One translator of type Translator over text, after setUp(translator).
template <class Translator, class SetUp>
Translation Translate(shell::Notation notation, std::string_view text,
                      const shell::RunOptions& options, SetUp setUp) {
  NullBuffer nothing;
  std::ostream console(&nothing);
  Translation run;
  {
    shell::ErrorReport errors(notation, console, options.commentChar);
    shell::LineWriter out(&run.output);
    shell::LineReader input(text);
    Translator tr(options, errors, out, DialectOf(static_cast<const Translator*>(nullptr), options));
    setUp(tr);
    TranslateFile(tr, input);  // the translator's own, found by its namespace
    out.Close();
    run.errors = errors.errorCount;
    run.lines = errors.lineCount;
    run.stopped = errors.Stopped();
  }
  Count(run);
  LinesTranslatedBy(notation) += run.lines;
  return run;
}

/// ORAX_Z8 over text; readInsert, when set, supplies the insert files.
inline Translation TranslateOrax(std::string_view text, shell::RunOptions options,
                                 decltype(orax2zilog::OraxToZilog::readInsert) readInsert = {}) {
  if (options.stAssembler) options.commentChar = '!';
  return Translate<orax2zilog::OraxToZilog>(
      shell::Notation::Orax, text, options,
      [&readInsert](orax2zilog::OraxToZilog& tr) { tr.readInsert = std::move(readInsert); });
}

/// Z8_ORAX over text, with /N when noDataSize, reading the given dialect.
inline Translation TranslateZilog(std::string_view text, bool noDataSize, bool echoLines,
                                  std::string_view dialect = "zilog") {
  shell::RunOptions options;
  options.echoLines = echoLines;
  options.dialect = dialect;
  if (noDataSize) {
    options.noDataSize = true;
    options.byteSizeSuffix.clear();
    options.wordSizeSuffix.assign(1, 'W');
  }
  return Translate<zilog2orax::ZilogToOrax>(shell::Notation::Zilog, text, options,
                                            [](zilog2orax::ZilogToOrax&) {});
}

/// Output lines end with CR LF; a failed check ends the run as a finding.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

inline void RequireWholeLines(const std::string& output) {
  Require(output.empty() || output.ends_with("\r\n"), "the output ends with CR LF");
}

}  // namespace fuzz
