#include "orax2zilog/orax_program.h"

#include <string_view>

#include "orax2zilog/line_driver.h"
#include "shell/program.h"

namespace orax2zilog {
namespace {

constexpr std::string_view kBanner[] = {
    "ORAX_Z8   1.0   28-I-1994",
    "Translates a Z8 ORAX source to a Z8 Zilog source.",
    "Supported processors: Z8 and compatibles (Zilog and ST).",
    "No translation for lines starting with backslash (\"\\text\" -> \"text\").",
    "Options: /I - include and translate insert file (.INS).",
    "         /S - translate for ST assemblers (LDRX, LDXR, !).",
    "         /E - no END line at the end (for insert files).",
    "ORAX_Z8 input_file [output_file] [/I] [/S] [/E]",
};

constexpr std::string_view kHelp[] = {
    "ORAX_Z8   1.0   28-I-1994",
    "Translates a Z8 ORAX source to a Z8 Zilog source.",
    "Usage: ORAX_Z8 input_file [output_file] [options]",
    "  /I              include and translate the insert files (.INS)",
    "  /S              translate for ST assemblers (LDRX, LDXR, ! comments)",
    "  /E              no END line at the end of the output (for insert files)",
    "  /D              show each source line on the console",
    "  /Q, -q          quiet: no banner, confirmation lines or progress marks",
    "  -h, --help, /?  show this help",
    "  --version       show the version line",
    "Missing names are asked for; an empty answer ends the run.",
    "Exit codes: 0 no errors, 2 lines with errors, 4 fatal error or failed read or write.",
};

void Translate(shell::RunContext& context) {
  OraxToZilog tr(context.options, context.errors, context.output);
  TranslateFile(tr, context.input);
  CloseInsertFile(tr);
}

}  // namespace

int RunOraxZ8(std::span<const char* const> parameters, std::istream& in, std::ostream& console,
              std::ostream* diagnostics) {
  const shell::ProgramSpec program{shell::Notation::Orax, kBanner, kHelp, Translate};
  return shell::RunProgram(program, parameters, in, console, diagnostics);
}

}  // namespace orax2zilog
