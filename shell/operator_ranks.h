#pragma once
// How tightly the operators of two notations bind, written once for both
// directions: the ORAX notation's ranks, which ORAX_Z8 keeps when it
// regroups for asl and Z8_ORAX keeps when it regroups asl's text, and asl's
// ranks as its manual numbers them. Operators of one rank group from the
// left.

#include <cstddef>
#include <string_view>

namespace shell {

struct OperatorRank {
  std::string_view word;  // the operator as the notation writes it
  unsigned char rank;
};

/// ORAX, a higher rank binding tighter: .OR. and .XOR. loosest, then .AND.,
/// the comparisons, the shifts, + and -, the products, and ** tightest.
inline constexpr OperatorRank kOraxOperatorRanks[] = {
    {".OR.", 0},  {".XOR.", 0}, {".AND.", 1}, {".EQ.", 2},  {".NE.", 2},  {".LT.", 2},
    {".LE.", 2},  {".GT.", 2},  {".GE.", 2},  {".LO.", 2},  {".HI.", 2},  {".SL.", 3},
    {".SR.", 3},  {"+", 4},     {"-", 4},     {"*", 5},     {"/", 5},     {".DIV.", 5},
    {".MOD.", 5}, {"**", 6},
};

/// asl, a lower rank binding tighter, as its manual's table of operators
/// numbers them ("the operator with the highest rank will be evaluated at
/// the very end"): ~ (1), the shifts (3), >< (4), & (5), | (6), ! (7), the
/// power ^ (8), the products (9), + and - (10), the logical operators (11
/// to 13) and the comparisons (14).
inline constexpr OperatorRank kAslOperatorRanks[] = {
    {"~", 1},   {"~~", 2},  {"<<", 3},  {">>", 3},  {"><", 4},  {"&", 5},   {"|", 6},
    {"!", 7},   {"^", 8},   {"*", 9},   {"/", 9},   {"#", 9},   {"+", 10},  {"-", 10},
    {"&&", 11}, {"||", 12}, {"!!", 13}, {"=", 14},  {"==", 14}, {"<>", 14}, {"!=", 14},
    {"<", 14},  {"<=", 14}, {">", 14},  {">=", 14},
};

inline constexpr unsigned char kNoRank = 255;

/// The rank of word in the rows; kNoRank when it is none of them.
template <std::size_t N>
constexpr unsigned char RankOf(const OperatorRank (&rows)[N], std::string_view word) {
  for (const OperatorRank& row : rows)
    if (row.word == word) return row.rank;
  return kNoRank;
}

}  // namespace shell
