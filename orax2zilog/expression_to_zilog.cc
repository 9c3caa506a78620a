#include "orax2zilog/expression_to_zilog.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>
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

// How a dialect that ranks the operators otherwise, and computes in more
// than 16 bits, writes a binary operator with its operands: as they are, or
// with operands cut to 16 bits (A&0FFFFH) where bits above them would change
// the result (a right shift, a quotient, a remainder, an unsigned
// comparison), or moved so that a signed 16-bit comparison is an unsigned
// one of the cut values (((A+8000H)&0FFFFH)).
enum class OperandForm : unsigned char { AsTheyAre, BothCut, LeftCut, SignedCut };

// An ORAX operator, where it stands, and the Zilog operator that means the
// same; an empty Zilog spelling means that none does, and the operator is
// reported. Longer spellings come before their beginnings ("**" before "*").
// For a dialect whose operators are regrouped: level, the ORAX rank of a
// binary operator (0 binds loosest: .OR. .XOR., .AND., the comparisons,
// the shifts, + -, * / .DIV. .MOD., ** binds tightest; unary operators
// bind tighter still), rank, the dialect's (higher binds looser), and how
// its operands are written.
struct OperatorRow {
  std::string_view orax;
  Position position;
  std::string_view zilog;
  unsigned char level = 0;
  unsigned char rank = 0;
  OperandForm form = OperandForm::AsTheyAre;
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

// name with each "?" as "Q.".
void AppendAslName(shell::TextBuffer& to, std::string_view name) {
  for (const char c : name) {
    if (c == '?')
      to += "Q.";
    else
      to += c;
  }
}

// Writes the quoted unit at the front of text as a character constant onto
// to; returns the length of text taken, or 0 when the unit holds a value the
// dialect cannot write (the caller reports it).
using QuoteWriter = std::size_t (*)(shell::TextBuffer& to, std::string_view text, bool& noForm);

// Writes a name (not a local symbol, not APC) onto to.
using NameWriter = void (*)(OraxToZilog& tr, shell::TextBuffer& to, std::string_view name);

// The spellings of one written Zilog form: its operators, the location
// counter, the radix suffixes of numbers, the writing of character
// constants and of names, and whether the operators are regrouped (written
// with the parentheses that make the dialect's ranking compute what ORAX
// computes). Another dialect of the Zilog notation is another set of these
// rows; the reader below is the same for all.
struct ZilogSpelling {
  std::span<const OperatorRow> operators;
  OperatorIndex operatorIndex;
  std::string_view locationCounter;
  char binarySuffix;
  char octalSuffix;
  char hexSuffix;
  QuoteWriter writeQuoted;
  NameWriter writeName;  // nullptr: the name as it stands
  bool regrouped;
  ErrorNumber noOperatorForm;  // an operator row without a spelling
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

// 'x', 'AB', 'it''s': the quote doubled inside.
std::size_t WriteMakerQuoted(shell::TextBuffer& to, std::string_view text, bool&) {
  return shell::AppendRequoted(to, text, '\'');
}

constexpr ZilogSpelling kMakerSpelling{
    kMakerOperators, IndexOperators(kMakerOperators), "$", 'B', 'Q', 'H',
    WriteMakerQuoted, nullptr, false, ErrorNumber::IllegalSymbolInExpression};

// The Macro Assembler AS. Its ranks (the operator table of its manual): ^
// power 8, * / # 9, + - 10, the comparisons 14, ! 7, | 6, & 5, << >> 3; ~
// and the signs bind tighter, but a sign may not follow another operator.
// It computes in 64 bits and knows no rotation and no unsigned comparison.
using enum OperandForm;
constexpr OperatorRow kAslOperators[] = {
    {"+", TermStart, "+"},
    {"-", TermStart, "-"},
    {".NOT.", TermStart, "~"},
    {"+", BehindTerm, "+", 4, 10},
    {"-", BehindTerm, "-", 4, 10},
    {"**", BehindTerm, "^", 6, 8},
    {"*", BehindTerm, "*", 5, 9},
    {"/", BehindTerm, "/", 5, 9, BothCut},
    {".OR.", BehindTerm, "|", 0, 6},
    {".EQ.", BehindTerm, "=", 2, 14, BothCut},
    {".NE.", BehindTerm, "<>", 2, 14, BothCut},
    {".LT.", BehindTerm, "<", 2, 14, SignedCut},
    {".LE.", BehindTerm, "<=", 2, 14, SignedCut},
    {".GT.", BehindTerm, ">", 2, 14, SignedCut},
    {".GE.", BehindTerm, ">=", 2, 14, SignedCut},
    {".HI.", BehindTerm, ">", 2, 14, BothCut},
    {".LO.", BehindTerm, "<", 2, 14, BothCut},
    {".SR.", BehindTerm, ">>", 3, 3, LeftCut},
    {".SL.", BehindTerm, "<<", 3, 3},
    {".RR.", BehindTerm, ""},
    {".RL.", BehindTerm, ""},
    {".DIV.", BehindTerm, "/", 5, 9, BothCut},
    {".MOD.", BehindTerm, "#", 5, 9, BothCut},
    {".AND.", BehindTerm, "&", 1, 5},
    {".XOR.", BehindTerm, "!", 0, 7},
};

// 'x' with backslash escapes: \' for the apostrophe, \\ for the backslash,
// \xHH for a character outside the printable ASCII ones. A constant of more
// than two characters is a string to asl, not a value.
std::size_t WriteAslQuoted(shell::TextBuffer& to, std::string_view text, bool& noForm) {
  const std::size_t length = shell::QuotedLength(text);
  int count = 0;
  const auto put = [&to, &count](char c) {
    ++count;
    const auto u = static_cast<unsigned char>(c);
    if (c == '\'' || c == '\\') {
      to += '\\';
      to += c;
    } else if (u < 0x20 || u >= 0x7F) {
      to += "\\x";
      to += "0123456789ABCDEF"[u >> 4];
      to += "0123456789ABCDEF"[u & 15];
    } else {
      to += c;
    }
  };
  to += '\'';
  if (length == 0) {
    for (const char c : text.substr(1)) put(c);
    return text.size();
  }
  shell::ForEachQuotedChar(text, length, put);
  to += '\'';
  noForm = count > 2;
  return length;
}

// A name with "?" is written with "Q." for it (asl takes no "?", and no
// ORAX name holds a dot); a control register's name is noted for its
// definition.
void WriteAslName(OraxToZilog& tr, shell::TextBuffer& to, std::string_view name) {
  if (const int index = ControlRegisterIndex(name); index >= 0)
    tr.controlRegistersUsed |= 1u << index;
  AppendAslName(to, name);
}

constexpr ZilogSpelling kAslSpelling{
    kAslOperators, IndexOperators(kAslOperators), "$", 'B', 'Q', 'H',
    WriteAslQuoted, WriteAslName, true, ErrorNumber::NoAslEquivalent};

// The spelling set the run writes.
const ZilogSpelling& SpellingOf(const OraxToZilog& tr) {
  return tr.options.dialect == "asl" ? kAslSpelling : kMakerSpelling;
}

template <const ZilogSpelling& kSpelling>
void ReadExpression(OraxToZilog& tr, const shell::Operand& text);

// Rewrites the expression text from start on (translated token by token,
// its operators and parentheses noted in tr.expressionTokens) with the
// parentheses that make the dialect's ranking group it as ORAX does: the
// text is read again by the ORAX ranks into a tree and written back by the
// dialect's. Both go over stacks kept in tr, not by recursion, so that an
// expression of any length and depth is read and written whole.
class Regrouper {
 public:
  Regrouper(OraxToZilog& tr, const ZilogSpelling& spell, std::string_view text, std::size_t start)
      : spell_(spell),
        tokens_(tr.expressionTokens),
        nodes_(tr.expressionNodes),
        operands_(tr.expressionOperands),
        operators_(tr.expressionOperators),
        steps_(tr.expressionSteps),
        text_(text),
        start_(start) {}

