#include "zilog2orax/zorax_program.h"

#include <string_view>

#include "shell/program.h"
#include "zilog2orax/line_driver.h"

namespace zilog2orax {
namespace {

constexpr std::string_view kBanner[] = {
    "Z8_ORAX   1.0   28-I-1994",
    "Translates a Z8 Zilog source to a Z8 ORAX source.",
    "Supported processors: Z8 (Zilog and ST).",
    "Command line options: /N = No data size (.8/.16).",
    "Z8_ORAX input_file output_file [/N]",
};

constexpr std::string_view kHelp[] = {
    "Z8_ORAX   1.0   28-I-1994",
    "Translates a Z8 Zilog source to a Z8 ORAX source.",
    "Usage: Z8_ORAX input_file output_file [options]",
    "  /N              no data size: leave out .8 and .16 behind the mnemonics",
    "  /D              show each source line on the console",
    "  /Q, -q          quiet: no banner, confirmation lines or progress marks",
    "  -h, --help, /?  show this help",
    "  --version       show the version line",
    "Missing names are asked for; an empty answer ends the run.",
    "Exit codes: 0 translated (errors are reported, not counted in the code),",
    "            4 failed read or write.",
};

void Translate(shell::RunContext& context) {
  ZilogToOrax tr(context.options, context.errors, context.output);
  TranslateFile(tr, context.input);
}

}  // namespace

int RunZ8Orax(std::span<const char* const> parameters, std::istream& in, std::ostream& console,
              std::ostream* diagnostics) {
  const shell::ProgramSpec program{shell::Notation::Zilog, kBanner, kHelp, Translate};
  return shell::RunProgram(program, parameters, in, console, diagnostics);
}

}  // namespace zilog2orax
