#include "orax2zilog/local_symbols.h"

#include "shell/text.h"

namespace orax2zilog {
namespace {

void WriteGeneratedName(std::string& name, int number) {
  name.assign("M_");
  shell::AppendDecimal(name, number);
}

}  // namespace

void RenameLocalSymbol(OraxToZilog& tr, std::string& name) {
  for (int i = 0; i < tr.localSymbolCount; ++i) {
    const LocalSymbol& entry = tr.LocalSymbolTable[static_cast<std::size_t>(i)];
    if (entry.name == name) {
      WriteGeneratedName(name, entry.number);
      return;
    }
  }
  if (tr.localSymbolCount < OraxToZilog::kMaxLocalSymbols)
    ++tr.localSymbolCount;
  else
    tr.line.ReportError(shell::ErrorNumber::TooManyLocalSymbols);
  LocalSymbol& entry = tr.LocalSymbolTable[static_cast<std::size_t>(tr.localSymbolCount - 1)];
  entry.name = name;
  entry.number = tr.symbolCounter++;
  WriteGeneratedName(name, entry.number);
}

}  // namespace orax2zilog
