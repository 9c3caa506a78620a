#include "orax2zilog/orax_to_zilog.h"

#include "orax2zilog/local_symbols.h"

namespace orax2zilog {

OraxToZilog::OraxToZilog(const shell::RunOptions& runOptions, shell::ErrorReport& errorReport,
                         shell::LineWriter& output)
    : options(runOptions), errors(errorReport), out(output), line(errorReport) {
  line.renameLocalSymbol = [this](std::string& name) { RenameLocalSymbol(*this, name); };
  for (LocalSymbol& symbol : LocalSymbolTable) symbol.name.reserve(shell::SourceLine::kMaxIdentifier);
  rawLine.reserve(shell::LineReader::kMaxLine + 1);
  scratch.reserve(shell::SourceLine::kMaxText + 1);
  savedOperand.reserve(shell::SourceLine::kMaxText + 1);
}

}  // namespace orax2zilog
