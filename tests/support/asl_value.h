#pragma once
// The value of an expression of the Macro Assembler AS (asl), in its 64
// bits, with RELAXED ON in force, and a small symbol table: each name has a
// value made from its letters. It reads asl's operators by asl's ranks, from
// the tightest: ~ (binary not), ~~ (logical not), << >> (the count in its
// lowest six bits, >> keeping the sign), >< (mirror), &, |, ! (exclusive or), ^ (power), * / #
// (modulo), + - (a leading - is a difference from nothing), &&, ||, !!, and
// the comparisons (= == <> != < > <= >=, true is 1); all left to right, in
// 64 bits that wrap. Numbers 0FFH, 101B, 17O, 17Q, 0x1F, $1F, 0b101, %101
// and decimal; character constants in single quotes with backslash escapes;
// the functions hi(x) and lo(x) as the programs define them (hi function
// x,(x>>8)&0FFh). What asl itself does not take (a division by zero, a
// mirror of 0 or more than 31 bits, a "-" behind an operator) has no value;
// a negative power is 0. Checked
// against asl 1.42 on thousands of generated expressions.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "shell/text.h"

namespace test_support {

class AslValue {
 public:
  /// The value of text, or nothing when it is no expression this reader takes.
  static std::optional<std::int64_t> Of(std::string_view text) {
    AslValue reader(text);
    const Value value = reader.Binary(kLoosest);
    reader.SkipBlanks();
    if (!value || reader.pos_ != text.size()) return std::nullopt;
    return value->n;
  }

  /// The value a name stands for.
  static std::int64_t NameValue(std::string_view name) {
    std::uint64_t value = 7;
    for (const char c : name) value = (value * 31 + static_cast<unsigned char>(shell::ToUpper(c))) % 65521;
    return static_cast<std::int64_t>(value);
  }

 private:
  // A character constant is a string of one character in asl, and "+" of
  // two strings joins them ('a'+'b' is 6162H); a string takes part in the
  // other operators by its characters read as a number. length counts the
  // characters of a string: 0 for a number, -1 for a string of a length
  // not followed here (a number added to a string).
  struct Item {
    std::int64_t n;
    int length = 0;
  };
  using Value = std::optional<Item>;
  static constexpr int kLoosest = 14;

  explicit AslValue(std::string_view text) : text_(text) {}

  char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
  char UpperAt(std::size_t i) const { return shell::ToUpper(At(i)); }
  void SkipBlanks() {
    while (shell::IsBlankOrTab(At(pos_))) ++pos_;
  }
  static bool IsNameChar(char c) {
    return shell::IsLetter(shell::ToUpper(c)) || shell::IsDigit(c) || c == '_';
  }

  // The binary operators of one rank, longest spelling first; a spelling
  // must not be the start of a longer operator of another rank.
  struct Operator {
    std::string_view spelling;
    int rank;
    int op;
  };
  static constexpr Operator kOperators[] = {
      {"<>", 14, 1}, {"!=", 14, 1}, {">=", 14, 2}, {"<=", 14, 3}, {"==", 14, 0},
      {"!!", 13, 0}, {"||", 12, 0}, {"&&", 11, 0}, {"<<", 3, 0},  {">>", 3, 1},
      {"><", 4, 0},  {"<", 14, 4},  {">", 14, 5},  {"=", 14, 0},  {"-", 10, 1},
      {"+", 10, 0},  {"#", 9, 2},   {"/", 9, 1},   {"*", 9, 0},   {"^", 8, 0},
      {"!", 7, 0},   {"|", 6, 0},   {"&", 5, 0},
  };

  const Operator* PeekOperator() {
    SkipBlanks();
    for (const Operator& row : kOperators)
      if (text_.substr(pos_).starts_with(row.spelling)) return &row;
    return nullptr;
  }

