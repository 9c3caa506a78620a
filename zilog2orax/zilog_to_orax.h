#pragma once
// The run state of the Zilog-to-ORAX translator, shared by its units. Each
// unit is a set of free functions that take this state first.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/command_line.h"
#include "shell/dos_text_file.h"
#include "shell/error_report.h"
#include "shell/zilog_line.h"
#include "zilog2orax/expression_to_orax.h"

namespace zilog2orax {

struct SourceDialect;  // the rows of a dialect (source_dialect.h)

/// A function of an asl source (NAME FUNCTION P1,P2,body): its calls are
/// expanded in place before the expression is read.
struct FunctionDefinition {
  std::string name;                     // as written
  std::vector<std::string> parameters;  // as written
  std::string body;                     // as written, blanks around it dropped
};

struct ZilogToOrax {
  /// The run reads the dialect read, which the program chose
  /// (SourceDialectOf, source_dialects.h).
  ZilogToOrax(const shell::RunOptions& runOptions, shell::ErrorReport& errorReport,
              shell::LineWriter& output, const SourceDialect& readDialect);
  ZilogToOrax(const ZilogToOrax&) = delete;
  ZilogToOrax& operator=(const ZilogToOrax&) = delete;

  const shell::RunOptions& options;
  shell::ErrorReport& errors;
  shell::LineWriter& out;
  shell::ZilogLine line;

  // Line driver: cleared by a directive that has written the output of its
  // line itself; the edited line is then not written.
  bool writeEditedLine = true;
  int progressCount = 0;
  // Directives: a listing block is open in the output.
  bool listingOpen = false;
  // The radix in force, set by RADIX: in radix 16, B and D are digits.
  int radix = 10;
  // asl: RELAXED ON is in force, so that 0x1F, $1F, 0b101 and %101 are numbers.
  bool relaxed = false;
  // The dialect of the run, chosen once: its expression rows, its
  // directive words and the forms of its lines (assignments, macro headers,
  // labels).
  const SourceDialect& dialect;
  // Its expression rows with RELAXED off and on, looked up by the flag.
  const ExpressionDialect* const expressionTables[2];
  /// How expressions are read now: in the radix in force, or in inRadix.
  ExpressionReading Reading() const { return {expressionTables[relaxed ? 1 : 0], radix}; }
  ExpressionReading Reading(int inRadix) const {
    return {expressionTables[relaxed ? 1 : 0], inRadix};
  }
  // The ORAX mnemonic of each instruction row, with the size suffix of the run.
  const std::vector<std::string> oraxMnemonics;

  // asl: the block structure the output must keep. Each open IF counts the
  // .IF lines that its ELSEIFs opened, which its ENDIF closes too.
  static constexpr int kMaxIfDepth = 64;
  std::array<unsigned char, kMaxIfDepth> ifElseIfs{};
  int ifDepth = 0;
  // Open MACRO, REPT, IRP, IRPC and WHILE blocks: one bit each, set for a
  // repetition, which ORAX cannot express (its ENDM is then reported too).
  std::uint64_t repetitionBlocks = 0;
  int blockDepth = 0;
  // Open STRUCT and UNION definitions: every line inside them is reported.
  int structureDepth = 0;
  // ENUM: the symbol defined last, from which NEXTENUM goes on; an ENUMCONF
  // makes the step unknown.
  std::string lastEnumSymbol;
  bool enumStepKnown = true;
  // The FUNCTION definitions read so far, at most kMaxFunctions.
  static constexpr std::size_t kMaxFunctions = 256;
  std::vector<FunctionDefinition> functions;
  std::string expansion;  // built aside while a call is expanded

  // Buffers reused line after line, so that no line allocates. Their room
  // holds an ordinary line and what its edits add; a longer line makes them
  // grow once.
  static constexpr std::size_t kRoom = 2 * shell::SourceLine::kInitialRoom;
  shell::TextBuffer firstWord{kRoom};      // the saved first word of a line
  shell::TextBuffer firstOperand{kRoom};   // operands kept aside while the next is collected
  shell::TextBuffer secondOperand{kRoom};
  shell::TextBuffer result{kRoom};         // the rewritten operand field
  shell::TextBuffer scratch{kRoom};        // for the operand translations
};

}  // namespace zilog2orax
