#pragma once
// asl's FUNCTION definitions (hi function x,(x>>8)&255): the definition is
// recorded in the run state and its line becomes an ORAX comment; each call
// hi(TABLE) is expanded in place, before the expression is read, into the
// body in parentheses with each parameter replaced by its argument in
// parentheses: ((((TABLE))>>8)&255). The arguments are values, so that
// the parentheses keep the meaning of a call.

#include "zilog2orax/zilog_to_orax.h"

namespace zilog2orax {

/// NAME FUNCTION P1,P2,body: the name stands from column nameStart up to
/// nameEnd, a colon may follow it, and scanPos stands on the word FUNCTION.
/// Records the definition and makes the line an ORAX comment; a definition
/// that cannot be recorded is reported and stays as written.
void DefineFunction(ZilogToOrax& tr, int nameStart, int nameEnd);

/// Expands the calls of the recorded functions in the statement from column
/// from up to its comment. A call that cannot be expanded exactly (a wrong
/// number of arguments, a function that calls itself, an expansion too long)
/// is reported at the call, and the line then stays as it is.
void ExpandFunctionCallsInLine(ZilogToOrax& tr, int from);
inline void ExpandFunctionCalls(ZilogToOrax& tr, int from) {
  if (!tr.functions.empty()) ExpandFunctionCallsInLine(tr, from);
}

}  // namespace zilog2orax
