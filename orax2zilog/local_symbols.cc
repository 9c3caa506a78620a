/*
 * Finds a local name by linear search of the first count_ entries; strings left from earlier
 * scopes lie beyond them and are overwritten in place.
 */
#include "orax2zilog/local_symbols.h"

#include "shell/source_line.h"
#include "shell/text.h"

namespace orax2zilog {

LocalSymbols::LocalSymbols() {
  for (LocalSymbol& symbol : table_) symbol.name.reserve(shell::SourceLine::kInitialRoom);
}

std::string_view LocalSymbols::NameOf(std::string_view name, bool& tooMany) {
  for (int i = 0; i < count_; ++i) {
    const LocalSymbol& entry = table_[static_cast<std::size_t>(i)];
    if (entry.name == name) return entry.generated;
  }
  // A name found above leaves tooMany untouched, so the caller must initialise it. With 20
  // entries, count_ stays 20 and index 19 is overwritten.
  tooMany = count_ == kMaxLocalSymbols;
  if (!tooMany) ++count_;
  LocalSymbol& entry = table_[static_cast<std::size_t>(count_ - 1)];
  entry.name.clear();
  entry.name.append(name);
  entry.generated.clear();
  entry.generated.append("M_");
  shell::AppendDecimal(entry.generated, counter++);
  return entry.generated;
}

}  // namespace orax2zilog
