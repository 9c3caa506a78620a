#pragma once
// The expression reader: reads an ORAX expression token by token and writes
// each token in the spelling of one dialect (see expression_to_zilog.h).
// Included only where the dialects are listed, which makes one reader for
// each dialect's rows.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orax2zilog/cpu_lines.h"
#include "orax2zilog/expression_regrouping.h"
#include "orax2zilog/expression_to_zilog.h"
#include "orax2zilog/orax_number_forms.h"
#include "orax2zilog/orax_to_zilog.h"
#include "orax2zilog/zilog_dialect.h"
#include "shell/source_line.h"
#include "shell/text.h"
#include "shell/word_table.h"

namespace orax2zilog::expression_reading {

using shell::ErrorNumber;
using shell::IsDigit;
using shell::IsHexDigit;
using shell::IsLetter;

using orax_forms::DigitPrefix;
using orax_forms::DigitPrefixOf;
using orax_forms::IsRadixDigit;
using orax_forms::kKindPrefixes;
using orax_forms::KindPrefixRow;
using orax_forms::kNoRadix;
using orax_forms::LetterPrefixRadix;
using orax_forms::PrefixUse;

inline constexpr std::uint64_t kLargestConverted = 0xFFFFFFFF;

inline constexpr int kMaxNesting = shell::SourceLine::kMaxNesting;

// The reader is made for one dialect's rows at compile time, so that what a
// dialect does not use (regrouping, renamed names) costs the others nothing.
template <const ZilogSpelling& kSpelling, const ZilogDirectives& kDirectives>
class ExpressionReader {
 public:
  ExpressionReader(OraxToZilog& tr, const shell::Operand& source, shell::TextBuffer& result)
      : tr_(tr), src_(source.view()), column_(source.column), out_(result) {}

  void Run() {
    if (At(0) == '#') {  // the immediate mark
      out_ += '#';
      i_ = 1;
    }
    outStart_ = out_.size();
    if (spell_.regrouped) tr_.regrouping.tokens.clear();
    valueStart_ = i_;
    while (i_ < src_.size()) {
      if (src_[i_] == ' ') {
        out_ += ' ';
        ++i_;
      } else if (position_ == Position::TermStart) {
        TermToken();
      } else {
        OperatorToken();
      }
    }
    if (position_ == Position::TermStart || depth_ > 0) Report(ErrorNumber::IllegalSymbolInExpression, i_);
    // A regrouping that fails leaves the expression as ORAX groups it, which
    // the dialect would read otherwise: it is reported, not written so.
    if (spell_.regrouped && !reported_ && !Regroup(tr_.regrouping, spell_, out_, outStart_))
      Report(ErrorNumber::IllegalSymbolInExpression, 0);
  }

 private:
  using Kind = ExpressionRegrouping::Token::Kind;

  char At(std::size_t pos) const { return pos < src_.size() ? src_[pos] : '\0'; }

  void Report(ErrorNumber number, std::size_t index) {
    reported_ = true;
    tr_.line.ReportErrorAt(number, column_ + static_cast<int>(index));
  }

  // An operator or parenthesis just written, for the regrouping.
  void Note(Kind kind, std::size_t begin, std::size_t row = 0) {
    tr_.regrouping.tokens.push_back({kind, static_cast<unsigned char>(row),
                                    static_cast<std::uint32_t>(begin),
                                    static_cast<std::uint32_t>(out_.size())});
  }

  // A character that begins no token here: reported, and written as it stands.
  void Stray() {
    Report(ErrorNumber::IllegalSymbolInExpression, i_);
    out_ += src_[i_++];
  }

  // At the start of a term: a unary operator, "(", a number, a string or
  // constant, a name, a local symbol, APC or a kind prefix.
  void TermToken() {
    const char c = src_[i_];
    if (c == '+' || c == '-' || c == '.') {
      // A sign (or .NOT.) in front of a term: a run of more than the
      // nesting limit is reported at the first one beyond it.
      if (++signs_ > kMaxNesting) Report(ErrorNumber::NestingTooDeep, i_);
      return Operator();
    }
    if (c == '(') {
      if (++depth_ > kMaxNesting) Report(ErrorNumber::NestingTooDeep, i_);
      out_ += src_[i_++];
      if (spell_.regrouped) Note(Kind::Open, out_.size() - 1);
      return;
    }
    if (IsDigit(c)) return DigitTerm();
    if (c == '"') return Quoted();
    if (LetterPrefixRadix(c) != kNoRadix && At(i_ + 1) == '\'') return LetterPrefixedNumber();
    if (tr_.line.IsIdentifierStart(c)) return Name();
    Stray();
  }

  // Behind a complete term: a binary operator or ")".
  void OperatorToken() {
    signs_ = 0;  // a term ended the run of signs
    if (src_[i_] == ')') {
      if (depth_ == 0) return Stray();
      --depth_;
      out_ += src_[i_++];
      if (spell_.regrouped) Note(Kind::Close, out_.size() - 1);
      return;
    }
    Operator();
  }

