// The macros of the ORAX reader: .MACRO NAME, P1, P2 ... .ENDMACRO keeps
// its body; NAME A,B reads the body in place of the line, #P1 and #P2
// standing for A and B (ORAX_Z8 gives the parameters their "#" in the
// maker's header, and the body writes them so); a parameter the call gives
// no argument stands for nothing. .LOCALMACRO X,Y makes the names unique
// to each expansion, .EXITMACRO ends it.

#include "assembler/orax_reading.h"

namespace assembler::orax {
namespace {

using orax2zilog::Pseudo;

// A whole ORAX name (letters in any case), in capitals into out.
bool NameOf(std::string_view text, std::string& out) {
  out.clear();
  if (text.empty() || !IsOraxNameStart(scan::Upper(text[0]))) return false;
  for (const char c : text) {
    if (!IsOraxNameChar(scan::Upper(c))) return false;
    out.push_back(scan::Upper(c));
  }
  return true;
}

// .MACRO NAME, P1, ...: a header in error still takes its body, which is
// then not read.
void Definition(Reading& r, std::size_t word, std::size_t rest) {
  const std::size_t end = scan::CutOperands(r.line, rest, kRules, r.operands);
  macros::Macro macro;
  const char* why = nullptr;
  std::size_t at = word;
  if (r.operands.empty() || !NameOf(r.operands[0].Of(r.line), macro.name)) {
    why = "macro name expected";
    at = r.operands.empty() ? end : r.operands[0].begin;
  } else if (r.macros.Find(macro.name) != nullptr) {
    why = "macro defined twice";
    at = r.operands[0].begin;
  }
  for (std::size_t i = 1; i < r.operands.size() && why == nullptr; ++i) {
    std::string& name = macro.parameters.emplace_back();
    if (!NameOf(r.operands[i].Of(r.line), name)) why = "parameter name expected", at = r.operands[i].begin;
    for (std::size_t k = 0; k + 1 < macro.parameters.size() && why == nullptr; ++k)
      if (macro.parameters[k] == name) why = "parameter named twice", at = r.operands[i].begin;
  }
  r.macros.Begin(std::move(macro), r.lineNumber, why == nullptr);
  if (why != nullptr) Unreadable(r, why, at);
}

// The statements an expansion made so far hold an open .IF.
bool InsideCondition(const Reading& r, const macros::Frame& frame) {
  int depth = 0;
  for (const Statement& s : r.program.Statements().subspan(frame.firstStatement)) {
    if (s.kind == StatementKind::If) ++depth;
    if (s.kind == StatementKind::EndIf) --depth;
  }
  return depth > 0;
}

void Locals(Reading& r, macros::Frame& frame, std::size_t rest) {
  const std::size_t end = scan::CutOperands(r.line, rest, kRules, r.operands);
  if (r.operands.empty()) return Unreadable(r, "name expected", end);
  for (const scan::Span piece : r.operands) {
    std::string& name = frame.locals.emplace_back();
    if (!NameOf(piece.Of(r.line), name)) {
      frame.locals.pop_back();
      return Unreadable(r, "name expected", piece.begin);
    }
  }
}

}  // namespace

void MacroPseudo(Reading& r, Pseudo pseudo, std::size_t word, std::size_t rest) {
  macros::Frame* frame = r.macros.Innermost();
  switch (pseudo) {
    case Pseudo::Macro: return Definition(r, word, rest);
    case Pseudo::EndMacro: return Unreadable(r, ".ENDMACRO without .MACRO", word);
    case Pseudo::ExitMacro:
      if (frame == nullptr) return Unreadable(r, ".EXITMACRO outside a macro", word);
      if (!scan::AtStatementEnd(r.line, rest, kRules))
        return Unreadable(r, "end of line expected", scan::SkipBlanks(r.line, rest));
      // The conditions are the passes' to decide: the reader cannot end
      // an expansion in one.
      if (InsideCondition(r, *frame)) return Unreadable(r, ".EXITMACRO inside .IF is not assembled", word);
      frame->exited = true;
      return;
    case Pseudo::LocalMacro:
      if (frame == nullptr) return Unreadable(r, ".LOCALMACRO outside a macro", word);
      return Locals(r, *frame, rest);
    default: return;
  }
}

bool MacroCall(Reading& r, std::string_view name, std::size_t word, std::size_t rest) {
  const macros::Macro* macro = r.macros.Find(name);
  if (macro == nullptr) return false;
  scan::CutOperands(r.line, rest, kRules, r.operands);
  const char* why = macros::ExpandCall(r, *macro, "macro definition without .ENDMACRO",
                                       [](Reading& reading) { ReadLine(reading); });
  if (why != nullptr) Unreadable(r, why, word);
  r.reported = true;  // the line is done
  return true;
}

macros::BodyLine BodyLineOf(std::string_view line) {
  std::size_t i = scan::SkipBlanks(line, 0);
  std::size_t end = i;
  while (IsOraxNameChar(scan::Upper(scan::At(line, end)))) ++end;
  if (end > i && scan::At(line, end) == '$') ++end;
  if (end > i && scan::At(line, end) == ':') i = scan::SkipBlanks(line, end + 1);
  if (scan::At(line, i) != '.') return macros::BodyLine::Plain;
  std::string word;
  for (end = i + 1; IsOraxNameChar(scan::Upper(scan::At(line, end))) && word.size() < 16; ++end)
    word.push_back(scan::Upper(line[end]));
  const orax2zilog::PseudoWord* row = shell::FindWord(orax2zilog::kPseudoWords, word);
  if (row == nullptr) return macros::BodyLine::Plain;
  if (row->pseudo == Pseudo::Macro) return macros::BodyLine::Opens;
  if (row->pseudo == Pseudo::EndMacro) return macros::BodyLine::Closes;
  return macros::BodyLine::Plain;
}

void UnendedDefinition(Reading& r) {
  if (!r.macros.Defining()) return;
  r.macros.Abandon();
  r.program.AddUnreadable(r.macros.DefinitionLine(), "macro definition without .ENDMACRO", 1);
}

}  // namespace assembler::orax
