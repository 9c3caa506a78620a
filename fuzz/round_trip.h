#pragma once
// What the two round-trip targets share: the bytes of the fuzzer read as a
// stream of choices, a statement built together with what must come back,
// both translators in turn, and the check of the statement that came back.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/compare_code.h"
#include "assembler/notations.h"
#include "fuzz/fuzz_run.h"
#include "shell/text.h"
#include "tests/support/statements.h"
#include "zilog2orax/source_dialects.h"
#include "zilog2orax/statement_to_orax.h"

namespace fuzz {

/// The fuzzer's bytes as choices; when they run out every choice is the first.
class Choices {
 public:
  Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  /// A number from 0 to count - 1.
  unsigned Below(unsigned count) {
    if (count <= 1) return 0;
    unsigned value = 0;
    if (pos_ < size_) value = data_[pos_++];
    if (count > 256 && pos_ < size_) value = value << 8 | data_[pos_++];
    return value % count;
  }
  bool Maybe() { return Below(2) == 1; }
  /// True in about one of n cases.
  bool OneIn(unsigned n) { return Below(n) == 0; }
  template <typename T>
  const T& Of(std::initializer_list<T> items) {
    return items.begin()[Below(static_cast<unsigned>(items.size()))];
  }
  std::string_view Word(std::initializer_list<std::string_view> items) { return Of(items); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

/// A form that comes back different by design: its name and why.
struct ByDesign {
  const char* form;
  const char* reason;
};

/// A statement and, beside it, the statement that must come back: the same
/// text, except where a form that differs by design was chosen.
struct Statement {
  std::string source;
  std::string back;
  std::vector<const ByDesign*> differences;
  /// It holds a token without an exact form in the other notation: the
  /// first run must report it.
  bool mustBeReported = false;

  /// Text that comes back as it went.
  Statement& operator<<(std::string_view text) {
    source += text;
    back += text;
    return *this;
  }
  /// A form that comes back as another, for the reason given.
  void Differs(std::string_view text, std::string_view comesBack, const ByDesign& why) {
    source += text;
    back += comesBack;
    differences.push_back(&why);
  }
  void Append(const Statement& other) {
    source += other.source;
    back += other.back;
    differences.insert(differences.end(), other.differences.begin(), other.differences.end());
    mustBeReported = mustBeReported || other.mustBeReported;
  }
};

/// Upper or lower case for the words of one statement.
inline std::string Cased(std::string_view word, bool lower) {
  std::string text(word);
  if (lower)
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

/// A name, a number, $ or APC, one character constant or a group in
/// parentheses: what ORAX_Z8 writes as a factor without parentheses (DEFS 2*N).
inline bool IsFactor(std::string_view text, char quote) {
  if (text.starts_with(quote))
    return (text.size() == 3 && text.back() == quote) || text == std::string(4, quote);
  if (text.starts_with('(')) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == quote) {  // a constant, its doubled quotes included
        for (++i; i < text.size(); ++i) {
          if (text[i] != quote) continue;
          if (i + 1 < text.size() && text[i + 1] == quote)
            ++i;
          else
            break;
        }
        continue;
      }
      if (text[i] == '(') ++depth;
      if (text[i] == ')' && --depth == 0) return i + 1 == text.size();
    }
    return false;
  }
  if (text.starts_with('%')) text.remove_prefix(1);
  for (const char c : text)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '\''))
      return false;
  return true;
}

/// What one direction and its way back made of a statement.
struct Trip {
  std::string there;
  std::string back;
  long errors = 0;
  std::string problem;  // what else went wrong
};

inline std::string JoinLines(std::string_view text, std::size_t skipFront, std::size_t skipBack) {
  std::vector<std::string_view> lines;
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = text.find("\r\n", begin);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 2;
  }
  std::string joined;
  for (std::size_t i = skipFront; i + skipBack < lines.size(); ++i)
    joined.append(lines[i]).append("\r\n");
  return joined;
}

/// Z8_ORAX without its two header lines.
inline std::string ZilogToOrax(const std::string& zilog, Trip& trip,
                               std::string_view dialect = "zilog") {
  const Translation run = TranslateZilog(zilog, false, false, dialect);
  trip.errors += run.errors;
  return JoinLines(run.output, 2, 0);
}

/// ORAX_Z8 writes its own END line unless the source has one: every ORAX text
/// gets an .END, and the END line of the output is left out, as is the header.
/// (For asl the lines in front of the statement, its cpu line, stay.)
inline std::string OraxToZilog(const std::string& orax, Trip& trip,
                               std::string_view dialect = "zilog") {
  shell::RunOptions options;
  options.dialect = dialect;
  const Translation run = TranslateOrax(orax + "\t.END\r\n", options);
  trip.errors += run.errors;
  const std::size_t lastLine =
      run.output.rfind("\r\n", run.output.size() - std::min<std::size_t>(run.output.size(), 3));
  const std::size_t lastStart = lastLine == std::string::npos ? 0 : lastLine + 2;
  std::string last(std::string_view(run.output).substr(lastStart, 4));
  for (char& c : last) c = shell::ToUpper(c);
  if (last != "\tEND")
    trip.problem += "ORAX_Z8 wrote no END line at the end\n";
  return JoinLines(run.output, 1, 1);
}

inline std::string Shown(const test_support::Lines& items) {
  std::string text;
  for (const std::string& item : items) text.append("  [").append(item).append("]\n");
  return text;
}

