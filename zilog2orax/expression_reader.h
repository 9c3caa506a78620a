#pragma once
// The expression reader: one expression, read token by token from the
// front (expression_to_orax.cc), its ranked reading regrouping the terms
// for ORAX (expression_ranks.h).
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

#include "zilog2orax/expression_escapes.h"
#include "zilog2orax/expression_lexer.h"
#include "zilog2orax/expression_output.h"
#include "zilog2orax/expression_rows.h"
#include "zilog2orax/expression_reading.h"
#include "zilog2orax/expression_width.h"
#include "zilog2orax/expression_names.h"

namespace zilog2orax {
// A part of the expression reader, which only expression_to_orax.cc
// includes: its names are that unit's own.
namespace {

// One expression, read token by token from the front. kRanked: the
// dialect's operators bind by rank, and the reader writes parentheses where
// ORAX would group the terms otherwise.
template <bool kRanked>
class Reader {
 public:
  Reader(const ExpressionDialect& dialect, std::string_view text, int radix)
      : d_(dialect), text_(text), radix_(radix) {}

  // Reads the whole text; the first problem, with its 0-based index in the
  // text, or none.
  ExpressionProblem Read();
  // True when a token was written otherwise than it stands.
  bool Changed() const { return copied_ > 0 || !out_.View().empty(); }
  // The translation of the text in front of Translated(): the text behind
  // the last changed token is the same in both, and is not copied.
  std::string_view Written() const { return out_.View(); }
  std::size_t Translated() const { return copied_; }

 private:
  // An operator of HIGH or LOW that waits for the end of its operand.
  // Trivial, so that the stack of them costs nothing to set up.
  struct Pending {
    const char* orax;
    std::size_t size;
    int depth;
  };

  char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
  // The text from from up to to, both within it: no bounds test, which
  // string_view::substr makes with its exception path.
  std::string_view Slice(std::size_t from, std::size_t to) const {
    return {text_.data() + from, to - from};
  }
  ExpressionProblem Problem(E number, std::size_t at) const {
    return {number, static_cast<int>(at) + 1};
  }
  const SymbolRow* FindSymbol() const;
  // The row of word that may stand at place (by default where the reader is).
  const WordRow* FindWord(std::span<const WordRow> rows, std::string_view word) const {
    return FindWordAt(rows, word, place_);
  }
  // Inline up to the test that passes most names at once.
  const WordRow* FindWordAt(std::span<const WordRow> rows, std::string_view word,
                            Place place) const {
    // Most names are no operator word: a word longer than any, or one whose
    // first or last character begins or ends none, is passed at once.
    if (word.size() > kLongestWord ||
        !d_.wordEnds[static_cast<unsigned char>(ToUpper(word.back()))] ||
        !d_.wordStarts[static_cast<unsigned char>(ToUpper(word.front()))])
      return nullptr;
    return FindWordRow(rows, word, place);
  }
  static const WordRow* FindWordRow(std::span<const WordRow> rows, std::string_view word,
                                    Place place);
  std::size_t NameEnd(std::size_t from, std::size_t& plainEnd) const;
  std::size_t DottedWordEnd(std::size_t from) const;
  // The term that ends here is complete: the operators waiting for it
  // are written. Inline up to the test, since mostly none waits.
  void TermComplete() {
    place_ = BehindTerm;
    signs_ = 0;
    if (!pending_.Empty()) WritePending();
    if constexpr (kRanked) r_.operand = {r_.termStart, OutAt(pos_), kTermLevel};
  }
  void WritePending();
  // The characters from start up to end are written as orax and then more.
  // Tokens written as they stand cost nothing: the text is copied in runs,
  // up to the next token that changes.
  void Put(std::size_t start, std::size_t end, std::string_view orax,
           std::string_view more = {}) {
    out_.Append(Slice(copied_, start), orax, more);
    copied_ = end;
  }

