/*
 * Scans source text mostly in place: lines are views and operands are index spans, so the caller's
 * text must outlive them. Next hands out a line; CutOperands can split it, stepping over quoted
 * units with QuotedLength and stopping where CommentAt finds a comment. Unquote alone copies
 * characters, and relies on the unit being closed.
 */
#include "assembler/source_scan.h"

namespace assembler::scan {

bool CommentAt(std::string_view line, std::size_t i, const StatementRules& rules) {
  if (!rules.IsCommentStart(line[i])) return false;
  return line[i] != '!' || At(line, i + 1) != '=';  // != compares
}

bool SourceLines::Next(std::string_view& line) {
  if (pos_ >= text_.size() || text_[pos_] == '\x1A') return false;
  std::size_t end = pos_;
  while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n' && text_[end] != '\x1A') ++end;
  line = text_.substr(pos_, end - pos_);
  pos_ = end;
  // CR is tried before LF, so CR LF counts as one line end, while LF CR counts as two.
  if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  ++number;
  return true;
}

std::size_t QuotedLength(std::string_view text) {
  if (text.empty()) return 0;
  const char quote = text.front();
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] != quote) continue;
    if (i + 1 < text.size() && text[i + 1] == quote) {
      ++i;  // a doubled quote is one character of the text
      continue;
    }
    return i + 1;
  }
  return 0;
}

void Unquote(std::string_view unit, std::string& out) {
  out.clear();
  if (unit.size() < 2) return;
  const char quote = unit.front();
  for (std::size_t i = 1; i + 1 < unit.size(); ++i) {
    out += unit[i];
    // Skips the second of a doubled quote: 'it''s' gives it's.
    if (unit[i] == quote) ++i;
  }
}

std::size_t CutOperands(std::string_view line, std::size_t from, const StatementRules& rules,
                        std::vector<Span>& operands) {
  operands.clear();
  std::size_t i = SkipBlanks(line, from);
  std::size_t begin = i;
  const auto close = [&](std::size_t end) {
    while (end > begin && IsBlank(line[end - 1])) --end;
    operands.push_back({begin, end});
  };
  bool any = false;
  while (i < line.size() && !CommentAt(line, i, rules)) {
    any = true;
    if (rules.IsQuote(line[i])) {
      const std::size_t length = QuotedLength(line.substr(i));
      // An unclosed quote takes the rest of the line, including its commas and comment characters.
      i += length == 0 ? line.size() - i : length;
      continue;
    }
    if (line[i] == ',') {
      close(i);
      begin = i = SkipBlanks(line, i + 1);
      continue;
    }
    ++i;
  }
  // Closes the last operand, which may be empty: "a," gives a and an empty span.
  if (any) close(i);
  return i;
}

bool AtStatementEnd(std::string_view line, std::size_t i, const StatementRules& rules) {
  i = SkipBlanks(line, i);
  return i >= line.size() || CommentAt(line, i, rules);
}

}  // namespace assembler::scan
