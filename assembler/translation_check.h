#pragma once
// The check of one translation by its code, as both programs run it: the
// source read by its notation's reader and assembled, the translation
// likewise by its own, and the two compared (compare_code.h); the source's
// code as Intel HEX for --hex. Each side is a notation: its reader and its
// rules. Of a large file the first kLargestCheckedText bytes are read (up
// to a line end), so that memory stays the same whatever the input; the
// code is compared below the address where the part read of either side
// ends, and the summary says so.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/assemble_passes.h"
#include "assembler/compare_code.h"
#include "assembler/notation_rules.h"
#include "assembler/program.h"
#include "assembler/source_files.h"

namespace assembler {

/// A notation's reader: fills a program from a source text, finding the
/// files it names through files. One reader object reads one source.
class SourceReader {
 public:
  virtual ~SourceReader() = default;
  /// path: the source's own name, where the files it names are looked up
  /// beside. foreign reads the lines a source passes to the other notation
  /// as they stand (ORAX's backslash lines), in that notation.
  virtual void Read(std::string_view text, std::string_view path, SourceFiles& files,
                    Program& program, ForeignLineReader foreign) = 0;
  /// The functions the source defined (asl's FUNCTION) and the notation's
  /// built-ins, for the passes; none where the notation has none.
  virtual const FunctionCalls* Functions() const { return nullptr; }
};

/// How a notation is read and assembled.
struct AssemblyNotation {
  std::string_view name;
  const NotationRules* rules;
  std::unique_ptr<SourceReader> (*makeReader)();
  /// Its include files are named as DOS names them (FileSystemSources).
  bool dosFileNames;
  /// Reads one line of it into a program of another notation; none where
  /// the reader cannot read a line alone.
  ForeignLineReader lineReader;
};

/// The most of a source or translation the check reads.
inline constexpr std::size_t kLargestCheckedText = std::size_t{4} << 20;

/// One side assembled: the program and its code.
struct AssembledSide {
  Program program;
  Assembly code;
  std::string text;  // the file as read: the lines the findings quote
  bool read = false;
  /// The file is longer than the part read: its lines after cutLine are not.
  bool cut = false;
  long cutLine = 0;
  std::string whyNot;  // why the file was not read or assembled
};

struct TranslationCheck {
  AssembledSide source, translation;
  CodeComparison comparison;
  bool compared = false;
  /// "code verified: ..." or why nothing was.
  std::string summary;
  std::string hexText, hexFailure;
};

/// What to check.
struct CheckRequest {
  std::string sourcePath;
  std::string translationPath;  // empty: the source alone (--hex)
  const AssemblyNotation* sourceNotation;
  const AssemblyNotation* translationNotation;
  std::vector<std::string> includePath;
  /// The source's lines the translator reported, ascending.
  std::vector<int> reportedLines;
  /// What the translator's outputs begin with: a file the translation
  /// includes is read only when it begins so (one the translator wrote);
  /// else it is taken as not there yet (a source still to be translated).
  std::vector<std::string> outputHeaders;
  bool verify = true;
  bool hex = false;
};

/// Runs the check; out keeps the programs and images (the caller may keep
/// one for many files).
void CheckTranslation(const CheckRequest& request, TranslationCheck& out);

/// The text of line `line` (1-based) of text, without its end.
std::string_view LineOfText(std::string_view text, long line);

}  // namespace assembler
