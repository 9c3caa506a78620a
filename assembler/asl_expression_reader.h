#pragma once
// Reads one of asl's expressions into the pool, in postfix order: its
// terms (numbers, strings, symbols, $, calls) and its operators, grouped by
// asl's ranks (shell/operator_ranks.h, 1 the tightest; a sign binds as
// + and - do, so that -1>>28 is -(1>>28)) with the meanings of
// operators.h. A call of a FUNCTION the source defined is read as its body
// with the arguments in place of the parameters; \{expression} in a string
// is the value's text, which the owner computes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assembler/asl_numbers.h"
#include "assembler/expression.h"

namespace assembler {

/// A FUNCTION of the source: its parameters and its body.
struct AslFunction {
  std::string name;
  std::vector<std::string> parameters;
  std::string body;
};

/// What the expression reader asks of the statement reader.
class AslExpressionOwner {
 public:
  virtual ~AslExpressionOwner() = default;
  /// The FUNCTION of that name (letters in any case), or null.
  virtual const AslFunction* FindFunction(std::string_view name) const = 0;
  /// The text of the value of expression, for \{...} in a string; false
  /// when it has none yet.
  virtual bool ValueText(std::string_view expression, std::string& text) = 0;
  /// The functions asl answers from what it knows while reading
  /// (DEFINED(name), ASSUMEDVAL(RP)): the value of function(argument), or
  /// none when function is not one of them.
  virtual std::optional<std::int64_t> Inquire(std::string_view function, std::string_view argument) = 0;
  /// The name a symbol written so is stored by (asl's temporary symbols:
  /// $$x, .x, and the nameless - and + as a whole operand); valid until the
  /// next call.
  virtual std::string_view SymbolName(std::string_view written) = 0;
  /// The value of a symbol asl gives each line (MOMLINE: the line's
  /// number), or none for another name.
  virtual std::optional<std::int64_t> LineSymbol(std::string_view name) const = 0;
  /// Notes that a symbol of that stored name is referenced (IFUSED).
  virtual void NoteUse(std::string_view name) = 0;
  /// The register a name was made to stand for (x EQU r1), as written, or none.
  virtual std::optional<std::string_view> AliasedRegister(std::string_view name) const = 0;
};

/// Why an expression could not be read, and where.
struct AslReadError {
  std::string_view why;  // empty: no error
  int column = 0;
  bool Failed() const { return !why.empty(); }
};

class AslExpressionReader {
 public:
  AslExpressionReader(ExpressionPool& pool, AslExpressionOwner& owner) : pool_(pool), owner_(owner) {}

  /// Reads text, which begins at column of its line, as one whole
  /// expression into pool: Begin .. Finish. An empty ref after an error.
  ExpressionRef Read(std::string_view text, int column, const AslNumberForms& forms, AslReadError& error);

  ExpressionPool& Pool() { return pool_; }

  /// CHARSET: the code each character of a string or character constant
  /// stands for, one to one until changed.
  void ResetCharset() { charset_ = kIdentity; }
  /// The characters first..last stand for target, target + 1, ...
  void MapCharacters(std::uint8_t first, std::uint8_t last, std::uint8_t target);
  /// text's characters replaced by the codes they stand for.
  void Translate(std::string& text) const;

  /// Decodes the text between the quotes of a string into out (escapes
  /// read); false with error set when an escape stands for nothing.
  bool DecodeString(std::string_view inside, int column, std::string& out, AslReadError& error);

 private:
  struct Cursor {
    std::string_view text;
    std::size_t pos = 0;
    int column = 0;  // of text[0]
    int fixed = 0;   // a function's body: every node at the call's column
  };

  // Which signs may stand at the front of a term: asl takes + and - only
  // at the start, behind "(" and behind the logical operators and the
  // comparisons (7*-2 is an error), and nothing behind a single ~.
  struct Signs {
    bool sign = true;
    bool tilde = true;
  };
  static constexpr Signs kAnySign{true, true};
  void Binary(Cursor& at, int limit, Signs signs = kAnySign);
  void Unary(Cursor& at, Signs signs);
  void Term(Cursor& at);
  void Name(Cursor& at);
  /// A symbol onto the pool, its use noted with the owner.
  void PushSymbol(std::string_view name, int column);
  void Quoted(Cursor& at);
  void Call(Cursor& at, std::string_view name, int column);
  void UserCall(Cursor& at, const AslFunction& function, int column);
  void Val(std::string_view argument, int column);
  /// The arguments of a call from its "(" on, each as a range of at.text;
  /// at ends behind the ")".
  bool Arguments(Cursor& at, std::vector<std::pair<std::size_t, std::size_t>>& ranges);
  void Fail(std::string_view why, int column);
  void SkipBlanks(Cursor& at) const;
  int ColumnOf(const Cursor& at) const { return at.fixed != 0 ? at.fixed : at.column + static_cast<int>(at.pos); }

  static constexpr std::array<std::uint8_t, 256> kIdentity = [] {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>(i);
    return table;
  }();

  ExpressionPool& pool_;
  AslExpressionOwner& owner_;
  std::array<std::uint8_t, 256> charset_ = kIdentity;
  AslNumberForms forms_;
  AslReadError error_;
  int depth_ = 0;
  std::string decoded_;
};

}  // namespace assembler
