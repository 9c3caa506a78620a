#pragma once
// What the readers of ORAX and of the maker's notation share in scanning a
// source: its lines, blanks, letter case, quoted units and the operands of
// a statement cut at their commas. Positions are indexes into the line;
// ColumnOf gives the 1-based column a report names.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace assembler::scan {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr bool IsLetter(char c) { return Upper(c) >= 'A' && Upper(c) <= 'Z'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr int ColumnOf(std::size_t index) { return static_cast<int>(index) + 1; }

/// The character at i, or NUL behind the end.
constexpr char At(std::string_view text, std::size_t i) { return i < text.size() ? text[i] : '\0'; }

constexpr std::size_t SkipBlanks(std::string_view text, std::size_t i) {
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

/// The lines of a source text: CR LF, LF or CR ends one, Ctrl-Z ends the text.
class SourceLines {
 public:
  explicit SourceLines(std::string_view text) : text_(text) {}
  /// The next line, without its end; false behind the last.
  bool Next(std::string_view& line);
  /// The number of the line Next gave last, 1 for the first.
  int number = 0;

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

/// The length of the quoted unit that the quote at the front of text opens,
/// up to its closing quote (a doubled quote inside stands for one); 0 when
/// it does not close on the text.
std::size_t QuotedLength(std::string_view text);

/// The characters of a closed quoted unit of that length, a doubled quote
/// giving one, into out (cleared first).
void Unquote(std::string_view unit, std::string& out);

/// A piece of a line: [begin, end).
struct Span {
  std::size_t begin = 0, end = 0;
  bool Empty() const { return begin == end; }
  std::string_view Of(std::string_view line) const { return line.substr(begin, end - begin); }
};

/// How a notation ends a statement: its comment characters, and the quotes
/// that open its strings (a comma or comment character inside one is text).
struct StatementRules {
  std::string_view commentStarts;
  std::string_view quotes;
  bool IsQuote(char c) const { return Holds(quotes, c); }
  bool IsCommentStart(char c) const { return Holds(commentStarts, c); }
  /// A look at the one or two characters of a set, not a search call: it
  /// runs for every character of a statement.
  static constexpr bool Holds(std::string_view set, char c) {
    for (const char member : set)
      if (member == c) return true;
    return false;
  }
};

/// Whether a comment begins at line[i] (a "!" in front of "=" compares).
bool CommentAt(std::string_view line, std::size_t i, const StatementRules& rules);

/// The operands from index from up to the end of the statement, cut at the
/// commas and without blanks around them, into operands (cleared first; no
/// operand at all when only blanks stand there). Returns where the
/// statement ends: at its comment or the end of the line.
std::size_t CutOperands(std::string_view line, std::size_t from, const StatementRules& rules,
                        std::vector<Span>& operands);

/// Whether the statement ends at i: only blanks up to a comment or the end.
bool AtStatementEnd(std::string_view line, std::size_t i, const StatementRules& rules);

}  // namespace assembler::scan
