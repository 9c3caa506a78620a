#include "orax2zilog/orax_to_zilog.h"

#include "orax2zilog/expression_to_zilog.h"
#include "orax2zilog/local_symbols.h"

namespace orax2zilog {

OraxToZilog::OraxToZilog(const shell::RunOptions& runOptions, shell::ErrorReport& errorReport,
                         shell::LineWriter& output)
    : options(runOptions),
      errors(errorReport),
      out(output),
      line(errorReport),
      directives(DirectivesOf(runOptions.dialect)),
      expressionReader(ExpressionReaderOf(runOptions.dialect)) {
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
  expressionTokens.reserve(kRoom);
  expressionNodes.reserve(2 * kRoom);
  expressionOperands.reserve(kRoom);
  expressionOperators.reserve(kRoom);
  expressionSteps.reserve(2 * kRoom);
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

}  // namespace orax2zilog
