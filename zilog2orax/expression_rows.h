#pragma once
// The rows a dialect's expressions are read by: its operators and
// punctuation, its operator words, its number forms and its strings. Each
// dialect writes its rows in a file of its own (dialect_*.h); the reader
// (expression_to_orax.cc) takes them through an ExpressionDialect.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "shell/error_report.h"
#include "shell/operator_ranks.h"
#include "shell/text.h"

namespace zilog2orax {

// Where a token may stand: at the start of a term, where an operand is
// expected, or behind a complete term, where an operator, ")" or the end
// is expected.
enum class Place : unsigned char { TermStart, BehindTerm, Anywhere };

// What the reader does with the token a row matches.
enum class Does : unsigned char {
  Write,         // writes the row's ORAX text in place of the token
  Report,        // reports the row's error: there is no exact ORAX form
  OpenGroup,     // "(": a term starts inside
  CloseGroup,    // ")": the group is a complete term
  Here,          // the location counter: the row's ORAX text, a complete term
  ByteOf,        // HIGH x -> (x.SR.8): the row's ORAX text follows the operand
  RadixNumber,   // %1F, %(2)1010: a number whose radix mark stands in front
  MarkedNumber,  // %101: digits right behind the mark, in the radix of the row's ORAX prefix
  HereOrNumber,  // $ alone the location counter, $1F a number as MarkedNumber
};

// A token of operator characters, matched at the scan position. The rows
// that begin with one character stand together, the longest first.
struct SymbolRow {
  std::string_view zilog;
  Place place;
  Does does;
  std::string_view orax;
  shell::ErrorNumber error = {};
  // In a dialect whose operators bind by rank (asl): the rank of an
  // operator that is written, 1 binding the tightest; a sign and "~" in
  // front of a term too. Taken from the notation's ranks (RankedRows), 0 in
  // the other dialects.
  unsigned char rank = 0;
};

// An operator word (MOD, HIGH) or a dotted word (.SHR.), matched whole.
struct WordRow {
  std::string_view zilog;
  Place place;
  Does does;
  std::string_view orax;
  shell::ErrorNumber error = {};
};
// The longest operator word a dialect may have: longer names are passed
// without looking at the rows.
inline constexpr std::size_t kLongestWord = 8;

// A radix mark of a number: a suffix letter (0FFH) or the letter of a
// prefix behind a "0" (0x1F), and the ORAX prefix for the same radix.
struct RadixMarkRow {
  char mark;
  int radix;
  std::string_view orax;
};

// A table with a row number + 1 for each character value, 0 for none.
using RowIndex = std::array<unsigned char, 256>;
using CharacterTable = std::array<bool, 256>;

// The token rows of one notation of expressions, as a dialect writes them;
// Indexed() adds the lookup tables.
struct ExpressionDialect {
  std::span<const SymbolRow> symbols;
  std::span<const WordRow> words = {};        // at the start of a term also as functions: hi(x)
  std::span<const WordRow> dottedWords = {};  // .SHR. and the like
  std::span<const RadixMarkRow> suffixes = {};
  std::span<const RadixMarkRow> prefixes = {};
  std::span<const std::string_view> reservedNames = {};  // names ORAX reads as its own
  // The characters that go on inside a name, which ORAX reads otherwise;
  // a table, since every name is tested against them.
  CharacterTable nameMarks = {};
  // The length of a string or character constant: a doubled quote inside
  // (Zilog), or a backslash taking the character behind it (asl).
  shell::QuotedLengthRule quotedLength = shell::QuotedLength;
  // Strings hold backslash escapes (\n, \x41, \101) that are read.
  bool backslashEscapes = false;
  // The operators bind by their rank: where the ORAX order of operators
  // would group the terms otherwise, parentheses are written.
  bool ranked = false;
  // A number of digits with a leading zero is octal when its digits all are
  // (017), decimal otherwise (019): asl with RELAXED ON.
  bool leadingZeroOctal = false;
  // A string of several characters between double quotes is a list of
  // values, one for each character, not one value.
  bool doubleQuotesList = false;