  // False when the text does not read as an expression; out is then untouched.
  bool Write(shell::TextBuffer& out) {
    if (!Read()) return false;
    Emit(out, operands_.back());
    return true;
  }

 private:
  using Token = OraxToZilog::ExpressionToken;
  using Kind = Token::Kind;
  using Node = OraxToZilog::ExpressionNode;
  using NodeKind = Node::Kind;
  using Step = OraxToZilog::ExpressionStep;
  static constexpr unsigned char kCutRank = 5;   // the rank of &
  static constexpr unsigned char kSumRank = 10;  // the rank of +

  const OperatorRow& RowOf(const Node& node) const { return spell_.operators[node.row]; }
  unsigned char LevelOf(const Token& token) const { return spell_.operators[token.row].level; }

  std::uint32_t Add(const Node& node) {
    nodes_.push_back(node);
    return static_cast<std::uint32_t>(nodes_.size() - 1);
  }

  // The operator on top of its stack takes its operands from theirs.
  void Reduce() {
    const Token op = operators_.back();
    operators_.pop_back();
    const std::uint32_t right = operands_.back();
    operands_.pop_back();
    if (op.kind == Kind::Unary) {
      operands_.push_back(Add({NodeKind::Unary, op.row, 0, 0, right, 0}));
      return;
    }
    const std::uint32_t left = operands_.back();
    operands_.back() = Add({NodeKind::Binary, op.row, 0, 0, left, right});
  }

