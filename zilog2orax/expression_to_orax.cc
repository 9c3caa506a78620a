#include "zilog2orax/expression_to_orax.h"

#include <array>
#include <charconv>
#include <string_view>

#include "shell/source_line.h"
#include "shell/text.h"
#include "shell/text_buffer.h"
#include "zilog2orax/expression_ranks.h"
#include "zilog2orax/expression_reader.h"
#include "zilog2orax/expression_rows.h"
#include "zilog2orax/name_scan.h"

namespace zilog2orax {
namespace {

// What a row that reads the location counter writes.
constexpr std::string_view kOraxLocationCounter = "APC";

// The characters that go on a name, in any case.
constexpr const std::array<bool, 256>& kNameChars = shell::kIdentifierCharsInAnyCase;
static_assert(!kNameChars['\0']);

// The characters of a number: digits, radix letters and what stands behind
// them in a name.
constexpr std::array<bool, 256> kNumberChars = shell::CharacterSet(
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

template <bool kRanked>
inline const SymbolRow* Reader<kRanked>::FindSymbol() const {
  const unsigned first = d_.firstSymbol[static_cast<unsigned char>(text_[pos_])];
  if (first == 0) return nullptr;
  for (std::size_t i = first - 1; i < d_.symbols.size(); ++i) {
    const SymbolRow& row = d_.symbols[i];
    if (row.zilog[0] != text_[pos_]) break;
    if (pos_ + row.zilog.size() > text_.size() || !Fits(row.place, place_)) continue;
    std::size_t k = 1;
    while (k < row.zilog.size() && text_[pos_ + k] == row.zilog[k]) ++k;
    if (k == row.zilog.size()) return &row;
  }
  return nullptr;
}

template <bool kRanked>
const WordRow* Reader<kRanked>::FindWordRow(std::span<const WordRow> rows, std::string_view word,
                                   Place place) {
  for (const WordRow& row : rows) {
    if (row.zilog.size() != word.size() || !Fits(row.place, place)) continue;
    std::size_t i = 0;
    while (i < word.size() && ToUpper(word[i]) == row.zilog[i]) ++i;
    if (i == word.size()) return &row;
  }
  return nullptr;
}

// A dotted word at from (".SHR."): the position behind it, or 0.
template <bool kRanked>
std::size_t Reader<kRanked>::DottedWordEnd(std::size_t from) const {
  std::size_t end = from + 1;
  while (shell::IsLetter(ToUpper(At(end)))) ++end;
  if (end == from + 1 || At(end) != '.') return 0;
  return end + 1;
}

// A name runs over letters, digits, "_" and "?", and over the name marks
// ("$", "." that opens no dotted operator word) with a name character behind
// them. plainEnd becomes the end of its first part, the one without marks.
template <bool kRanked>
inline std::size_t Reader<kRanked>::NameEnd(std::size_t from, std::size_t& plainEnd) const {
  std::size_t end = NameRunEnd(text_, from, kNameChars);
  plainEnd = end;
  for (;;) {
    const char c = At(end);
    if (c == '\0' || !d_.nameMarks[static_cast<unsigned char>(c)]) return end;
    if (c == '.') {
      const std::size_t dotted = DottedWordEnd(end);
      // Behind the name the term is complete: a dotted operator may follow.
      if (dotted != 0 &&
          FindWordAt(d_.dottedWords, Slice(end, dotted), BehindTerm) != nullptr)
        return end;
      if (!shell::SourceLine::IsIdentifierCharInAnyCase(At(end + 1))) return end;
    }
    end = NameRunEnd(text_, end + 1, kNameChars);
  }
}

template <bool kRanked>
void Reader<kRanked>::WritePending() {
  while (!pending_.Empty() && pending_.Top().depth == depth_) {
    const Pending closer = pending_.Pop();
    Put(pos_, pos_, {closer.orax, closer.size});
  }
}


template <bool kRanked>
ExpressionProblem Reader<kRanked>::Read() {
  const std::size_t n = text_.size();
  while (pos_ < n) {
    const char c = text_[pos_];
    ExpressionProblem problem;
    if constexpr (kRanked) {
      if (place_ == TermStart) r_.termStart = OutAt(pos_);
    }
    switch (kOpens[static_cast<unsigned char>(c)]) {
      case Opens::Blank:
        ++pos_;
        while (shell::IsBlankOrTab(At(pos_))) ++pos_;
        continue;
      case Opens::Digit:
        // Behind a term a digit opens no token.
        if (place_ != TermStart) {
          problem = Problem(E::IllegalSymbolInExpression, pos_);
          break;
        }
        problem = Number();
        break;
      case Opens::Name:
        problem = Name();
        break;
      case Opens::Quote:
        problem = Quoted();
        break;
      case Opens::Dot:
        problem = Dotted();
        break;
      case Opens::Symbol:
        if (const SymbolRow* row = FindSymbol()) {
          problem = Symbol(*row);
        } else {
          problem = Problem(E::IllegalSymbolInExpression, pos_);
        }
        break;
    }
    if (problem) return problem;
  }
  // A term is missing at the end, or a group is left open; a text of blanks
  // only holds nothing to report, which is looked at only in that case.
  if ((place_ == TermStart || depth_ > 0) &&
      text_.find_first_not_of(" \t") != std::string_view::npos)
    return Problem(E::IllegalSymbolInExpression, n);
  if constexpr (kRanked) {
    if (!r_.waiting.Empty()) {
      CopyUpTo(n);
      return Complete(kTermLevel);
    }
  }
  return {};
}

template <bool kRanked>
ExpressionProblem Reader<kRanked>::Symbol(const SymbolRow& row) {
  const std::size_t at = pos_;
  pos_ += row.zilog.size();
  if constexpr (kRanked) {
    if (row.rank != 0 || row.does == Does::OpenGroup || row.does == Does::CloseGroup)
      return RankedSymbol(row, at);
  }
  switch (row.does) {
    case Does::Write:
      if (place_ == TermStart && TooManySigns()) return Problem(E::NestingTooDeep, at);
      if (row.orax != row.zilog) Put(at, pos_, row.orax);
      place_ = TermStart;
      return {};
    case Does::Report:
      return Problem(row.error, at);
    case Does::OpenGroup:
      if (depth_ == kMaxNesting) return Problem(E::NestingTooDeep, at);
      ++depth_;
      return {};
    case Does::CloseGroup:
      if (depth_ == 0) return Problem(E::IllegalSymbolInExpression, at);
      --depth_;
      TermComplete();
      return {};
    case Does::HereOrNumber:
      if (DigitValue(At(pos_)) < 16) return MarkedNumber(at, pos_, row.orax);
      [[fallthrough]];  // $ alone: the location counter
    case Does::Here:
      // $FF or $P0: the sign of a number or a part of a name, not the location counter.
      if (shell::SourceLine::IsIdentifierCharInAnyCase(At(pos_)) || At(pos_) == '$')
        return Problem(E::ValueNotCertain, at);
      Put(at, pos_, kOraxLocationCounter);
      TermComplete();
      return {};
    case Does::RadixNumber:
      pos_ = at;
      return PercentNumber(row);
    case Does::MarkedNumber:
      return MarkedNumber(at, pos_, row.orax);
    case Does::ByteOf:
      break;
  }
  return Problem(E::IllegalSymbolInExpression, at);
}

// HIGH x -> (x.SR.8), NOT x -> .NOT.x, A MOD B -> A.MOD.B
template <bool kRanked>
ExpressionProblem Reader<kRanked>::Word(const WordRow& row, std::size_t end) {
  const std::size_t at = pos_;
  pos_ = end;
  switch (row.does) {
    case Does::Write:
      if (place_ == TermStart && TooManySigns()) return Problem(E::NestingTooDeep, at);
      if (row.orax != row.zilog) Put(at, end, row.orax);
      place_ = TermStart;
      return {};
    case Does::ByteOf: {
      if (TooManySigns()) return Problem(E::NestingTooDeep, at);
      // The operand is the term behind the word; a signed one goes into
      // parentheses of its own, so that the sign binds to it alone.
      while (shell::IsBlankOrTab(At(pos_))) ++pos_;
      const char next = At(pos_);
      if (next == '\0') return Problem(E::IllegalSymbolInExpression, at);
      const std::size_t wordEnd = NameRunEnd(text_, pos_, kNameChars);
      const WordRow* nextWord =
          IsNameStart(next) ? FindWord(d_.words, Slice(pos_, wordEnd)) : nullptr;
      const bool signedOperand = next == '+' || next == '-' || next == '\\' || next == '~' ||
                                 (nextWord != nullptr && nextWord->does == Does::Write);
      // Written when the operand is complete, the last pushed first:
      // [")"] orax ")".
      Put(at, pos_, signedOperand ? "((" : "(");
      pending_.Push({")", 1, depth_});
      pending_.Push({row.orax.data(), row.orax.size(), depth_});
      if (signedOperand) pending_.Push({")", 1, depth_});
      place_ = TermStart;
      return {};
    }
    case Does::Report:
      return Problem(row.error, at);
    default:
      return Problem(E::IllegalSymbolInExpression, at);
  }
}

// 0FFH -> 16'FF, 101B -> 2'101, 0x1F -> 16'1F, 0b101 -> 2'101, 123 stays;
// a number whose radix is not certain is reported.
template <bool kRanked>
ExpressionProblem Reader<kRanked>::Number() {
  const std::size_t at = pos_;
  std::size_t end = pos_;
  while (end < text_.size() && kNumberChars[static_cast<unsigned char>(text_[end])]) ++end;
  const std::string_view run = Slice(at, end);
  pos_ = end;
  // A radix letter is a mark only where it cannot be a digit in the radix in force.
  const auto isMark = [this](char mark) { return DigitValue(mark) >= radix_; };
  const unsigned prefix =
      run.size() > 2 && run[0] == '0' ? d_.prefixRow[static_cast<unsigned char>(run[1])] : 0;
  if (prefix != 0) {
    const RadixMarkRow& row = d_.prefixes[prefix - 1];
    if (!isMark(row.mark)) return Problem(E::ValueNotCertain, at);
    const std::string_view digits(run.data() + 2, run.size() - 2);
    if (AllDigitsOf(digits, row.radix)) {
      Put(at, end, row.orax, digits);
      TermComplete();
      if constexpr (kRanked) r_.operand.wide = Above16Bits(digits, row.radix);
      return {};
    }
  }
  const unsigned suffix =
      run.size() >= 2 ? d_.suffixRow[static_cast<unsigned char>(run.back())] : 0;
  if (suffix != 0) {
    const RadixMarkRow& row = d_.suffixes[suffix - 1];
    if (isMark(row.mark)) {
      std::string_view digits(run.data(), run.size() - 1);
      if (!AllDigitsOf(digits, row.radix)) return Problem(E::ValueNotCertain, at);
      // A hexadecimal number loses the zero that the Zilog form puts in front.
      if (row.radix == 16 && digits.size() >= 2 && digits[0] == '0') digits.remove_prefix(1);
      Put(at, end, row.orax, digits);
      TermComplete();
      if constexpr (kRanked) r_.operand.wide = Above16Bits(digits, row.radix);
      return {};
    }
  }
  if constexpr (kRanked) {
    // 017 is octal with RELAXED ON (019 decimal: not all digits are octal).
    if (d_.leadingZeroOctal && run.size() > 1 && run[0] == '0' && AllDigitsOf(run, 10)) {
      if (radix_ != 10) return Problem(E::ValueNotCertain, at);
      if (AllDigitsOf(run, 8)) {
        Put(at, end, "8'", run);
        TermComplete();
        return {};
      }
    }
    if (AllDigitsOf(run, radix_)) {
      TermComplete();
      r_.operand.wide = Above16Bits(run, radix_);
      return {};
    }
  }
  if (!AllDigitsOf(run, radix_)) return Problem(E::ValueNotCertain, at);
  // Read in the radix in force by both: it stays as it is.
  TermComplete();
  return {};
}

// The radix of an ORAX prefix: 16 for 16'.
constexpr int PrefixRadix(std::string_view prefix) {
  int radix = 0;
  for (const char c : prefix) {
    if (c == '\'') break;
    radix = radix * 10 + (c - '0');
  }
  return radix;
}

// $1F -> 16'1F, %101 -> 2'101: the digits from digitsAt on, in the radix of prefix.
template <bool kRanked>
ExpressionProblem Reader<kRanked>::MarkedNumber(std::size_t at, std::size_t digitsAt,
                                                std::string_view prefix) {
  const std::size_t end = NameRunEnd(text_, digitsAt, kNameChars);
  const std::string_view digits = Slice(digitsAt, end);
  if (!AllDigitsOf(digits, PrefixRadix(prefix))) return Problem(E::ValueNotCertain, at);
  Put(at, end, prefix, digits);
  pos_ = end;
  TermComplete();
  if constexpr (kRanked) r_.operand.wide = Above16Bits(digits, PrefixRadix(prefix));
  return {};
}

// A character between double quotes ("a", """" for the quote); with
// byValue one that is not printable as its decimal value.
template <bool kRanked>
void Reader<kRanked>::WriteCharacter(std::size_t at, unsigned char c, bool byValue) {
  if (IsPrintable(c) || !byValue) {
    const char ch = static_cast<char>(c);
    Put(at, pos_, "\"", ch == '"' ? std::string_view("\"\"\"") : std::string_view(&ch, 1));
    if (ch != '"') out_.Append("\"");
    return;
  }
  char digits[4];
  std::size_t size = 0;
  if (c >= 100) digits[size++] = static_cast<char>('0' + c / 100);
  if (c >= 10) digits[size++] = static_cast<char>('0' + c / 10 % 10);
  digits[size++] = static_cast<char>('0' + c % 10);
  // In another radix the decimal value carries its prefix.
  Put(at, pos_, radix_ == 10 ? std::string_view() : std::string_view("10'"),
      std::string_view(digits, size));
}

// The radix marks of %(r)digits: the mark between the parentheses, and the
// ORAX prefix and radix of the digits behind them.
struct PercentRadixRow {
  std::string_view mark;
  std::string_view prefix;
  int radix;
};
constexpr PercentRadixRow kPercentRadixes[] = {
    {"2", "2'", 2}, {"8", "8'", 8}, {"10", "10'", 10}, {"16", "16'", 16}};

// %1F -> 16'1F, %(2)1010 -> 2'1010, %(8)17 -> 8'17
template <bool kRanked>
ExpressionProblem Reader<kRanked>::PercentNumber(const SymbolRow& row) {
  const std::size_t at = pos_;
  std::size_t digitsAt = pos_ + 1;
  std::string_view prefix = row.orax;
  int radix = 16;
  if (At(digitsAt) == '(') {
    const std::size_t close = text_.find(')', digitsAt);
    if (close == std::string_view::npos) return Problem(E::ValueNotCertain, at);
    const std::string_view mark = text_.substr(digitsAt + 1, close - digitsAt - 1);
    const PercentRadixRow* marked = nullptr;
    for (const PercentRadixRow& radixRow : kPercentRadixes)
      if (radixRow.mark == mark) marked = &radixRow;
    if (marked == nullptr) return Problem(E::ValueNotCertain, at);
    prefix = marked->prefix;
    radix = marked->radix;
    digitsAt = close + 1;
  }
  const std::size_t end = NameRunEnd(text_, digitsAt, kNameChars);
  const std::string_view digits = Slice(digitsAt, end);
  if (!AllDigitsOf(digits, radix)) return Problem(E::ValueNotCertain, at);
  Put(at, end, prefix, digits);
  pos_ = end;
  TermComplete();
  return {};
}

// 'a' -> "a", '"' -> """", '''' -> "'"; a string of several characters is
// written between double quotes when it is the whole expression.
template <bool kRanked>
ExpressionProblem Reader<kRanked>::Quoted() {
  if (place_ != TermStart) return Problem(E::IllegalSymbolInExpression, pos_);
  if constexpr (kRanked) {
    if (d_.backslashEscapes) return QuotedBy<EscapedQuotes>();
  }
  return QuotedBy<PlainQuotes>();
}

// True when the constant of length at at is the only token of the text.
template <bool kRanked>
bool Reader<kRanked>::StandsAlone(std::size_t at, std::size_t length) const {
  std::size_t other = at + length;
  while (shell::IsBlankOrTab(At(other))) ++other;
  bool alone = other == text_.size();
  for (std::size_t i = 0; i < at && alone; ++i) alone = shell::IsBlankOrTab(text_[i]);
  return alone;
}

// A string or character constant, its characters read by the rule Quotes.
// asl: '\n' -> 10, '\'' -> "'", '\"' -> """"; "ab" is a list of two values,
// and a character that an ORAX string holds only as an embedded code is
// reported in a constant of several.
template <bool kRanked>
template <class Quotes>
ExpressionProblem Reader<kRanked>::QuotedBy() {
  const std::size_t at = pos_;
  const std::string_view rest = text_.substr(at);
  const std::size_t length = Quotes::Length(d_, rest);
  if (length == 0) return Problem(E::MissingSecondQuote, at);
  unsigned char first = 0;
  std::size_t count = 0;
  bool plain = true;  // none a "<", and with escapes every character printable
  const std::size_t bad = Quotes::ForEachChar(rest, length, [&](unsigned char c) {
    if (count++ == 0) first = c;
    plain = plain && c != '<' && (!Quotes::kEscapes || IsPrintable(c));
  });
  if (bad != std::string_view::npos)
    return Problem(EscapeError(rest.substr(1, length - 2), bad), at + 1 + bad);
  if (Quotes::kEscapes && count == 0) return Problem(E::IllegalSymbolInExpression, at);
  pos_ += length;
  if (count == 1) {
    WriteCharacter(at, first, Quotes::kEscapes);
    TermComplete();
    return {};
  }
  // A value of several characters stands for itself only as a data item of its own.
  if (!StandsAlone(at, length) || !plain ||
      (Quotes::kEscapes && d_.doubleQuotesList && rest[0] == '"'))
    return Problem(E::NoOraxEquivalent, at);
  Put(at, pos_, "\"");
  Quotes::ForEachChar(rest, length, [this](unsigned char c) {
    const char ch = static_cast<char>(c);
    out_.Append(std::string_view(&ch, 1));
    if (ch == '"') out_.Append("\"");
  });
  out_.Append("\"");
  TermComplete();
  return {};
}

// A name, a function, an operator word or a byte operator.
template <bool kRanked>
ExpressionProblem Reader<kRanked>::Name() {
  const std::size_t at = pos_;
  std::size_t plainEnd;
  const std::size_t end = NameEnd(at, plainEnd);
  const std::string_view name = Slice(at, end);
  // Words are looked for in their plain form: an operator word holds no marks.
  if (plainEnd == end) {
    if (const WordRow* row = FindWord(d_.words, name)) return Word(*row, end);
  }
  if (place_ != TermStart) return Problem(E::IllegalSymbolInExpression, at);
  if (At(end) == '(') return Problem(E::NoOraxEquivalent, at);  // a function call
  if (plainEnd != end) return Problem(E::NameReadOtherwiseInOrax, plainEnd);
  char upper[8];
  // The reserved names and the register names are short and begin with A, F or R.
  const char first = ToUpper(name[0]);
  const bool shortName =
      name.size() <= sizeof upper && (first == 'A' || first == 'F' || first == 'R');
  for (std::size_t i = 0; shortName && i < name.size(); ++i) upper[i] = ToUpper(name[i]);
  const std::string_view capitals(upper, shortName ? name.size() : 0);
  if (shortName) {
    if (IsOraxRegisterName(capitals)) return Problem(E::NameReservedInOrax, at);
    for (const std::string_view reserved : d_.reservedNames)
      if (capitals == reserved) return Problem(E::NameReservedInOrax, at);
  }
  pos_ = end;
  TermComplete();
  return {};
}

// .SHR. -> .SR., .NOT.X -> .NOT.X
template <bool kRanked>
ExpressionProblem Reader<kRanked>::Dotted() {
  const std::size_t end = DottedWordEnd(pos_);
  if (end != 0) {
    if (const WordRow* row = FindWord(d_.dottedWords, Slice(pos_, end)))
      return Word(*row, end);
  }
  return Problem(E::IllegalSymbolInExpression, pos_);
}


// True when the expression is one plain name or one decimal number that
// stands for itself in ORAX (LOOP, TABLE, 12): the most frequent operands,
// which then need no reader.
bool StandsForItself(std::string_view expression, int radix, const ExpressionDialect& dialect) {
  const char first = expression[0];
  if (IsDigit(first)) {
    if (radix < 10 || (first == '0' && dialect.leadingZeroOctal)) return false;
    for (const char c : expression)
      if (!IsDigit(c)) return false;
    return true;
  }
  if (!shell::IsLetter(first)) return false;
  for (const char c : expression)
    if (!shell::kIdentifierChars[static_cast<unsigned char>(c)]) return false;
  if ((first == 'A' || first == 'F' || first == 'R') && expression.size() <= 8) return false;
  return dialect.wordEnds[static_cast<unsigned char>(expression.back())] == false ||
         expression.size() > kLongestWord;
}

}  // namespace

namespace {

template <bool kRanked>
ExpressionProblem Translate(shell::TextBuffer& text, ExpressionReading reading, int from,
                            std::string_view expression) {
  Reader<kRanked> reader(*reading.dialect, expression, reading.radix);
  ExpressionProblem problem = reader.Read();
  if (problem) {
    problem.pos += from - 1;
    return problem;
  }
  // The text behind the last changed token stays where it stands.
  if (reader.Changed())
    text.replace(static_cast<std::size_t>(from - 1), reader.Translated(), reader.Written());
  return {};
}

// asl joins two strings that a + stands between ('a'+'b' and 'a'+('b') are
// 6162H), where ORAX adds their codes. The index of such a +, or npos.
std::size_t PlusBetweenStrings(std::string_view expression, shell::QuotedLengthRule quotedLength) {
  bool behindString = false;  // the token in front is a string or character constant
  std::size_t plus = std::string_view::npos;
  for (std::size_t i = 0; i < expression.size();) {
    const char c = expression[i];
    if (c == '\'' || c == '"') {
      const std::size_t length = quotedLength(expression.substr(i));
      if (length == 0) return std::string_view::npos;  // the reader reports it
      if (plus != std::string_view::npos) return plus;
      behindString = true;
      i += length;
      continue;
    }
    if (c == '+' && behindString) {
      plus = i;
      behindString = false;
    } else if (c == '(' || c == ')') {
      // ('\n') is a string as well: parentheses leave the state as it is.
    } else if (!shell::IsBlankOrTab(c)) {
      behindString = false;
      plus = std::string_view::npos;
    }
    ++i;
  }
  return std::string_view::npos;
}

}  // namespace

ExpressionProblem ExpressionToOrax(shell::TextBuffer& text, ExpressionReading reading, int from,
                                   int tail) {
  const int length = static_cast<int>(text.size()) - (from - 1) - tail;
  if (length <= 0) return {};
  const std::string_view expression(text.data() + from - 1, static_cast<std::size_t>(length));
  if (reading.dialect->ranked) {
    const std::size_t plus = PlusBetweenStrings(expression, reading.dialect->quotedLength);
    if (plus != std::string_view::npos)
      return {E::NoOraxEquivalent, static_cast<int>(plus) + from};
  }
  if (StandsForItself(expression, reading.radix, *reading.dialect)) return {};
  return reading.dialect->ranked ? Translate<true>(text, reading, from, expression)
                                 : Translate<false>(text, reading, from, expression);
}

bool EscapesRead(ExpressionReading reading) { return reading.dialect->backslashEscapes; }

ExpressionProblem AppendEscapedString(shell::TextBuffer& to, std::string_view inside, int radix) {
  const std::size_t bad = ForEachEscapedChar(inside, [](unsigned char) {});
  if (bad != std::string_view::npos)
    return {EscapeError(inside, bad), static_cast<int>(bad) + 1};
  ForEachEscapedChar(inside, [&to, radix](unsigned char c) {
    if (!IsPrintable(c)) {
      to += '<';
      if (radix != 10) to += "10'";
      char digits[4];
      const auto [end, error] = std::to_chars(digits, digits + sizeof digits, c);
      to.append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
      to += '>';
      return;
    }
    const char ch = static_cast<char>(c);
    if (ch == '"' || ch == '<') to += ch;
    to += ch;
  });
  return {};
}

void ReportAt(shell::ZilogLine& line, ExpressionProblem problem, int start) {
  line.ReportErrorAt(problem.number, start + problem.pos - 1);
}

}  // namespace zilog2orax
