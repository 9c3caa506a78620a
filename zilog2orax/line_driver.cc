#include "zilog2orax/line_driver.h"

#include <array>
#include <span>
#include <string_view>

#include "shell/error_lines.h"
#include "zilog2orax/directive_to_orax.h"
#include "zilog2orax/edited_text.h"
#include "zilog2orax/expression_to_orax.h"
#include "zilog2orax/function_calls.h"
#include "zilog2orax/line_forms.h"
#include "zilog2orax/source_dialect.h"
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

// The naming row of the word at pos behind the first word: an identifier,
// or a run of the characters of the assignment signs "=" and ":=".
const NamingRow* NamingAt(const ZilogToOrax& tr, int pos) {
  const shell::ZilogLine& line = tr.line;
  if (!tr.dialect.lineForms.namingStarts[static_cast<unsigned char>(line.CharAt(pos))]) return nullptr;
  std::string_view word = line.IdentifierAt(pos);
  if (word.empty()) {
    int end = pos;
    while (line.CharAt(end) == '=' || line.CharAt(end) == ':') ++end;
    word = line.Text().substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(end - pos));
  }
  return tr.dialect.lineForms.findNaming(word);
}

// NAME REG R5: reported at the word, the line stays as written.
void ReportNamingWord(ZilogToOrax& tr) {
  tr.line.ReportError(shell::ErrorNumber::NoOraxEquivalent);
  tr.line.SkipStatement();
  tr.line.Identifier.clear();
}

// Reads the naming word at scanPos, identifier or sign, into Identifier.
void ReadNamingWord(shell::ZilogLine& line, const NamingRow& row) {
  if (shell::IsLetter(row.word[0])) return line.ReadIdentifier();
  line.identStart = line.scanPos;
  line.scanPos += static_cast<int>(row.word.size());
  line.identEnd = line.scanPos;
  line.Identifier.assign(row.word);
}

// NAME EQU value  ->  NAME = value;  NAME DEFL value  ->  NAME == value
// The value runs up to a comma or the comment, blanks included.
void TranslateAssignment(ZilogToOrax& tr, const NamingRow& assignment) {
  shell::ZilogLine& line = tr.line;
  line.ReplaceIdentifier(static_cast<int>(line.Identifier.size()), assignment.replacement);
  line.SkipBlanks();
  ExpandFunctionCalls(tr, line.scanPos);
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
  ExpressionProblem problem;
  // asl: P=5 gives the parameter a default value, which ORAX has no form for.
  const std::size_t defaultValue =
      tr.dialect.lineForms.parameterDefaults ? parameter.view().find('=') : TextBuffer::npos;
  if (defaultValue != TextBuffer::npos)
    problem = {shell::ErrorNumber::NoOraxEquivalent, static_cast<int>(defaultValue) + 1};
  else
    problem = ExpressionToOrax(parameter, tr.Reading());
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
  OpenMacroBlock(tr);
  InsertInLine(line, line.identStart, ".");
  DeleteInLine(line, name.start, name.end - name.start);
  const int behindDirective = line.identEnd;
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

// The word behind a label is the statement word. A label alone inside an
// asl structure definition is the offset of a field, which ORAX has no form for.
void ReadStatementWordBehindLabel(ZilogToOrax& tr) {
  tr.line.ReadIdentifier();
  if (tr.line.Identifier.empty() && tr.structureDepth > 0) ReportInsideStructure(tr);
}

// The name a label or an assignment defines, read as an ORAX expression: a
// problem is reported at it, and the whole line then stays as written, so
// that it still reads as the source did. True when it was reported.
bool DefinedNameReported(ZilogToOrax& tr, WordPlace name) {
  if (!tr.dialect.lineForms.definedNamesChecked) return false;
  shell::ZilogLine& line = tr.line;
  tr.scratch.AssignCapitals(line.Text().substr(static_cast<std::size_t>(name.start - 1),
                                               static_cast<std::size_t>(name.end - name.start)));
  const ExpressionProblem problem = ExpressionToOrax(tr.scratch, tr.Reading());
  if (!problem) return false;
  line.ReportErrorAt(problem.number, name.start + problem.pos - 1);
  line.SkipStatement();
  line.Identifier.clear();
  return true;
}

// LABEL: statement, or NAME: EQU value; the colon stands in front of
// scanPos, and the name in front of it.
void TranslateWordsBehindColon(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  const WordPlace name{line.identStart, line.identEnd};
  const int colon = line.scanPos - 1;
  line.SkipBlanks();
  const NamingRow* row = NamingAt(tr, line.scanPos);
  // NAME:=value is NAME := value, not NAME: = value.
  if (row != nullptr && line.scanPos == colon + 1 && row->word == "=") {
    row = tr.dialect.lineForms.findNaming(":=");
    if (row == nullptr) return line.ReadIdentifier();
    if (DefinedNameReported(tr, name)) return;
    line.scanPos = colon;
    ReadNamingWord(line, *row);
    return TranslateAssignment(tr, *row);
  }
  if (row == nullptr || !row->behindColon) {
    if (DefinedNameReported(tr, name)) return;
    return ReadStatementWordBehindLabel(tr);
  }
  if (row->naming == Naming::Function) return DefineFunction(tr, name.start, name.end);
  if (row->naming == Naming::Report) return ReportNamingWord(tr);
  if (row->naming == Naming::Assignment && DefinedNameReported(tr, name)) return;
  tr.firstWord.assign(line.Identifier.view());
  ReadNamingWord(line, *row);
  DeleteInLine(line, colon, 1);  // ORAX names without the colon
  if (row->naming == Naming::Macro) return TranslateMacroHeader(tr, name);
  return TranslateAssignment(tr, *row);
}

// The first word, in Identifier, stands alone: the word behind it tells
// what it is. It is only looked at, so that the first stays in Identifier.
void TranslateFirstWord(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  line.SkipBlanks();
  const WordPlace first{line.identStart, line.identEnd};
  if (const NamingRow* row = NamingAt(tr, line.scanPos)) {
    switch (row->naming) {
      case Naming::Assignment:
        if (DefinedNameReported(tr, first)) return;
        ReadNamingWord(line, *row);
        return TranslateAssignment(tr, *row);
      case Naming::Macro:
        tr.firstWord.swap(line.Identifier);
        line.ReadIdentifier();
        return TranslateMacroHeader(tr, first);
      case Naming::Function:
        return DefineFunction(tr, first.start, first.end);
      case Naming::Report:
        return ReportNamingWord(tr);
    }
  }
  const LineForms& forms = tr.dialect.lineForms;
  if (first.start == 1 &&
      (forms.column1WordIsLabel || !IsStatementWord(tr.dialect, line.Identifier))) {
    // A word in column 1 is a label unless it is a mnemonic or directive word:
    // it gets its colon, and the next word is the statement.
    if (DefinedNameReported(tr, first)) return;
    InsertInLine(line, first.end, ":");
    return ReadStatementWordBehindLabel(tr);
  }
  // The first word is the statement word; everything behind it is its operands.
  // A statement in column 1 moves behind a tab, where ORAX readers expect it.
  line.scanPos = first.end;
  if (first.start == 1) InsertInLine(line, 1, "\t");
}

// Reads the first word and what follows it; leaves the statement word in
// Identifier (empty when the line has none left).
void TranslateWords(ZilogToOrax& tr) {
  tr.line.ReadIdentifier();
  if (tr.line.Identifier.empty()) return;
  if (tr.line.Accept(':')) return TranslateWordsBehindColon(tr);
  TranslateFirstWord(tr);
}

void WriteLineOutput(ZilogToOrax& tr) {
  if (tr.writeEditedLine) {
    tr.out.Write(tr.line.Text());
    tr.out.EndLine();
  }
  if (tr.errors.LineHasError()) shell::WriteZilogErrorLines(tr.errors, tr.out, tr.writeEditedLine);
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
    ExpandFunctionCalls(tr, line.scanPos);
    StatementToOrax(tr);
  } else if (line.Accept('.')) {
    line.ReadIdentifier();
    if (line.Identifier == "Z8") {  // .Z8 -> ;.Z8
      InsertInLine(line, line.identStart - 1, ";");
    }
  }
  CheckEndOfStatement(tr);
}

