#include "orax2zilog/orax_to_zilog.h"

#include <charconv>

#include "shell/error_lines.h"


namespace orax2zilog {

OraxToZilog::OraxToZilog(const shell::RunOptions& runOptions, shell::ErrorReport& errorReport,
                         shell::LineWriter& output, const ZilogDialect& writtenDialect)
    : options(runOptions),
      errors(errorReport),
      out(output),
      line(errorReport),
      dialect(writtenDialect),
      directives(dialect.directives) {
  // A main file in a dialect with cpu lines gets one before its first statement.
  cpuPending = !directives.cpuWord.empty() && !options.noEndLine;
  line.renameLocalSymbol = [this](shell::TextBuffer& name) {
    name.assign(LocalSymbolName(*this, name));
  };
  // A fatal error ends the open output line and writes its two error lines;
  // the output then takes nothing more, and the run stops.
  errors.onFatal = [this](const shell::ErrorReport& report) {
    if (!out.AtLineStart()) out.EndLine();
    shell::WriteOraxErrorLines(report, out);
    out.Close();
  };
}

OraxToZilog::~OraxToZilog() { errors.onFatal = nullptr; }

std::string_view LocalSymbolName(OraxToZilog& tr, std::string_view name) {
  bool tooMany = false;
  const std::string_view generated = tr.locals.NameOf(name, tooMany);
  if (tooMany) tr.line.ReportError(shell::ErrorNumber::TooManyLocalSymbols);
  return generated;
}

void WriteInstruction(OraxToZilog& tr, std::string_view mnemonic,
                      std::initializer_list<std::string_view> operands) {
  // The separators go as single characters, the cheapest write.
  tr.out.Write('\t');
  tr.out.Write(mnemonic);
  tr.out.Write('\t');
  bool first = true;
  for (const std::string_view operand : operands) {
    if (!first) tr.out.Write(',');
    tr.out.Write(operand);
    first = false;
  }
}

void WriteDecimal(OraxToZilog& tr, int value) {
  char digits[12];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  tr.out.Write(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

}  // namespace orax2zilog
