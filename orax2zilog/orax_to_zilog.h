#pragma once
// The run state of the ORAX-to-Zilog translator, shared by its units. Each
// unit is a set of free functions that take this state first.

#include <array>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/dos_text_file.h"
#include "shell/error_report.h"
#include "shell/orax_line.h"

namespace orax2zilog {

struct LocalSymbol {
  std::string name;       // as read, without the "$"
  std::string generated;  // "M_" and the number, made once when the entry is made
};

struct OraxToZilog {
  OraxToZilog(const shell::RunOptions& runOptions, shell::ErrorReport& errorReport,
              shell::LineWriter& output);
  ~OraxToZilog();
  OraxToZilog(const OraxToZilog&) = delete;
  OraxToZilog& operator=(const OraxToZilog&) = delete;

  const shell::RunOptions& options;
  shell::ErrorReport& errors;
  shell::LineWriter& out;
  shell::OraxLine line;

  // Expressions and local symbols.
  int defaultRadix = 10;
  int symbolCounter = 0;
  static constexpr int kMaxLocalSymbols = 20;
  std::array<LocalSymbol, kMaxLocalSymbols> LocalSymbolTable;
  int localSymbolCount = 0;

  // Line driver and pseudo-instructions.
  int progressCount = 0;
  std::string startLabel;
  bool endSeen = false;
  bool insertOpen = false;
  std::optional<shell::LineReader> insertFile;
  /// When set, insert files are taken from memory: the text of a name, or
  /// nothing when there is no such file (tests and fuzzing).
  std::function<std::optional<std::string_view>(std::string_view name)> readInsert;
  int ifDepth = 0;
  int listDepth = 0;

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
void WriteInstruction(OraxToZilog& tr, std::string_view mnemonic,
                      std::initializer_list<std::string_view> operands);

}  // namespace orax2zilog