  // An operator that fits the position is written in its Zilog spelling.
  // A dotted word row ends with its dot, so that it matches that word only.
  void Operator() {
    const std::string_view rest = src_.substr(i_);
    const unsigned char key = OperatorKey(rest);
    const std::size_t first = spell_.operatorIndex[static_cast<std::size_t>(position_)][key];
    if (first == 0) return NoOperator();
    for (const OperatorRow& row : spell_.operators.subspan(first - 1)) {
      if (row.position != position_ || OperatorKey(row.orax) != key ||
          !shell::StartsWith(rest, row.orax))
        continue;
      if (row.zilog.empty()) {
        Report(spell_.noOperatorForm, i_);
        out_ += row.orax;
        i_ += row.orax.size();
        position_ = Position::TermStart;
        return;
      }
      const std::size_t begin = out_.size();
      out_ += row.zilog;
      if (spell_.regrouped)
        Note(position_ == Position::TermStart ? Kind::Unary : Kind::Binary,
             begin, static_cast<std::size_t>(&row - spell_.operators.data()));
      i_ += row.orax.size();
      position_ = Position::TermStart;
      return;
    }
    NoOperator();
  }

  // A dotted word that is no operator here, or has no Zilog spelling, is
  // reported and written as it stands; any other character is stray.
  void NoOperator() {
    if (src_[i_] != '.') return Stray();
    std::size_t end = i_ + 1;
    while (IsLetter(At(end))) ++end;
    if (end == i_ + 1 || At(end) != '.') return Stray();
    ++end;
    Report(ErrorNumber::IllegalSymbolInExpression, i_);
    out_ += src_.substr(i_, end - i_);
    i_ = end;
    position_ = Position::TermStart;
  }

  // 2'0101, 8'17, 10'99, 16'FF, a number in the default radix, or the kind
  // prefixes 8^, 16^ and 4^.
  void DigitTerm() {
    std::size_t end = i_;
    while (IsDigit(At(end))) ++end;
    if (At(end) == '^') return KindPrefix(end + 1);
    if (const DigitPrefix prefix = DigitPrefixOf(src_.substr(i_)); prefix.radix != kNoRadix)
      return Number(prefix.radix, prefix.length, true);
    Number(tr_.defaultRadix, 0, false);
  }

  // B'0101, H'FF ...: the letter and the apostrophe, then digits of the radix.
  void LetterPrefixedNumber() {
    const int radix = LetterPrefixRadix(src_[i_]);
    if (!IsRadixDigit(At(i_ + 2), radix)) {
      Report(ErrorNumber::IllegalSymbolInExpression, i_ + 2);
      out_ += src_.substr(i_, 2);
      i_ += 2;
      return;
    }
    Number(radix, 2, true);
  }

  // The digits behind a prefix of prefixLength characters at i_, in the
  // Zilog form of their radix. A digit run that does not end the number
  // (12AB, 19 in radix 8) is reported at the first character that does not
  // fit, and the number is written as it stands.
  void Number(int radix, std::size_t prefixLength, bool explicitRadix) {
    const std::size_t start = i_;
    const std::size_t firstDigit = i_ + prefixLength;
    std::size_t end = firstDigit;
    while (IsRadixDigit(At(end), radix)) ++end;
    const std::string_view digits = src_.substr(firstDigit, end - firstDigit);
    i_ = end;
    position_ = Position::BehindTerm;
    if (shell::SourceLine::IsIdentifierChar(At(end)) || digits.empty()) {
      Report(ErrorNumber::IllegalSymbolInExpression, end);
      while (shell::SourceLine::IsIdentifierChar(At(i_))) ++i_;
      out_ += src_.substr(start, i_ - start);
      return;
    }
    WriteNumber(digits, radix, explicitRadix, firstDigit);
  }

  // A number keeps its digits where the Zilog reader, in the radix the
  // output's RADIX line sets, reads them in the same radix; otherwise it is
  // written in hexadecimal.
  void WriteNumber(std::string_view digits, int radix, bool explicitRadix, std::size_t at) {
    const int inForce = tr_.defaultRadix;
    if (!explicitRadix) {
      out_ += digits;
      // Under radix 16 a last B or D could be read as a radix letter.
      if (inForce == 16 && (digits.back() == 'B' || digits.back() == 'D')) out_ += spell_.hexSuffix;
      return;
    }
    switch (radix) {
      case 16: return WriteHex(digits);
      case 8:
        out_ += digits;
        out_ += spell_.octalSuffix;
        return;
      case 2:
        if (inForce == 16) return WriteConverted(digits, radix, at);
        out_ += digits;
        out_ += spell_.binarySuffix;
        return;
      default:
        if (inForce == 10) {
          out_ += digits;
          return;
        }
        WriteConverted(digits, radix, at);
    }
  }

