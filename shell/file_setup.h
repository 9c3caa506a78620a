#pragma once
// Opening the input and the output of a run: the console dialogue that asks
// for missing or unusable names at a terminal, and the rules that keep
// every file that is not the program's own output from being replaced.

#include <cstdio>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "shell/command_line.h"
#include "shell/file_names.h"
#include "shell/replaced_file.h"

namespace shell {

/// How the set-up meets the user: asking at a terminal, or failing with a
/// message on the error stream.
struct Dialogue {
  std::string_view program;  // the name in front of a message about the command line
  std::istream& in;
  std::ostream& console;
  std::ostream& errors;
  bool askForNames = false;  // standard input is a terminal
};

/// The files the set-up opened.
struct OpenedFiles {
  std::string inputName;   // as shown and used in the diagnostics
  std::string outputName;  // as shown
  std::FILE* input = nullptr;
  std::FILE* output = nullptr;  // the temporary file of a replaced output, a device, or stdout
  /// The output file proper: written under a temporary name and moved over
  /// its target when the run succeeds. No target for a device or stdout.
  ReplacedFile replaced;
  /// The file the translation ends up in (the target, a device, standard
  /// output): no file that the run reads may be it.
  FileIdentity outputIdentity;
  bool aborted = false;  // the user left a prompt empty
  int failure = 0;       // the exit code when a file could not be opened or was kept
};

/// What a program's outputs begin with: an existing file is replaced only
/// when it begins with one of headers (the program wrote it). formerHeaders
/// are what earlier versions of the program wrote, which cannot be told from
/// a source written by hand: such a file is kept, and the message says how
/// to write it again.
struct OwnOutputs {
  std::span<const std::string_view> headers;
  std::span<const std::string_view> formerHeaders;
};

/// Opens the input and output files named by the pending names. An existing
/// output is replaced only when the program wrote it (OwnOutputs) or it is
/// empty, or with --force; never when it is the input. At a terminal a missing or unusable name is asked for again
/// (answers read from in, one line each) until both are open or an answer
/// is empty; otherwise the first problem ends the set-up with a message on
/// the error stream.
void OpenFiles(CommandText& command, const Dialogue& dialogue, const OwnOutputs& own,
               OpenedFiles& files);

}  // namespace shell
