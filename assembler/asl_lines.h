#pragma once
// The fields of one of asl's source lines: the label (column 1, or any
// word ending in a colon), the operation word, and its operands, split at
// the commas that stand outside strings and parentheses; the comment, from
// a ";" outside a string, is dropped. Every field keeps its 1-based column.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace assembler {

/// A piece of a line and where it begins.
struct AslField {
  std::string_view text;
  int column = 0;
  bool Empty() const { return text.empty(); }
};

struct AslLine {
  AslField label;      // without its colon
  bool labelColon = false;
  AslField operation;  // the mnemonic, directive or macro name; "=" and ":=" too
  AslField operands;   // all of them, as one text (trimmed)
  std::vector<AslField> arguments;  // the operands, split at commas, each trimmed
};

/// The end of the string or character constant that opens at text[open]
/// (the index behind its closing quote; a backslash takes the character
/// behind it), or npos when it is not closed.
std::size_t QuotedEnd(std::string_view text, std::size_t open);

/// The length of line without its comment.
std::size_t CodeLength(std::string_view line);

/// Splits line (without its line end) into out; out's storage is reused.
void SplitAslLine(std::string_view line, AslLine& out);

/// Splits text, which begins at column, at its top-level commas into out
/// (each piece trimmed of blanks).
void SplitArguments(std::string_view text, int column, std::vector<AslField>& out);

/// text without the blanks and tabs at its ends, its column moved along.
AslField Trimmed(AslField field);

/// Whether name is a symbol name of asl: letters (Latin-1 ones too),
/// digits, "_" and ".", not a digit first.
bool IsAslSymbolName(std::string_view name);

/// name with its letters in capitals: the key names are compared by.
std::string Capitals(std::string_view name);

/// Whether a and b are the same word, letters in any case.
bool SameWord(std::string_view a, std::string_view b);

/// rows sorted by their words (written in capitals), for FindWordRow.
template <typename Row, std::size_t N>
constexpr std::array<Row, N> SortedByWord(const Row (&rows)[N]) {
  std::array<Row, N> sorted{};
  std::copy(rows, rows + N, sorted.begin());
  std::sort(sorted.begin(), sorted.end(), [](const Row& a, const Row& b) { return a.word < b.word; });
  return sorted;
}

/// The row of rows (SortedByWord) whose word is word, its letters in any
/// case; null for none.
template <typename Row, std::size_t N>
const Row* FindWordRow(const std::array<Row, N>& rows, std::string_view word) {
  constexpr std::size_t kLongest = 16;  // longer than every word of a table
  if (word.size() > kLongest) return nullptr;
  std::array<char, kLongest> upper{};
  for (std::size_t i = 0; i < word.size(); ++i)
    upper[i] = word[i] >= 'a' && word[i] <= 'z' ? static_cast<char>(word[i] - 'a' + 'A') : word[i];
  const std::string_view key(upper.data(), word.size());
  const auto found = std::lower_bound(rows.begin(), rows.end(), key,
                                      [](const Row& row, std::string_view k) { return row.word < k; });
  return found != rows.end() && found->word == key ? &*found : nullptr;
}

}  // namespace assembler
