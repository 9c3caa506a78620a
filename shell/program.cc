#include "shell/program.h"

#include <algorithm>
#include <cstdio>

#include "shell/file_names.h"

namespace shell {
namespace {

bool AnyParameter(std::span<const char* const> parameters,
                  std::initializer_list<std::string_view> spellings) {
  return std::any_of(parameters.begin(), parameters.end(), [&](const char* parameter) {
    return std::find(spellings.begin(), spellings.end(), std::string_view(parameter)) !=
           spellings.end();
  });
}

}  // namespace

int RunProgram(const ProgramSpec& program, std::span<const char* const> parameters,
               std::istream& in, std::ostream& console, std::ostream* diagnostics) {
  if (AnyParameter(parameters, {"-h", "--help", "/?"})) {
    for (std::string_view line : program.help) console << line << '\n';
    return 0;
  }
  if (AnyParameter(parameters, {"--version"})) {
    console << program.banner.front() << '\n';
    return 0;
  }
  CommandText command = ScanCommandLine(program.notation, parameters);
  if (!command.options.quiet)
    for (std::string_view line : program.banner) console << line << '\n';
  OpenedFiles files = OpenFiles(command, in, console);
  if (files.aborted) return 0;

  ErrorReport errors(program.notation, console, command.options.commentChar);
  errors.diagnostics = diagnostics;
  LineReader input(files.input, files.inputName, errors);
  LineWriter output(files.output, files.outputName, errors);
  RunContext context{command.options, errors, input, output};
  program.translateFile(context);
  // A run stopped by a fatal error writes no summary.
  if (!errors.Stopped()) errors.WriteSummary();
  if (!input.Close()) console << "Cannot close input\n";
  output.Close();
  // An output that a failed read or write left half done is removed, so that
  // it is never taken for a translation.
  if (errors.fileFailure) std::remove(ResolveName(files.outputName).c_str());
  console.flush();
  return errors.ExitCode();
}

}  // namespace shell
