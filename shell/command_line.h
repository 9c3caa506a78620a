#pragma once
// The command line: its options and names, scanned once into the run
// options (the files they name are opened by file_setup).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/dialect_list.h"
#include "shell/error_report.h"

namespace shell {

/// The run options, set once from the command line.
struct RunOptions {
  bool echoLines = false;       // /D
  bool includeInserts = false;  // /I (ORAX_Z8)
  bool stAssembler = false;     // /S (ORAX_Z8)
  bool noEndLine = false;       // /E (ORAX_Z8): no END line at the end of the input
  bool noDataSize = false;      // /N (Z8_ORAX)
  bool quiet = false;           // /Q or -q: only the errors and the summary on the console
  bool force = false;           // -f, --force: replace an output this program did not write
  bool noBackup = false;        // --no-backup: keep no NAME~ of a replaced output
  bool strict = false;          // --strict (Z8_ORAX): exit code 2 when lines were reported
  bool noVerify = false;        // --no-verify: the translation's code is not compared with the source's
  std::string hexFile;          // --hex FILE: the input's code as Intel HEX
  bool progressMarks = false;   // set by the main routine: not quiet, and a terminal shows them
  /// --dialect NAME: the dialect's name as the program's list spells it;
  /// empty for the first of the list, the default.
  std::string_view dialect;
  std::vector<std::string> includeFolders;  // -I DIR: where insert files are looked for last
  char commentChar = ';';
  std::string byteSizeSuffix = ".8";
  std::string wordSizeSuffix = ".16";
};

/// The name that stands for standard input or standard output, and how
/// each is shown.
inline constexpr std::string_view kStandardStream = "-";
inline constexpr std::string_view kStandardInputName = "<stdin>";
inline constexpr std::string_view kStandardOutputName = "<stdout>";

/// True for "-" and the names of standard output as a file (/dev/stdout):
/// the translation is written to the stream as it is, nothing truncated.
bool NamesStandardOutput(std::string_view name);

/// Exit codes of a run that never reached the translation.
inline constexpr int kUsageFailure = 2;  // a wrong command line, or an output kept
inline constexpr int kFileFailure = 4;   // a file that cannot be opened or created

/// What the command line gives: options and names, each argument one or
/// the other. A name may carry DOS options at its end (PROG/I/S).
struct CommandText {
  RunOptions options;
  std::vector<std::string> names;  // in the order given
  std::string outputFolder;        // -o DIR: every name is an input written into DIR
  bool batch = false;
  /// The first fault of the command line, as its message; empty when none.
  std::string usageError;
  /// What the user is told on the error stream before the run: how an
  /// argument was read where it could have meant something else.
  std::vector<std::string> notes;
  /// The single form: the names not yet tried. Each is consumed by its first
  /// use, after which it is asked for at a terminal.
  std::string pendingInputName;
  std::string pendingOutputName;
};

/// Takes the parameters apart; dialects are the ones the program knows.
CommandText ScanCommandLine(Notation notation, std::span<const DialectInfo> dialects,
                            std::span<const char* const> parameters);

/// The output name made from an input name: its last component without its
/// extension, with ".OUT"; empty when nothing is left of it.
std::string MadeOutputName(std::string_view inputName);

}  // namespace shell
