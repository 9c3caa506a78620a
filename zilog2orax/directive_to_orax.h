#pragma once
// Zilog assembler directives (DB, DS, ORG, COND, END, ...) into ORAX
// pseudo-instructions. Each is entered from the statement dispatch with the
// directive word in tr.line.Identifier (its place in identStart, identEnd)
// and scanPos on the first operand character.

#include <string_view>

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

// The directives of asl (the Macro Assembler AS) that differ from the
// default's. A word without an ORAX form is reported at the word and its
// line stays as written.
void TranslateAslDb(ZilogToOrax& tr);
void TranslateAslDw(ZilogToOrax& tr);
void TranslateAslDd(ZilogToOrax& tr);
void TranslateAslAlign(ZilogToOrax& tr);
void TranslateAslIf(ZilogToOrax& tr);
void TranslateAslElse(ZilogToOrax& tr);
void TranslateAslEndif(ZilogToOrax& tr);
void TranslateAslEndm(ZilogToOrax& tr);
void TranslateAslExitm(ZilogToOrax& tr);
void TranslateEnum(ZilogToOrax& tr);
void TranslateNextEnum(ZilogToOrax& tr);
void TranslateCpu(ZilogToOrax& tr);
void TranslateListingSetting(ZilogToOrax& tr);
void TranslateNewPage(ZilogToOrax& tr);
void TranslateListing(ZilogToOrax& tr);
void TranslateTitle(ZilogToOrax& tr);
void TranslateRelaxed(ZilogToOrax& tr);
void ReportNoOraxForm(ZilogToOrax& tr);
void ReportConditionWithoutOraxForm(ZilogToOrax& tr);
void ReportRepetition(ZilogToOrax& tr);
void ReportStructureStart(ZilogToOrax& tr);
void ReportStructureEnd(ZilogToOrax& tr);
void ReportEnumConf(ZilogToOrax& tr);

/// True when word (upper case) opens or closes an asl structure definition.
bool IsStructureWord(std::string_view word);
/// A line inside an asl structure definition: its fields are offsets, not
/// data, which ORAX has no form for. Reported at the first word.
void ReportInsideStructure(ZilogToOrax& tr);
/// A macro header opens a block that ENDM closes.
void OpenMacroBlock(ZilogToOrax& tr);

/// Writes the line tab ".ENDLIST" when a listing block is open, and closes it.
void CloseListingBlock(ZilogToOrax& tr);

}  // namespace zilog2orax