  static Value Apply(const Operator& row, Item x, Item y) {
    const std::int64_t a = x.n;
    const std::int64_t b = y.n;
    if (row.rank == 10 && row.op == 0 && (x.length != 0 || y.length != 0)) {
      if (x.length == 0 || y.length == 0) {
        // A number and a string: their sum, as a string; followed here up
        // to three characters (asl keeps no more than four).
        const std::int64_t sum = static_cast<std::int64_t>(static_cast<std::uint64_t>(a) +
                                                           static_cast<std::uint64_t>(b));
        if (sum < 0 || sum > 0xFFFFFF) return std::nullopt;
        return Item{sum, -1};
      }
      if (x.length < 0 || y.length < 0 || x.length + y.length > 8) return std::nullopt;
      return Item{static_cast<std::int64_t>(static_cast<std::uint64_t>(a) << (8 * y.length) |
                                              static_cast<std::uint64_t>(b)),
                    x.length + y.length};
    }
    // Two strings compare as strings: only those of one character here.
    if (row.rank == 14 && x.length != 0 && y.length != 0 && (x.length != 1 || y.length != 1))
      return std::nullopt;
    const std::optional<std::int64_t> result = ApplyToNumbers(row, a, b);
    if (!result) return std::nullopt;
    return Item{*result};
  }

  static std::optional<std::int64_t> ApplyToNumbers(const Operator& row, std::int64_t a,
                                                    std::int64_t b) {
    const auto u = [](std::int64_t v) { return static_cast<std::uint64_t>(v); };
    const auto s = [](std::uint64_t v) { return static_cast<std::int64_t>(v); };
    switch (row.rank) {
      case 14:
        switch (row.op) {
          case 0: return a == b;
          case 1: return a != b;
          case 2: return a >= b;
          case 3: return a <= b;
          case 4: return a < b;
          default: return a > b;
        }
      case 13: return (a != 0) != (b != 0);
      case 12: return (a != 0) || (b != 0);
      case 11: return (a != 0) && (b != 0);
      case 10: return row.op == 0 ? s(u(a) + u(b)) : s(u(a) - u(b));
      case 9:
        if (row.op == 0) return s(u(a) * u(b));
        if (b == 0 || (a == INT64_MIN && b == -1)) return std::nullopt;
        return row.op == 1 ? a / b : a % b;
      case 8: {  // in 64 bits, by squaring; a negative power is 0
        if (b < 0) return 0;
        std::uint64_t power = 1;
        std::uint64_t base = u(a);
        for (std::uint64_t e = u(b); e != 0; e >>= 1) {
          if (e & 1) power *= base;
          base *= base;
        }
        return s(power);
      }
      case 7: return a ^ b;
      case 6: return a | b;
      case 5: return a & b;
      case 4: {  // the lowest b bits of a in the mirror, b from 1 to 31 (asl's
                 // mirror of 32 bits is a 32-bit number with its sign)
        if (b < 1 || b > 31) return std::nullopt;
        std::uint64_t mirrored = u(a) & ~((std::uint64_t{1} << b) - 1);
        for (std::int64_t i = 0; i < b; ++i)
          if (u(a) >> i & 1) mirrored |= std::uint64_t{1} << (b - 1 - i);
        return s(mirrored);
      }
      default:  // the count in its lowest six bits; >> keeps the sign
        return row.op == 0 ? s(u(a) << (b & 63)) : a >> (b & 63);
    }
  }

  // Operators of rank 3 and looser, left to right. asl has no unary minus of
  // its own: a "-" in front of a sum is the difference with nothing on its
  // left (-2^2 is -4, 3+-1 no expression).
  Value Binary(int rank) {
    if (rank < 3) return Unary();
    Value left;
    SkipBlanks();
    if (rank == 10 && At(pos_) == '-')
      left = Item{0};
    else
      left = Binary(rank - 1);
    for (;;) {
      if (!left) return left;
      const Operator* row = PeekOperator();
      if (row == nullptr || row->rank != rank) return left;
      pos_ += row->spelling.size();
      const Value right = Binary(rank - 1);
      if (!right) return right;
      left = Apply(*row, *left, *right);
    }
  }

  Value Unary() {
    SkipBlanks();
    if (text_.substr(pos_).starts_with("~~")) {
      pos_ += 2;
      const Value v = Unary();
      return v ? Value(Item{v->n == 0}) : v;
    }
    if (At(pos_) == '~') {
      ++pos_;
      const Value v = Unary();
      return v ? Value(Item{~v->n}) : v;
    }
    return Term();
  }