  ExpressionProblem Symbol(const SymbolRow& row);
  ExpressionProblem Word(const WordRow& row, std::size_t end);
  ExpressionProblem Number();
  ExpressionProblem PercentNumber(const SymbolRow& row);
  // The readers of the forms the maker's dialect does not have stay out of line,
  // so that its reading keeps the size it had.
  [[gnu::noinline]] ExpressionProblem MarkedNumber(std::size_t at, std::size_t digitsAt, std::string_view prefix);
  template <class Quotes>
  [[gnu::noinline]] ExpressionProblem QuotedBy();
  bool StandsAlone(std::size_t at, std::size_t length) const;
  void WriteCharacter(std::size_t at, unsigned char c, bool byValue);

  // The ranked reading. An operand read so far: where it begins in the
  // output, and the ORAX level of its last operator (a term: kTermLevel).
  struct Operand {
    std::size_t start = 0;
    std::size_t end = 0;  // behind its last character (blanks behind it are not its own)
    unsigned char level = kTermLevel;
    bool wide = false;  // it may have bits above the 16 in asl (~A, -A)
  };
  // An operator waiting for its right operand, a sign or "~" waiting for its
  // operand, or an open parenthesis.
  enum class Kind : unsigned char { Binary, Prefix, Group };
  struct Waiting {
    Kind kind;
    unsigned char rank;
    unsigned char level;
    std::size_t start;     // of the left operand, the prefix or the parenthesis
    std::size_t leftEnd;  // Binary: where the left operand ends in the output
    unsigned char leftLevel;
    bool leftWide;
    High high;          // Binary: what it does with the bits above 16
    std::size_t textAt;  // where the operator stands in the text
    bool widens;         // Prefix: "-" and "~" (not "+")
  };
  // Where the character at i of the text stands in the output.
  std::size_t OutAt(std::size_t i) const { return out_.Size() + (i - copied_); }
  // The output is complete up to the character at i of the text.
  void CopyUpTo(std::size_t i) { Put(i, i, {}); }
  void Wait(const Waiting& waiting) { r_.waiting.Push(waiting); }
  // A sign, "~", NOT or HIGH in front of a term: a run of more than the
  // nesting limit is a problem at the first one beyond it.
  bool TooManySigns() { return ++signs_ > kMaxNesting; }
  // Completes the operators waiting at the top that bind at least as tightly
  // as rank (all of them up to the open parenthesis for rank 255). A problem
  // when one of them reads bits above 16 that its operand may have.
  ExpressionProblem Complete(unsigned rank);
  void CompletePrefix(const Waiting& top, const Operand& right);
  ExpressionProblem HighBits(const Waiting& top, const Operand& right, bool& wide) const;
  void CompleteUnsigned(const Waiting& top, const Operand& right);
  void CompleteBinary(const Waiting& top, const Operand& right, bool wide);
  // The output from start up to end goes into parentheses.
  void Parenthesize(std::size_t start, std::size_t end) {
    out_.Insert(end, ")");
    out_.Insert(start, "(");
  }
  ExpressionProblem RankedSymbol(const SymbolRow& row, std::size_t at);
  ExpressionProblem Quoted();
  ExpressionProblem Name();
  ExpressionProblem Dotted();

  const ExpressionDialect& d_;
  std::string_view text_;
  int radix_;
  std::size_t pos_ = 0;
  Place place_ = TermStart;
  int depth_ = 0;  // parentheses open
  int signs_ = 0;  // operators in front of the term being read
  Stack<Pending, 16> pending_;
  std::size_t copied_ = 0;  // the text in front of it is in out_
  Output out_;
  // The ranked reading, which takes no room in the other.
  struct Ranked {
    std::size_t termStart = 0;  // in the output, of the term being read
    Operand operand;
    Stack<Waiting, 32> waiting;
  };
  struct Unranked {};
  [[no_unique_address]] std::conditional_t<kRanked, Ranked, Unranked> r_;
};

}  // namespace
}  // namespace zilog2orax
