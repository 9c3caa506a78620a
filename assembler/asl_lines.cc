/*
 * Cuts one source line into label, operation and operands, each a view into the caller's text with
 * its 1-based column, so the line must outlive the fields. SplitAslLine first drops the comment by
 * CodeLength, then takes the label, the operation word and the rest, which SplitArguments cuts at
 * commas. CodeLength and SplitArguments both jump over quoted text through QuotedEnd, so a
 * semicolon or comma in a string divides nothing.
 */
#include "assembler/asl_lines.h"

namespace assembler {

namespace {

// A carriage return counts as blank, so the one a CRLF line end leaves behind is trimmed off with
// the spaces.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\r' || c == '\x1A'; }
constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The end of a word of the operation field: up to a blank.
std::size_t WordEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && !IsBlank(text[from])) ++from;
  return from;
}

}  // namespace

// The cast is needed because char may be signed, and bytes from 0x80 up would then compare as
// negative.
bool IsAslSymbolName(std::string_view name) {
  const auto start = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.' ||
           static_cast<unsigned char>(c) >= 0x80;
  };
  if (name.empty() || !start(name[0])) return false;
  for (const char c : name)
    if (!start(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

std::string Capitals(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = Upper(c);
  return out;
}

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

// Reads text[open] unchecked, so open must lie inside text. In 'a\'b' the backslash at index 2
// skips the quote at 3, and the result is 6.
std::size_t QuotedEnd(std::string_view text, std::size_t open) {
  const char quote = text[open];
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == quote) {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

std::size_t CodeLength(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ';') return i;
    if (line[i] == '\'' || line[i] == '"') {
      const std::size_t end = QuotedEnd(line, i);
      // An unclosed quote makes the whole rest code, semicolons included.
      if (end == std::string_view::npos) return line.size();
      i = end - 1;
    }
  }
  return line.size();
}

AslField Trimmed(AslField field) {
  std::size_t begin = 0, end = field.text.size();
  while (begin < end && IsBlank(field.text[begin])) ++begin;
  while (end > begin && IsBlank(field.text[end - 1])) --end;
  return {field.text.substr(begin, end - begin), field.column + static_cast<int>(begin)};
}

void SplitArguments(std::string_view text, int column, std::vector<AslField>& out) {
  out.clear();
  if (Trimmed({text, column}).Empty()) return;
  std::size_t begin = 0;
  int depth = 0;
  // Runs one step past the last character so that the final piece is pushed too: 1,(2,3) at column
  // 5 gives 1 at column 5 and (2,3) at column 7, and a trailing comma gives an empty last
  // argument.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size()) {
      const char c = text[i];
      if (c == '\'' || c == '"') {
        const std::size_t end = QuotedEnd(text, i);
        if (end == std::string_view::npos) {
          i = text.size() - 1;
          continue;
        }
        i = end - 1;
        continue;
      }
      if (c == '(') ++depth;
      // A stray closing parenthesis leaves depth at 0; below that, later commas would no longer
      // split.
      if (c == ')' && depth > 0) --depth;
      if (c != ',' || depth != 0) continue;
    }
    out.push_back(Trimmed({text.substr(begin, i - begin), column + static_cast<int>(begin)}));
    begin = i + 1;
  }
}

void SplitAslLine(std::string_view line, AslLine& out) {
  out.label = {};
  out.labelColon = false;
  out.operation = {};
  out.operands = {};
  out.arguments.clear();
  const std::string_view code = line.substr(0, CodeLength(line));
  std::size_t pos = 0;
  // The label: a word in column 1, or a word with a colon behind it. A
  // label written "x:=" is the name of a := (asl wants the blank behind it).
  if (!code.empty() && !IsBlank(code[0])) {
    const std::size_t end = WordEnd(code, 0);
    pos = end;
    // For "x:= 5" end is 3: the label is x, the := stands at column 2 and the operand 5 at column
    // 5.
    if (end >= 2 && code.substr(end - 2, 2) == ":=") {
      out.label = {code.substr(0, end - 2), 1};
      out.operation = {code.substr(end - 2, 2), static_cast<int>(end) - 1};
      out.operands = Trimmed({code.substr(end), static_cast<int>(end) + 1});
      SplitArguments(out.operands.text, out.operands.column, out.arguments);
      return;
    }
    // "lab:nop": a colon ends the label even without a blank behind it.
    const std::size_t colon = code.substr(0, end).find(':');
    if (colon != std::string_view::npos && colon > 0) {
      out.labelColon = true;
      out.label = {code.substr(0, colon), 1};
      pos = colon + 1;
    } else {
      out.label = {code.substr(0, end), 1};
    }
  }
  while (pos < code.size() && IsBlank(code[pos])) ++pos;
  if (out.label.Empty() && pos < code.size()) {
    // An indented label: a word ending in a colon.
    const std::size_t end = WordEnd(code, pos);
    // Here the colon must end the word: an indented lab:nop stays one operation word, and so does
    // a lone colon.
    if (end > pos + 1 && code[end - 1] == ':') {
      out.label = {code.substr(pos, end - 1 - pos), static_cast<int>(pos) + 1};
      out.labelColon = true;
      pos = end;
      while (pos < code.size() && IsBlank(code[pos])) ++pos;
    }
  }
  if (pos >= code.size()) return;
  const std::size_t end = WordEnd(code, pos);
  out.operation = {code.substr(pos, end - pos), static_cast<int>(pos) + 1};
  out.operands = Trimmed({code.substr(end), static_cast<int>(end) + 1});
  SplitArguments(out.operands.text, out.operands.column, out.arguments);
}

}  // namespace assembler
