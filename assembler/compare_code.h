#pragma once
// Whether a translation keeps the code of its source: both programs
// assembled, each line of the source that makes code is compared with the
// bytes the translation holds at the same addresses, and each symbol the
// source defines with the symbol of that name in the translation. What
// differs is a change, at the source line and at the translation line
// that makes the bytes; lines that did not assemble are not compared and
// are counted apart, with the first reason.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/assemble_passes.h"
#include "assembler/program.h"

namespace assembler {

/// Where a statement stands: its file (Program::FileName) and line.
struct LinePlace {
  std::uint16_t file = 0;
  int line = 0;  // 0: no line
  friend bool operator==(const LinePlace&, const LinePlace&) = default;
};

/// One line whose code, or one symbol whose value, the translation changes.
struct CodeChange {
  enum class Kind : std::uint8_t {
    Bytes,   // the source line's bytes differ from the translation's there
    Added,   // the translation makes bytes where the source makes none
    Value,   // a symbol of the source has another value in the translation
  };
  Kind kind = Kind::Bytes;
  LinePlace source;       // the source line (Added: the line laid out in front of it)
  LinePlace translation;  // the translation's line there; line 0 where it has none
  int column = 0;         // in the source line: the statement's word, or the name
  std::uint16_t address = 0;
  /// Bytes and Added: the bytes of each side as hex pairs ("5C FF"), "none"
  /// where a side has none; Value: the values as the notations write them.
  std::string sourceText, translationText;
  /// Value: the symbol's name.
  std::string name;

  /// "5C FF in the source, 5C FE in the translation" and the like.
  std::string Describe() const;
};

/// What the comparison found.
struct CodeComparison {
  /// The source lines that make code (a line with a label and an
  /// instruction counts once), those whose bytes the translation keeps, and
  /// their bytes.
  long linesWithCode = 0;
  long linesVerified = 0;
  long bytesVerified = 0;
  /// Lines of either program that did not assemble, so that nothing of
  /// them could be compared, and the first of them with its reason.
  long linesNotAssembled = 0;
  LinePlace firstNotAssembled;
  bool firstInTranslation = false;
  std::string firstReason;
  /// Where a line that did not assemble may have moved the addresses behind
  /// it: only the code below this address is compared.
  std::optional<std::int64_t> comparedBelow;
  std::vector<CodeChange> changes;

  /// The summary: "code verified: N of M lines, B bytes", and why the rest
  /// is not.
  std::string Summary() const;
};

/// Compares the code of source (assembled into sourceCode) with that of
/// translation (into translationCode). Names are compared in capitals when
/// either notation compares them so.
/// With limit, only code below that address is compared (the part of both
/// programs that was read). reported: the lines of the source (ascending)
/// that the translator reported itself, which are not reported again.
CodeComparison CompareCode(const Program& source, const Assembly& sourceCode,
                           const Program& translation, const Assembly& translationCode,
                           std::optional<std::int64_t> limit = std::nullopt,
                           std::span<const int> reported = {});

/// Bytes as upper-case hex pairs with a blank between.
std::string HexBytes(std::span<const std::uint8_t> bytes);

}  // namespace assembler
