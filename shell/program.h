#pragma once
// The main routine that both programs are built from: banner, file set-up,
// the program's own line driver, summary, closing the files, exit code.

#include <functional>
#include <istream>
#include <ostream>
#include <span>
#include <string_view>

#include "shell/code_check.h"
#include "shell/command_line.h"
#include "shell/dialect_list.h"
#include "shell/dos_text_file.h"
#include "shell/error_report.h"
#include "shell/file_names.h"

namespace shell {

/// What the line driver of a program works with during the run.
struct RunContext {
  const RunOptions& options;
  ErrorReport& errors;
  LineReader& input;
  LineWriter& output;
  /// The file the translation ends up in: no file the run reads may be it.
  FileIdentity outputIdentity;
};

struct ProgramSpec {
  Notation notation;
  std::span<const std::string_view> banner;  // its first line is the version line
  std::span<const std::string_view> help;    // the usage lines and every option
  /// The dialects of the Zilog notation the program knows, the default first.
  std::span<const DialectInfo> dialects;
  /// What the program's outputs begin with, now and in earlier versions: an
  /// existing file is replaced only when it begins with one of the headers
  /// (or is empty, or with --force).
  std::span<const std::string_view> outputHeaders;
  std::span<const std::string_view> formerOutputHeaders;
  /// The program's line driver: translates the whole input.
  std::function<void(RunContext&)> translateFile;
  /// Assembles the input and the translation and compares their code (see
  /// code_check.h); none for a program without an assembler.
  CodeCheck checkCode;
};

/// Which of the standard streams are terminals: prompts need one on input,
/// progress marks one where the console text goes.
struct Terminals {
  bool input = false;
  bool output = false;
  bool errors = false;
};

/// Runs the program over its command-line parameters (without the program
/// name); returns the exit code. Each reported error also goes to
/// diagnostics, when given, as a line NAME:LINE:COLUMN: error: MESSAGE [NUMBER];
/// so do the messages about the command line and files that cannot be used,
/// and, when the translation goes to standard output, the console text.
int RunProgram(const ProgramSpec& program, std::span<const char* const> parameters,
               std::istream& in, std::ostream& console, std::ostream* diagnostics = nullptr,
               Terminals terminals = {});

}  // namespace shell
