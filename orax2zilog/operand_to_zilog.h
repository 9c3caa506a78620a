#pragma once
// ORAX operands into Zilog operands: working registers (R5, W^5), register
// pairs (R4R5), indirect forms in braces ({R5}, {R4R5}, {TABLE}), control
// registers ($P0, F) and everything else as an expression.
//
// The recognisers test one form each; when it matches they rewrite the text
// in place and return true, otherwise they leave it alone. The translators
// try the recognisers in a fixed order and rewrite whatever the text is.
// No routine here reports an error.

#include <string>
#include <string_view>

#include "orax2zilog/orax_to_zilog.h"

namespace orax2zilog {

/// Removes prefix from the front of text when it stands there; true when it did.
bool RemovePrefix(shell::Operand& text, std::string_view prefix);

/// True for R0 to R15 (decimal, no leading zero); changes nothing.
bool IsWorkingRegister(std::string_view text);

/// W^R5 -> R5, W^3 / W^H'F / W^2+1 -> R3 / R15 / R3, W^X -> R(X); matches
/// whenever the text begins with "W^".
bool WorkingRegisterToZilog(OraxToZilog& tr, shell::Operand& text);

/// {R5} -> @R5, {R12} -> @R12.
bool IndirectRegisterToZilog(shell::TextBuffer& text);

/// R4R5 -> RR4, R14R15 -> RR14 (the second register one above the first).
bool RegisterPairToZilog(shell::TextBuffer& text);

/// {R4R5} -> @RR4.
bool IndirectPairToZilog(shell::TextBuffer& text);

/// $P0 -> P0, F -> FLAGS, SIO -> SIO ...: the control register names.
bool ControlRegisterToZilog(shell::TextBuffer& text);

/// {inner} -> @inner: {W^5} -> @R5, {$P0} -> @P0, {(X+1)} -> @X+1, {8^H'20} -> @20H.
bool IndirectToZilog(OraxToZilog& tr, shell::Operand& text);

/// The 16-bit indirect forms: {R4R5}, {(R4R5)}, {W^R4R5} -> @RR4, {W^4} -> @RR4,
/// {W^P} -> @RR(P); an empty text counts as recognised. A form it does not
/// recognise is left unchanged.
bool PairAddressToZilog(OraxToZilog& tr, shell::Operand& text);

/// A byte operand: the source or destination of arithmetic, logic, loads and
/// one-operand instructions (#H'FF -> #0FFH, W^5 -> R5, {R5} -> @R5).
void OperandToZilog(OraxToZilog& tr, shell::Operand& text);

/// The operand of DECW and INCW (R4R5 -> RR4).
void WordOperandToZilog(OraxToZilog& tr, shell::Operand& text);

/// The target of a jump or call ({R6R7} -> @RR6, {TABLE} -> @TABLE, 16^START -> START).
void TargetToZilog(OraxToZilog& tr, shell::Operand& text);

/// The value of SRP without its "#": #8^H'20 -> 20H.
void ImmediateToZilog(OraxToZilog& tr, shell::Operand& text);

}  // namespace orax2zilog
