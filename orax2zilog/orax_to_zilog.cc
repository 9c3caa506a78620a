#include "orax2zilog/orax_to_zilog.h"

#include "orax2zilog/local_symbols.h"

namespace orax2zilog {

OraxToZilog::OraxToZilog(const shell::RunOptions& runOptions, shell::ErrorReport& errorReport,
                         shell::LineWriter& output)
    : options(runOptions), errors(errorReport), out(output), line(errorReport) {
  line.renameLocalSymbol = [this](std::string& name) { RenameLocalSymbol(*this, name); };
  constexpr std::size_t kRoom = shell::SourceLine::kInitialRoom;
  for (LocalSymbol& symbol : LocalSymbolTable) symbol.name.reserve(kRoom);
  for (std::string* buffer : {&rawLine, &scratch, &firstOperand, &splitOperand}) buffer->reserve(kRoom);
}

}  // namespace orax2zilog