  // The lookup tables, made from the rows by Indexed().
  // For each character value, the first symbol row that begins with it.
  RowIndex firstSymbol = {};
  // For each character value, the suffix row and the prefix row whose mark
  // it is in either case: a number's mark is found with one look instead of
  // a walk over the rows.
  RowIndex suffixRow = {};
  RowIndex prefixRow = {};
  // The characters that begin and end an operator word or a dotted word, in
  // capitals: together, most names are passed without looking at a row.
  CharacterTable wordStarts = {};
  CharacterTable wordEnds = {};
};

// The names ORAX reads as its own: APC its location counter, F its flags
// register; FLAGS stands for F only as a whole operand. Register names are
// tested apart.
inline constexpr std::string_view kOraxReservedNames[] = {"APC", "F", "FLAGS"};

namespace rows {

constexpr RowIndex FirstRows(std::span<const SymbolRow> rows) {
  RowIndex first{};
  for (std::size_t row = rows.size(); row-- > 0;)
    first[static_cast<unsigned char>(rows[row].zilog[0])] = static_cast<unsigned char>(row + 1);
  return first;
}

// The rows of the radix marks by character, in both cases.
constexpr RowIndex MarkRows(std::span<const RadixMarkRow> rows) {
  RowIndex index{};
  for (std::size_t row = 0; row < rows.size(); ++row)
    for (int c = 0; c < 256; ++c)
      if (shell::ToUpper(static_cast<char>(c)) == rows[row].mark)
        index[static_cast<std::size_t>(c)] = static_cast<unsigned char>(row + 1);
  return index;
}

constexpr void MarkWordEdges(std::span<const WordRow> rows, CharacterTable& starts,
                             CharacterTable& ends) {
  for (const WordRow& row : rows) {
    starts[static_cast<unsigned char>(row.zilog.front())] = true;
    ends[static_cast<unsigned char>(row.zilog.back())] = true;
  }
}

}  // namespace rows

/// The dialect with its lookup tables made from its rows.
constexpr ExpressionDialect Indexed(ExpressionDialect dialect) {
  dialect.firstSymbol = rows::FirstRows(dialect.symbols);
  dialect.suffixRow = rows::MarkRows(dialect.suffixes);
  dialect.prefixRow = rows::MarkRows(dialect.prefixes);
  dialect.wordStarts = {};
  dialect.wordEnds = {};
  rows::MarkWordEdges(dialect.words, dialect.wordStarts, dialect.wordEnds);
  rows::MarkWordEdges(dialect.dottedWords, dialect.wordStarts, dialect.wordEnds);
  return dialect;
}

/// The rows, each operator that is written with its rank in ranks (the
/// notation's own, shell/operator_ranks.h); shell::kNoRank for one that has
/// none, which ReadersServe() rejects.
template <std::size_t N, std::size_t R>
constexpr std::array<SymbolRow, N> RankedRows(const std::array<SymbolRow, N>& symbols,
                                              const shell::OperatorRank (&ranks)[R]) {
  std::array<SymbolRow, N> ranked = symbols;
  for (SymbolRow& row : ranked)
    if (row.does == Does::Write) row.rank = shell::RankOf(ranks, row.zilog);
  return ranked;
}
template <std::size_t N, std::size_t R>
constexpr std::array<SymbolRow, N> RankedRows(const SymbolRow (&symbols)[N],
                                              const shell::OperatorRank (&ranks)[R]) {
  return RankedRows(std::to_array(symbols), ranks);
}

namespace rows {

// A row of own stands for a row of base with the same token at the same place.
constexpr bool Overrides(const SymbolRow& own, const SymbolRow& base) {
  return own.zilog == base.zilog && own.place == base.place;
}
template <std::size_t N>
constexpr bool OverriddenIn(std::span<const SymbolRow, N> own, const SymbolRow& base) {
  for (const SymbolRow& row : own)
    if (Overrides(row, base)) return true;
  return false;
}
template <const auto& own, const auto& base>
constexpr std::size_t OverlaidSize() {
  std::size_t size = std::size(own);
  for (const SymbolRow& row : base)
    if (!OverriddenIn(std::span(own), row)) ++size;
  return size;
}

}  // namespace rows

/// The rows of base with the rows of own looked up first: a row of own
/// takes the place of a row of base with the same token at the same place,
/// and stands in front of the other rows of base that begin with its
/// character. The rows of one character stay together.
template <const auto& own, const auto& base>
constexpr auto Overlaid() {
  std::array<SymbolRow, rows::OverlaidSize<own, base>()> merged{};
  std::size_t size = 0;
  const auto placed = [&](char first) {
    for (std::size_t i = 0; i < size; ++i)
      if (merged[i].zilog[0] == first) return true;
    return false;
  };
  const auto place = [&](char first) {
    if (placed(first)) return;
    for (const SymbolRow& row : own)
      if (row.zilog[0] == first) merged[size++] = row;
    for (const SymbolRow& row : base)
      if (row.zilog[0] == first && !rows::OverriddenIn(std::span(own), row)) merged[size++] = row;
  };
  for (const SymbolRow& row : own) place(row.zilog[0]);
  for (const SymbolRow& row : base) place(row.zilog[0]);
  return merged;
}

// The checks every dialect's rows pass (ReadersServe() in source_dialects.cc
// applies them to each listed dialect).

/// The rows that begin with one character stand together, so that the
/// search can stop at the first row of another character.
constexpr bool RowsOfACharacterStandTogether(std::span<const SymbolRow> rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 2; j < rows.size(); ++j)
      if (rows[i].zilog[0] == rows[j].zilog[0] && rows[j - 1].zilog[0] != rows[i].zilog[0])
        return false;
  return true;
}

/// No two symbol rows take the same token at the same place: the second
/// could never be found.
constexpr bool SymbolsDiffer(std::span<const SymbolRow> rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      if (rows[i].zilog == rows[j].zilog && rows[i].place == rows[j].place) return false;
  return true;
}

/// A mark stands in one row of its table only, so that one look finds it.
constexpr bool MarksDiffer(std::span<const RadixMarkRow> rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      if (rows[i].mark == rows[j].mark) return false;
  return true;
}

/// Every operator word is short enough for the quick test of names.
constexpr bool WordsShort(std::span<const WordRow> rows) {
  for (const WordRow& row : rows)
    if (row.zilog.empty() || row.zilog.size() > kLongestWord) return false;
  return true;
}

/// In a ranked dialect every operator that is written has its rank (a
/// symbol row that is no operator has none); in another none has one.
constexpr bool EveryOperatorRanked(const ExpressionDialect& dialect) {
  for (const SymbolRow& row : dialect.symbols) {
    const bool operatorRow = row.does == Does::Write;
    if (!dialect.ranked && row.rank != 0) return false;
    if (dialect.ranked && operatorRow && (row.rank == 0 || row.rank == shell::kNoRank))
      return false;
    if (!operatorRow && row.rank != 0) return false;
  }
  return true;
}

}  // namespace zilog2orax