void WriteHeaderLines(ZilogToOrax& tr) {
  tr.out.WritePieces({"\t.PROC\tZ8\t; ", kVersionLine});
  tr.out.EndLine();
  tr.out.Write("\t.PROCSET ");
  if (tr.options.byteSizeSuffix.empty()) tr.out.Write("NO");
  tr.out.Write("DATASIZE,MACINSTR,NORA_LIMIT");
  tr.out.EndLine();
  tr.line.blankEndsOperand = true;
  tr.listingOpen = false;
  tr.radix = 10;
}

// Input that is not read as it stands: the text behind the Ctrl-Z that
// ended the file stands in the output only as its error lines; a line
// longer than is kept is written as far as it was read, reported where it
// was cut. True when the line was one of these.
bool ReportUnreadInput(ZilogToOrax& tr, const shell::LineReader& input) {
  tr.writeEditedLine = true;
  if (input.BehindCtrlZ()) {
    tr.writeEditedLine = false;
    tr.line.ReportErrorAt(shell::ErrorNumber::TextBehindCtrlZ, 1);
    return true;
  }
  if (!input.LineCut()) return false;
  tr.line.ReportErrorAt(shell::ErrorNumber::LineTooLong, tr.line.lineLength + 1);
  return true;
}

// A Ctrl-Z that asl reads as a character: a line of nothing else is empty
// to asl, and one among other text is reported, since an ORAX assembler
// would end the file there; the output holds a blank in its place.
void TakeOutCtrlZ(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  const std::string_view text = line.Text();
  if (text.find('\x1a') == std::string_view::npos) return;
  if (text.find_first_not_of(" \t\x1a") == std::string_view::npos) {
    line.Delete(1, line.lineLength);
    line.lineLength = 0;
    return;
  }
  for (std::size_t at; (at = line.Text().find('\x1a')) != std::string_view::npos;) {
    line.ReportErrorAt(shell::ErrorNumber::CtrlZInLine, static_cast<int>(at) + 1);
    line.Replace(static_cast<int>(at) + 1, 1, " ");
  }
}

bool TranslateNextLine(ZilogToOrax& tr, shell::LineReader& input) {
  if (tr.errors.Stopped() || input.AtEnd()) return false;
  ReadSourceLine(tr, input);
  if (tr.errors.Stopped()) return false;  // the line was cut short by a failed read
  if (!ReportUnreadInput(tr, input)) {
    if (tr.dialect.lineForms.ctrlZIsCharacter) TakeOutCtrlZ(tr);
    TranslateLine(tr);
  }
  WriteLineOutput(tr);
  return true;
}

// A listing block left open by the source is closed at the end of the output.
void FinishFile(ZilogToOrax& tr) {
  if (!tr.errors.Stopped()) CloseListingBlock(tr);
}

void TranslateFile(ZilogToOrax& tr, shell::LineReader& input) {
  if (tr.dialect.lineForms.ctrlZIsCharacter) input.TakeCtrlZAsCharacter();
  WriteHeaderLines(tr);
  while (TranslateNextLine(tr, input)) {
  }
  FinishFile(tr);
}

}  // namespace zilog2orax
