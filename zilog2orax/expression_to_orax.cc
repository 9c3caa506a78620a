#include "zilog2orax/expression_to_orax.h"

#include <algorithm>
#include <string_view>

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

// 0FFH -> 16'FF, 101B -> 2'101, 17Q -> 8'17, 99D -> 10'99; 123 stays.
// Returns the position where the scan goes on.
int NumberToOrax(std::string& text, int start) {
  int radix = 2;
  int pos = start;
  for (;; ++pos) {
    const char d = CharAt(text, pos);
    if (!IsHexDigit(d)) break;
    // B and D end the run as a suffix when nothing of a number follows them.
    const bool last = !IsNumberContinuation(CharAt(text, pos + 1));
    if (last && ((d == 'B' && radix == 2) || (d == 'D' && radix <= 10))) break;
    radix = std::max(radix, RadixOf(d));
  }
  const std::string_view prefix = RadixPrefixFor(CharAt(text, pos), radix);
  if (prefix.empty()) return pos;
  const int digits = pos - start;
  DeleteAt(text, pos, 1);
  InsertAt(text, start, prefix);
  int behind = pos + static_cast<int>(prefix.size());
  const int firstDigit = start + static_cast<int>(prefix.size());
  if (prefix == "16'" && digits >= 2 && CharAt(text, firstDigit) == '0') {
    DeleteAt(text, firstDigit, 1);
    --behind;
  }
  return behind;
}

// Doubles the double quote at pos; returns the position behind the pair.
int DoubleQuoteAt(std::string& text, int pos) {
  InsertAt(text, pos, "\"");
  return pos + 2;
}

// 'a' -> "a", '''' -> "'"; a double quote as the character is doubled. A constant of
// several characters, 'AB', becomes "AB" with its double quotes doubled; an
// unclosed one keeps its characters and ends the scan.
int ConstantToOrax(std::string& text, int start) {
  SetCharAt(text, start, '"');
  // '''' is the apostrophe itself, doubled inside its constant: "'".
  if (CharAt(text, start + 1) == '\'' && CharAt(text, start + 2) == '\'' &&
      CharAt(text, start + 3) == '\'')
    DeleteAt(text, start + 3, 1);
  if (CharAt(text, start + 2) == '\'') {
    SetCharAt(text, start + 2, '"');
    return CharAt(text, start + 1) == '"' ? DoubleQuoteAt(text, start + 1) + 1 : start + 3;
  }
  int pos = start + 1;
  while (pos <= Length(text) && CharAt(text, pos) != '\'')
    pos = CharAt(text, pos) == '"' ? DoubleQuoteAt(text, pos) : pos + 1;
  if (pos > Length(text)) return pos;
  SetCharAt(text, pos, '"');
  return pos + 1;
}

// X.SHR.2 -> X.SR.2, X.UGT.Y -> X.HI.Y; other dotted words stay.
int DottedOperatorToOrax(std::string& text, int start) {
  const std::string_view word =
      std::string_view(text).substr(static_cast<std::size_t>(start - 1), 5);
  const shell::WordPair* row = shell::FindWord(kDottedOperators, word);
  if (row == nullptr) return start + 1;
  text.replace(static_cast<std::size_t>(start - 1), word.size(), row->replacement);
  return start + static_cast<int>(row->replacement.size());
}

// %1F -> 16'1F: the hexadecimal digits that follow are taken as they are.
int PercentNumberToOrax(std::string& text, int start) {
  if (!IsHexDigit(CharAt(text, start + 1))) return start + 1;
  DeleteAt(text, start, 1);
  InsertAt(text, start, "16'");
  int pos = start + 3;
  while (IsHexDigit(CharAt(text, pos))) ++pos;
  return pos;
}

// & -> .AND., $ -> APC, ...: the character becomes the first of its word.
int OperatorCharToOrax(std::string& text, int start) {
  const char c = CharAt(text, start);
  for (const OperatorRow& row : kOperatorChars) {
    if (row.zilog != c) continue;
    SetCharAt(text, start, row.orax[0]);
    InsertAt(text, start + 1, row.orax.substr(1));
    return start + static_cast<int>(row.orax.size());
  }
  return start + 1;
}

}  // namespace

void ExpressionToOrax(std::string& text) {
  int pos = 1;
  // The length is read again at every step, since the rules insert.
  while (pos <= Length(text)) {
    const char c = CharAt(text, pos);
    if (IsDigit(c)) {
      pos = NumberToOrax(text, pos);
      continue;
    }
    switch (c) {
      case '\'': pos = ConstantToOrax(text, pos); break;
      case '.': pos = DottedOperatorToOrax(text, pos); break;
      case '%': pos = PercentNumberToOrax(text, pos); break;
      default: pos = OperatorCharToOrax(text, pos); break;
    }
  }
}

}  // namespace zilog2orax
