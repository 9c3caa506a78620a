#pragma once
// The run state of the ORAX-to-Zilog translator, shared by its units. Each
// unit is a set of free functions that take this state first.

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/dos_text_file.h"
#include "shell/error_report.h"
#include "shell/file_names.h"
#include "shell/orax_line.h"
#include "orax2zilog/expression_regrouping.h"
#include "orax2zilog/local_symbols.h"
#include "orax2zilog/zilog_dialect.h"

namespace orax2zilog {

struct OraxToZilog {
  /// The run writes the dialect written, which the program chose
  /// (ZilogDialectOf, zilog_dialects.h).
  OraxToZilog(const shell::RunOptions& runOptions, shell::ErrorReport& errorReport,
              shell::LineWriter& output, const ZilogDialect& writtenDialect);
  ~OraxToZilog();
  OraxToZilog(const OraxToZilog&) = delete;
  OraxToZilog& operator=(const OraxToZilog&) = delete;

  const shell::RunOptions& options;
  shell::ErrorReport& errors;
  shell::LineWriter& out;
  shell::OraxLine line;
  /// The dialect written, chosen once for the run.
  const ZilogDialect& dialect;
  /// Its directive words and rules.
  const ZilogDirectives& directives;

  // Expressions and local symbols.
  int defaultRadix = 10;
  LocalSymbols locals;

  // Line driver and pseudo-instructions.
  int progressCount = 0;
  std::string startLabel;
  bool endSeen = false;
  /// An open insert file: its lines, and its name as the .INS line gives it.
  struct InsertFile {
    InsertFile(std::FILE* file, std::string path, shell::ErrorReport& errorReport,
               std::string insertName)
        : reader(file, std::move(path), errorReport), name(std::move(insertName)) {}
    InsertFile(std::string_view text, std::string insertName)
        : reader(text), name(std::move(insertName)) {}
    shell::LineReader reader;
    std::string name;
  };
  /// True while an insert file is open: the lines come from the innermost.
  bool insertOpen = false;
  /// The open insert files, each inserted by the one before it, the innermost
  /// last; at most kMaxInsertDepth.
  std::deque<InsertFile> insertFiles;
  static constexpr std::size_t kMaxInsertDepth = 32;
  /// The main input's name, so that an insert file that is the main input is
  /// found out; and the name of the insert file closed last, which the error
  /// reports at the end of the input still name.
  std::string mainSourceName;
  std::string closedInsertName;
  /// The file the translation ends up in: no insert file may be it.
  shell::FileIdentity outputIdentity;
  /// When set, insert files are taken from memory: the text of a name, or
  /// nothing when there is no such file (tests and fuzzing).
  std::function<std::optional<std::string_view>(std::string_view name)> readInsert;
  int ifDepth = 0;
  int listDepth = 0;

  // Dialects with cpu lines: the cpu line before the first statement is
  // still to come (main files only); the cpu in force has HALT and STOP.
  // Dialects that define the control registers: those used, one bit each
  // (their index in shell::kControlRegisters).
  bool cpuPending = false;
  bool cmosCpu = false;
  std::uint32_t controlRegistersUsed = 0;

  // The stacks of the regrouping for a dialect that ranks the operators
  // otherwise than ORAX.
  ExpressionRegrouping regrouping;

  // Buffers reused line after line, so that no line allocates.
  shell::TextBuffer scratch{shell::SourceLine::kInitialRoom};
  // Operand texts an instruction keeps aside while it collects the next one.
  shell::Operand firstOperand{shell::SourceLine::kInitialRoom};
  shell::Operand splitOperand{shell::SourceLine::kInitialRoom};
  // The sizes of a chain such as .16.8 on the current line.
  std::vector<int> sizeChain;
};

/// Writes a Zilog instruction: tab, mnemonic, tab and the operands separated
/// by commas (an empty operand keeps its comma); the line stays open.
/// The generated name of a local symbol (LocalSymbols::NameOf); error 70
/// when the scope holds too many.
std::string_view LocalSymbolName(OraxToZilog& tr, std::string_view name);

void WriteInstruction(OraxToZilog& tr, std::string_view mnemonic,
                      std::initializer_list<std::string_view> operands);

/// Writes value in decimal onto the output line.
void WriteDecimal(OraxToZilog& tr, int value);

}  // namespace orax2zilog
