#pragma once
// The state of the ORAX reader while it reads a source, shared by its
// units: the operands (orax_operand.cc), the instructions
// (orax_instructions.cc), the pseudo-instructions (orax_pseudos.cc) and the
// line driver with the insert files (read_orax.cc). Nothing outside the
// reader includes it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/orax_expression.h"
#include "assembler/program.h"
#include "assembler/read_conditions.h"
#include "assembler/source_files.h"
#include "assembler/source_macros.h"
#include "assembler/source_scan.h"
#include "orax2zilog/orax_pseudo_words.h"

namespace assembler::orax {

inline constexpr scan::StatementRules kRules{";", "\""};

struct Reading {
  Reading(Program& p, SourceFiles* f) : program(p), files(f) {}

  Program& program;
  SourceFiles* files;
  OraxExpressionReader expressions;
  /// The line being read, its number, and whether it drew a report.
  std::string_view line;
  int lineNumber = 0;
  bool reported = false;
  /// The operand pieces of the statement, and what they were read into.
  std::vector<scan::Span> operands;
  std::vector<DataItem> items;
  std::string scratch;
  /// .START's label, for .END.
  std::string startLabel;
  /// The insert files open, the innermost last (their paths).
  std::vector<std::string> open;
  /// The file the lines come from (Program::FileNamed; 0 the source).
  std::uint16_t file = 0;
  /// The reader of the lines behind a backslash, written for the Zilog side.
  ForeignLineReader foreign = nullptr;
  /// The condition blocks open, as far as they are known while reading.
  ReadConditions conditions;
  /// The macros defined so far, the definition being collected and the
  /// expansions being read.
  macros::Macros macros{IsOraxNameChar};
};

/// Reads r.line, one line of the source, of an insert file or of an
/// expansion: a statement, or a line of a macro's body.
void ReadLine(Reading& r);

/// Reports the line as unreadable at index (0-based in the line); only the
/// first report of a line is kept.
void Unreadable(Reading& r, std::string_view why, std::size_t index);

/// Reads piece as an expression; false after a report.
bool Expression(Reading& r, scan::Span piece, ExpressionRef& ref, bool wholeString = false);

/// Where an operand stands: a byte operand, or an address through a pair
/// (the target of JUMP and CALL, the memory address of MOVE), where
/// {W^n} names the pair n.
enum class OperandUse { Byte, PairAddress };

/// Reads the operand written in piece (its kind prefixes, registers, braces,
/// #, indexed form) into out; false after a report.
bool Operand(Reading& r, scan::Span piece, OperandUse use, OperandExpression& out);

/// The instruction whose mnemonic (in capitals) stands at word, its operands
/// behind rest; false when no ORAX instruction has that mnemonic.
bool Instruction(Reading& r, std::string_view mnemonic, std::size_t word, std::size_t rest);

/// The pseudo-instruction whose keyword (in capitals, may be empty) stands
/// at word; its operands behind rest.
void PseudoInstruction(Reading& r, std::string_view keyword, std::size_t word, std::size_t rest);

/// .MACRO, .ENDMACRO, .EXITMACRO, .LOCALMACRO at word, their operands
/// behind rest (orax_macros.cc).
void MacroPseudo(Reading& r, orax2zilog::Pseudo pseudo, std::size_t word, std::size_t rest);

/// A call of a macro named name (in capitals) at word, its arguments
/// behind rest: its body read in place of the line; false when no macro
/// has that name.
bool MacroCall(Reading& r, std::string_view name, std::size_t word, std::size_t rest);

/// Whether line opens a macro definition, closes one, or neither.
macros::BodyLine BodyLineOf(std::string_view line);

/// Reports a definition that the source ended inside.
void UnendedDefinition(Reading& r);

/// Reads the insert file name; from the .INS statement at index.
void Insert(Reading& r, std::string_view name, std::size_t index);

}  // namespace assembler::orax
