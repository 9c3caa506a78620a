#pragma once
// The symbols of one program as the passes define and read them: each with
// its value, its kind, the line that defined it and the pass that did.
// Names are compared as written or with letters in any case, as the
// notation says. A label or constant defined a second time is refused; a
// value that differs from the one the last pass gave, or a symbol read
// before it was known and defined later, is noted, for the passes to run
// once more.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assembler/value.h"

namespace assembler {

/// What defined a symbol.
enum class SymbolKind : std::uint8_t {
  Undefined,  // read, never defined (or not in this pass)
  Label,      // the address of a statement
  Constant,   // EQU, asl's = : defined once
  Variable,   // SET, asl's := : defined again at will
  Register,   // a register alias (asl's REG); no statement makes one yet
};

struct Symbol {
  std::string name;  // as it was first written
  SymbolKind kind = SymbolKind::Undefined;
  Value value;
  /// The source line of the definition.
  int line = 0;
  /// The pass that last defined it; 0 for none.
  int pass = 0;
  /// Read in this pass while it had no value.
  bool readUndefined = false;
};

/// Why a definition was refused.
enum class DefineError : std::uint8_t {
  None,
  DoubleDefined,       // a label or constant defined twice in a pass
  ConstantAsVariable,  // a label or constant defined again by SET
  VariableAsConstant,  // a SET symbol defined again as a label or constant
};

/// The message for error, in asl's words.
std::string_view ErrorText(DefineError error);

class SymbolTable {
 public:
  explicit SymbolTable(bool caseSensitive = true) : caseSensitive_(caseSensitive) {}

  /// Forgets every symbol; names are then compared as caseSensitive says.
  void Reset(bool caseSensitive);

  /// Begins pass (1, 2, ...): no symbol has been read undefined in it yet.
  void StartPass(int pass);
  /// Ends the pass: a symbol that an earlier pass defined and this one did
  /// not (its definition skipped) is undefined again. True when the pass
  /// changed something that another pass must see.
  bool EndPass();
  int Pass() const { return pass_; }
  /// Whether something changed in this pass so far.
  bool Changed() const { return changed_; }
  /// Whether a label got another address in this pass.
  bool LabelMoved() const { return labelMoved_; }

  /// The symbol of name, defined or not; null when never seen.
  const Symbol* Find(std::string_view name) const;

  /// The symbol of name for a use in the current pass: one with a value
  /// (from this pass or, for a symbol defined further on, the last), or
  /// null when it has none; a miss is noted on the symbol.
  const Symbol* Read(std::string_view name);

  /// Defines name as kind with value at line in the current pass.
  /// sameValueAgain: a label or constant defined again with the value it
  /// has is accepted (asl refuses it).
  DefineError Define(std::string_view name, SymbolKind kind, const Value& value, int line,
                     bool sameValueAgain = false);

  std::span<const Symbol> Symbols() const { return symbols_; }
  std::size_t Size() const { return symbols_.size(); }

 private:
  // The key of name: as written, or its letters in capitals; in key_.
  const std::string& Key(std::string_view name) const;
  Symbol& Entry(std::string_view name);

  bool caseSensitive_;
  int pass_ = 0;
  bool changed_ = false;
  bool labelMoved_ = false;
  std::vector<Symbol> symbols_;
  std::unordered_map<std::string, std::uint32_t> index_;
  mutable std::string key_;  // reused: no allocation per lookup once grown
};

}  // namespace assembler
