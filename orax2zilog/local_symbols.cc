/*
 * Finds a local symbol's generated name by linear search among the first localSymbolCount entries,
 * which TranslateLabel discards by zeroing that count.
 */
#include "orax2zilog/local_symbols.h"

#include "shell/text.h"

namespace orax2zilog {

std::string_view LocalSymbolName(OraxToZilog& tr, std::string_view name) {
  for (int i = 0; i < tr.localSymbolCount; ++i) {
    const LocalSymbol& entry = tr.LocalSymbolTable[static_cast<std::size_t>(i)];
    if (entry.name == name) return entry.generated;
  }
  if (tr.localSymbolCount < OraxToZilog::kMaxLocalSymbols)
    ++tr.localSymbolCount;
  else
    tr.line.ReportError(shell::ErrorNumber::TooManyLocalSymbols);
  // With a full table the count stays put, so the last entry is overwritten; its earlier name gets
  // a new number if used again.
  LocalSymbol& entry = tr.LocalSymbolTable[static_cast<std::size_t>(tr.localSymbolCount - 1)];
  entry.name.clear();
  entry.name.append(name);
  entry.generated.clear();
  entry.generated.append("M_");
  // The counter runs on across scopes, so a name reused behind another label gets a different
  // number.
  shell::AppendDecimal(entry.generated, tr.symbolCounter++);
  return entry.generated;
}

void RenameLocalSymbol(OraxToZilog& tr, shell::TextBuffer& name) {
  name.assign(LocalSymbolName(tr, name));
}

}  // namespace orax2zilog
