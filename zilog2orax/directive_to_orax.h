#pragma once
// Zilog assembler directives (DB, DS, ORG, COND, END, ...) into ORAX
// pseudo-instructions. Each is entered from the statement dispatch with the
// directive word in tr.line.Identifier (its place in identStart, identEnd)
// and scanPos on the first operand character.

#include "zilog2orax/zilog_to_orax.h"

namespace zilog2orax {

/// One routine per directive word: each replaces the word by its ORAX
/// pseudo-instruction and rewrites the operands in place; END and DB may
/// write whole lines of their own ahead of the edited line.
void TranslateDs(ZilogToOrax& tr);
void TranslateDb(ZilogToOrax& tr);
void TranslateDw(ZilogToOrax& tr);
void TranslateDl(ZilogToOrax& tr);
void TranslateEnd(ZilogToOrax& tr);
void TranslateOrg(ZilogToOrax& tr);
void TranslateCond(ZilogToOrax& tr);
void TranslateDefs(ZilogToOrax& tr);
void TranslateDefm(ZilogToOrax& tr);
void TranslateDefw(ZilogToOrax& tr);
void TranslateDefb(ZilogToOrax& tr);
void TranslateElse(ZilogToOrax& tr);
void TranslateEndm(ZilogToOrax& tr);
void TranslateEndc(ZilogToOrax& tr);
void TranslateAseg(ZilogToOrax& tr);
void TranslateRadix(ZilogToOrax& tr);
void TranslateIf(ZilogToOrax& tr);
void TranslateAlign(ZilogToOrax& tr);
void TranslateInclude(ZilogToOrax& tr);

/// Writes the line tab ".ENDLIST" when a listing block is open, and closes it.
void CloseListingBlock(ZilogToOrax& tr);

}  // namespace zilog2orax