  Value Term() {
    SkipBlanks();
    const char c = At(pos_);
    if (c == '(') {
      ++pos_;
      const Value v = Binary(kLoosest);
      SkipBlanks();
      if (!v || At(pos_) != ')') return std::nullopt;
      ++pos_;
      return v;
    }
    if (c == '\'' || c == '"') return Character(c);
    if (c == '$') return Digits(pos_ + 1, 16, 0);
    if (c == '%') return Digits(pos_ + 1, 2, 0);
    if (shell::IsDigit(c)) return Number();
    if (shell::IsLetter(shell::ToUpper(c)) || c == '_') {
      const std::size_t start = pos_;
      while (IsNameChar(At(pos_))) ++pos_;
      const std::string_view name = text_.substr(start, pos_ - start);
      SkipBlanks();
      if (At(pos_) != '(') return Item{NameValue(name)};
      const bool hi = name.size() == 2 && shell::ToUpper(name[0]) == 'H' &&
                      shell::ToUpper(name[1]) == 'I';
      const bool lo = name.size() == 2 && shell::ToUpper(name[0]) == 'L' &&
                      shell::ToUpper(name[1]) == 'O';
      if (!hi && !lo) return std::nullopt;
      const Value x = Term();
      if (!x) return x;
      return Item{hi ? ((x->n >> 8) & 0xFF) : (x->n & 0xFF)};
    }
    return std::nullopt;
  }

  // Digits of radix from first up to the end of the number; end is the
  // position of a suffix letter behind them (0: none).
  Value Digits(std::size_t first, int radix, std::size_t end) {
    std::size_t i = first;
    std::uint64_t value = 0;
    const std::size_t stop = end != 0 ? end : text_.size();
    for (; i < stop && IsNameChar(At(i)); ++i) {
      const char d = UpperAt(i);
      const int digit = shell::IsDigit(d) ? d - '0' : (d >= 'A' && d <= 'Z' ? d - 'A' + 10 : 99);
      if (digit >= radix) return std::nullopt;
      value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
    }
    if (i == first) return std::nullopt;
    pos_ = end != 0 ? end + 1 : i;
    if (IsNameChar(At(pos_))) return std::nullopt;
    return Item{static_cast<std::int64_t>(value)};
  }

  // A number that starts with a digit: 0x.., 0b.. or digits with a radix
  // letter behind them (H, B, O, Q) or none.
  Value Number() {
    if (At(pos_) == '0' && UpperAt(pos_ + 1) == 'X') return Digits(pos_ + 2, 16, 0);
    std::size_t end = pos_;
    while (IsNameChar(At(end))) ++end;
    const char last = UpperAt(end - 1);
    if (At(pos_) == '0' && UpperAt(pos_ + 1) == 'B' && end > pos_ + 2 && last != 'H')
      return Digits(pos_ + 2, 2, 0);
    switch (last) {
      case 'H': return Digits(pos_, 16, end - 1);
      case 'B': return Digits(pos_, 2, end - 1);
      case 'O':
      case 'Q': return Digits(pos_, 8, end - 1);
      default: return Digits(pos_, 10, 0);
    }
  }

  // A character constant in quotes, with asl's backslash escapes.
  Value Character(char quote) {
    std::size_t i = pos_ + 1;
    char c = At(i);
    if (c == '\\') {
      switch (At(i + 1)) {
        case 'n': c = '\n'; break;
        case 'r': c = '\r'; break;
        case 't': c = '\t'; break;
        case '\\': c = '\\'; break;
        case '\'': c = '\''; break;
        case '"': c = '"'; break;
        case '0': c = '\0'; break;
        default: return std::nullopt;
      }
      ++i;
    } else if (c == quote || c == '\0') {
      return std::nullopt;
    }
    if (At(i + 1) != quote) return std::nullopt;
    pos_ = i + 2;
    return Item{static_cast<unsigned char>(c), 1};
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace test_support
