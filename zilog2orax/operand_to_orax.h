#pragma once
// Zilog operands and condition codes into their ORAX forms: working
// registers and pairs, indirect, immediate and indexed operands, control
// register names. Every operation rewrites the operand text in place.

#include <string_view>

#include "shell/text_buffer.h"
#include "zilog2orax/expression_to_orax.h"
#include "zilog2orax/zilog_to_orax.h"

namespace zilog2orax {

// The match operations leave the expression e of R(e) and RR(e) as written;
// RegisterExpressionToOrax translates it afterwards.

/// R0 to R15 stay; R(e) becomes W^e. False (text unchanged) otherwise.
bool MatchWorkingRegister(shell::TextBuffer& text);
/// RRn becomes Rn followed by R and n + 1; RR(e) becomes W^e.
bool MatchWorkingRegisterPair(shell::TextBuffer& text);
/// @Rn becomes {Rn}; @R(e) becomes {W^e}.
bool MatchIndirectWorkingRegister(shell::TextBuffer& text);
/// @RRn becomes {RnRn+1}; @RR(e) becomes {W^e}.
bool MatchIndirectWorkingRegisterPair(shell::TextBuffer& text);
/// One of the 20 control register names; FLAGS becomes F.
bool MatchControlRegister(shell::TextBuffer& text);
/// The form of a register pair by expression, RR(e), and the characters it
/// has more in front of e than the W^e it becomes (R(e) has as many): the
/// shift of RegisterExpressionToOrax for it.
inline constexpr std::string_view kPairByExpression = "RR(";
inline constexpr int kPairExpressionShift = 1;
/// The shift of RegisterExpressionToOrax for an operand as collected:
/// kPairExpressionShift when RR( stands in it, else 0.
inline int RegisterExpressionShift(std::string_view operand) {
  return operand.find(kPairByExpression) != std::string_view::npos ? kPairExpressionShift : 0;
}
/// The expression e of a register written W^e or {W^e} by a match
/// operation, translated; shift is the number of characters that the Zilog
/// form had more in front of e (1 for RR(e), against W^e), so that a problem
/// is placed in the operand as collected.
ExpressionProblem RegisterExpressionToOrax(shell::TextBuffer& text, ExpressionReading reading, int shift);
/// @x becomes {x}, x a control register name or a translated expression;
/// false for a text that is not "@" with something behind it. A problem of
/// the expression is left in problem.
bool IndirectToOrax(shell::TextBuffer& text, ExpressionReading reading, ExpressionProblem& problem);

// The operand translations below return the first problem of an expression
// in the operand, placed in the operand as collected; the text is then not
// to be used.

/// The general byte operand of most instructions, its expressions read as
/// reading says.
[[nodiscard]] ExpressionProblem OperandToOrax(shell::TextBuffer& text, ExpressionReading reading);
/// The operand of INCW and DECW.
[[nodiscard]] ExpressionProblem WordOperandToOrax(shell::TextBuffer& text,
                                                  ExpressionReading reading);
/// An operand of LD: d(Rn) becomes {Rn}+d, anything else as OperandToOrax;
/// (Rn) without displacement is error 47.
[[nodiscard]] ExpressionProblem IndexedOperandToOrax(ZilogToOrax& tr, shell::TextBuffer& text);
/// An indirect jump or call target; the marker "@" alone draws error 47.
[[nodiscard]] ExpressionProblem IndirectTargetToOrax(ZilogToOrax& tr, shell::TextBuffer& text);
/// A condition code of JP and JR: NZ becomes NE, C becomes CS, ...
void ConditionToOrax(shell::TextBuffer& text);

/// Appends the displacement of an indexed operand: "+0" for an empty
/// expression, the expression itself when it begins with a sign, else "+"
/// and the expression.
void AppendDisplacement(shell::TextBuffer& to, const shell::TextBuffer& expression);

}  // namespace zilog2orax