/// With ROUND_TRIP_SHOW set, every statement and what came back is shown, to
/// look over what the generator builds.
inline void Show(const std::string& source, const std::string& back) {
  static const bool show = std::getenv("ROUND_TRIP_SHOW") != nullptr;
  if (show) std::fprintf(stderr, "%s  => %s", source.c_str(), back.c_str());
}

/// The statement that came back must be the one that went (or the one its
/// forms that differ by design make of it), and neither run reports an error.
inline void RequireRoundTrip(const Statement& statement, const Trip& trip, shell::Notation notation,
                             const char* way) {
  const test_support::Lines expected = test_support::Statements(statement.back, notation);
  const test_support::Lines back = test_support::Statements(trip.back, notation);
  Show(statement.source, trip.back);
  if (expected == back && trip.errors == 0 && trip.problem.empty()) return;
  std::fprintf(stderr,
               "\n=== round trip %s failed%s\n%s--- statement:\n%s--- translated:\n%s"
               "--- came back:\n%s--- expected back:\n%s--- normal forms expected / back:\n%s"
               "  ---\n%s",
               way, trip.errors != 0 ? " with errors reported" : "", trip.problem.c_str(),
               statement.source.c_str(), trip.there.c_str(), trip.back.c_str(),
               statement.back.c_str(), Shown(expected).c_str(), Shown(back).c_str());
  for (const ByDesign* difference : statement.differences)
    std::fprintf(stderr, "--- differs by design: %s (%s)\n", difference->form, difference->reason);
  std::abort();
}

/// The code of a text in a notation, as the project's assembler makes it.
struct Assembled {
  assembler::Program program;
  assembler::Assembly code;
  Assembled(std::string_view text, const assembler::AssemblyNotation& notation) {
    struct NoFiles final : assembler::SourceFiles {
      std::optional<std::string> Read(std::string_view, std::string_view, std::string&) override {
        return std::nullopt;
      }
    } files;
    const auto reader = notation.makeReader();
    reader->Read(text, "fuzz", files, program, nullptr);
    assembler::Assemble(program, *notation.rules, code, reader->Functions());
  }
};

/// The check of the translation by its code, as the programs run it: a
/// translation that reported nothing must make the statement's bytes.
inline void RequireSameCode(const std::string& source, const assembler::AssemblyNotation& from,
                            const std::string& translation, const assembler::AssemblyNotation& to,
                            const Trip& trip, const char* way) {
  if (trip.errors != 0) return;
  const Assembled original(source, from);
  const Assembled translated(translation, to);
  const assembler::CodeComparison comparison = assembler::CompareCode(
      original.program, original.code, translated.program, translated.code);
  if (comparison.changes.empty()) return;
  std::fprintf(stderr, "\n=== %s changes the code\n--- statement:\n%s--- translated:\n%s",
               way, source.c_str(), translation.c_str());
  for (const assembler::CodeChange& change : comparison.changes)
    std::fprintf(stderr, "--- line %d: %s\n", change.source.line, change.Describe().c_str());
  std::abort();
}

// Words a name must not be: registers, conditions, operators and statement
// words of either notation, which would read as something else.
constexpr std::string_view kReservedWords[] = {
    "P0",   "P1",    "P2",    "P3",    "SIO",  "TMR",   "T1",   "PRE1", "T0",   "PRE0", "P2M",
    "P3M",  "P01M",  "IPR",   "IRQ",   "IMR",  "FLAGS", "F",    "RP",   "SPH",  "SPL",  "Z",
    "NZ",   "C",     "NC",    "OV",    "NOV",  "UGE",   "ULT",  "UGT",  "ULE",  "EQ",   "NE",
    "PL",   "MI",    "GE",    "LT",    "GT",   "LE",    "CS",   "CC",   "VS",   "VC",   "NV",
    "HI",   "LS",    "HS",    "LO",    "ZS",   "ZC",    "BS",   "BC",   "AL",   "HIGH", "LOW",
    "APC",  "NOT",   "AND",   "OR",    "XOR",  "MOD",   "DIV",  "SHR",  "SHL",  "EQU",  "DEFL",
    "SET",  "MACRO", "LOCAL", "EXITM", "MOVE", "JUMP",  "DJ",   "TEST", "COMP", "ADDC", "SUBC",
    "ASR",  "NEG",   "SL",    "SR",    "CLRC", "SETC",  "NOTC", "IOFF", "ION",  "RETI", "INCW",
    "DECW", "DW",    "DL",    "DB",    "DS",    "SP",
};

inline bool IsReserved(const std::string& upper) {
  for (std::string_view word : kReservedWords)
    if (upper == word) return true;
  if (zilog2orax::IsStatementWord(*zilog2orax::kSourceDialects.front(), upper)) return true;
  // R5, RR4, R4R5, R12R13 and the like
  if (upper.size() >= 2 && upper[0] == 'R') {
    bool registerLike = true;
    for (std::size_t i = 1; i < upper.size(); ++i)
      if (!(upper[i] == 'R' || (upper[i] >= '0' && upper[i] <= '9'))) registerLike = false;
    if (registerLike) return true;
  }
  return false;
}

// A name of one to nine letters, digits and "_", not starting with a digit.
inline std::string NameFrom(Choices& c) {
  constexpr std::string_view kFirst = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_";
  constexpr std::string_view kRest = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
  std::string name(1, kFirst[c.Below(static_cast<unsigned>(kFirst.size()))]);
  const unsigned length = c.Below(8);
  for (unsigned i = 0; i < length; ++i) name += kRest[c.Below(static_cast<unsigned>(kRest.size()))];
  return name;
}

}  // namespace fuzz
