#pragma once
// The ranked reading of the expression reader (asl): the operators that
// wait for their right operand are completed by their rank, and where ORAX
// would group the terms otherwise, parentheses are written; each result
// carries whether it may have bits above the 16 (expression_width.h).
#include "zilog2orax/expression_reader.h"

namespace zilog2orax {
// A part of the expression reader, which only expression_to_orax.cc
// includes: its names are that unit's own.
namespace {

template <bool kRanked>
ExpressionProblem Reader<kRanked>::Complete(unsigned rank) {
  while (!r_.waiting.Empty()) {
    const Waiting top = r_.waiting.Top();
    if (top.kind == Kind::Group || top.rank > rank) return {};
    r_.waiting.Pop();
    const Operand right = r_.operand;
    if (top.kind == Kind::Prefix) {
      CompletePrefix(top, right);
      continue;
    }
    bool wide = false;
    if (const ExpressionProblem problem = HighBits(top, right, wide)) return problem;
    if (top.high == High::Unsigned) {
      CompleteUnsigned(top, right);
    } else {
      CompleteBinary(top, right, wide);
    }
  }
  return {};
}

// In ORAX a sign binds to the term behind it alone.
template <bool kRanked>
void Reader<kRanked>::CompletePrefix(const Waiting& top, const Operand& right) {
  std::size_t end = right.end;
  if (right.level != kTermLevel) {
    Parenthesize(right.start, end);
    end += 2;
  }
  r_.operand = {top.start, end, kTermLevel, top.widens || right.wide};
}

// Whether the result of the operator top may have bits above the 16 (wide),
// or a problem when it reads such bits that an operand may have.
template <bool kRanked>
ExpressionProblem Reader<kRanked>::HighBits(const Waiting& top, const Operand& right,
                                            bool& wide) const {
  wide = top.leftWide || right.wide;
  switch (top.high) {
    case High::Either:
      break;
    case High::Makes:
      wide = true;
      break;
    case High::MakesCountRead:
      if (right.wide) return Problem(E::ValueNotCertain, top.textAt);
      wide = true;
      break;
    case High::Both:
      wide = top.leftWide && right.wide;
      break;
    case High::LeftRead:
      if (top.leftWide || right.wide) return Problem(E::ValueNotCertain, top.textAt);
      wide = false;
      break;
    case High::BothRead:
    case High::Unsigned:
      if (wide) return Problem(E::ValueNotCertain, top.textAt);
      break;
  }
  return {};
}

// (A.XOR.16'8000).LE.(B.XOR.16'8000): each operand one term.
template <bool kRanked>
void Reader<kRanked>::CompleteUnsigned(const Waiting& top, const Operand& right) {
  constexpr std::string_view kTurn = ".XOR.16'8000)";
  out_.Insert(right.end, kTurn);
  out_.Insert(right.start, "(");
  out_.Insert(top.leftEnd, kTurn);
  out_.Insert(top.start, "(");
  r_.operand = {top.start, right.end + 2 * (kTurn.size() + 1), top.level, false};
}

// The operands are grouped as ORAX reads them without parentheses, from
// left to right among operators of one level, or they get some.
template <bool kRanked>
void Reader<kRanked>::CompleteBinary(const Waiting& top, const Operand& right, bool wide) {
  std::size_t end = right.end;
  if (right.level <= top.level) {
    Parenthesize(right.start, end);
    end += 2;
  }
  if (top.leftLevel < top.level) {
    Parenthesize(top.start, top.leftEnd);
    end += 2;
  }
  r_.operand = {top.start, end, top.level, wide};
}

// An operator, a sign or a parenthesis of a dialect whose operators bind by rank.
template <bool kRanked>
ExpressionProblem Reader<kRanked>::RankedSymbol(const SymbolRow& row, std::size_t at) {
  switch (row.does) {
    case Does::Write:
      if (place_ == TermStart) {  // a sign or "~" in front of a term
        if (TooManySigns()) return Problem(E::NestingTooDeep, at);
        Wait({Kind::Prefix, row.rank, kTermLevel, OutAt(at), 0, kTermLevel, false, High::Either,
              at, row.orax != "+"});
      } else {
        // The operators waiting on the left that bind at least as tightly
        // have their right operand now.
        CopyUpTo(at);
        if (const ExpressionProblem problem = Complete(row.rank)) return problem;
        const OraxLevelRow* level = OraxLevelRowOf(row.orax);
        Wait({Kind::Binary, row.rank, level->level, r_.operand.start, r_.operand.end,
              r_.operand.level, r_.operand.wide, level->high, at, false});
      }
      Put(at, pos_, row.orax);
      place_ = TermStart;
      return {};
    case Does::OpenGroup:
      if (depth_ == kMaxNesting) return Problem(E::NestingTooDeep, at);
      Wait({Kind::Group, kTermLevel, kTermLevel, OutAt(at), 0, kTermLevel, false, High::Either,
            at, false});
      ++depth_;
      return {};
    default:  // Does::CloseGroup
      if (depth_ == 0) return Problem(E::IllegalSymbolInExpression, at);
      CopyUpTo(at);
      if (const ExpressionProblem problem = Complete(kTermLevel)) return problem;
      const Operand inside = r_.operand;
      r_.termStart = r_.waiting.Pop().start;  // the group is one term
      --depth_;
      TermComplete();
      r_.operand.wide = inside.wide;
      return {};
  }
}

}  // namespace
}  // namespace zilog2orax
