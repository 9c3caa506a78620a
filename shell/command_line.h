#pragma once
// The command text, its options and names, the console dialogue that asks
// for missing or unusable names, and opening the input and output files.

#include <cstdio>
#include <istream>
#include <ostream>
#include <span>
#include <string>

#include "shell/error_report.h"

namespace shell {

/// The run options, set once from the command line.
struct RunOptions {
  bool echoLines = false;       // /D
  bool includeInserts = false;  // /I (ORAX_Z8)
  bool stAssembler = false;     // /S (ORAX_Z8)
  bool noEndLine = false;       // /E (ORAX_Z8): no END line at the end of the input
  bool noDataSize = false;      // /N (Z8_ORAX)
  bool quiet = false;           // /Q or -q: no banner, confirmation lines or progress marks
  char commentChar = ';';
  std::string byteSizeSuffix = ".8";
  std::string wordSizeSuffix = ".16";
};

/// What the command text gives: options and the pending names.
struct CommandText {
  RunOptions options;
  std::string pendingInputName;
  std::string pendingOutputName;
};

/// Builds the command text from the parameters and takes it apart.
CommandText ScanCommandLine(Notation notation, std::span<const char* const> parameters);

/// The files the set-up opened; both null when the user gave up.
struct OpenedFiles {
  std::string inputName;
  std::string outputName;
  std::FILE* input = nullptr;
  std::FILE* output = nullptr;
  bool aborted = false;
};

/// Opens the input and output files, asking at the console (answers read
/// from in, one line each) until both are open or an answer is empty.
OpenedFiles OpenFiles(CommandText& command, std::istream& in, std::ostream& console);

}  // namespace shell
