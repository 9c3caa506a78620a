#pragma once
// Reads an ORAX expression token by token and writes each token as the Zilog
// token with the same meaning: numbers in every radix form, names, local
// symbols, the location counter APC, strings and one-character constants,
// the operators and parentheses. A token that has no Zilog token of the same
// meaning is reported at its column and written as it stands.

#include <string_view>

#include "orax2zilog/orax_to_zilog.h"

namespace orax2zilog {

/// Translates text in place (it comes from the operand collector, upper case
/// but for strings and one-character constants; its column places reports).
void ExpressionToZilog(OraxToZilog& tr, shell::Operand& text);

/// True when name, an ORAX symbol, is a word a Zilog assembler reads as
/// something else (a register, a condition, an operator) or one of the names
/// ORAX_Z8 generates (M_0, Z_0): it cannot be written as it is.
bool IsReservedInZilog(std::string_view name);

/// The one-character constant of c in the dialect's form ('x'; the
/// apostrophe as '''' or '\''), held in tr.scratch until its next use.
std::string_view CharacterConstant(OraxToZilog& tr, char c);

/// Collects the operand (a blank or tab must stand in front of it, else
/// error 45), translates it as an expression and writes it. Stops at a comma.
void WriteTranslatedOperand(OraxToZilog& tr);

/// Appends name with each "?" as "Q." (no ORAX name holds a dot, so the
/// names stay apart).
inline void AppendRenamed(shell::TextBuffer& to, std::string_view name) {
  for (const char c : name) {
    if (c == '?')
      to += "Q.";
    else
      to += c;
  }
}

/// name with each "?" written as "Q.".
void WriteRenamed(OraxToZilog& tr, std::string_view name);

/// Writes name, a label or an assigned symbol, as the dialect of the run
/// takes it ("?" as "Q." where the dialect renames it).
inline void WriteName(OraxToZilog& tr, std::string_view name) {
  if (tr.directives.questionMarkRenamed) return WriteRenamed(tr, name);
  tr.out.Write(name);
}

}  // namespace orax2zilog
