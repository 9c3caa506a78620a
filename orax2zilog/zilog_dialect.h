#pragma once
// The written forms of the Zilog notation that ORAX_Z8 writes: the processor
// maker's assembler and the Macro Assembler AS (asl). Each form is one set
// of rows; the translation code is the same for both and takes its words
// and rules from the set of the run (expressions have their own spelling
// sets beside these, in expression_to_zilog.cc).

#include <cstddef>
#include <span>
#include <string_view>

#include "shell/command_line.h"

namespace orax2zilog {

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

/// A Z8 control register: its name and its register address, for the
/// definitions of the names a program uses and does not define.
struct ControlRegisterRow {
  std::string_view word;
  std::string_view address;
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
  /// "?" in a name is written as "Q." (no ORAX name holds a dot, so the
  /// names stay apart), for an assembler that takes no "?" in names.
  bool questionMarkRenamed;
  /// The main file gets cpu lines (cpuWord NAME) and, in front of its END,
  /// the definitions of the control registers it uses, each one only when
  /// nothing defined it before.
  std::string_view cpuWord;
  std::string_view defaultCpu;  // written before the first statement without .PROC
  std::string_view cmosCpu;     // written before HALT or STOP when the cpu has none
  /// The line behind the cpu line of a source that names no processor (and
  /// of ORAX's own processor name): asl is told that it does not know the
  /// register pointer, or it would write a register address inside the
  /// working-register block it assumes as a working register.
  std::string_view afterCpu;
  std::span<const ProcessorRow> processors;
};

/// The directive set of a dialect.
const ZilogDirectives& DirectivesOf(std::string_view dialect);

/// The control registers and their addresses, in the order of the
/// control-register names of ORAX operands; their index is their bit in
/// OraxToZilog::controlRegistersUsed.
std::span<const ControlRegisterRow> ControlRegisterDefinitions();

/// The index of a control register name in ControlRegisterDefinitions(), or -1.
int ControlRegisterIndex(std::string_view name);

/// The register address of the control register of that index.
int ControlRegisterAddress(int index);

}  // namespace orax2zilog
