/*
 * Stores macro definitions and expands calls to them as text, one line at a time. Begin opens a
 * definition, Collect gathers its raw lines up to the matching end, and a kept macro can then be
 * found by Find. Enter pushes a frame for a call, NextLine substitutes and hands out the innermost
 * frame's next body line, and Leave pops the frame. The line, byte and serial counters run on
 * across expansions, so the bounds apply to their total and suffixes stay distinct.
 */
#include "assembler/source_macros.h"

#include "assembler/source_scan.h"

namespace assembler::macros {
namespace {

// Whether word, letters in any case, is name (in capitals).
bool SameName(std::string_view word, std::string_view name) {
  if (word.size() != name.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (scan::Upper(word[i]) != name[i]) return false;
  return true;
}

// The index of word among names, or names.size().
std::size_t IndexOf(const std::vector<std::string>& names, std::string_view word) {
  std::size_t i = 0;
  while (i < names.size() && !SameName(word, names[i])) ++i;
  return i;
}

}  // namespace

// Enter refuses a call at kMaxDepth, so this reserve keeps frames_ from reallocating; a move could
// break the view of frame.text that an outer call is still reading.
Macros::Macros(NameCharTest nameChar) : nameChar_(nameChar) { frames_.reserve(kMaxDepth); }

const Macro* Macros::Find(std::string_view name) const {
  for (const Macro& macro : macros_)
    if (macro.name == name) return &macro;
  return nullptr;
}

void Macros::Begin(Macro macro, int line, bool defined) {
  pending_ = std::move(macro);
  pending_.body.clear();
  defining_ = true;
  keep_ = defined;
  definitionLine_ = line;
  definitionDepth_ = frames_.size();
  nesting_ = 0;
}

bool Macros::Collect(std::string_view line, BodyLine kind) {
  if (kind == BodyLine::Opens) ++nesting_;
  // Only a close at nesting 0 ends the definition: Opens, Closes, Closes takes the count 0, 1, 0
  // and ends at the last.
  if (kind == BodyLine::Closes && nesting_-- == 0) {
    defining_ = false;
    if (keep_) macros_.push_back(std::move(pending_));
    pending_ = Macro{};
    return false;
  }
  if (keep_) pending_.body.append(line).push_back('\n');
  return true;
}

const char* Macros::Enter(const Macro& macro, std::vector<std::string>& arguments, std::size_t statements) {
  if (frames_.size() >= kMaxDepth) return "macros nested too deeply";
  if (lines_ >= kMaxExpandedLines || bytes_ >= kMaxExpandedBytes) return "macro expansions too long";
  if (arguments.size() > macro.parameters.size()) return "more arguments than parameters";
  Frame& frame = frames_.emplace_back();
  frame.macro = &macro;
  frame.arguments.swap(arguments);
  // Parameters the call left out become empty strings, so Substitute can index arguments by any
  // parameter's position.
  frame.arguments.resize(macro.parameters.size());
  frame.suffix = "??" + std::to_string(++serial_);
  frame.firstStatement = statements;
  return nullptr;
}

bool Macros::NextLine(std::string_view& line, const char*& why) {
  why = nullptr;
  Frame& frame = frames_.back();
  const std::string& body = frame.macro->body;
  if (frame.exited || frame.next >= body.size()) return false;
  // Collect ends each body line with a newline, so one is found whenever next lies inside the
  // body.
  const std::size_t end = body.find('\n', frame.next);
  const std::string_view raw = std::string_view(body).substr(frame.next, end - frame.next);
  frame.next = end + 1;
  if (++lines_ > kMaxExpandedLines || !Substitute(raw, frame)) {
    why = "macro expansions too long";
    return false;
  }
  line = frame.text;
  return true;
}

// #P: the argument of P; a local name: the name and the suffix. The rest
// as it stands. Words are runs of name characters.
bool Macros::Substitute(std::string_view line, Frame& frame) {
  std::string& out = frame.text;
  out.clear();
  const auto isName = [this](char c) { return nameChar_(scan::Upper(c)); };
  for (std::size_t i = 0; i < line.size();) {
    const bool parameter = line[i] == '#';
    const std::size_t begin = i + (parameter ? 1 : 0);
    std::size_t end = begin;
    while (end < line.size() && isName(line[end])) ++end;
    const std::string_view word = line.substr(begin, end - begin);
    std::size_t p = frame.macro->parameters.size();
    if (parameter) p = IndexOf(frame.macro->parameters, word);
    if (word.empty()) {
      out.push_back(line[i++]);
      continue;
    }
    if (p < frame.macro->parameters.size()) {
      out.append(frame.arguments[p]);
    } else if (IndexOf(frame.locals, word) < frame.locals.size()) {
      out.append(line.substr(i, end - i)).append(frame.suffix);
    } else {
      out.append(line.substr(i, end - i));
    }
    i = end;
    if (bytes_ + out.size() > kMaxExpandedBytes) return false;
  }
  bytes_ += out.size();
  return true;
}

}  // namespace assembler::macros
