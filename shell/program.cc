#include "shell/program.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "shell/code_check.h"
#include "shell/file_names.h"
#include "shell/file_setup.h"
#include "shell/hex_file.h"

namespace shell {
namespace fs = std::filesystem;
namespace {

bool AnyParameter(std::span<const char* const> parameters,
                  std::initializer_list<std::string_view> spellings) {
  return std::any_of(parameters.begin(), parameters.end(), [&](const char* parameter) {
    return std::find(spellings.begin(), spellings.end(), std::string_view(parameter)) !=
           spellings.end();
  });
}

// The program's name: the first word of its version line.
std::string_view ProgramName(const ProgramSpec& program) {
  const std::string_view version = program.banner.front();
  return version.substr(0, version.find(' '));
}

// True when the translation goes to standard output: named "-" or as a
// file, or the file that standard output is redirected into.
bool WritesToStandardOutput(const std::string& name) {
  if (NamesStandardOutput(name)) return true;
  std::error_code ec;
  return !name.empty() && fs::equivalent(name, "/dev/stdout", ec);
}

// What one file's run gives to the total of a batch.
struct FileRun {
  int exitCode = 0;
  long lines = 0;
  long errors = 0;
  bool translated = false;
};

// Moves the finished output into place, or leaves the previous file as it
// was when the run did not succeed.
void FinishOutput(OpenedFiles& files, const ErrorReport& errors, const CommandText& command,
                  const Dialogue& dialogue, FileRun& run) {
  if (files.replaced.Target().empty()) return;  // a device or standard output
  if (errors.Stopped()) {
    files.replaced.Discard();
    dialogue.console << files.outputName << " not written: the run was stopped\n";
    return;
  }
  std::string reason;
  if (!files.replaced.Commit(!command.options.noBackup, reason)) {
    dialogue.errors << files.outputName << ": error: cannot replace: " << reason << '\n';
    run.exitCode = std::max(run.exitCode, kFileFailure);
    run.translated = false;
    return;
  }
  if (files.replaced.BackupKept() && !command.options.quiet)
    dialogue.console << "The previous " << files.outputName << " is kept as "
                     << BackupName(files.outputName) << '\n';
}

// Assembles the input and the translation, when the program can and the
// options ask for it: the lines whose code differs are reported and get
// their error lines in the output; the result keeps the summary and the
// HEX text.
CodeCheckResult CheckCode(const ProgramSpec& program, const RunOptions& options,
                          const OpenedFiles& files, ErrorReport& errors, LineWriter& output,
                          const StreamCopy& copy) {
  CodeCheckResult result;
  const bool verify = !options.noVerify;
  if (!program.checkCode || (!verify && options.hexFile.empty())) return result;
  if (files.inputName == kStandardInputName) {
    if (verify) result.summary = "code not verified: the source is standard input";
    if (!options.hexFile.empty()) result.hexFailure = "the source is standard input";
    return result;
  }
  // The translation is read back from its file, or from the copy of what
  // went to a stream: everything written first.
  const bool inFile = !files.replaced.TemporaryPath().empty();
  if (!inFile) output.FlushCopy();
  const std::string_view path = inFile ? std::string_view(files.replaced.TemporaryPath())
                                       : output.CopyFailed() ? std::string_view{} : copy.Path();
  const CodeCheckRequest request{files.inputName, path, options, verify, errors.reportedLines,
                                 program.outputHeaders, inFile};
  if (inFile) output.FlushToFile();
  if (errors.Stopped()) return result;
  result = program.checkCode(request);
  if (!inFile && !result.findings.empty())
    result.summary += " (the translation went to a stream: the error lines are on the console only)";
  if (!ReportCodeChanges(result, request, errors, program.notation))
    errors.FailFileAccess("write", files.outputName, errno);
  return result;
}

FileRun TranslateOneFile(const ProgramSpec& program, CommandText& command,
                         const Dialogue& dialogue, std::ostream* diagnostics) {
  FileRun run;
  OpenedFiles files;
  OpenFiles(command, dialogue, {program.outputHeaders, program.formerOutputHeaders}, files);
  if (files.aborted || files.failure != 0) {
    run.exitCode = files.failure;
    return run;
  }
  ErrorReport errors(program.notation, dialogue.console, command.options.commentChar);
  errors.diagnostics = diagnostics;
  errors.mainSource = files.inputName;
  CodeCheckResult check;
  {
    LineReader input(files.input, files.inputName, errors);
    LineWriter output(files.output, files.outputName, errors);
    // A translation that goes to a stream is copied for the check.
    StreamCopy copy;
    if (program.checkCode && !command.options.noVerify && files.replaced.TemporaryPath().empty() &&
        files.inputName != kStandardInputName && copy.Open())
      output.CopyTo(copy.File());
    RunContext context{command.options, errors, input, output, files.outputIdentity};
    program.translateFile(context);
    if (!errors.Stopped()) check = CheckCode(program, command.options, files, errors, output, copy);
    // A run stopped by a fatal error writes no summary. The summary of the
    // code check comes first: the run's summary stays the last line.
    if (!errors.Stopped()) {
      if (!check.summary.empty()) {
        errors.NewConsoleLine();
        dialogue.console << check.summary << '\n';
      }
      errors.WriteSummary(files.inputName);
    }
    if (!input.Close()) dialogue.console << "Cannot close input\n";
    output.Close();
  }
  run.exitCode = errors.ExitCode();
  if (command.options.strict && run.exitCode == 0 && errors.errorCount > 0)
    run.exitCode = kUsageFailure;
  run.lines = errors.lineCount;
  run.errors = errors.errorCount;
  run.translated = !errors.Stopped();
  FinishOutput(files, errors, command, dialogue, run);
  if (run.translated && !command.options.hexFile.empty())
    WriteHexOutput(command, check, files, dialogue, run.exitCode);
  dialogue.console.flush();
  return run;
}

// The last component of a path.
std::string_view LastComponent(std::string_view name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// -o DIR: each name is an input, translated into DIR under the made name;
// one failing does not stop the others. The highest exit code is the run's.
int TranslateBatch(const ProgramSpec& program, CommandText& command, const Dialogue& dialogue,
                   std::ostream* diagnostics) {
  std::string folder = ResolveName(command.outputFolder);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
      dialogue.errors << folder << ": error: cannot create the folder: "
                      << (ec ? ec.message() : "a file of that name is there") << '\n';
      return kFileFailure;
    }
  }
  if (!folder.ends_with('/')) folder += '/';
  int exitCode = 0;
  long files = 0, lines = 0, errors = 0, failed = 0;
  // Two inputs may make the same output name: each output, with its input.
  std::vector<std::pair<std::string, std::string>> written;
  for (const std::string& name : command.names) {
    ++files;
    command.pendingInputName = name;
    command.pendingOutputName = folder + MadeOutputName(LastComponent(name));
    const std::string output = OutputPath(command.pendingOutputName, ".OUT");
    FileRun run;
    const auto earlier = std::find_if(written.begin(), written.end(),
                                      [&](const auto& entry) { return entry.first == output; });
    if (earlier != written.end()) {
      dialogue.errors << output << ": error: not replaced: " << name << " and " << earlier->second
                      << " both make this name; " << name << " is not translated\n";
      run.exitCode = kUsageFailure;
    } else {
      written.emplace_back(output, name);
      run = TranslateOneFile(program, command, dialogue, diagnostics);
    }
    exitCode = std::max(exitCode, run.exitCode);
    lines += run.lines;
    errors += run.errors;
    if (!run.translated) ++failed;
  }
  dialogue.console << "Files: " << files << "   Source lines: " << lines << "   Errors: " << errors;
  if (failed > 0) dialogue.console << "   Not translated: " << failed;
  dialogue.console << '\n' << std::flush;
  return exitCode;
}

}  // namespace

