#include "orax2zilog/expression_to_zilog.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "orax2zilog/local_symbols.h"
#include "shell/source_line.h"
#include "shell/text.h"
#include "shell/word_table.h"

namespace orax2zilog {
namespace {

using shell::ErrorNumber;
using shell::IsDigit;
using shell::IsHexDigit;
using shell::IsLetter;

// Where the reader stands: at the start of a term, where a value, a unary
// operator or "(" may follow, or behind a complete term, where a binary
// operator or ")" may follow. The same character means different things in
// the two places ("-" is negation or subtraction).
enum class Position { TermStart, BehindTerm };
using enum Position;

// An ORAX operator, where it stands, and the Zilog operator that means the
// same; an empty Zilog spelling means that none does, and the operator is
// reported. Longer spellings come before their beginnings ("**" before "*").
struct OperatorRow {
  std::string_view orax;
  Position position;
  std::string_view zilog;
};

// What an operator row is looked up by: its first character, or for a
// dotted word the letter behind the dot (with the high bit set).
constexpr unsigned char OperatorKey(std::string_view text) {
  if (text.size() > 1 && text[0] == '.') return static_cast<unsigned char>(0x80 | text[1]);
  return static_cast<unsigned char>(text.empty() ? 0 : text[0]);
}

// For each position and key, the first row with them, plus one; 0 for none.
// A lookup then starts at the row it needs instead of at the top.
using OperatorIndex = std::array<std::array<unsigned char, 256>, 2>;

template <std::size_t N>
constexpr OperatorIndex IndexOperators(const OperatorRow (&rows)[N]) {
  static_assert(N < 255);
  OperatorIndex index{};
  for (std::size_t row = N; row-- > 0;)
    index[static_cast<std::size_t>(rows[row].position)][OperatorKey(rows[row].orax)] =
        static_cast<unsigned char>(row + 1);
  return index;
}

// The spellings of one written Zilog form: its operators, the location
// counter, the radix suffixes of numbers and the quote of strings. Another
// dialect of the Zilog notation is another set of these rows; the reader
// below is the same for all.
struct ZilogSpelling {
  std::span<const OperatorRow> operators;
  OperatorIndex operatorIndex;
  std::string_view locationCounter;
  char binarySuffix;
  char octalSuffix;
  char hexSuffix;
  char quote;
};

// The processor maker's notation.
constexpr OperatorRow kMakerOperators[] = {
    {"+", TermStart, "+"},
    {"-", TermStart, "-"},
    {".NOT.", TermStart, "\\"},
    {"+", BehindTerm, "+"},
    {"-", BehindTerm, "-"},
    {"**", BehindTerm, "**"},
    {"*", BehindTerm, "*"},
    {"/", BehindTerm, "/"},
    {".OR.", BehindTerm, "^"},
    {".EQ.", BehindTerm, "="},
    {".NE.", BehindTerm, ".NE."},
    {".LT.", BehindTerm, "<"},
    {".LE.", BehindTerm, ".LE."},
    {".GT.", BehindTerm, ">"},
    {".GE.", BehindTerm, ".GE."},
    {".HI.", BehindTerm, ".UGT."},
    {".LO.", BehindTerm, ".ULT."},
    {".SR.", BehindTerm, ".SHR."},
    {".SL.", BehindTerm, ".SHL."},
    {".RR.", BehindTerm, ".RR."},
    {".RL.", BehindTerm, ".RL."},
    {".DIV.", BehindTerm, "/"},
    {".MOD.", BehindTerm, ".MOD."},
    {".AND.", BehindTerm, "&"},
    {".XOR.", BehindTerm, ".XOR."},
};

constexpr ZilogSpelling kMakerSpelling{
    kMakerOperators, IndexOperators(kMakerOperators), "$", 'B', 'Q', 'H', '\''};

// The spelling set the run writes.
constexpr const ZilogSpelling& SpellingOf(const OraxToZilog&) { return kMakerSpelling; }

// The kind prefixes of ORAX operands. 8^ (a register address or a byte)
// only says what the value is for: in front of the value it is dropped. The
// others name an addressing mode or a size that the operand recognisers take
// where it is allowed (16^ and U^ in front of a jump target, W^ for a
// working register, P^ and D^ for memory, R^ and R8^ for a relative jump);
// inside an expression no Zilog token says the same, and they are reported.
enum class PrefixUse { DroppedInFront, Reported };

struct KindPrefixRow {
  std::string_view word;  // as written in ORAX, "^" included
  PrefixUse use;
};

constexpr KindPrefixRow kKindPrefixes[] = {
    {"8^", PrefixUse::DroppedInFront}, {"16^", PrefixUse::Reported},
    {"4^", PrefixUse::Reported},       {"W^", PrefixUse::Reported},
    {"R^", PrefixUse::Reported},       {"R8^", PrefixUse::Reported},
    {"R4^", PrefixUse::Reported},      {"U^", PrefixUse::Reported},
    {"P^", PrefixUse::Reported},       {"D^", PrefixUse::Reported},
};
static_assert(shell::HasNoDuplicateWords(kKindPrefixes));

// Words a Zilog assembler reads as a register or an operator (F, the ORAX
// name of the flags register, is the Zilog condition "never"); an ORAX
// symbol of that name would mean something else there.
struct ReservedRow {
  std::string_view word;
};

// The condition words are read as such only in the condition of a jump or
// call, where the condition table translates them.
constexpr ReservedRow kZilogReservedNames[] = {
    {"FLAGS"}, {"F"},  {"SP"},  {"HIGH"}, {"LOW"}, {"HI"},  {"LO"},
    {"AND"},   {"OR"}, {"XOR"}, {"NOT"},  {"MOD"}, {"SHL"}, {"SHR"},
};
static_assert(shell::HasNoDuplicateWords(kZilogReservedNames));

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

// The digits of a working register number (0 to 15, leading zeros and
// all) from i on: the position behind them, or 0 when none stand there or
// their value is higher.
std::size_t RegisterNumberEnd(std::string_view word, std::size_t i) {
  int value = 0;
  const std::size_t first = i;
  for (; i < word.size() && IsDigit(word[i]); ++i)
    if ((value = value * 10 + (word[i] - '0')) > 15) return 0;
  return i > first ? i : 0;
}

// R5, RR4, R4R5: a word a Zilog assembler (or ORAX, for the pair) reads as
// a working register or pair. R16 and RR99 are ordinary names.
bool IsRegisterLike(std::string_view word) {
  if (word.size() < 2 || word[0] != 'R') return false;
  const std::size_t end = RegisterNumberEnd(word, word[1] == 'R' ? 2 : 1);
  if (end == 0 || end == word.size()) return end != 0;
  if (word[1] == 'R' || word[end] != 'R') return false;
  return RegisterNumberEnd(word, end + 1) == word.size();
}

constexpr int kNoRadix = 0;

bool IsRadixDigit(char c, int radix) {
  switch (radix) {
    case 2: return c == '0' || c == '1';
    case 8: return c >= '0' && c <= '7';
    case 10: return IsDigit(c);
    default: return IsHexDigit(c);
  }
}

// B'0101, D'99, H'FF, X'FF, O'17, Q'17: the radix a letter prefix names.
int LetterPrefixRadix(char c) {
  switch (c) {
    case 'B': return 2;
    case 'D': return 10;
    case 'H': case 'X': return 16;
    case 'O': case 'Q': return 8;
    default: return kNoRadix;
  }
}

constexpr std::uint64_t kLargestConverted = 0xFFFFFFFF;

class ExpressionReader {
 public:
  ExpressionReader(OraxToZilog& tr, const shell::Operand& source, shell::TextBuffer& result)
      : tr_(tr), spell_(SpellingOf(tr)), src_(source.view()), column_(source.column), out_(result) {}