  // The tokens and the terms between them, read by the ORAX ranks: a unary
  // operator binds tighter than any binary one, and the operators of one
  // level group from the left. True when they make one expression.
  bool Read() {
    nodes_.clear();
    operands_.clear();
    operators_.clear();
    std::size_t pos = start_;
    bool termNext = true;
    for (std::size_t next = 0;; ++next) {
      const bool atEnd = next == tokens_.size();
      if (termNext) {
        if (!atEnd && (tokens_[next].kind == Kind::Unary || tokens_[next].kind == Kind::Open)) {
          operators_.push_back(tokens_[next]);
          pos = tokens_[next].end;
          continue;
        }
        // A term: the text up to the next token, without the blanks around it.
        std::size_t end = atEnd ? text_.size() : tokens_[next].begin;
        std::size_t begin = pos;
        while (begin < end && text_[begin] == ' ') ++begin;
        while (end > begin && text_[end - 1] == ' ') --end;
        if (begin == end) return false;
        operands_.push_back(Add({NodeKind::Term, 0, static_cast<std::uint32_t>(begin),
                                 static_cast<std::uint32_t>(end), 0, 0}));
        termNext = false;
      }
      if (atEnd) break;
      const Token& token = tokens_[next];
      pos = token.end;
      if (token.kind == Kind::Binary) {
        while (!operators_.empty() &&
               (operators_.back().kind == Kind::Unary ||
                (operators_.back().kind == Kind::Binary &&
                 LevelOf(operators_.back()) >= LevelOf(token))))
          Reduce();
        operators_.push_back(token);
        termNext = true;
      } else if (token.kind == Kind::Close) {
        while (!operators_.empty() && operators_.back().kind != Kind::Open) Reduce();
        if (operators_.empty()) return false;
        operators_.pop_back();
        operands_.back() = Add({NodeKind::Group, 0, 0, 0, operands_.back(), 0});
      } else {
        return false;  // a "(" or a sign behind a term
      }
    }
    while (!operators_.empty()) {
      if (operators_.back().kind == Kind::Open) return false;
      Reduce();
    }
    return operands_.size() == 1;
  }

  // An operand of a binary operator of rank: in parentheses when the
  // dialect would otherwise group it with its neighbours (a right operand
  // of the same rank too, as the dialect groups from the left), and always
  // when it is a sign or ~ (which may not follow an operator, and binds
  // looser than ^).
  bool Parenthesized(std::uint32_t index, unsigned char rank, bool right) const {
    const Node& node = nodes_[index];
    if (node.kind == NodeKind::Unary) return true;
    if (node.kind != NodeKind::Binary) return false;
    const unsigned char inner = RowOf(node).rank;
    return inner > rank || (right && inner == rank);
  }
  Step OperandStep(std::uint32_t index, unsigned char rank, bool right) const {
    if (Parenthesized(index, rank, right)) return {index, "(", ")"};
    return {index, {}, {}};
  }

