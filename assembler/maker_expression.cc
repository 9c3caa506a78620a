#include "assembler/maker_expression.h"

#include <array>

#include "assembler/source_scan.h"
#include "shell/control_registers.h"
#include "shell/operator_ranks.h"

namespace assembler {
namespace {

using scan::At;
using scan::Upper;

constexpr bool IsHexDigit(char c) { return scan::IsDigit(c) || (c >= 'A' && c <= 'F'); }
// A name begins with a letter or "_"; "?" goes on inside it.
constexpr bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }
constexpr bool IsNameChar(char c) { return IsNameStart(c) || scan::IsDigit(c) || c == '?'; }
constexpr bool IsLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || scan::IsDigit(c); }
constexpr bool IsQuote(char c) { return c == '\'' || c == '"'; }

// A character's value as a digit in any radix up to 36 (capitals); 99 for none.
constexpr int DigitValue(char c) {
  return scan::IsDigit(c) ? c - '0' : c >= 'A' && c <= 'Z' ? c - 'A' + 10 : 99;
}

// The radix letters behind a number (0FFH, 101B) and behind a leading 0
// (0x1F, 0b101, 0d12), as Z8_ORAX reads them; 0 for a letter that is none.
struct RadixMark {
  char mark;
  int radix;
};
constexpr RadixMark kSuffixes[] = {{'H', 16}, {'X', 16}, {'B', 2}, {'O', 8}, {'Q', 8}, {'D', 10}};
constexpr RadixMark kPrefixes[] = {{'X', 16}, {'B', 2}, {'D', 10}};

template <std::size_t N>
constexpr int RadixOfMark(const RadixMark (&rows)[N], char c) {
  for (const RadixMark& row : rows)
    if (row.mark == c) return row.radix;
  return 0;
}

// The value of digits, all digits of radix and at least one, in 32 bits.
bool DigitsValue(std::string_view digits, int radix, std::uint64_t& value) {
  if (digits.empty()) return false;
  value = 0;
  for (const char digit : digits) {
    const int d = DigitValue(digit);
    if (d >= radix) return false;
    value = (value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d)) & 0xFFFFFFFF;
  }
  return true;
}

// The rank of an operator of the maker's: that of the ORAX operator of the
// same meaning, as Z8_ORAX writes it; the unsigned comparisons that ORAX
// lacks rank with the comparisons.
unsigned MakerRank(Operator op) {
  for (const OperatorRow& row : kOraxArithmetic.operators)
    if (!row.unary && row.op == op) {
      const unsigned char rank = shell::RankOf(shell::kOraxOperatorRanks, row.word);
      if (rank != shell::kNoRank) return rank;
      break;
    }
  if (op == Operator::RotateLeft || op == Operator::RotateRight)
    return shell::RankOf(shell::kOraxOperatorRanks, ".SL.");
  return shell::RankOf(shell::kOraxOperatorRanks, ".LE.");
}

}  // namespace

int MakerControlRegister(std::string_view name) {
  for (const shell::ControlRegister& row : shell::kControlRegisters)
    if (row.zilog == name) return row.address;
  return -1;
}


ExpressionRead MakerExpressionReader::Read(std::string_view text, int column, ExpressionPool& pool,
                                           bool wholeString) {
  return ReadInfix(text, column, pool, wholeString);
}

// The longest operator spelling at i_ of the arity asked: a word (MOD,
// HIGH) only as a whole name; 0 for none.
// The characters an operator word of the maker's begins with.
constexpr auto kOperatorStarts = [] {
  std::array<bool, 256> starts{};
  for (const OperatorRow& row : kMakerArithmetic.operators) starts[static_cast<unsigned char>(row.word.front())] = true;
  return starts;
}();

std::size_t MakerExpressionReader::OperatorLength(bool unary, std::size_t at) const {
  if (!kOperatorStarts[static_cast<unsigned char>(At(upper_, at))]) return 0;
  const std::string_view rest = std::string_view(upper_).substr(at);
  std::size_t best = 0;
  for (const OperatorRow& row : kMakerArithmetic.operators) {
    if (row.unary != unary || row.word.size() <= best || !rest.starts_with(row.word)) continue;
    if (IsNameStart(row.word.front()) && IsNameChar(At(rest, row.word.size()))) continue;
    best = row.word.size();
  }
  return best;
}

// At the start of a term: a sign or another unary operator, "(", a
// number, a constant, $ or *, a name.
MakerExpressionReader::Step MakerExpressionReader::Term(ExpressionPool& pool) {
  const char c = upper_[i_];
  const int column = column_ + static_cast<int>(i_);
  if (c == '(') {
    builder_.Open();
    ++i_;
    return Step::AtTerm;
  }
  if (c == '$' || c == '*') {
    pool.PushCounter(column);
    ++i_;
    return Step::BehindTerm;
  }
  if (const std::size_t length = OperatorLength(true, i_); length > 0) {
    builder_.Prefix(*FindOperator(kMakerArithmetic, std::string_view(upper_).substr(i_, length), true), column);
    i_ += length;
    return Step::AtTerm;
  }
  if (scan::IsDigit(c)) return Number(pool);
  if (c == '%' && (IsHexDigit(At(upper_, i_ + 1)) || At(upper_, i_ + 1) == '(')) return Percent(pool);
  if (IsQuote(c)) return Quoted(pool);
  if (IsNameStart(c)) return Name(pool);
  return Fail("operand expected", i_);
}

