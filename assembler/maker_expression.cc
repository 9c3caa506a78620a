#include "assembler/maker_expression.h"

#include "assembler/source_scan.h"
#include "shell/control_registers.h"
#include "shell/operator_ranks.h"

namespace assembler {
namespace {

using scan::At;
using scan::Upper;

constexpr bool IsHexDigit(char c) { return scan::IsDigit(c) || (c >= 'A' && c <= 'F'); }
constexpr bool IsNameStart(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsNameChar(char c) { return IsNameStart(c) || scan::IsDigit(c) || c == '?' || c == '_'; }
// What may go on inside a number: its digits and its radix letters.
constexpr bool IsNumberChar(char c) { return IsHexDigit(c) || c == 'H' || c == 'O' || c == 'Q' || c == 'X'; }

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

int DigitValue(char c) { return scan::IsDigit(c) ? c - '0' : c - 'A' + 10; }

}  // namespace

int MakerControlRegister(std::string_view name) {
  for (const shell::ControlRegister& row : shell::kControlRegisters)
    if (row.zilog == name) return row.address;
  return -1;
}

MakerExpressionReader::Step MakerExpressionReader::Fail(std::string_view why, std::size_t at) {
  if (result_.ok()) {
    result_.why = why;
    result_.column = column_ + static_cast<int>(at);
  }
  return Step::Failed;
}

ExpressionRead MakerExpressionReader::Read(std::string_view text, int column, ExpressionPool& pool,
                                           bool wholeString) {
  text_ = text;
  upper_.clear();
  for (const char c : text) upper_ += Upper(c);
  column_ = column;
  wholeString_ = wholeString;
  i_ = 0;
  result_ = {};
  builder_.Begin(pool);
  Step step = Step::AtTerm;
  for (;;) {
    i_ = scan::SkipBlanks(text_, i_);
    if (i_ >= text_.size()) break;
    step = step == Step::AtTerm ? Term(pool) : Operator();
    if (step == Step::Failed) break;
  }
  if (step == Step::AtTerm) Fail(text_.empty() ? "expression missing" : "operand expected", i_);
  if (step != Step::Failed && builder_.InGroup()) Fail("\")\" expected", i_);
  const ExpressionRef ref = builder_.Finish();
  if (!result_.ok()) return result_;
  if (ref.Empty()) {
    Fail("expression not understood", 0);
    return result_;
  }
  result_.ref = ref;
  return result_;
}

// The longest operator spelling at i_ of the arity asked: a word (MOD,
// HIGH) only as a whole name; 0 for none.
std::size_t MakerExpressionReader::OperatorLength(bool unary) const {
  const std::string_view rest = std::string_view(upper_).substr(i_);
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
  if (const std::size_t length = OperatorLength(true); length > 0) {
    builder_.Prefix(*FindOperator(kMakerArithmetic, std::string_view(upper_).substr(i_, length), true), column);
    i_ += length;
    return Step::AtTerm;
  }
  if (scan::IsDigit(c) || (c == '%' && IsHexDigit(At(upper_, i_ + 1)))) return Number(pool);
  if (c == '\'') return Quoted(pool);
  if (IsNameStart(c)) return Name(pool);
  return Fail("operand expected", i_);
}

MakerExpressionReader::Step MakerExpressionReader::Operator() {
  if (upper_[i_] == ')') {
    if (!builder_.Close()) return Fail("\"(\" missing", i_);
    ++i_;
    return Step::BehindTerm;
  }
  const std::size_t length = OperatorLength(false);
  if (length == 0) return Fail("operator expected", i_);
  const assembler::Operator op = *FindOperator(kMakerArithmetic, std::string_view(upper_).substr(i_, length), false);
  builder_.Infix(op, MakerRank(op), column_ + static_cast<int>(i_));
  i_ += length;
  return Step::AtTerm;
}

// %1F; digits with a radix letter behind them: B binary, O and Q octal,
// D decimal, H and X hexadecimal; none: the radix RADIX set, in which a
// last B or D under radix 16 is a digit.
MakerExpressionReader::Step MakerExpressionReader::Number(ExpressionPool& pool) {
  const int column = column_ + static_cast<int>(i_);
  std::size_t begin = i_, end = i_;
  int numberRadix = 0;
  if (upper_[i_] == '%') {
    begin = end = i_ + 1;
    while (IsHexDigit(At(upper_, end))) ++end;
    numberRadix = 16;
    i_ = end;
  } else {
    while (IsNumberChar(At(upper_, end))) ++end;
    const char last = upper_[end - 1];
    std::size_t digitsEnd = end - 1;
    switch (last) {
      case 'H': case 'X': numberRadix = 16; break;
      case 'O': case 'Q': numberRadix = 8; break;
      case 'B': numberRadix = radix == 16 ? 0 : 2; break;
      case 'D': numberRadix = radix == 16 ? 0 : 10; break;
      default: break;
    }
    if (numberRadix == 0) {
      numberRadix = radix;
      digitsEnd = end;
    }
    i_ = end;
    end = digitsEnd;
  }
  if (end == begin || IsNameChar(At(upper_, i_))) return Fail("not a number", i_);
  std::uint64_t value = 0;
  for (std::size_t d = begin; d < end; ++d) {
    const char digit = upper_[d];
    if (!IsHexDigit(digit) || DigitValue(digit) >= numberRadix) return Fail("digit not of the number's radix", d);
    value = (value * static_cast<std::uint64_t>(numberRadix) + static_cast<std::uint64_t>(DigitValue(digit))) & 0xFFFFFFFF;
  }
  pool.PushNumber(static_cast<std::int64_t>(value), column);
  return Step::BehindTerm;
}

// 'x' a character's code, '''' the apostrophe's; a string of several
// characters alone is a DB item's characters, elsewhere their number.
MakerExpressionReader::Step MakerExpressionReader::Quoted(ExpressionPool& pool) {
  const int column = column_ + static_cast<int>(i_);
  const std::size_t length = scan::QuotedLength(text_.substr(i_));
  if (length == 0) return Fail("missing second '", i_);
  scan::Unquote(text_.substr(i_, length), name_);
  if (name_.empty()) return Fail("empty string", i_);
  const bool alone = i_ == 0 && length == text_.size();
  if (alone && wholeString_ && name_.size() > 1) {
    pool.PushString(name_, column);
  } else {
    if (name_.size() > 2) return Fail("string too long for a value", i_);
    std::int64_t value = 0;
    for (const char ch : name_) value = value << 8 | static_cast<unsigned char>(ch);
    pool.PushNumber(value, column);
  }
  i_ += length;
  return Step::BehindTerm;
}

MakerExpressionReader::Step MakerExpressionReader::Name(ExpressionPool& pool) {
  const int column = column_ + static_cast<int>(i_);
  name_.clear();
  while (IsNameChar(At(upper_, i_))) name_ += upper_[i_++];
  if (const int address = MakerControlRegister(name_); address >= 0)
    pool.PushNumber(address, column);
  else
    pool.PushSymbol(name_, column);
  return Step::BehindTerm;
}

}  // namespace assembler
