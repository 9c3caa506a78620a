#pragma once
// A dialect of the Zilog notation that ORAX_Z8 writes: the processor maker's
// assembler or the Macro Assembler AS (asl). Each dialect is one descriptor
// (its rows in a header of their own, zilog_dialect_NAME.h), listed in
// kZilogDialects (zilog_dialects.h); the translation code is the same for
// all and takes its words and rules from the descriptor of the run.

#include <cstddef>
#include <span>
#include <string_view>

#include "orax2zilog/zilog_spelling.h"
#include "assembler/notations.h"
#include "shell/dialect_list.h"
#include "shell/orax_line.h"

namespace orax2zilog {

struct OraxToZilog;

/// A processor name of .PROC and the name the assembler's cpu line takes;
/// cmos: the processor has the HALT and STOP instructions.
struct ProcessorRow {
  std::string_view orax;
  std::string_view cpu;
  bool cmos;
  /// The line behind the cpu line: what the assembler is to assume about
  /// the register pointer from here on.
  std::string_view assumption;
};

/// .FILL with a count that is not written out line by line:
/// prefix count middle value suffix.
struct RepeatForm {
  std::string_view prefix;
  std::string_view middle;
  std::string_view suffix;
};

struct ZilogDirectives {
  std::string_view condition;     // .IF
  std::string_view endCondition;  // .ENDIF
  std::string_view storage;       // .BLK
  std::string_view longData;      // .32
  std::string_view eject;         // .PAGE, .CHAP without a text
  std::string_view heading;       // .TITLE, .CHAP text: heading "text"
  std::string_view headingStops;  // characters that cannot stand in the heading's text
  RepeatForm repeat;              // .FILL N,V
  /// The longest data line (DB, DW, DD) the assembler reads, in characters,
  /// a tab counting one: a longer list of items goes onto several lines of
  /// its directive. 0: no limit.
  std::size_t longestDataLine;
  /// END takes the start label as its operand (else it is a comment behind it).
  bool startLabelAsOperand;
  /// The folders of an insert file's name are separated by "/" ("\" is turned).
  bool slashInPaths;
  /// Every label gets its colon (else only one named like a Zilog keyword).
  bool labelColon;
  /// A label stays on the line of a statement that is copied as written
  /// (NAME STRUCT), where the assembler takes it as the statement's name.
  bool labelJoinsCopiedStatement;
  /// A line behind a backslash, written as it stands, is reported: its text
  /// was written for another assembler.
  bool passedThroughReported;
  /// A working register or pair given by an expression, R(X) and @RR(X),
  /// has no form: it is reported.
  bool computedRegistersReported;
  /// The macro pseudo-instructions have no equivalent: they are reported.
  bool macrosReported;
  /// "?" in a name (a label, an assigned symbol, a name in an expression)
  /// is written as "Q." (no ORAX name holds a dot, so the names stay
  /// apart), for an assembler that takes no "?" in names.
  bool questionMarkRenamed;
  /// The assembler knows no control-register names: the main file gets, in
  /// front of its END, the definitions of those it uses, each one only when
  /// nothing defined it before (ifNotDefined NAME, NAME EQU address,
  /// endCondition). A program may define them itself, as their addresses
  /// only, and FLAGS is no reserved word.
  bool controlRegistersDefined;
  std::string_view ifNotDefined;
  /// The main file gets cpu lines (cpuWord NAME): one before its first
  /// statement, one for each .PROC that names a processor of the dialect.
  std::string_view cpuWord;
  std::string_view defaultCpu;  // written before the first statement without .PROC
  std::string_view cmosCpu;     // written before HALT or STOP when the cpu has none
  /// The line behind the cpu line of a source that names no processor (and
  /// of ORAX's own processor name): asl is told that it does not know the
  /// register pointer, or it would write a register address inside the
  /// working-register block it assumes as a working register.
  std::string_view afterCpu;
};

/// Translates an operand text as an expression into tr.scratch.
using ExpressionReaderFunction = void (*)(OraxToZilog& tr, const shell::Operand& text);

/// What ORAX_Z8 writes for one dialect. Make one with DialectOf
/// (expression_reader.h), which makes its expression reader from its rows.
struct ZilogDialect {
  shell::DialectInfo info;
  const ZilogSpelling& spelling;
  const ZilogDirectives& directives;
  /// The processors .PROC names, for a dialect with cpu lines.
  std::span<const ProcessorRow> processors;
  /// The expression reader made for the spelling and the directives.
  ExpressionReaderFunction readExpression;
  /// How the assembler reads what the dialect writes: the translation is
  /// checked by its code with it.
  const assembler::AssemblyNotation& (*assembly)();
};

}  // namespace orax2zilog