MakerExpressionReader::Step MakerExpressionReader::Operator() {
  if (upper_[i_] == ')') {
    if (!builder_.Close()) return Fail("\"(\" missing", i_);
    ++i_;
    return Step::BehindTerm;
  }
  const std::size_t length = OperatorLength(false, i_);
  if (length == 0) return Fail("operator expected", i_);
  const assembler::Operator op = *FindOperator(kMakerArithmetic, std::string_view(upper_).substr(i_, length), false);
  builder_.Infix(op, MakerRank(op), column_ + static_cast<int>(i_));
  i_ += length;
  return Step::AtTerm;
}

// Digits with a radix letter behind them (B binary, O and Q octal, D
// decimal, H and X hexadecimal) or behind a leading 0 (0x1F, 0b101, 0d12);
// none: the radix RADIX set. A radix letter is a mark only where it cannot
// be a digit of that radix (under RADIX 16, 12B is a number of three
// digits), and the number runs over every letter and digit: 12AB under
// RADIX 10 is no number, as Z8_ORAX takes them.
MakerExpressionReader::Step MakerExpressionReader::Number(ExpressionPool& pool) {
  const int column = column_ + static_cast<int>(i_);
  const std::size_t at = i_;
  std::size_t end = i_;
  while (IsLetterOrDigit(At(upper_, end))) ++end;
  const std::string_view run = std::string_view(upper_).substr(at, end - at);
  i_ = end;
  const auto isMark = [this](char c) { return DigitValue(c) >= radix; };
  std::uint64_t value = 0;
  if (const int marked = run.size() > 2 && run[0] == '0' ? RadixOfMark(kPrefixes, run[1]) : 0; marked != 0) {
    if (!isMark(run[1])) return Fail("radix of the number not certain", at);
    if (DigitsValue(run.substr(2), marked, value)) return pool.PushNumber(static_cast<std::int64_t>(value), column), Step::BehindTerm;
  }
  if (const int marked = run.size() >= 2 ? RadixOfMark(kSuffixes, run.back()) : 0; marked != 0 && isMark(run.back())) {
    if (!DigitsValue(run.substr(0, run.size() - 1), marked, value)) return Fail("digit not of the number's radix", at);
    return pool.PushNumber(static_cast<std::int64_t>(value), column), Step::BehindTerm;
  }
  if (!DigitsValue(run, radix, value)) return Fail("digit not of the number's radix", at);
  pool.PushNumber(static_cast<std::int64_t>(value), column);
  return Step::BehindTerm;
}

// %1F hexadecimal; %(2)1010, %(8)17, %(10)99, %(16)FF in the radix named.
MakerExpressionReader::Step MakerExpressionReader::Percent(ExpressionPool& pool) {
  const int column = column_ + static_cast<int>(i_);
  const std::size_t at = i_;
  std::size_t digits = i_ + 1;
  int marked = 16;
  if (At(upper_, digits) == '(') {
    const std::size_t close = upper_.find(')', digits);
    if (close == std::string::npos) return Fail("radix of the number not certain", at);
    const std::string_view mark = std::string_view(upper_).substr(digits + 1, close - digits - 1);
    marked = mark == "2" ? 2 : mark == "8" ? 8 : mark == "10" ? 10 : mark == "16" ? 16 : 0;
    if (marked == 0) return Fail("radix of the number not certain", at);
    digits = close + 1;
  }
  std::size_t end = digits;
  while (IsNameChar(At(upper_, end))) ++end;
  std::uint64_t value = 0;
  if (!DigitsValue(std::string_view(upper_).substr(digits, end - digits), marked, value))
    return Fail("digit not of the number's radix", at);
  i_ = end;
  pool.PushNumber(static_cast<std::int64_t>(value), column);
  return Step::BehindTerm;
}

// 'x' a character's code, '''' the apostrophe's; a string of several
// characters alone is a DB item's characters, elsewhere their number.
MakerExpressionReader::Step MakerExpressionReader::Quoted(ExpressionPool& pool) {
  return QuotedTerm(pool, "missing second '");
}

// A name runs over letters, digits, "_" and "?", and on over a "$" or a
// "." with a name character behind it (A$B, LOOP.1), unless the "." opens
// an operator word (X.AND.Y): the name Z8_ORAX reads there.
MakerExpressionReader::Step MakerExpressionReader::Name(ExpressionPool& pool) {
  const int column = column_ + static_cast<int>(i_);
  const std::size_t at = i_;
  for (;;) {
    while (IsNameChar(At(upper_, i_))) ++i_;
    const char mark = At(upper_, i_);
    if ((mark != '$' && mark != '.') || !IsNameChar(At(upper_, i_ + 1))) break;
    if (mark == '.' && OperatorLength(false, i_) > 0) break;
    ++i_;
  }
  const std::string_view name = std::string_view(upper_).substr(at, i_ - at);
  if (const int address = MakerControlRegister(name); address >= 0)
    pool.PushNumber(address, column);
  else
    pool.PushSymbol(name, column);
  return Step::BehindTerm;
}

}  // namespace assembler