int RunProgram(const ProgramSpec& program, std::span<const char* const> parameters,
               std::istream& in, std::ostream& console, std::ostream* diagnostics,
               Terminals terminals) {
  if (AnyParameter(parameters, {"-h", "--help", "/?"})) {
    for (std::string_view line : program.help) console << line << '\n';
    console << "Dialects (--dialect NAME):\n";
    for (const DialectInfo& dialect : program.dialects) {
      console << "  " << dialect.name;
      for (std::size_t column = 2 + dialect.name.size(); column < 18; ++column) console << ' ';
      console << dialect.description << (&dialect == &program.dialects.front() ? " (the default)" : "")
              << '\n';
    }
    return 0;
  }
  if (AnyParameter(parameters, {"--version"})) {
    console << program.banner.front() << '\n';
    return 0;
  }
  const std::string_view name = ProgramName(program);
  std::ostream& errorStream = diagnostics != nullptr ? *diagnostics : console;
  CommandText command = ScanCommandLine(program.notation, program.dialects, parameters);
  for (const std::string& note : command.notes) errorStream << name << ": note: " << note << '\n';
  if (!command.usageError.empty()) {
    errorStream << name << ": error: " << command.usageError << '\n'
                << "Try '" << name << " --help' for the forms and options.\n";
    return kUsageFailure;
  }
  // With the translation on standard output, the console text moves to the
  // error stream.
  const bool consoleOnErrors = !command.batch && WritesToStandardOutput(command.pendingOutputName);
  std::ostream& shown = consoleOnErrors ? errorStream : console;
  RunOptions& options = command.options;
  options.progressMarks = !options.quiet && (consoleOnErrors ? terminals.errors : terminals.output);
  if (!options.quiet)
    for (std::string_view line : program.banner) shown << line << '\n';
  const Dialogue dialogue{name, in, shown, errorStream,
                          terminals.input && !command.batch &&
                              command.pendingInputName != kStandardStream};
  if (command.batch) return TranslateBatch(program, command, dialogue, diagnostics);
  return TranslateOneFile(program, command, dialogue, diagnostics).exitCode;
}

}  // namespace shell
