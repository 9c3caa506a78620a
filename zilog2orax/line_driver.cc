#include "zilog2orax/line_driver.h"

#include <string_view>

#include "shell/word_table.h"
#include "shell/zilog_keywords.h"
#include "zilog2orax/directive_to_orax.h"
#include "zilog2orax/edited_text.h"
#include "zilog2orax/expression_to_orax.h"
#include "zilog2orax/star_lines.h"
#include "zilog2orax/statement_to_orax.h"

namespace zilog2orax {
namespace {

// What follows the comment character at the start of an error line that
// ORAX_Z8 writes into its output.
constexpr std::string_view kEarlierErrorMark = " error ";

// Where the first word of a line stands while the driver decides whether it
// is a label, a symbol or a macro name (its text is kept in tr.firstWord).
struct WordPlace {
  int start;
  int end;
};

void ReadSourceLine(ZilogToOrax& tr, shell::LineReader& input) {
  const std::string_view raw = input.NextLine();
  tr.errors.SetSource(input.Name(), input.LinesRead(), raw.size());
  shell::StartSourceLine(tr.line, raw, tr.options.echoLines, !tr.options.progressMarks,
                         tr.progressCount);
}

// The words that give a name a value, and the ORAX assignment of each.
constexpr shell::WordPair kAssignments[] = {
    {"EQU", "="},    // a constant
    {"DEFL", "=="},  // a symbol that may be set again
    {"SET", "=="},   // DEFL as other Zilog-notation assemblers write it
};
static_assert(shell::HasNoDuplicateWords(kAssignments));
static_assert(shell::AreZilogKeywords(kAssignments));
static_assert(shell::FindWord(shell::kZilogKeywords, "MACRO") != nullptr);

// NAME EQU value  ->  NAME = value;  NAME DEFL value  ->  NAME == value
// The value runs up to a comma or the comment, blanks included.
void TranslateAssignment(ZilogToOrax& tr, const shell::WordPair& assignment) {
  shell::ZilogLine& line = tr.line;
  line.ReplaceIdentifier(static_cast<int>(line.Identifier.size()), assignment.replacement);
  line.SkipBlanks();
  const int start = line.scanPos;
  line.blankEndsOperand = false;
  line.CollectOperand();
  line.blankEndsOperand = true;
  if (!ReportedAt(line, ExpressionToOrax(line.OperandText, tr.Reading()), start))
    line.ReplaceOperandField(start, line.OperandText);
  line.Identifier.clear();
}

// One macro parameter at scanPos: #P -> P, translated; name goes in front
// of the first one.
void TranslateMacroParameter(ZilogToOrax& tr, std::string_view name) {
  shell::ZilogLine& line = tr.line;
  TextBuffer& parameter = line.OperandText;
  const int start = line.scanPos;
  line.CollectOperand();
  int at = start;
  if (!parameter.empty() && parameter[0] == '#') {
    parameter.erase(0, 1);
    ++at;
  }
  const ExpressionProblem problem = ExpressionToOrax(parameter, tr.Reading());
  if (problem) {
    // The parameter stays as written; the name still goes in front.
    parameter.assign(line.Text().substr(static_cast<std::size_t>(start - 1),
                                        static_cast<std::size_t>(line.scanPos - start)));
  }
  int shift = 0;
  if (!name.empty()) {
    parameter.insert(0, ",");
    parameter.insert(0, name);
    shift = static_cast<int>(name.size()) + 1;
  }
  line.ReplaceOperandField(start, parameter);
  // Reported on the line as written out, so that the caret stands under the token.
  if (problem) ReportAt(line, problem, at + shift);
}

// NAME MACRO #P1,#P2  ->  .MACRO NAME,P1,P2;  NAME MACRO  ->  .MACRO NAME
// The macro name moves behind .MACRO; what stood between name and MACRO
// now stands in front of .MACRO.
void TranslateMacroHeader(ZilogToOrax& tr, WordPlace name) {
  shell::ZilogLine& line = tr.line;
  line.Insert(line.identStart, ".");
  ++line.scanPos;
  const int nameLength = name.end - name.start;
  const int behindDirective = line.identEnd + 1 - nameLength;
  line.Delete(name.start, nameLength);
  line.scanPos -= nameLength;
  line.SkipBlanks();
  if (line.AtEndOfStatement()) {
    // Without parameters the name stands alone behind one blank.
    tr.result.assign(" ").append(tr.firstWord);
    line.Insert(behindDirective, tr.result);
    line.scanPos = behindDirective + static_cast<int>(tr.result.size());
  } else {
    TranslateMacroParameter(tr, tr.firstWord);
    while (line.AcceptComma()) TranslateMacroParameter(tr, {});
  }
  line.Identifier.clear();
}

// *word ...  ->  tab .word ... for a listing keyword; any other star line is
// a comment (*END OF TABLE), and becomes an ORAX one: ;*END OF TABLE.
void TranslateStarLineInPlace(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  if (!IsStarKeyword(line.IdentifierAt(2))) {
    line.Insert(1, ";");
    return;
  }
  line.Delete(1, 1);
  line.Insert(1, "\t.");
  line.scanPos = 3;
  TranslateStarLine(tr);
  CheckEndOfStatement(tr);
}

// Reads the first word and what follows it; leaves the statement word in
// Identifier (empty when the line has none left).
void TranslateWords(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  line.ReadIdentifier();
  if (line.Identifier.empty()) return;
  if (line.Accept(':')) {  // LABEL: statement, or NAME: EQU value
    const int colon = line.scanPos - 1;
    line.SkipBlanks();
    line.ReadIdentifier();
    if (const shell::WordPair* assignment = shell::FindWord<kAssignments>(line.Identifier)) {
      line.Delete(colon, 1);  // ORAX assigns without the colon
      --line.scanPos;
      --line.identStart;
      --line.identEnd;
      TranslateAssignment(tr, *assignment);
    }
    return;
  }
  line.SkipBlanks();
  const WordPlace first{line.identStart, line.identEnd};
  // The word behind the first tells what the first is; it is only looked at,
  // so that the first stays in Identifier.
  const std::string_view second = line.IdentifierAt(line.scanPos);
  if (const shell::WordPair* assignment = shell::FindWordIgnoringCase<kAssignments>(second)) {
    line.ReadIdentifier();
    return TranslateAssignment(tr, *assignment);
  }
  if (shell::SameWordIgnoringCase("MACRO", second)) {
    tr.firstWord.swap(line.Identifier);
    line.ReadIdentifier();
    return TranslateMacroHeader(tr, first);
  }
  if (first.start == 1 && !IsStatementWord(line.Identifier)) {
    // A word in column 1 is a label unless it is a mnemonic or directive word:
    // it gets its colon, and the next word is the statement.
    line.Insert(first.end, ":");
    ++line.scanPos;
    line.ReadIdentifier();
    return;
  }
  // The first word is the statement word; everything behind it is its operands.
  // A statement in column 1 moves behind a tab, where ORAX readers expect it.
  const int shift = first.start == 1 ? 1 : 0;
  if (shift > 0) line.Insert(1, "\t");
  line.identStart = first.start + shift;
  line.identEnd = first.end + shift;
  line.scanPos = first.end + shift;
}

void WriteLineOutput(ZilogToOrax& tr) {
  if (tr.writeEditedLine) {
    tr.out.Write(tr.line.Text());
    tr.out.EndLine();
  }
  if (tr.errors.LineHasError()) tr.errors.WriteZilogErrorLines(tr.out, tr.writeEditedLine);
}

}  // namespace

void CheckEndOfStatement(ZilogToOrax& tr) {
  tr.line.SkipBlanks();
  if (!tr.line.AtEndOfStatement()) tr.line.ReportError(shell::ErrorNumber::EndOfLineExpected);
}

void TranslateLine(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  line.SkipBlanks();
  tr.writeEditedLine = true;
  if (line.AtEndOfStatement()) {  // empty, blank or comment line
    // The error lines that ORAX_Z8 writes behind a line it reported stay
    // reported: a person has yet to finish that line.
    if (line.scanPos == 1 && line.lineLength > 0 &&
        line.Text().substr(1).starts_with(kEarlierErrorMark))
      line.ReportError(shell::ErrorNumber::ErrorLineOfEarlierRun);
    return;
  }
  if (line.scanPos == 1 && line.CharAt(1) == '*') return TranslateStarLineInPlace(tr);
  TranslateWords(tr);
  if (!line.Identifier.empty()) {
    StatementToOrax(tr);
  } else if (line.Accept('.')) {
    line.ReadIdentifier();
    if (line.Identifier == "Z8") {  // .Z8 -> ;.Z8
      line.Insert(line.identStart - 1, ";");
      ++line.scanPos;
    }
  }
  CheckEndOfStatement(tr);
}

void WriteHeaderLines(ZilogToOrax& tr) {
  tr.out.Write("\t.PROC\tZ8");
  tr.out.EndLine();
  tr.out.Write("\t.PROCSET ");
  if (tr.options.byteSizeSuffix.empty()) tr.out.Write("NO");
  tr.out.Write("DATASIZE,MACINSTR,NORA_LIMIT");
  tr.out.EndLine();
  tr.line.blankEndsOperand = true;
  tr.listingOpen = false;
  tr.radix = 10;
}

bool TranslateNextLine(ZilogToOrax& tr, shell::LineReader& input) {
  if (tr.errors.Stopped() || input.AtEnd()) return false;
  ReadSourceLine(tr, input);
  if (tr.errors.Stopped()) return false;  // the line was cut short by a failed read
  TranslateLine(tr);
  WriteLineOutput(tr);
  return true;
}

// A listing block left open by the source is closed at the end of the output.
void FinishFile(ZilogToOrax& tr) {
  if (!tr.errors.Stopped()) CloseListingBlock(tr);
}

void TranslateFile(ZilogToOrax& tr, shell::LineReader& input) {
  WriteHeaderLines(tr);
  while (TranslateNextLine(tr, input)) {
  }
  FinishFile(tr);
}

}  // namespace zilog2orax
