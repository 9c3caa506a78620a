#include "assembler/orax_expression.h"

#include "assembler/source_scan.h"
#include "orax2zilog/orax_number_forms.h"
#include "shell/control_registers.h"
#include "shell/operator_ranks.h"

namespace assembler {
namespace {

namespace forms = orax2zilog::orax_forms;
using scan::At;
using scan::Upper;

constexpr std::int64_t kDigitValueNone = -1;

constexpr std::int64_t DigitValue(char c) {
  c = Upper(c);
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return kDigitValueNone;
}

// How tightly an ORAX operator binds: the shared ranks; the rotations,
// which the ranks do not list, bind as the shifts do.
unsigned OraxRank(std::string_view word) {
  const unsigned char rank = shell::RankOf(shell::kOraxOperatorRanks, word);
  return rank != shell::kNoRank ? rank : shell::RankOf(shell::kOraxOperatorRanks, ".SL.");
}

// The operator word at the front of text: a dotted word (.AND.), "**", or
// one character; empty when none can stand there.
std::string_view OperatorWord(std::string_view text) {
  if (text.empty()) return {};
  if (text[0] == '.') {
    std::size_t end = 1;
    while (end < text.size() && scan::IsLetter(text[end])) ++end;
    if (end == 1 || At(text, end) != '.') return {};
    return text.substr(0, end + 1);
  }
  if (text.size() >= 2 && text[0] == '*' && text[1] == '*') return text.substr(0, 2);
  return text.substr(0, 1);
}

}  // namespace

void LocalSymbolName(std::string_view name, int scope, std::string& out) {
  out.assign(name);
  out += '$';
  out += std::to_string(scope);
}

int OraxControlRegister(std::string_view name) {
  if (name.size() == 3 && name[0] == '$' && name[1] == 'P') name.remove_prefix(1);  // $P0 is P0
  for (const shell::ControlRegister& row : shell::kControlRegisters)
    if (row.orax == name) return row.address;
  return -1;
}


ExpressionRead OraxExpressionReader::Read(std::string_view text, int column, ExpressionPool& pool,
                                          bool wholeString) {
  valueStart_ = 0;
  return ReadInfix(text, column, pool, wholeString);
}

// At the start of a term: a sign or .NOT., "(", a number, a constant or
// string, a name, a local symbol, APC, a control register, or 8^.
OraxExpressionReader::Step OraxExpressionReader::Term(ExpressionPool& pool) {
  const char c = Upper(text_[i_]);
  const int column = column_ + static_cast<int>(i_);
  if (c == '(') {
    builder_.Open();
    ++i_;
    return Step::AtTerm;
  }
  if (c == '+' || c == '-' || c == '.') {
    const std::string_view word = OperatorWord(text_.substr(i_));
    name_.clear();
    for (const char w : word) name_ += Upper(w);
    const std::optional<assembler::Operator> op = FindOperator(kOraxArithmetic, name_, true);
    if (!op) return Fail("operand expected", i_);
    builder_.Prefix(*op, column);
    i_ += word.size();
    return Step::AtTerm;
  }
  if (scan::IsDigit(c)) {
    std::size_t end = i_;
    while (scan::IsDigit(At(text_, end))) ++end;
    if (At(text_, end) == '^') {  // 8^, 16^, 4^
      name_.assign(text_.substr(i_, end + 1 - i_));
      const forms::KindPrefixRow* row = shell::FindWord(forms::kKindPrefixes, name_);
      if (row == nullptr || row->use != forms::PrefixUse::DroppedInFront || i_ != valueStart_)
        return Fail("kind prefix not taken here", i_);
      i_ = end + 1;
      valueStart_ = std::string_view::npos;
      return Step::AtTerm;
    }
    if (const forms::DigitPrefix prefix = forms::DigitPrefixOf(std::string_view(upper_).substr(i_)); prefix.radix != forms::kNoRadix)
      return Number(pool, prefix.radix, i_ + prefix.length);
    return Number(pool, radix, i_);
  }
  if (c == '"') return Quoted(pool);
  if (forms::LetterPrefixRadix(c) != forms::kNoRadix && At(text_, i_ + 1) == '\'') {
    const int letterRadix = forms::LetterPrefixRadix(c);
    if (!forms::IsRadixDigit(Upper(At(text_, i_ + 2)), letterRadix)) return Fail("digit expected", i_ + 2);
    return Number(pool, letterRadix, i_ + 2);
  }
  if (IsOraxNameStart(c)) return Name(pool);
  return Fail("operand expected", i_);
}

// Behind a term: a binary operator or ")".
OraxExpressionReader::Step OraxExpressionReader::Operator() {
  if (text_[i_] == ')') {
    if (!builder_.Close()) return Fail("\"(\" missing", i_);
    ++i_;
    return Step::BehindTerm;
  }
  const std::string_view word = OperatorWord(text_.substr(i_));
  name_.clear();
  for (const char w : word) name_ += Upper(w);
  const std::optional<assembler::Operator> op = FindOperator(kOraxArithmetic, name_, false);
  if (!op) return Fail("operator expected", i_);
  builder_.Infix(*op, OraxRank(name_), column_ + static_cast<int>(i_));
  i_ += word.size();
  return Step::AtTerm;
}

// The digits of radix from digitsAt on; a name character right behind them
// (12AB, 19 in radix 8) makes no number.
OraxExpressionReader::Step OraxExpressionReader::Number(ExpressionPool& pool, int numberRadix,
                                                        std::size_t digitsAt) {
  const int column = column_ + static_cast<int>(i_);
  std::uint64_t value = 0;
  std::size_t end = digitsAt;
  while (forms::IsRadixDigit(Upper(At(text_, end)), numberRadix)) {
    value = value * static_cast<std::uint64_t>(numberRadix) + static_cast<std::uint64_t>(DigitValue(text_[end]));
    value &= 0xFFFFFFFF;  // ORAX computes in 16 bits; a longer literal is cut, not carried on
    ++end;
  }
  if (end == digitsAt || IsOraxNameChar(Upper(At(text_, end)))) return Fail("not a number", end);
  pool.PushNumber(static_cast<std::int64_t>(value), column);
  i_ = end;
  return Step::BehindTerm;
}

// "x" a character's code, """" the double quote's; a string of several
// characters alone is a data item's characters, elsewhere their number.
OraxExpressionReader::Step OraxExpressionReader::Quoted(ExpressionPool& pool) {
  return QuotedTerm(pool, "missing second \"");
}

// A name, NAME$ (a local symbol), APC, a control register, or a kind
// prefix (W^, R8^, ...), which an operand takes in front of its value only.
OraxExpressionReader::Step OraxExpressionReader::Name(ExpressionPool& pool) {
  const int column = column_ + static_cast<int>(i_);
  std::size_t end = i_;
  name_.clear();
  while (IsOraxNameChar(Upper(At(text_, end)))) name_ += Upper(text_[end++]);
  if (At(text_, end) == '^') return Fail("kind prefix not taken here", i_);
  i_ = end;
  if (At(text_, end) == '$') {
    ++i_;
    LocalSymbolName(name_, scope, local_);
    pool.PushSymbol(local_, column);
  } else if (name_ == "APC") {
    pool.PushCounter(column);
  } else if (const int address = OraxControlRegister(name_); address >= 0) {
    pool.PushNumber(address, column);
  } else {
    pool.PushSymbol(name_, column);
  }
  return Step::BehindTerm;
}

bool OraxExpressionReader::LiteralValue(std::string_view written, std::int64_t& value) const {
  std::string text(written);
  for (char& c : text) c = Upper(c);
  std::uint16_t sum = 0;
  std::size_t i = 0;
  for (;;) {
    std::size_t end = text.find('+', i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = std::string_view(text).substr(i, end - i);
    int partRadix = radix;
    if (const forms::DigitPrefix prefix = forms::DigitPrefixOf(part); prefix.radix != forms::kNoRadix) {
      partRadix = prefix.radix;
      part.remove_prefix(prefix.length);
    } else if (part.size() > 2 && part[1] == '\'' && forms::LetterPrefixRadix(Upper(part[0])) != forms::kNoRadix) {
      partRadix = forms::LetterPrefixRadix(Upper(part[0]));
      part.remove_prefix(2);
    }
    if (part.empty()) return false;
    std::uint16_t number = 0;
    for (const char c : part) {
      const std::int64_t digit = DigitValue(c);
      if (digit < 0 || digit >= partRadix) return false;
      number = static_cast<std::uint16_t>(number * partRadix + digit);
    }
    sum = static_cast<std::uint16_t>(sum + number);
    if (end == text.size()) break;
    i = end + 1;
  }
  value = sum;
  return true;
}

}  // namespace assembler