  void WriteHex(std::string_view digits) {
    if (!IsDigit(digits.front())) out_ += '0';  // a Zilog number begins with a digit
    out_ += digits;
    out_ += spell_.hexSuffix;
  }

  // The value of digits written in hexadecimal.
  void WriteConverted(std::string_view digits, int radix, std::size_t at) {
    std::uint64_t value = 0;
    for (const char d : digits) {
      value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d - '0');
      if (value > kLargestConverted) {
        Report(ErrorNumber::NumberOverflow, at);
        out_ += digits;
        return;
      }
    }
    char hex[16];
    std::size_t length = 0;
    do {
      hex[length++] = "0123456789ABCDEF"[value % 16];
      value /= 16;
    } while (value != 0);
    if (!IsDigit(hex[length - 1])) out_ += '0';
    while (length > 0) out_ += hex[--length];
    out_ += spell_.hexSuffix;
  }

  // "x" -> 'x', "AB" -> 'AB', "it's" -> 'it''s', """" -> '"'. An unclosed
  // one is reported and runs to the end; an empty one, which holds no
  // value, is reported too.
  void Quoted() {
    const std::string_view rest = src_.substr(i_);
    const std::size_t length = shell::QuotedLength(rest);
    if (length == 0) Report(ErrorNumber::MissingSecondQuote, i_);
    if (length == 2) Report(ErrorNumber::IllegalSymbolInExpression, i_);
    bool noForm = false;
    const std::size_t taken = spell_.writeQuoted(out_, rest, noForm);
    if (noForm) Report(spell_.noOperatorForm, i_);
    i_ += taken;
    position_ = Position::BehindTerm;
  }

  // A name, a local symbol (NAME$), APC, or a kind prefix (W^, R8^ ...).
  void Name() {
    const std::size_t start = i_;
    std::size_t end = start;
    while (shell::SourceLine::IsIdentifierChar(At(end))) ++end;
    const std::string_view word = src_.substr(start, end - start);
    if (At(end) == '^') return KindPrefix(end + 1);
    i_ = end;
    position_ = Position::BehindTerm;
    if (At(end) == '$') {
      out_ += LocalSymbolName(tr_, word);
      ++i_;
    } else if (word == "APC") {
      out_ += spell_.locationCounter;
    } else {
      // Where the control registers are defined, FLAGS is no word of the
      // assembler's own: the name is the control register's definition, the
      // program's or the one at the end of the main file, and is noted for it.
      if (IsReservedInZilog(word) && !(kDirectives.controlRegistersDefined && word == "FLAGS"))
        Report(ErrorNumber::ReservedInZilog, start);
      if constexpr (kDirectives.controlRegistersDefined) NoteControlRegister(tr_, word);
      if constexpr (kDirectives.questionMarkRenamed)
        AppendRenamed(out_, word);
      else
        out_ += word;
    }
  }

  // A kind prefix from i_ up to behind: dropped in front of the value,
  // reported anywhere else; a word with "^" that is no kind prefix is
  // reported too.
  void KindPrefix(std::size_t behind) {
    const std::string_view prefix = src_.substr(i_, behind - i_);
    const KindPrefixRow* row = shell::FindWord(kKindPrefixes, prefix);
    if (row != nullptr && row->use == PrefixUse::DroppedInFront && i_ == valueStart_) {
      i_ = behind;
      valueStart_ = std::string_view::npos;  // one kind for a value
      return;
    }
    Report(row != nullptr ? ErrorNumber::ErrorInOperand : ErrorNumber::IllegalSymbolInExpression,
           i_);
    out_ += prefix;
    i_ = behind;
  }

  static constexpr const ZilogSpelling& spell_ = kSpelling;
  OraxToZilog& tr_;
  std::string_view src_;
  int column_;
  shell::TextBuffer& out_;
  std::size_t i_ = 0;
  std::size_t valueStart_ = 0;
  Position position_ = Position::TermStart;
  int depth_ = 0;   // parentheses open
  int signs_ = 0;   // unary operators in a row, "(" between them or not
  bool reported_ = false;
  std::size_t outStart_ = 0;
};

template <const ZilogSpelling& kSpelling, const ZilogDirectives& kDirectives>
void ReadExpression(OraxToZilog& tr, const shell::Operand& text) {
  ExpressionReader<kSpelling, kDirectives>(tr, text, tr.scratch).Run();
}

}  // namespace orax2zilog::expression_reading

namespace orax2zilog {

/// The descriptor of a dialect, its expression reader made from the same
/// rows as the spelling and directives it holds.
template <const ZilogSpelling& kSpelling, const ZilogDirectives& kDirectives>
constexpr ZilogDialect DialectOf(shell::DialectInfo info, std::span<const ProcessorRow> processors,
                                 const assembler::AssemblyNotation& (*assembly)()) {
  return {info, kSpelling, kDirectives, processors,
          expression_reading::ReadExpression<kSpelling, kDirectives>, assembly};
}

}  // namespace orax2zilog
