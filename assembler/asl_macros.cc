/*
 * Rewrites the lines of macro and repetition bodies as text. CollectLocalLabels finds the labels
 * of a body; held in AslBindings with a suffix, they let SubstituteParameters write them under
 * names of their own. It cuts a line into words and asks Bound for the text of each, copying those
 * that Bound leaves.
 */
#include "assembler/asl_macros.h"

#include "assembler/asl_lines.h"

namespace assembler {

namespace {

constexpr bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
constexpr bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '.'; }

constexpr std::string_view kBodyWords[] = {"MACRO", "REPT", "IRP", "IRPC", "WHILE"};

// The value a word of the body stands for; false for a word that stays.
bool Bound(std::string_view word, const AslBindings& bindings, std::string& out) {
  // Locals come first, so a label named like a parameter gets the suffix, not the argument.
  for (const std::string& local : bindings.locals)
    if (SameWord(local, word)) {
      out.append(word).append(bindings.suffix);
      return true;
    }
  for (std::size_t i = 0; i < bindings.names.size(); ++i) {
    if (!SameWord(bindings.names[i], word)) continue;
    // With shifted at 1, names[0] takes values[1]; a name left without a value still counts as
    // bound and becomes empty text.
    const std::size_t at = i + bindings.shifted;
    if (at < bindings.values.size()) out.append(bindings.values[at]);
    return true;
  }
  if (!bindings.counts) return false;
  const std::size_t given = bindings.arguments < bindings.values.size() ? bindings.arguments : bindings.values.size();
  // Guards the unsigned subtraction: 3 arguments with 1 shifted count 2, and shifting past the end
  // counts 0.
  const std::size_t count = given > bindings.shifted ? given - bindings.shifted : 0;
  if (SameWord(word, "ARGCOUNT")) {
    out.append(std::to_string(count));
    return true;
  }
  if (SameWord(word, "ALLARGS")) {
    for (std::size_t i = bindings.shifted; i < given; ++i) {
      if (i != bindings.shifted) out.push_back(',');
      out.append(bindings.values[i]);
    }
    return true;
  }
  return false;
}

}  // namespace

void CollectLocalLabels(std::string_view body, std::vector<std::string>& out) {
  constexpr std::string_view kNamings[] = {"EQU", "SET", "=", ":=", "EVAL", "SFR", "REG", "MACRO", "FUNCTION"};
  out.clear();
  AslLine line;
  for (std::size_t pos = 0; pos < body.size();) {
    std::size_t end = body.find('\n', pos);
    if (end == std::string_view::npos) end = body.size();
    SplitAslLine(body.substr(pos, end - pos), line);
    pos = end + 1;
    if (line.label.Empty() || !IsAslSymbolName(line.label.text)) continue;
    bool naming = false;
    // Names on such lines are left out, so they keep their spelling instead of getting the suffix.
    for (const std::string_view word : kNamings) naming = naming || SameWord(word, line.operation.text);
    if (!naming) out.emplace_back(line.label.text);
  }
}

std::string ArgumentText(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '"' || out[i] == '\'') {
      const std::size_t end = QuotedEnd(out, i);
      if (end == std::string_view::npos) break;
      i = end - 1;
    } else if (out[i] >= 'a' && out[i] <= 'z') {
      out[i] = static_cast<char>(out[i] - 'a' + 'A');
    }
  }
  return out;
}

bool OpensBody(std::string_view word) {
  for (const std::string_view body : kBodyWords)
    if (SameWord(body, word)) return true;
  return false;
}

// Stricter than IsAslSymbolName: it refuses the dot, at which SubstituteParameters ends a word.
bool IsAslName(std::string_view name) {
  if (name.empty() || !IsNameStart(name[0])) return false;
  for (const char c : name)
    if (!IsNameStart(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

void SubstituteParameters(std::string_view line, const AslBindings& bindings, std::string& out) {
  out.clear();
  const std::size_t code = CodeLength(line);
  for (std::size_t i = 0; i < line.size();) {
    const char c = line[i];
    // Comments are copied unchanged, and a name character in front, as in x.p or 1p, keeps p from
    // being replaced.
    if (i >= code || !IsNameStart(c) || (i > 0 && IsNameChar(line[i - 1]))) {
      out.push_back(c);
      ++i;
      continue;
    }
    // A dot ends the word, so with p bound to R1, p.x becomes R1.x.
    std::size_t end = i;
    while (end < line.size() && IsNameChar(line[end]) && line[end] != '.') ++end;
    const std::string_view word = line.substr(i, end - i);
    // The replacement goes straight to out and is not scanned again, so a parameter's name inside
    // an argument stays.
    if (!Bound(word, bindings, out)) out.append(word);
    i = end;
  }
}

}  // namespace assembler
