#pragma once
// Word tables: constexpr arrays of rows searched in their written order,
// the first row whose word matches exactly wins.

#include <cstddef>
#include <string_view>

namespace shell {

struct WordPair {
  std::string_view word;
  std::string_view replacement;
};

template <class Row, std::size_t N>
constexpr const Row* FindWord(const Row (&table)[N], std::string_view word) {
  // Length and first letter rule out most rows before the texts are compared.
  for (const Row& row : table)
    if (row.word.size() == word.size() && (word.empty() || row.word[0] == word[0]) &&
        row.word == word)
      return &row;
  return nullptr;
}

template <class Row, std::size_t N>
constexpr bool HasNoDuplicateWords(const Row (&table)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j)
      if (table[i].word == table[j].word) return false;
  return true;
}

}  // namespace shell
