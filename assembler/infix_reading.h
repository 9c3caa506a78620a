#pragma once
// The loop the expression readers of ORAX and of the maker's notation run
// over an expression: a term, an operator, a term, and so on from the
// front, the builder doing the precedence; the first failure with its
// column. A reader derives from InfixReading<itself> and gives Term(pool),
// which reads a term or a sign or "(" in front of one, and Operator().

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "assembler/expression_builder.h"
#include "assembler/program.h"
#include "assembler/source_scan.h"

namespace assembler {

/// An expression read, or why not and where (1-based column).
struct ExpressionRead {
  ExpressionRef ref;
  std::string_view why;
  int column = 0;
  bool ok() const { return why.empty(); }
};

template <typename Reader>
class InfixReading {
 protected:
  // What a token leaves: a failure, the reader at the start of a term (a
  // sign, "(", a binary operator), or behind a complete one.
  enum class Step : std::uint8_t { Failed, AtTerm, BehindTerm };

  /// Reads text, which begins at column, as one whole expression.
  ExpressionRead ReadInfix(std::string_view text, int column, ExpressionPool& pool, bool wholeString) {
    text_ = text;
    upper_.clear();
    for (const char c : text) upper_ += scan::Upper(c);
    column_ = column;
    wholeString_ = wholeString;
    i_ = 0;
    result_ = {};
    builder_.Begin(pool);
    Reader& reader = static_cast<Reader&>(*this);
    Step step = Step::AtTerm;
    for (;;) {
      i_ = scan::SkipBlanks(text_, i_);
      if (i_ >= text_.size()) break;
      step = step == Step::AtTerm ? reader.Term(pool) : reader.Operator();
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

  /// A character constant or string at i_, in the notation's quotes (a
  /// doubled quote stands for itself): a character's code, or two
  /// characters' as a 16-bit number; a string of several characters alone
  /// is a data item's characters when wholeString. missingQuote: the
  /// report of one that is not closed.
  Step QuotedTerm(ExpressionPool& pool, std::string_view missingQuote) {
    const int column = column_ + static_cast<int>(i_);
    const std::size_t length = scan::QuotedLength(text_.substr(i_));
    if (length == 0) return Fail(missingQuote, i_);
    scan::Unquote(text_.substr(i_, length), quoted_);
    if (quoted_.empty()) return Fail("empty string", i_);
    const bool alone = i_ == 0 && length == text_.size();
    if (alone && wholeString_ && quoted_.size() > 1) {
      pool.PushString(quoted_, column);
    } else {
      if (quoted_.size() > 2) return Fail("string too long for a value", i_);
      std::int64_t value = 0;
      for (const char ch : quoted_) value = value << 8 | static_cast<unsigned char>(ch);
      pool.PushNumber(value, column);
    }
    i_ += length;
    return Step::BehindTerm;
  }

  /// The first failure of the expression counts; at is an index in the text.
  Step Fail(std::string_view why, std::size_t at) {
    if (result_.ok()) {
      result_.why = why;
      result_.column = column_ + static_cast<int>(at);
    }
    return Step::Failed;
  }

  ExpressionBuilder builder_;
  std::string_view text_;
  std::string upper_;  // the text in capitals
  std::size_t i_ = 0;
  int column_ = 0;
  bool wholeString_ = false;
  ExpressionRead result_;
  std::string quoted_;  // the characters of a string read
};

}  // namespace assembler
