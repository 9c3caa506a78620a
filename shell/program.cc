#include "shell/program.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "shell/file_names.h"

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

FileRun TranslateOneFile(const ProgramSpec& program, CommandText& command,
                         const Dialogue& dialogue, std::ostream* diagnostics) {
  FileRun run;
  OpenedFiles files = OpenFiles(command, dialogue);
  if (files.aborted || files.failure != 0) {
    run.exitCode = files.failure;
    return run;
  }
  ErrorReport errors(program.notation, dialogue.console, command.options.commentChar);
  errors.diagnostics = diagnostics;
  {
    LineReader input(files.input, files.inputName, errors);
    LineWriter output(files.output, files.outputName, errors);
    RunContext context{command.options, errors, input, output};
    program.translateFile(context);
    // A run stopped by a fatal error writes no summary.
    if (!errors.Stopped()) errors.WriteSummary(files.inputName);
    if (!input.Close()) dialogue.console << "Cannot close input\n";
    output.Close();
  }
  // An output that a failed read or write left half done is removed, so that
  // it is never taken for a translation; a device or a stream stays.
  if (errors.fileFailure && !files.outputPath.empty()) std::remove(files.outputPath.c_str());
  dialogue.console.flush();
  run.exitCode = errors.ExitCode();
  if (command.options.strict && run.exitCode == 0 && errors.errorCount > 0)
    run.exitCode = kUsageFailure;
  run.lines = errors.lineCount;
  run.errors = errors.errorCount;
  run.translated = !errors.Stopped();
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
  std::vector<std::string> written;  // two inputs may make the same output name
  for (const std::string& name : command.names) {
    ++files;
    command.pendingInputName = name;
    command.pendingOutputName = folder + MadeOutputName(LastComponent(name));
    const std::string output = OutputPath(command.pendingOutputName, ".OUT");
    FileRun run;
    if (std::find(written.begin(), written.end(), output) != written.end()) {
      dialogue.errors << output << ": error: not replaced: written from an earlier file of this run ("
                      << name << ")\n";
      run.exitCode = kUsageFailure;
    } else {
      written.push_back(output);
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
    return 0;
  }
  if (AnyParameter(parameters, {"--version"})) {
    console << program.banner.front() << '\n';
    return 0;
  }
  const std::string_view name = ProgramName(program);
  std::ostream& errorStream = diagnostics != nullptr ? *diagnostics : console;
  CommandText command = ScanCommandLine(program.notation, parameters);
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