  // A number, $ or a character constant is a value from 0 to 0FFFFH already.
  bool Within16Bits(std::uint32_t index) const {
    const Node& node = nodes_[index];
    if (node.kind != NodeKind::Term) return false;
    const char c = text_[node.begin];
    return IsDigit(c) || c == '\'' || (c == '$' && node.end == node.begin + 1);
  }

  // (A&0FFFFH): the operand cut to 16 bits.
  Step CutStep(std::uint32_t index) const {
    if (Within16Bits(index)) return {index, {}, {}};
    if (Parenthesized(index, kCutRank, false)) return {index, "((", ")&0FFFFH)"};
    return {index, "(", "&0FFFFH)"};
  }

  // ((A+8000H)&0FFFFH): a signed 16-bit value moved into the unsigned order.
  Step SignedCutStep(std::uint32_t index) const {
    if (Parenthesized(index, kSumRank, false)) return {index, "(((", ")+8000H)&0FFFFH)"};
    return {index, "((", "+8000H)&0FFFFH)"};
  }

  Step LeftStep(const Node& node) const {
    const OperatorRow& row = RowOf(node);
    switch (row.form) {
      case OperandForm::AsTheyAre: return OperandStep(node.left, row.rank, false);
      case OperandForm::BothCut:
      case OperandForm::LeftCut: return CutStep(node.left);
      case OperandForm::SignedCut: break;
    }
    return SignedCutStep(node.left);
  }

  Step RightStep(const Node& node) const {
    const OperatorRow& row = RowOf(node);
    switch (row.form) {
      case OperandForm::AsTheyAre:
      case OperandForm::LeftCut: return OperandStep(node.right, row.rank, true);
      case OperandForm::BothCut: return CutStep(node.right);
      case OperandForm::SignedCut: break;
    }
    return SignedCutStep(node.right);
  }

  // Writes the tree from root: each step writes its opening text, its node
  // and its closing text; a node's parts go onto the stack behind it, the
  // last part first.
  void Emit(shell::TextBuffer& out, std::uint32_t root) {
    steps_.clear();
    steps_.push_back({root, {}, {}});
    while (!steps_.empty()) {
      const Step step = steps_.back();
      steps_.pop_back();
      out += step.open;
      if (step.node == Step::kNoNode) continue;
      const Node& node = nodes_[step.node];
      if (node.kind == NodeKind::Term) {
        out += text_.substr(node.begin, node.end - node.begin);
        out += step.close;
        continue;
      }
      if (!step.close.empty()) steps_.push_back({Step::kNoNode, step.close, {}});
      switch (node.kind) {
        case NodeKind::Group:
          steps_.push_back({node.left, "(", ")"});
          break;
        case NodeKind::Unary:
          out += RowOf(node).zilog;
          steps_.push_back(OperandStep(node.left, 0, true));
          break;
        case NodeKind::Binary:
          steps_.push_back(RightStep(node));
          steps_.push_back({Step::kNoNode, RowOf(node).zilog, {}});
          steps_.push_back(LeftStep(node));
          break;
        case NodeKind::Term: break;
      }
    }
  }

  const ZilogSpelling& spell_;
  const std::vector<Token>& tokens_;
  std::vector<Node>& nodes_;
  std::vector<std::uint32_t>& operands_;
  std::vector<Token>& operators_;
  std::vector<Step>& steps_;
  std::string_view text_;
  std::size_t start_;
};

// The translated text from start on, regrouped for the dialect; false when
// it does not read as an expression, and the text is then as it was.
bool Regroup(OraxToZilog& tr, const ZilogSpelling& spell, shell::TextBuffer& text,
             std::size_t start) {
  shell::TextBuffer& regrouped = tr.regrouped;
  regrouped.clear();
  regrouped.append(text.view().substr(0, start));
  if (!Regrouper(tr, spell, text.view(), start).Write(regrouped)) return false;
  text.swap(regrouped);
  return true;
}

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

constexpr int kMaxNesting = shell::SourceLine::kMaxNesting;

// The reader is made for one spelling set at compile time, so that what a
// set does not use (regrouping, a name writer) costs the others nothing.
template <const ZilogSpelling& kSpelling>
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
    if (spell_.regrouped) tr_.expressionTokens.clear();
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
    // A regrouping that fails leaves the expression as ORAX groups it, which
    // the dialect would read otherwise: it is reported, not written so.
    if (spell_.regrouped && !reported_ && !Regroup(tr_, spell_, out_, outStart_))
      Report(ErrorNumber::IllegalSymbolInExpression, 0);
  }

