#pragma once
// The pseudo-instructions that write no data: conditional assembly, listing
// and page control, macro definitions, the number base, program start and
// end, and the ORAX statements that the Zilog side only gets as comments.
// Each routine is entered with scanPos right behind its keyword.

#include <string_view>

#include "orax2zilog/orax_to_zilog.h"

namespace orax2zilog {

/// How a row takes what follows its keyword.
enum class OperandWay {
  None,           // nothing: whatever follows is left to the line driver
  Translated,     // one operand, translated as an expression
  Collected,      // one operand as collected, upper case, not translated
  RestOfLine,     // the rest of the source line, comment included, unchanged
  StatementText,  // the text up to the comment, unchanged
};

/// .KEYWORD [operand]  ->  C tab KEYWORD [tab operand]
void PassOnAsComment(OraxToZilog& tr, std::string_view keyword, OperandWay way);

/// Copies the rest of the source line from its first non-blank on, comment
/// included, and moves scanPos to the end of the line.
void WriteRestOfLine(OraxToZilog& tr);

/// .IF expression  ->  COND expression
void TranslateIf(OraxToZilog& tr);
/// .ELSE  ->  ELSE
void TranslateElse(OraxToZilog& tr);
/// .ENDIF  ->  ENDC
void TranslateEndif(OraxToZilog& tr);
/// .LIST expression  ->  C LIST expression
void TranslateList(OraxToZilog& tr);
/// .ENDLIST  ->  C ENDLIST
void TranslateEndlist(OraxToZilog& tr);
/// .CHAP [text]  ->  *EJECT, or *HEADING "text"
void TranslateChapter(OraxToZilog& tr);
/// .TITLE text  ->  *HEADING "text"
void TranslateTitle(OraxToZilog& tr);
/// .MACRO name, parameter, ...  ->  name MACRO #parameter,...
void TranslateMacro(OraxToZilog& tr);
/// .BASE n  ->  RADIX n, or C BASE n when n is no radix
void TranslateBase(OraxToZilog& tr);
/// .START label  ->  C START label
void TranslateStart(OraxToZilog& tr);
/// .END  ->  END [C START: label]
void TranslateEnd(OraxToZilog& tr);
/// Writes the END statement, behind the control-register definitions of a
/// dialect that defines them, with the start label when one was given (as
/// its operand or as a comment); the line stays open.
void WriteEndStatement(OraxToZilog& tr);
/// .PROC name  ->  C PROC NAME, or the dialect's cpu line
void TranslateProcessor(OraxToZilog& tr);
/// Reports a macro statement where the dialect has no macros of that form.
void ReportMacroStatement(OraxToZilog& tr);
/// .LAYOUT name rest  ->  C LAYOUT NAME rest
void TranslateLayout(OraxToZilog& tr);

}  // namespace orax2zilog
