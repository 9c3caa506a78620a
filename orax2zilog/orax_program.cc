/*
 * Supplies what the shared main routine needs to run as ORAX_Z8: the console texts, a translation
 * callback and a code check callback. Control passes straight to the shell, which is handed both
 * callbacks in one program description. The translation builds its own run state and sends the
 * input through the line driver. The check reads one side as ORAX and the other in the Zilog
 * dialect, which both callbacks derive from the run options by the same function.
 */
#include "orax2zilog/orax_program.h"

#include <string_view>

#include "assembler/program_check.h"
#include "orax2zilog/line_driver.h"
#include "orax2zilog/zilog_dialects.h"
#include "shell/program.h"

namespace orax2zilog {
namespace {

// Plain text that nothing here ties to the option handling, so a changed option has to be edited
// both here and in the longer help below.
constexpr std::string_view kBanner[] = {
    kVersionLine,
    "Translates a Z8 ORAX source to a Z8 Zilog source.",
    "Supported processors: Z8 and compatibles (Zilog and ST).",
    "No translation for lines starting with backslash (\"\\text\" -> \"text\").",
    "Options: /I - include and translate insert file (.INS).",
    "         /S - translate for ST assemblers (LDRX, LDXR, !).",
    "         /E - no END line at the end (for insert files).",
    "ORAX_Z8 input_file [output_file] [/I] [/S] [/E] [/D] [/Q] [-f] [-o DIR]",
};

constexpr std::string_view kHelp[] = {
    kVersionLine,
    "Translates a Z8 ORAX source to a Z8 Zilog source.",
    "Usage: ORAX_Z8 input_file [output_file] [options]",
    "       ORAX_Z8 -o DIR input_file... [options]",
    "  /I              include and translate the insert files (.INS)",
    "  /S              translate for ST assemblers (LDRX, LDXR, ! comments)",
    "  /E              no END line at the end of the output (for insert files)",
    "  /D              show each source line on the console",
    "  /Q, -q          quiet: only the errors and the summary on the console",
    "  -f, --force     replace an output file that ORAX_Z8 did not write",
    "                  (never an input of the run)",
    "  --no-backup     keep no NAME~ of a replaced output that differs",
    "  -I, --include-dir DIR",
    "                  look for insert files in DIR too, after the folder of",
    "                  the file that names them and the current folder",
    "  --dialect NAME  the Zilog assembler the output is for (below)",
    "  --verify        assemble the input and the output and report each line",
    "                  whose code differs (the default)",
    "  --no-verify     do not check the translation by its code",
    "  --hex FILE      write the code of the input to FILE as Intel HEX",
    "  -o, --output-dir DIR",
    "                  translate each input_file into DIR, as NAME.OUT",
    "  -h, --help, /?  show this help",
    "  --version       show the version line",
    "The output name is the input name with .OUT when it is left out.",
    "A name - is standard input or standard output.",
    "At a terminal missing names are asked for; an empty answer ends the run.",
    "Exit codes: 0 no errors, 2 lines with errors or a wrong command line",
    "            or an output kept, 4 a file that cannot be opened or created,",
    "            a fatal error, or a failed read or write.",
};

// Each call starts from fresh state: radix 10, no open .IF, no insert file. The input name and
// output identity are set before the first line is read, because insert files are checked against
// them. The state holds references into context and hooks the fatal error handler; its destructor
// unhooks it on return.
void Translate(shell::RunContext& context) {
  OraxToZilog tr(context.options, context.errors, context.output, ZilogDialectOf(context.options));
  tr.mainSourceName = context.input.Name();
  tr.outputIdentity = context.outputIdentity;
  TranslateFile(tr, context.input);
  CloseInsertFile(tr);
}

// The source in ORAX, the translation in the dialect written.
shell::CodeCheckResult CheckCode(const shell::CodeCheckRequest& request) {
  // The dialect must be the one Translate wrote, or correct output would be read by the wrong
  // syntax.
  return assembler::RunCodeCheck(request, assembler::OraxNotation(),
                                 ZilogDialectOf(request.options).assembly());
}

}  // namespace

int RunOraxZ8(std::span<const char* const> parameters, std::istream& in, std::ostream& console,
              std::ostream* diagnostics, shell::Terminals terminals) {
  // The dialects the output can be written for, the default first.
  const auto dialects = shell::DialectInfosOf(kZilogDialects);
  // The initialisers go by position, so their order matters; the empty braces leave one entry at
  // its default.
  const shell::ProgramSpec program{shell::Notation::Orax, kBanner, kHelp, dialects, kOutputHeaders,
                                   {}, Translate, CheckCode};
  return shell::RunProgram(program, parameters, in, console, diagnostics, terminals);
}

}  // namespace orax2zilog