 private:
  char At(std::size_t pos) const { return pos < src_.size() ? src_[pos] : '\0'; }

  void Report(ErrorNumber number, std::size_t index) {
    reported_ = true;
    tr_.line.ReportErrorAt(number, column_ + static_cast<int>(index));
  }

  // An operator or parenthesis just written, for the regrouping.
  void Note(OraxToZilog::ExpressionToken::Kind kind, std::size_t begin, std::size_t row = 0) {
    tr_.expressionTokens.push_back({kind, static_cast<unsigned char>(row),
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
      if (spell_.regrouped) Note(OraxToZilog::ExpressionToken::Kind::Open, out_.size() - 1);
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
      if (spell_.regrouped) Note(OraxToZilog::ExpressionToken::Kind::Close, out_.size() - 1);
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
        position_ = TermStart;
        return;
      }
      const std::size_t begin = out_.size();
      out_ += row.zilog;
      if (spell_.regrouped)
        Note(position_ == TermStart ? OraxToZilog::ExpressionToken::Kind::Unary
                                    : OraxToZilog::ExpressionToken::Kind::Binary,
             begin, static_cast<std::size_t>(&row - spell_.operators.data()));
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
    bool noForm = false;
    const std::size_t taken = spell_.writeQuoted(out_, rest, noForm);
    if (noForm) Report(spell_.noOperatorForm, i_);
    i_ += taken;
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
      // asl has no FLAGS of its own: the name is the control register's
      // definition, the program's or the one at the end of the main file.
      if (IsReservedInZilog(word) && !(kSpelling.writeName != nullptr && word == "FLAGS"))
        Report(ErrorNumber::ReservedInZilog, start);
      if constexpr (kSpelling.writeName != nullptr)
        kSpelling.writeName(tr_, out_, word);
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
  Position position_ = TermStart;
  int depth_ = 0;   // parentheses open
  int signs_ = 0;   // unary operators in a row, "(" between them or not
  bool reported_ = false;
  std::size_t outStart_ = 0;
};

template <const ZilogSpelling& kSpelling>
void ReadExpression(OraxToZilog& tr, const shell::Operand& text) {
  ExpressionReader<kSpelling>(tr, text, tr.scratch).Run();
}


}  // namespace

ExpressionReaderFunction ExpressionReaderOf(std::string_view dialect) {
  return dialect == "asl" ? ReadExpression<kAslSpelling> : ReadExpression<kMakerSpelling>;
}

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

std::string_view CharacterConstant(OraxToZilog& tr, char c) {
  const char quoted[] = {'\'', c, '\'', '\''};
  const std::string_view unit(quoted, c == '\'' ? 4 : 3);
  tr.scratch.clear();
  bool noForm = false;
  SpellingOf(tr).writeQuoted(tr.scratch, unit, noForm);
  return tr.scratch.view();
}

void WriteRenamed(OraxToZilog& tr, std::string_view name) {
  if (name.find('?') == std::string_view::npos) return tr.out.Write(name);
  tr.scratch.clear();
  AppendAslName(tr.scratch, name);
  tr.out.Write(tr.scratch.view());
}

void ExpressionToZilog(OraxToZilog& tr, shell::Operand& text) {
  if (text.empty()) return;
  tr.scratch.clear();
  tr.expressionReader(tr, text);
  text.swap(tr.scratch);
}

}  // namespace orax2zilog
