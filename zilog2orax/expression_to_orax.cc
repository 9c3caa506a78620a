#include "zilog2orax/expression_to_orax.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "shell/source_line.h"
#include "shell/text.h"
#include "shell/word_table.h"
#include "zilog2orax/edited_text.h"

namespace zilog2orax {
namespace {

using shell::IsDigit;
using shell::IsHexDigit;

struct OperatorRow {
  char zilog;
  std::string_view orax;
};

// Operator characters, each rewritten wherever it stands.
constexpr OperatorRow kOperatorChars[] = {
    {'&', ".AND."}, {'^', ".OR."}, {'\\', ".NOT."}, {'$', "APC"},
    {'=', ".EQ."},  {'>', ".GT."}, {'<', ".LT."},
};

// Dotted operator words that ORAX spells differently; all other dotted
// words are the same in both notations.
constexpr shell::WordPair kDottedOperators[] = {
    {".SHR.", ".SR."},
    {".SHL.", ".SL."},
    {".UGT.", ".HI."},
    {".ULT.", ".LO."},
};

// A character that may stand inside a number, digit or suffix.
bool IsNumberContinuation(char c) {
  return IsHexDigit(c) || c == 'H' || c == 'O' || c == 'Q' || c == 'X';
}

// The smallest radix that admits the digit.
int RadixOf(char digit) {
  if (digit == '0' || digit == '1') return 2;
  if (digit >= '2' && digit <= '7') return 8;
  if (digit == '8' || digit == '9') return 10;
  return 16;
}

// The ORAX radix prefix for the suffix that ends a run of digits of the given
// radix class; empty when the character is no fitting suffix.
std::string_view RadixPrefixFor(char suffix, int radix) {
  if (suffix == 'B' && radix == 2) return "2'";
  if ((suffix == 'O' || suffix == 'Q') && radix <= 8) return "8'";
  if (suffix == 'D' && radix <= 10) return "10'";
  if (suffix == 'H' || suffix == 'X') return "16'";
  return {};
}

// 0x1F -> 16'1F: the hexadecimal digits that follow are taken as they are.
int CHexNumberToOrax(TextBuffer& text, int start) {
  text.replace(static_cast<std::size_t>(start - 1), 2, "16'");
  int pos = start + 3;
  while (IsHexDigit(shell::ToUpper(CharAt(text, pos)))) ++pos;
  return pos;
}

// 0FFH -> 16'FF, 101B -> 2'101, 17Q -> 8'17, 99D -> 10'99; 123 stays. In
// radix 16, B and D are digits: 0D and 1B are plain numbers that stay.
// Returns the position where the scan goes on.
int NumberToOrax(TextBuffer& text, int start, int radixInForce) {
  if (CharAt(text, start) == '0' && shell::ToUpper(CharAt(text, start + 1)) == 'X' &&
      IsHexDigit(shell::ToUpper(CharAt(text, start + 2))))
    return CHexNumberToOrax(text, start);
  int radix = 2;
  int pos = start;
  for (;; ++pos) {
    const char d = CharAt(text, pos);
    if (!IsHexDigit(d)) break;
    // B and D end the run as a suffix when nothing of a number follows them.
    const bool last = !IsNumberContinuation(CharAt(text, pos + 1));
    const bool suffixLetter = (d == 'B' && radix == 2) || (d == 'D' && radix <= 10);
    if (last && suffixLetter && radixInForce != 16) break;
    radix = std::max(radix, RadixOf(d));
  }
  const std::string_view prefix = RadixPrefixFor(CharAt(text, pos), radix);
  if (prefix.empty()) return pos;
  // The prefix takes the place of the suffix (and of the leading zero that
  // a hexadecimal number drops) and is longer than they are: the text grows
  // once, the digits move behind the prefix, and the prefix is written.
  const int digits = pos - start;
  const int dropped = prefix == "16'" && digits >= 2 && CharAt(text, start) == '0' ? 1 : 0;
  const int grow = static_cast<int>(prefix.size()) - 1 - dropped;
  text.insert(static_cast<std::size_t>(start - 1),
              std::string_view("   ", static_cast<std::size_t>(grow)));
  char* const number = text.data() + start - 1;
  std::memmove(number + prefix.size(), number + grow + dropped,
               static_cast<std::size_t>(digits - dropped));
  std::memcpy(number, prefix.data(), prefix.size());
  return start + static_cast<int>(prefix.size()) + digits - dropped;
}

// 'a' -> "a", '''' -> "'", 'it''s' -> "it's": the characters between double
// quotes, a double quote among them doubled. An unclosed one keeps its
// characters and ends the scan.
int ConstantToOrax(TextBuffer& text, int start) {
  std::string oraxString;
  const std::size_t taken = shell::AppendRequoted(oraxString, Rest(text, start), '"');
  text.replace(static_cast<std::size_t>(start - 1), taken, oraxString);
  return start + static_cast<int>(oraxString.size());
}

// "text" is the same in both notations: it is stepped over whole.
int DoubleQuotedToOrax(const TextBuffer& text, int start) {
  const std::size_t length = shell::QuotedLength(Rest(text, start));
  return length == 0 ? start + 1 : start + static_cast<int>(length);
}

// The operators that take the high or the low byte of their operand, and
// the ORAX operation that computes it.
constexpr shell::WordPair kByteOperators[] = {
    {"HIGH", ".SR.8"},
    {"LOW", ".AND.16'FF"},
};

// The end of the term that begins at pos: a group in parentheses, a string
// or constant, $, a %-number, or a name or number. pos itself when none
// begins there.
int TermEnd(const TextBuffer& text, int pos) {
  const char c = CharAt(text, pos);
  if (c == '(') {
    int depth = 0;
    for (int end = pos; end <= Length(text);) {
      const char d = CharAt(text, end);
      if (d == '\'' || d == '"') {
        const std::size_t length = shell::QuotedLength(Rest(text, end));
        end += length > 0 ? static_cast<int>(length) : 1;
        continue;
      }
      if (d == '(') ++depth;
      if (d == ')' && --depth == 0) return end + 1;
      ++end;
    }
    return pos;  // not closed
  }
  if (c == '\'' || c == '"') {
    return pos + static_cast<int>(shell::QuotedLength(Rest(text, pos)));
  }
  if (c == '$') return pos + 1;
  int end = c == '%' ? pos + 1 : pos;
  while (shell::SourceLine::IsIdentifierCharInAnyCase(CharAt(text, end))) ++end;
  return end > pos + (c == '%' ? 1 : 0) ? end : pos;
}

// HIGH x -> (x.SR.8), LOW(x+1) -> ((x+1).AND.16'FF): the operand, a term,
// is translated, and the whole is put in parentheses so that it binds as
// tightly as the operator did. Returns the position behind it, or 0 when no
// operand follows the word.
int ByteOperatorToOrax(TextBuffer& text, int start, int wordEnd, std::string_view operation,
                       int radix) {
  int operand = wordEnd;
  while (shell::IsBlankOrTab(CharAt(text, operand))) ++operand;
  const int end = TermEnd(text, operand);
  if (end == operand) return 0;
  TextBuffer term;
  term.assign(text.view().substr(static_cast<std::size_t>(operand - 1),
                                 static_cast<std::size_t>(end - operand)));
  ExpressionToOrax(term, radix);
  term.insert(0, "(").append(operation).append(")");
  text.replace(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start), term);
  return start + Length(term);
}

// A name, digits and all: LAB1B and DIV32X32 hold no numbers. HIGH and LOW
// in front of an operand become ORAX operations.
int SymbolToOrax(TextBuffer& text, int start, int radix) {
  const char* const first = text.data() + start - 1;
  const char* const end = text.data() + text.size();
  const char* wordEnd = first;
  while (wordEnd < end && shell::SourceLine::IsIdentifierCharInAnyCase(*wordEnd)) ++wordEnd;
  const std::string_view word(first, static_cast<std::size_t>(wordEnd - first));
  const int pos = start + static_cast<int>(word.size());
  if (const shell::WordPair* row = shell::FindWord<kByteOperators>(word))
    if (const int behind = ByteOperatorToOrax(text, start, pos, row->replacement, radix))
      return behind;
  return pos;
}

// X.SHR.2 -> X.SR.2, X.UGT.Y -> X.HI.Y; other dotted words stay.
int DottedOperatorToOrax(TextBuffer& text, int start) {
  const std::string_view word =
      text.view().substr(static_cast<std::size_t>(start - 1), 5);
  const shell::WordPair* row = shell::FindWord<kDottedOperators>(word);
  if (row == nullptr) return start + 1;
  text.replace(static_cast<std::size_t>(start - 1), word.size(), row->replacement);
  return start + static_cast<int>(row->replacement.size());
}

// %1F -> 16'1F: the hexadecimal digits that follow are taken as they are.
int PercentNumberToOrax(TextBuffer& text, int start) {
  if (!IsHexDigit(CharAt(text, start + 1))) return start + 1;
  DeleteAt(text, start, 1);
  InsertAt(text, start, "16'");
  int pos = start + 3;
  while (IsHexDigit(CharAt(text, pos))) ++pos;
  return pos;
}

// For each character value, its row in kOperatorChars plus one; 0 for a
// character that stays as it is. Every character of an expression that is
// no digit, letter or quote is looked up here.
constexpr auto kOperatorCharRows = [] {
  std::array<unsigned char, 256> rows{};
  for (std::size_t row = 0; row < std::size(kOperatorChars); ++row)
    rows[static_cast<unsigned char>(kOperatorChars[row].zilog)] = static_cast<unsigned char>(row + 1);
  return rows;
}();

// & -> .AND., $ -> APC, ...: the character becomes the first of its word.
int OperatorCharToOrax(TextBuffer& text, int start) {
  const unsigned row = kOperatorCharRows[static_cast<unsigned char>(CharAt(text, start))];
  if (row == 0) return start + 1;
  const std::string_view orax = kOperatorChars[row - 1].orax;
  SetCharAt(text, start, orax[0]);
  InsertAt(text, start + 1, orax.substr(1));
  return start + static_cast<int>(orax.size());
}

}  // namespace

void ExpressionToOrax(TextBuffer& text, int radix) { ExpressionToOrax(text, radix, 1); }

void ExpressionToOrax(TextBuffer& text, int radix, int from) {
  int pos = from;
  // The length is read again at every step, since the rules insert.
  while (pos <= Length(text)) {
    const char c = CharAt(text, pos);
    if (IsDigit(c)) {
      pos = NumberToOrax(text, pos, radix);
      continue;
    }
    if (shell::IsLetter(shell::ToUpper(c)) || c == '_' || c == '?') {
      pos = SymbolToOrax(text, pos, radix);
      continue;
    }
    switch (c) {
      case '\'': pos = ConstantToOrax(text, pos); break;
      case '"': pos = DoubleQuotedToOrax(text, pos); break;
      case '.': pos = DottedOperatorToOrax(text, pos); break;
      case '%': pos = PercentNumberToOrax(text, pos); break;
      default: pos = OperatorCharToOrax(text, pos); break;
    }
  }
}

}  // namespace zilog2orax
