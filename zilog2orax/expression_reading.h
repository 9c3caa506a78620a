#pragma once
// What reading an expression takes and gives back: the dialect's tables
// with the radix in force, and the first token without an exact ORAX form.

#include "shell/error_report.h"

namespace zilog2orax {

/// The token tables of one notation of expressions: operators, number forms,
/// strings. Defined beside the reader.
struct ExpressionDialect;
/// How an expression is read: the tables of its dialect and the radix in
/// force (RADIX): in radix 16, a trailing B or D is a digit, not a suffix.
struct ExpressionReading {
  const ExpressionDialect* dialect;
  int radix = 10;
};
/// The first token of an expression that has no exact ORAX form.
struct ExpressionProblem {
  shell::ErrorNumber number{};
  int pos = 0;  // its 1-based position in the text as it was handed over; 0: no problem
  explicit operator bool() const { return pos > 0; }
};

}  // namespace zilog2orax
