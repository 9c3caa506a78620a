/*
 * Keeps the symbols in a vector and finds them through a map from key to position. A pass runs
 * StartPass, then Read and Define as names occur, then EndPass, whose result tells whether another
 * pass is needed. The pass number stored in a symbol tells Define whether it meets a repeat, a
 * value from an earlier pass or, with 0, no value at all.
 */
#include "assembler/symbol_table.h"

namespace assembler {

std::string_view ErrorText(DefineError error) {
  switch (error) {
    case DefineError::None: return "";
    case DefineError::DoubleDefined: return "symbol double defined";
    case DefineError::ConstantAsVariable: return "constants cannot be redefined as variables";
    case DefineError::VariableAsConstant: return "variables cannot be redefined as constants";
  }
  return "";
}

void SymbolTable::Reset(bool caseSensitive) {
  caseSensitive_ = caseSensitive;
  pass_ = 0;
  changed_ = false;
  labelMoved_ = false;
  symbols_.clear();
  index_.clear();
}

void SymbolTable::StartPass(int pass) {
  pass_ = pass;
  changed_ = false;
  labelMoved_ = false;
  for (Symbol& symbol : symbols_) symbol.readUndefined = false;
}

bool SymbolTable::EndPass() {
  for (Symbol& symbol : symbols_)
    if (symbol.pass != 0 && symbol.pass < pass_) {
      symbol.kind = SymbolKind::Undefined;
      symbol.pass = 0;
      symbol.value = Value{};
      changed_ = true;
    }
  return changed_;
}

// The result refers to the shared key_, so the next call overwrites it.
const std::string& SymbolTable::Key(std::string_view name) const {
  key_.assign(name);
  if (!caseSensitive_)
    for (char& c : key_)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key_;
}

const Symbol* SymbolTable::Find(std::string_view name) const {
  const auto found = index_.find(Key(name));
  return found == index_.end() ? nullptr : &symbols_[found->second];
}

Symbol& SymbolTable::Entry(std::string_view name) {
  const std::string& key = Key(name);
  const auto found = index_.find(key);
  if (found != index_.end()) return symbols_[found->second];
  // Must precede emplace_back: the size before the append is the new symbol's position.
  index_.emplace(key, static_cast<std::uint32_t>(symbols_.size()));
  Symbol& symbol = symbols_.emplace_back();
  symbol.name.assign(name);
  return symbol;
}

// An unknown name gets an entry too, so that a later Define can see the miss. The pointer holds
// only until another new name makes the vector grow.
const Symbol* SymbolTable::Read(std::string_view name) {
  Symbol& symbol = Entry(name);
  if (symbol.pass == 0) {
    symbol.readUndefined = true;
    return nullptr;
  }
  return &symbol;
}

DefineError SymbolTable::Define(std::string_view name, SymbolKind kind, const Value& value, int line,
                                bool sameValueAgain) {
  Symbol& symbol = Entry(name);
  const bool variable = kind == SymbolKind::Variable;
  // Needs a StartPass with a nonzero number first; a new entry has pass 0 and would otherwise look
  // defined already.
  if (symbol.pass == pass_) {  // defined before in this pass
    const bool wasVariable = symbol.kind == SymbolKind::Variable;
    if (wasVariable && variable) {
      symbol.value = value;
      symbol.line = line;
      return DefineError::None;
    }
    if (wasVariable) return DefineError::VariableAsConstant;
    if (variable) return DefineError::ConstantAsVariable;
    if (sameValueAgain && symbol.value == value) return DefineError::None;
    return DefineError::DoubleDefined;
  }
  // The first definition in this pass. A SET symbol may change along a
  // pass, so only labels and constants are held to their last value.
  if (symbol.pass == 0) {
    if (symbol.readUndefined) changed_ = true;
  } else if (!variable && !(symbol.value == value)) {
    // A label at 100H in the last pass and 102H now sets both flags; a moved constant sets only
    // this one.
    changed_ = true;
    labelMoved_ = labelMoved_ || kind == SymbolKind::Label;
  }
  symbol.kind = kind;
  symbol.value = value;
  symbol.line = line;
  symbol.pass = pass_;
  return DefineError::None;
}

}  // namespace assembler
