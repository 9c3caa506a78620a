#pragma once
// Word tables: constexpr arrays of rows; the first row whose word matches
// exactly wins. FindWord<table>(word) looks a word up through an index built
// at compile time, so that a lookup compares the rows of one hash slot chain
// instead of every row.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/text.h"

namespace shell {

struct WordPair {
  std::string_view word;
  std::string_view replacement;
};

/// The rows in their written order, the first match wins; usable at compile time.
template <class Row, std::size_t N>
constexpr const Row* FindWord(const Row (&table)[N], std::string_view word) {
  for (const Row& row : table)
    if (row.word == word) return &row;
  return nullptr;
}

template <class Table>
constexpr bool HasNoDuplicateWords(const Table& table) {
  for (std::size_t i = 0; i < std::size(table); ++i)
    for (std::size_t j = i + 1; j < std::size(table); ++j)
      if (table[i].word == table[j].word) return false;
  return true;
}

/// True when word, small letters taken as capitals, is tableWord (written in
/// capitals). The texts are compared character by character: table words
/// are short, and the loop costs less than a call.
constexpr bool SameWordIgnoringCase(std::string_view tableWord, std::string_view word) {
  if (tableWord.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (tableWord[i] != ToUpper(word[i])) return false;
  return true;
}

namespace word_index {

// Length, first and last character tell the words of a table apart well
// enough for a table four times the size of the word list, and take three
// loads to compute. Letters count as capitals, so that a word written in
// any case finds its slot chain.
constexpr std::uint32_t Hash(std::string_view word) {
  if (word.empty()) return 0;
  const auto first = static_cast<unsigned char>(ToUpper(word.front()));
  const auto last = static_cast<unsigned char>(ToUpper(word.back()));
  return static_cast<std::uint32_t>(word.size()) * 7u + first * 3u + last * 5u + (first >> 3);
}

// The exact comparison, as SameWordIgnoringCase.
constexpr bool SameWord(std::string_view tableWord, std::string_view word) {
  return tableWord.size() == word.size() && StartsWith(word, tableWord);
}

// Open addressing: at least four slots per row, a slot holding a row number
// + 1, 0 for an empty slot. Rows go in in their written order, so along a
// probe chain the first row of a word comes first.
template <std::size_t N>
constexpr std::size_t kSlots = [] {
  std::size_t slots = 8;
  while (slots < 4 * N) slots *= 2;
  return slots;
}();

template <std::size_t N, class Table>
constexpr auto BuildSlots(const Table& table) {
  std::array<std::uint16_t, kSlots<N>> slots{};
  for (std::size_t row = 0; row < N; ++row) {
    std::size_t slot = Hash(table[row].word) & (kSlots<N> - 1);
    while (slots[slot] != 0) slot = (slot + 1) & (kSlots<N> - 1);
    slots[slot] = static_cast<std::uint16_t>(row + 1);
  }
  return slots;
}

// A table is a C array or a std::array of rows.
template <class Row, std::size_t N>
constexpr auto Build(const Row (&table)[N]) {
  return BuildSlots<N>(table);
}
template <class Row, std::size_t N>
constexpr auto Build(const std::array<Row, N>& table) {
  return BuildSlots<N>(table);
}

template <const auto& table>
constexpr auto kIndex = Build(table);

template <const auto& table, bool (*same)(std::string_view, std::string_view)>
const auto* Find(std::string_view word) {
  constexpr const auto& index = kIndex<table>;
  constexpr std::size_t mask = index.size() - 1;
  for (std::size_t slot = Hash(word) & mask; index[slot] != 0; slot = (slot + 1) & mask) {
    const auto& row = table[index[slot] - 1];
    if (same(row.word, word)) return &row;
  }
  return static_cast<decltype(&table[0])>(nullptr);
}
}  // namespace word_index

/// The first row of table whose word is word, or nullptr.
template <const auto& table>
const auto* FindWord(std::string_view word) {
  return word_index::Find<table, word_index::SameWord>(word);
}

/// The same for a word as written, small letters taken as capitals.
template <const auto& table>
const auto* FindWordIgnoringCase(std::string_view word) {
  return word_index::Find<table, SameWordIgnoringCase>(word);
}

}  // namespace shell
