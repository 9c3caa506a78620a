/*
 * Connects the translator to the shell's main routine. RunZ8Orax bundles the console texts, the
 * dialect list, the output headers and two callbacks into one ProgramSpec, and RunProgram's result
 * becomes the exit code. Translate does the text conversion, while CheckCode compares input and
 * output by the code they assemble to. Both callbacks derive the dialect from the run options
 * through SourceDialectOf, so with the same options the check reads the source by the same rules
 * as the translation.
 */
#include "zilog2orax/zorax_program.h"

#include <string_view>

#include "assembler/program_check.h"
#include "shell/program.h"
#include "zilog2orax/line_driver.h"
#include "zilog2orax/source_dialects.h"

namespace zilog2orax {
namespace {

constexpr std::string_view kBanner[] = {
    kVersionLine,
    "Translates a Z8 Zilog source to a Z8 ORAX source.",
    "Supported processors: Z8 (Zilog and ST).",
    "Command line options: /N = No data size (.8/.16).",
    "Z8_ORAX input_file output_file [/N] [/D] [/Q] [-f] [-o DIR] [--strict]",
};

// The first row is the same kVersionLine that opens the banner, so a change to it shows in both
// texts.
constexpr std::string_view kHelp[] = {
    kVersionLine,
    "Translates a Z8 Zilog source to a Z8 ORAX source.",
    "Usage: Z8_ORAX input_file output_file [options]",
    "       Z8_ORAX -o DIR input_file... [options]",
    "  /N              no data size: leave out .8 and .16 behind the mnemonics",
    "  /D              show each source line on the console",
    "  /Q, -q          quiet: only the errors and the summary on the console",
    "  -f, --force     replace an output file that Z8_ORAX did not write",
    "                  (never an input of the run)",
    "  --no-backup     keep no NAME~ of a replaced output that differs",
    "  --dialect NAME  the Zilog assembler the source is written for (below)",
    "  -I, --include-dir DIR",
    "                  look for include files in DIR too, after the folder of",
    "                  the file that names them (for the check by the code)",
    "  --verify        assemble the input and the output and report each line",
    "                  whose code differs (the default)",
    "  --no-verify     do not check the translation by its code",
    "  --hex FILE      write the code of the input to FILE as Intel HEX",
    "  -o, --output-dir DIR",
    "                  translate each input_file into DIR, as NAME.OUT",
    "  --strict        exit code 2 when lines with errors were reported",
    "  -h, --help, /?  show this help",
    "  --version       show the version line",
    "A name - is standard input or standard output.",
    "At a terminal missing names are asked for; an empty answer ends the run.",
    "Exit codes: 0 translated (lines with errors are reported, not counted",
    "            in the code unless --strict), 2 a wrong command line or an",
    "            output kept, or with --strict lines with errors, 4 a file that",
    "            cannot be opened or created, or a failed read or write.",
};

void Translate(shell::RunContext& context) {
  // A new state for each call: the radix is back at 10, RELAXED is off, and no open blocks or
  // FUNCTION definitions carry over from an earlier input.
  ZilogToOrax tr(context.options, context.errors, context.output, SourceDialectOf(context.options));
  TranslateFile(tr, context.input);
}

// The source in the dialect read, the translation in ORAX.
shell::CodeCheckResult CheckCode(const shell::CodeCheckRequest& request) {
  // The two notations are not interchangeable: the source side follows the selected dialect, the
  // output side is ORAX whatever the options say.
  return assembler::RunCodeCheck(request, SourceDialectOf(request.options).assembly(),
                                 assembler::OraxNotation());
}

}  // namespace

int RunZ8Orax(std::span<const char* const> parameters, std::istream& in, std::ostream& console,
              std::ostream* diagnostics, shell::Terminals terminals) {
  // The dialects a source can be written in, as the translator lists them.
  const auto dialects = shell::DialectInfosOf(kSourceDialects);
  // The initializers are matched by position, so their order must follow the fields of
  // ProgramSpec. dialects is a named local so that it lives until RunProgram has returned.
  const shell::ProgramSpec program{shell::Notation::Zilog, kBanner, kHelp, dialects, kOutputHeaders,
                                   kFormerOutputHeaders, Translate, CheckCode};
  return shell::RunProgram(program, parameters, in, console, diagnostics, terminals);
}

}  // namespace zilog2orax
