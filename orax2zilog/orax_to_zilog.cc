#include "orax2zilog/orax_to_zilog.h"

#include <charconv>

#include "orax2zilog/local_symbols.h"
#include "orax2zilog/zilog_dialects.h"

namespace orax2zilog {

OraxToZilog::OraxToZilog(const shell::RunOptions& runOptions, shell::ErrorReport& errorReport,
                         shell::LineWriter& output)
    : options(runOptions),
      errors(errorReport),
      out(output),
      line(errorReport),
      dialect(shell::DialectNamed(kZilogDialects, runOptions.dialect)),
      directives(dialect.directives) {
  // A main file in a dialect with cpu lines gets one before its first statement.
  cpuPending = !directives.cpuWord.empty() && !options.noEndLine;
  line.renameLocalSymbol = [this](shell::TextBuffer& name) { RenameLocalSymbol(*this, name); };
  // A fatal error ends the open output line and writes its two error lines;
  // the output then takes nothing more, and the run stops.
  errors.onFatal = [this](const shell::ErrorReport& report) {
    if (!out.AtLineStart()) out.EndLine();
    report.WriteOraxErrorLines(out);
    out.Close();
  };
  constexpr std::size_t kRoom = shell::SourceLine::kInitialRoom;
  for (LocalSymbol& symbol : LocalSymbolTable) symbol.name.reserve(kRoom);
}

OraxToZilog::~OraxToZilog() { errors.onFatal = nullptr; }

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
