#pragma once
// asl's MACRO definitions and the bodies of REPT, IRP, IRPC and WHILE as
// the reader keeps them, and the text of one body line with the
// parameters replaced by their arguments: whole names only, letters in
// any case, in strings too (asl replaces there as well); ARGCOUNT is the
// number of arguments, ALLARGS all of them with commas between.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace assembler {

/// A parameter of a MACRO and its default ("p=default").
struct AslParameter {
  std::string name;
  std::string fallback;
};

struct AslMacro {
  std::string name;
  std::vector<AslParameter> parameters;
  std::string body;  // its lines, each ending in '\n'
  std::vector<std::string> locals;  // the labels body defines (CollectLocalLabels)
};

/// What the parameters of a body stand for during one expansion.
struct AslBindings {
  std::vector<std::string> names;
  std::vector<std::string> values;  // values[i] for names[i]; an expansion keeps more when it has more
  bool counts = false;              // ARGCOUNT and ALLARGS have a meaning (a MACRO's body)
  std::size_t arguments = 0;        // the arguments the call gave
  std::size_t shifted = 0;          // SHIFT: the arguments dropped from the front
  /// The labels the body defines, local to one expansion (or one round of
  /// a repetition): each is written with suffix behind it.
  std::vector<std::string> locals;
  std::string suffix;
};

/// The labels body defines in its label field (not names of EQU, SET,
/// MACRO, FUNCTION and the like), into out.
void CollectLocalLabels(std::string_view body, std::vector<std::string>& out);

/// text with its letters outside quotes in capitals, as asl hands a macro
/// its arguments.
std::string ArgumentText(std::string_view text);

/// line with each bound name replaced, written to out.
void SubstituteParameters(std::string_view line, const AslBindings& bindings, std::string& out);

/// Whether word, letters in any case, opens a body that ENDM closes.
bool OpensBody(std::string_view word);

/// Whether name is a valid macro or parameter name: a letter or "_" first,
/// then letters, digits and "_".
bool IsAslName(std::string_view name);

}  // namespace assembler
