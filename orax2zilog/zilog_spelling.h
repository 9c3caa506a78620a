#pragma once
// How a dialect spells the tokens of an expression: its operators, the
// location counter, the radix suffixes of numbers, character constants, and
// whether its operators are regrouped (written with the parentheses that
// make the dialect's ranking compute what ORAX computes). Each dialect is
// one set of these rows; the expression reader is the same for all.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "shell/error_report.h"
#include "shell/operator_ranks.h"
#include "shell/text_buffer.h"

namespace orax2zilog {

// Where the reader stands: at the start of a term, where a value, a unary
// operator or "(" may follow, or behind a complete term, where a binary
// operator or ")" may follow. The same character means different things in
// the two places ("-" is negation or subtraction).
enum class Position : unsigned char { TermStart, BehindTerm };

// How a dialect that ranks the operators otherwise, and computes in more
// than 16 bits, writes a binary operator with its operands: as they are, or
// with operands cut to 16 bits (A&0FFFFH) where bits above them would change
// the result (a right shift, a quotient, a remainder, an unsigned
// comparison), or moved so that a signed 16-bit comparison is an unsigned
// one of the cut values (((A+8000H)&0FFFFH)).
enum class OperandForm : unsigned char { AsTheyAre, BothCut, LeftCut, SignedCut };

// An ORAX operator, where it stands, and the Zilog operator that means the
// same; an empty Zilog spelling means that none does, and the operator is
// reported. Longer spellings come before their beginnings ("**" before "*").
// For a dialect whose operators are regrouped: level, the ORAX rank of a
// binary operator (higher binds tighter; unary operators bind tighter
// still), rank, the dialect's (higher binds looser), and how its operands
// are written. Both ranks come from the shared rows (WithRanks).
struct OperatorRow {
  std::string_view orax;
  Position position;
  std::string_view zilog;
  unsigned char level = 0;
  unsigned char rank = 0;
  OperandForm form = OperandForm::AsTheyAre;
};

/// A unary operator row: its ORAX and its Zilog spelling.
constexpr OperatorRow UnaryOperator(std::string_view orax, std::string_view zilog) {
  return {orax, Position::TermStart, zilog};
}

/// A binary operator row; its ranks are filled in by WithRanks.
constexpr OperatorRow BinaryOperator(std::string_view orax, std::string_view zilog,
                                     OperandForm form = OperandForm::AsTheyAre) {
  return {orax, Position::BehindTerm, zilog, 0, 0, form};
}

/// The rows with the ORAX rank (level) and the dialect's rank of each binary
/// operator that has a Zilog spelling, looked up by its words in the shared
/// rows; kNoRank where one has none (rejected for a regrouped dialect).
template <std::size_t N, std::size_t M>
constexpr std::array<OperatorRow, N> WithRanks(const OperatorRow (&rows)[N],
                                               const shell::OperatorRank (&ranks)[M]) {
  std::array<OperatorRow, N> ranked{};
  for (std::size_t i = 0; i < N; ++i) {
    ranked[i] = rows[i];
    if (rows[i].position != Position::BehindTerm || rows[i].zilog.empty()) continue;
    ranked[i].level = shell::RankOf(shell::kOraxOperatorRanks, rows[i].orax);
    ranked[i].rank = shell::RankOf(ranks, rows[i].zilog);
  }
  return ranked;
}

// What an operator row is looked up by: its first character, or for a
// dotted word the letter behind the dot (with the high bit set).
constexpr unsigned char OperatorKey(std::string_view text) {
  if (text.size() > 1 && text[0] == '.') return static_cast<unsigned char>(0x80 | text[1]);
  return static_cast<unsigned char>(text.empty() ? 0 : text[0]);
}

// For each position and key, the first row with them, plus one; 0 for none.
// A lookup then starts at the row it needs instead of at the top.
using OperatorIndex = std::array<std::array<unsigned char, 256>, 2>;

template <std::size_t N>
constexpr OperatorIndex IndexOperators(const std::array<OperatorRow, N>& rows) {
  static_assert(N < 255);
  OperatorIndex index{};
  for (std::size_t row = N; row-- > 0;)
    index[static_cast<std::size_t>(rows[row].position)][OperatorKey(rows[row].orax)] =
        static_cast<unsigned char>(row + 1);
  return index;
}

// Writes the quoted unit at the front of text as a character constant onto
// to; returns the length of text taken, and sets noForm when the unit holds
// a value the dialect cannot write (the caller reports it).
using QuoteWriter = std::size_t (*)(shell::TextBuffer& to, std::string_view text, bool& noForm);

struct ZilogSpelling {
  std::span<const OperatorRow> operators;
  OperatorIndex operatorIndex;
  std::string_view locationCounter;
  char binarySuffix;
  char octalSuffix;
  char hexSuffix;
  QuoteWriter writeQuoted;
  /// The operators are regrouped by the dialect's ranks. The regrouping
  /// cuts operands with "&0FFFFH" and moves them with "+8000H": the rows
  /// then spell & and + with the ranks cutRank and sumRank.
  bool regrouped;
  unsigned char cutRank = shell::kNoRank;
  unsigned char sumRank = shell::kNoRank;
  shell::ErrorNumber noOperatorForm;  // an operator row without a spelling
};

}  // namespace orax2zilog