  void Run() {
    if (At(0) == '#') {  // the immediate mark
      out_ += '#';
      i_ = 1;
    }
    valueStart_ = i_;
    while (i_ < src_.size()) {
      if (src_[i_] == ' ') {
        out_ += ' ';
        ++i_;
      } else if (position_ == TermStart) {
        TermToken();
      } else {
        OperatorToken();
      }
    }
    if (position_ == TermStart || depth_ > 0) Report(ErrorNumber::IllegalSymbolInExpression, i_);
  }

 private:
  char At(std::size_t pos) const { return pos < src_.size() ? src_[pos] : '\0'; }

  void Report(ErrorNumber number, std::size_t index) {
    tr_.line.ReportErrorAt(number, column_ + static_cast<int>(index));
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
    if (c == '+' || c == '-' || c == '.') return Operator();
    if (c == '(') {
      ++depth_;
      out_ += src_[i_++];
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
    if (src_[i_] == ')') {
      if (depth_ == 0) return Stray();
      --depth_;
      out_ += src_[i_++];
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
      if (row.zilog.empty()) break;
      out_ += row.zilog;
      i_ += row.orax.size();
      position_ = TermStart;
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
    position_ = TermStart;
  }

  // 2'0101, 8'17, 10'99, 16'FF, a number in the default radix, or the kind
  // prefixes 8^, 16^ and 4^.
  void DigitTerm() {
    std::size_t end = i_;
    while (IsDigit(At(end))) ++end;
    if (At(end) == '^') return KindPrefix(end + 1);
    const char c = src_[i_], c2 = At(i_ + 1), c3 = At(i_ + 2), c4 = At(i_ + 3);
    if (c == '2' && c2 == '\'' && IsRadixDigit(c3, 2)) return Number(2, 2, true);
    if (c == '8' && c2 == '\'' && IsRadixDigit(c3, 8)) return Number(8, 2, true);
    if (c == '1' && c2 == '0' && c3 == '\'' && IsRadixDigit(c4, 10)) return Number(10, 3, true);
    if (c == '1' && c2 == '6' && c3 == '\'' && IsRadixDigit(c4, 16)) return Number(16, 3, true);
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
    position_ = BehindTerm;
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
    i_ += shell::AppendRequoted(out_, rest, spell_.quote);
    position_ = BehindTerm;
  }

  // A name, a local symbol (NAME$), APC, or a kind prefix (W^, R8^ ...).
  void Name() {
    const std::size_t start = i_;
    std::size_t end = start;
    while (shell::SourceLine::IsIdentifierChar(At(end))) ++end;
    const std::string_view word = src_.substr(start, end - start);
    if (At(end) == '^') return KindPrefix(end + 1);
    i_ = end;
    position_ = BehindTerm;
    if (At(end) == '$') {
      out_ += LocalSymbolName(tr_, word);
      ++i_;
    } else if (word == "APC") {
      out_ += spell_.locationCounter;
    } else {
      if (IsReservedInZilog(word)) Report(ErrorNumber::ReservedInZilog, start);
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

  OraxToZilog& tr_;
  const ZilogSpelling& spell_;
  std::string_view src_;
  int column_;
  shell::TextBuffer& out_;
  std::size_t i_ = 0;
  std::size_t valueStart_ = 0;
  Position position_ = TermStart;
  int depth_ = 0;
};

}  // namespace

// The first letters of the reserved words and names: most names begin
// with another and need no lookup.
constexpr auto kReservedInitials = [] {
  std::array<bool, 256> initials{};
  for (const ReservedRow& row : kZilogReservedNames)
    initials[static_cast<unsigned char>(row.word[0])] = true;
  initials['R'] = initials['M'] = initials['Z'] = true;
  return initials;
}();

bool IsReservedInZilog(std::string_view name) {
  if (name.empty() || !kReservedInitials[static_cast<unsigned char>(name[0])]) return false;
  if (shell::FindWord<kZilogReservedNames>(name) != nullptr) return true;
  if (IsRegisterLike(name)) return true;
  // M_0 and Z_0 are the names generated for local symbols and string ends.
  return name.size() > 2 && (name[0] == 'M' || name[0] == 'Z') && name[1] == '_' &&
         AllDigits(name.substr(2));
}

void ExpressionToZilog(OraxToZilog& tr, shell::Operand& text) {
  if (text.empty()) return;
  tr.scratch.clear();
  ExpressionReader(tr, text, tr.scratch).Run();
  text.swap(tr.scratch);
}

}  // namespace orax2zilog
