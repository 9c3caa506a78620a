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

void Translate(shell::RunContext& context) {
  ZilogToOrax tr(context.options, context.errors, context.output);
  TranslateFile(tr, context.input);
}

}  // namespace

int RunZ8Orax(std::span<const char* const> parameters, std::istream& in, std::ostream& console) {
  const shell::ProgramSpec program{shell::Notation::Zilog, kBanner, Translate};
  return shell::RunProgram(program, parameters, in, console);
}

}  // namespace zilog2orax
