#pragma once
// The rows of the statement dispatch: an instruction mnemonic with its ORAX
// mnemonic and operand pattern, or a directive word with the routine that
// translates it. The instructions are the same in every dialect
// (statement_to_orax.cc); each dialect lists its directive words in its own
// file (dialect_*.h).

#include <span>
#include <string_view>

#include "shell/word_table.h"

namespace zilog2orax {

struct ZilogToOrax;

/// How a row reads and rewrites the operand field.
enum class OperandPattern {
  None,              // no operands
  OneOperand,        // a
  OneWordOperand,    // a, a register pair or word operand
  ExchangedPair,     // a,b -> b,a
  CallTarget,        // a target address or @register
  CounterAndTarget,  // r,target -> r,target
  Jump,              // [cc,]target -> [,cc] tab prefix target
  Load,              // dst,src of LD, indexed forms included
  MemoryLoad,        // r,@RRn or @RRn,r (LDC, LDE and their post-increment forms)
  IndexedLoad,       // r,base,disp -> {base}+disp,r
  IndexedStore,      // disp,base,r -> r,{base}+disp
  RegisterPointer,   // #value -> #value,RP
  Test,              // r,mask -> mask,prefix r
  Directive,         // handed to the directive translation
};

enum class SizeSuffix { None, Byte, Word };

struct StatementRow {
  std::string_view word;
  std::string_view orax;  // the ORAX mnemonic; empty: the mnemonic stays as written
  SizeSuffix size;
  std::string_view oraxTail;  // written behind the size suffix
  OperandPattern pattern;
  std::string_view prefix;  // the jump prefix, the test prefix or the memory space
  bool postIncrement;
  void (*directive)(ZilogToOrax&);
};

/// The row of a directive word, translated by translate.
constexpr StatementRow DirectiveRow(std::string_view word, void (*translate)(ZilogToOrax&)) {
  return {word, {}, SizeSuffix::None, {}, OperandPattern::Directive, {}, false, translate};
}

/// The directive words of a dialect: the rows, and their lookup of a word
/// in capitals through the index that shell::FindWord builds for them.
struct DirectiveRows {
  std::span<const StatementRow> rows;
  const StatementRow* (*find)(std::string_view word);
};
template <const auto& rows>
constexpr DirectiveRows DirectiveRowsOf() {
  return {rows, [](std::string_view word) -> const StatementRow* {
            return shell::FindWord<rows>(word);
          }};
}

}  // namespace zilog2orax
