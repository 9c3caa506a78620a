#pragma once
// Turns an infix expression, as a notation's reader meets its tokens from
// left to right, into the postfix nodes of an ExpressionPool: a term goes
// to the pool at once, an operator waits until one that binds no tighter,
// a closing parenthesis or the end comes. How tightly each operator binds
// is the reader's to say (its notation's ranks); operators of one rank
// group from the left, and the operators of one operand, which stand in
// front of it, bind tighter than any of two. The reader keeps track of
// where it stands (at a term or behind one); the builder keeps the stack.

#include <cstdint>
#include <vector>

#include "assembler/expression.h"
#include "assembler/operators.h"

namespace assembler {

class ExpressionBuilder {
 public:
  /// The rank of the operators of one operand: above every binary rank.
  static constexpr unsigned kPrefixRank = 255;

  /// Opens an expression in pool; the reader pushes its terms there itself.
  void Begin(ExpressionPool& pool);
  /// op in front of the term that follows.
  void Prefix(Operator op, int column);
  /// op between the term before and the one that follows; a higher rank
  /// binds tighter.
  void Infix(Operator op, unsigned rank, int column);
  void Open();
  /// Closes the innermost group; false when none is open.
  bool Close();
  /// Whether a group is open.
  bool InGroup() const;
  /// Closes the expression: the operators still waiting are applied. Empty
  /// when a group is left open or the nodes make no one value.
  ExpressionRef Finish();

 private:
  struct Waiting {
    Operator op;
    unsigned rank;
    bool group;
    bool unary;
    int column;
  };
  // Applies the waiting operators that bind at least as tightly as rank.
  void Apply(unsigned rank);

  ExpressionPool* pool_ = nullptr;
  std::vector<Waiting> waiting_;
  int groups_ = 0;
};

}  // namespace assembler
