#include "orax2zilog/expression_to_zilog.h"

#include <algorithm>
#include <string_view>

#include "orax2zilog/local_symbols.h"
#include "shell/source_line.h"
#include "shell/text.h"
#include "shell/word_table.h"

namespace orax2zilog {
namespace {

using shell::IsDigit;
using shell::IsHexDigit;
using shell::IsLetter;

constexpr shell::WordPair kOperators[] = {
    {"OR", "^"},      {"EQ", "="},       {"NE", ".NE."},   {"LT", "<"},    {"LE", ".LE."},
    {"GT", ">"},      {"GE", ".GE."},    {"HI", ".UGT."},  {"LO", ".ULT."}, {"SR", ".SHR."},
    {"SL", ".SHL."},  {"RR", ".RR."},    {"RL", ".RL."},   {"NOT", "\\"},  {"DIV", "/"},
    {"MOD", ".MOD."}, {"AND", "&"},      {"XOR", ".XOR."},
};
static_assert(shell::HasNoDuplicateWords(kOperators));

constexpr int kEnd = -1;  // reads behind the last character

// The characters a token begins with: letters and digits begin names and
// numbers, quotes strings and constants, a dot an operator word. Every other
// character stands for itself.
constexpr auto kTokenStarts = shell::CharacterSet("ABCDEFGHIJKLMNOPQRSTUVWXYZ_?0123456789\"'.");

bool IsRadixDigit(int c, int radix) {
  switch (radix) {
    case 2: return c == '0' || c == '1';
    case 8: return c >= '0' && c <= '7';
    case 10: return c >= 0 && IsDigit(static_cast<char>(c));
    default: return c >= 0 && IsHexDigit(static_cast<char>(c));
  }
}

int LetterPrefixRadix(int c) {
  switch (c) {
    case 'B': return 2;
    case 'D': return 10;
    case 'H': case 'X': return 16;
    case 'O': case 'Q': return 8;
    default: return 0;
  }
}

class ExpressionScan {
 public:
  ExpressionScan(OraxToZilog& tr, std::string_view source, shell::TextBuffer& result)
      : tr_(tr), src_(source), out_(result) {}

  void Run() {
    while (i_ < src_.size()) {
      // Characters that stand for themselves are copied in one run.
      const std::size_t runStart = i_;
      while (i_ < src_.size() && !kTokenStarts[static_cast<unsigned char>(src_[i_])]) ++i_;
      if (i_ > runStart) out_.append(src_.substr(runStart, i_ - runStart));
      if (i_ < src_.size()) Token();
    }
  }

 private:
  int At(std::size_t pos) const { return pos < src_.size() ? static_cast<unsigned char>(src_[pos]) : kEnd; }

  void Token() {
    const std::size_t start = i_;
    const int c = At(start), c2 = At(start + 1);
    ++i_;
    if (c2 == '\'' && LetterPrefixRadix(c) != 0) return Number(LetterPrefixRadix(c), start + 2, true);
    if (c >= 0 && IsDigit(static_cast<char>(c))) return DigitToken(start, c, c2);
    if (c == '"') return QuotedString(start);
    if (c == '\'' && !(start > 0 && shell::SourceLine::IsIdentifierChar(src_[start - 1])))
      return ZilogString(start);
    if (c >= 0 && tr_.line.IsIdentifierStart(static_cast<char>(c))) return Identifier(start);
    if (c == '.') return DottedWord(start);
    if (c == '*' && c2 == '*') {
      out_ += "**";
      i_ = start + 2;
      return;
    }
    out_ += static_cast<char>(c);
  }

  // 2'0101, 8'17, 10'99, 16'FF, or a number in the default radix.
  void DigitToken(std::size_t start, int c, int c2) {
    const int c3 = At(start + 2), c4 = At(start + 3);
    if (c == '2' && c2 == '\'' && IsRadixDigit(c3, 2)) return Number(2, start + 2, true);
    if (c == '8' && c2 == '\'' && IsRadixDigit(c3, 8)) return Number(8, start + 2, true);
    if (c == '1' && c2 == '0' && c3 == '\'' && IsRadixDigit(c4, 10)) return Number(10, start + 3, true);
    if (c == '1' && c2 == '6' && c3 == '\'' && IsRadixDigit(c4, 16)) return Number(16, start + 3, true);
    Number(tr_.defaultRadix, start, false);
  }

  // The digits are copied; a prefixed number gets the Zilog suffix, and a
  // hexadecimal one that begins with a letter gets a leading 0.
  void Number(int radix, std::size_t firstDigit, bool explicitRadix) {
    if (explicitRadix && radix == 16 && !(At(firstDigit) >= 0 && IsDigit(static_cast<char>(At(firstDigit)))))
      out_ += '0';
    std::size_t end = firstDigit;
    while (IsRadixDigit(At(end), radix)) ++end;
    if (!explicitRadix && end == firstDigit) {
      // A digit outside the default radix: copied, and the scan goes on.
      out_ += src_[firstDigit];
      i_ = firstDigit + 1;
      return;
    }
    out_.append(src_.substr(firstDigit, end - firstDigit));
    i_ = end;
    if (!explicitRadix) return;
    switch (radix) {
      case 2: out_ += 'B'; break;
      case 8: out_ += 'Q'; break;
      case 16: out_ += 'H'; break;
      default: break;
    }
  }

  // "x" -> 'x', "AB" -> 'AB', "it's" -> 'it''s', """" -> '"': the characters
  // as written between apostrophes. An unclosed one runs to the end.
  void QuotedString(std::size_t start) {
    i_ = start + shell::AppendRequoted(out_, src_.substr(start), '\'');
  }

  // 'AB' is a string of the Zilog form already: it is copied whole.
  void ZilogString(std::size_t start) {
    const std::size_t length = std::max<std::size_t>(1, shell::QuotedLength(src_.substr(start)));
    out_.append(src_.substr(start, length));
    i_ = start + length;
  }

  void Identifier(std::size_t start) {
    std::size_t end = start;
    while (end < src_.size() && shell::SourceLine::IsIdentifierChar(src_[end])) ++end;
    std::string_view word = src_.substr(start, end - start);
    i_ = end;
    if (At(end) == '$') {
      out_ += LocalSymbolName(tr_, word);
      ++i_;
    } else if (word == "APC") {
      out_ += '$';
    } else {
      out_ += word;
    }
  }

  // .AND. and the other operator words; other dotted words stay as written.
  void DottedWord(std::size_t start) {
    std::size_t letters = 0;
    while (letters < 3 && At(start + 1 + letters) >= 0 &&
           IsLetter(static_cast<char>(At(start + 1 + letters))))
      ++letters;
    if (letters == 0 || At(start + 1 + letters) != '.') {
      out_ += '.';
      return;
    }
    const std::string_view word = src_.substr(start + 1, letters);
    if (const shell::WordPair* row = shell::FindWord<kOperators>(word))
      out_ += row->replacement;
    else
      out_.append(src_.substr(start, letters + 2));
    i_ = start + letters + 2;
  }

  OraxToZilog& tr_;
  std::string_view src_;
  shell::TextBuffer& out_;
  std::size_t i_ = 0;
};

}  // namespace

void ExpressionToZilog(OraxToZilog& tr, shell::TextBuffer& text) {
  if (text.empty()) return;
  tr.scratch.clear();
  ExpressionScan(tr, text, tr.scratch).Run();
  text.swap(tr.scratch);
}

}  // namespace orax2zilog
