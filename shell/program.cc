#include "shell/program.h"

namespace shell {

int RunProgram(const ProgramSpec& program, std::span<const char* const> parameters,
               std::istream& in, std::ostream& console) {
  for (std::string_view line : program.banner) console << line << '\n';
  CommandText command = ScanCommandLine(program.notation, parameters);
  OpenedFiles files = OpenFiles(command, in, console);
  if (files.aborted) return 0;

  ErrorReport errors(program.notation, console, command.options.commentChar);
  LineReader input(files.input, files.inputName, errors);
  LineWriter output(files.output, files.outputName, errors);
  RunContext context{command.options, errors, input, output, [&] {
                       if (!input.Close()) console << "Cannot close input\n";
                       if (!output.Close()) console << "Cannot close output\n";
                     }};
  program.translateFile(context);
  errors.WriteSummary();
  context.closeFiles();
  console.flush();
  return errors.ExitCode();
}

}  // namespace shell
