#pragma once
// The macros of the ORAX reader and the maker's reader: a definition keeps
// its body lines as written, a call expands them line by line, each with
// its parameters (#P in both notations) replaced by the call's arguments
// as text and the names its LOCAL line gave made unique to the expansion
// (NAME??n). The readers read the expanded lines as their own lines; they
// carry the line number of the call. Expansion is bounded: the depth of
// calls within calls, the lines and the bytes of all expansions together.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace assembler::macros {

/// Calls within calls, the lines and the bytes all expansions of a source
/// may read: a macro that calls itself without end stops there, reported.
inline constexpr std::size_t kMaxDepth = 32;
inline constexpr std::size_t kMaxExpandedLines = 200000;
inline constexpr std::size_t kMaxExpandedBytes = std::size_t{32} << 20;

/// Whether a character (in capitals) continues a name of the notation.
using NameCharTest = bool (*)(char);

struct Macro {
  std::string name;                     // in capitals
  std::vector<std::string> parameters;  // in capitals, without their "#"
  std::string body;                     // its lines, each ending in '\n'
};

/// One expansion being read.
struct Frame {
  const Macro* macro = nullptr;
  std::vector<std::string> arguments;  // one for each parameter, "" where the call gave none
  std::vector<std::string> locals;     // in capitals
  std::string suffix;                  // "??n", behind each local name
  std::size_t next = 0;                // the body's next line
  std::size_t firstStatement = 0;      // the program's statements before the expansion
  std::string text;                    // the line read now, substituted
  bool exited = false;
};

/// How a line stands to the body it is in: it opens a definition inside
/// it, closes it, or neither.
enum class BodyLine { Plain, Opens, Closes };

class Macros {
 public:
  explicit Macros(NameCharTest nameChar);

  /// The macro of that name (in capitals), or none.
  const Macro* Find(std::string_view name) const;

  /// A definition begins: its lines up to the matching end are its body.
  /// defined is false when the name has a macro already (the lines are
  /// then skipped).
  void Begin(Macro macro, int line, bool defined);
  bool Defining() const { return defining_; }
  /// The line of the definition being collected.
  int DefinitionLine() const { return definitionLine_; }
  /// The depth of expansions at which the definition began.
  std::size_t DefinitionDepth() const { return definitionDepth_; }
  /// A line while Defining(); false when the line ended the definition.
  bool Collect(std::string_view line, BodyLine kind);
  /// Drops a definition that did not end.
  void Abandon() { defining_ = false; }

  /// Opens an expansion of macro with arguments; nullptr, or why not.
  const char* Enter(const Macro& macro, std::vector<std::string>& arguments, std::size_t statements);
  /// The next line of the innermost expansion, substituted, into line;
  /// false at its end, at EXITM, or at a bound (why then says which).
  bool NextLine(std::string_view& line, const char*& why);
  void Leave() { frames_.pop_back(); }
  /// The innermost expansion, or none.
  Frame* Innermost() { return frames_.empty() ? nullptr : &frames_.back(); }
  std::size_t Depth() const { return frames_.size(); }

 private:
  bool Substitute(std::string_view line, Frame& frame);

  NameCharTest nameChar_;
  std::deque<Macro> macros_;  // a Frame points into it; a deque keeps them in place
  std::vector<Frame> frames_;  // reserved to kMaxDepth: a line read points into a frame
  Macro pending_;
  bool defining_ = false, keep_ = false;
  int definitionLine_ = 0;
  std::size_t definitionDepth_ = 0, nesting_ = 0;
  std::size_t lines_ = 0, bytes_ = 0, serial_ = 0;
};

/// A call of macro read in place of its line, as both 16-bit readers do it:
/// the arguments are the operand pieces of r (cut from r.line), each body
/// line is read with readLine(r) as a line of its own, and the call's line
/// comes back behind them. The report when the call cannot be expanded, or
/// when its body leaves a definition open (unended: the notation's words
/// for that); none when all went well. Reading holds the reader's state:
/// program, line, operands, reported and macros.
template <typename Reading, typename ReadLine>
const char* ExpandCall(Reading& r, const Macro& macro, const char* unended, ReadLine readLine) {
  std::vector<std::string> arguments;
  arguments.reserve(r.operands.size());
  for (const auto piece : r.operands) arguments.emplace_back(piece.Of(r.line));
  if (const char* why = r.macros.Enter(macro, arguments, r.program.Statements().size())) return why;
  const std::string_view line = r.line;
  const std::size_t depth = r.macros.Depth();
  std::string_view text;
  const char* why = nullptr;
  while (r.macros.NextLine(text, why)) {
    r.line = text;
    r.reported = false;
    readLine(r);
  }
  if (r.macros.Defining() && r.macros.DefinitionDepth() == depth) {
    r.macros.Abandon();
    why = unended;
  }
  r.macros.Leave();
  r.line = line;
  r.reported = false;
  return why;
}

}  // namespace assembler::macros
