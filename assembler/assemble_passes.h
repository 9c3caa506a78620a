#pragma once
// The passes over a program: each lays out every statement from the top,
// defines its labels and makes its bytes, and the next pass follows while
// a label or constant changed (at most kMaxPasses). What a pass reports is
// kept from the last pass only, so that an early pass, which reads symbols
// not yet defined as guesses, says nothing a later pass can still change.
// The result is per statement {address, bytes, error}, the code image and
// the settled symbol table.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "assembler/code_image.h"
#include "assembler/evaluate.h"
#include "assembler/notation_rules.h"
#include "assembler/program.h"
#include "assembler/symbol_table.h"

namespace assembler {

/// The most passes run before the labels are said not to settle.
inline constexpr int kMaxPasses = 10;

/// What went wrong in one statement.
struct StatementError {
  enum class Kind : std::uint8_t {
    None,
    Undefined,           // a symbol without a value in the last pass
    Value,               // a value refused: an operator's, a range (value tells which)
    UnknownFunction,
    NoExpression,        // a statement without the expression it needs
    UnknownMnemonic,
    NotOnCpu,
    NoFittingForm,       // no form of the mnemonic takes these operands
    OutOfRange,          // an instruction's operand beyond its mode's range
    JumpTooFar,
    DoubleDefined,
    ConstantAsVariable,
    VariableAsConstant,
    NotKnownInFirstPass,  // asl: a count, address or condition that pass 1 could not compute
    AddressOverflow,      // code past FFFFh or below 0
    BadAlign,             // an ALIGN by 0 or less
    Nesting,              // ELSE, ELSEIF or ENDIF without IF, or after ELSE
    MissingEndIf,         // an IF that the program does not close
    Unreadable,           // the reader could not read the line (Program::Name says why)
    ExpectedErrorMissing, // asl's ENDEXPECT: no statement since EXPECT failed as expected
  };
  Kind kind = Kind::None;
  ValueError value = ValueError::None;
  /// 1-based; 0 where no piece of the line is to blame.
  int column = 0;

  bool Failed() const { return kind != Kind::None; }
  std::string_view Text() const;
};

/// One statement as the last pass laid it out.
struct StatementResult {
  /// The location counter where the statement begins (for Origin: the new one).
  std::int64_t address = 0;
  /// Its bytes: a range of Assembly::bytes.
  std::uint32_t byteBegin = 0, byteCount = 0;
  /// In a false condition block, or after END: not laid out.
  bool skipped = false;
  StatementError error;
};

struct Assembly {
  std::vector<StatementResult> statements;  // one per statement of the program
  std::vector<std::uint8_t> bytes;          // every statement's bytes, in order
  CodeImage image;
  SymbolTable symbols;
  /// Passes run, and whether the labels settled in them.
  int passes = 0;
  bool settled = false;
  /// END's start address.
  std::optional<std::int64_t> start;
  /// Statements with an error (a statement has at most one: the first).
  std::size_t errors = 0;

  std::span<const std::uint8_t> Bytes(const StatementResult& result) const {
    return std::span<const std::uint8_t>(bytes).subspan(result.byteBegin, result.byteCount);
  }
  /// "labels do not settle" when they did not, else empty.
  std::string_view SettleText() const { return settled ? std::string_view{} : "labels do not settle"; }
};

/// Assembles program by rules into out, whose storage is reused (a caller
/// keeps one Assembly, which holds the 64 KiB image, for many programs).
/// functions, where given, answers the calls of the program's expressions
/// (asl's built-ins and FUNCTION definitions).
void Assemble(const Program& program, const NotationRules& rules, Assembly& out,
              const FunctionCalls* functions = nullptr);

}  // namespace assembler
