#include "orax2zilog/line_driver.h"

#include "orax2zilog/control_pseudos.h"
#include "orax2zilog/cpu_lines.h"
#include "orax2zilog/expression_to_zilog.h"
#include "orax2zilog/insert_files.h"
#include "orax2zilog/instruction_to_zilog.h"
#include "orax2zilog/pseudo_to_zilog.h"
#include "shell/error_lines.h"
#include "shell/text.h"
#include "shell/zilog_keywords.h"

namespace orax2zilog {
namespace {

// Returns the file the line came from.
shell::LineReader& ReadSourceLine(OraxToZilog& tr, shell::LineReader& input) {
  shell::LineReader& source = tr.insertOpen ? InnermostInsertFile(tr) : input;
  const std::string_view raw = source.NextLine();
  tr.errors.SetSource(source.Name(), source.LinesRead(), raw.size());
  shell::StartSourceLine(tr.line, raw, tr.options.echoLines, !tr.options.progressMarks,
                         tr.progressCount);
  return source;
}

// A name that a Zilog assembler reads as a register, condition or operator,
// or one that ORAX_Z8 generates, is reported where it stands.
// In a dialect that defines the control registers (asl has none), a
// program may define their names itself, but only as their addresses: any
// other value would change what the control-register operands mean.
void CheckSymbolName(OraxToZilog& tr, std::string_view value = {}) {
  const bool local = tr.line.CharAt(tr.line.identEnd) == '$';  // its generated name is fine
  if (local) return;
  const std::string_view name = tr.line.Identifier;
  if (CheckControlRegisterDefinition(tr, name, value)) return;
  if (IsReservedInZilog(name))
    tr.line.ReportErrorAt(shell::ErrorNumber::ReservedInZilog, tr.line.identStart);
}

// A line the Zilog-to-ORAX direction reported stands in front of its caret
// line: it is copied unchanged and reported at the caret's column, so that
// the report survives; the caret line is then dropped as all such lines are.
void CopyReportedLine(OraxToZilog& tr, int caretColumn) {
  tr.out.Write(tr.line.Text());
  tr.out.EndLine();
  tr.line.ReportErrorAt(shell::ErrorNumber::ReportedLineCopied, caretColumn);
}

// The first character other than blanks and tabs is "^": an error marker
// line of the other direction.
bool IsMarkerLine(shell::OraxLine& line) {
  int pos = 1;
  while (shell::IsBlankOrTab(line.CharAt(pos))) ++pos;
  return line.CharAt(pos) == '^';
}

// NAME = expression  ->  NAME EQU expression;  NAME == expression  ->  NAME SET expression
void TranslateAssignment(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  const bool set = line.Accept('=');
  line.CollectOperand(false);
  CheckSymbolName(tr, line.OperandText.view());
  WriteName(tr, line.Identifier);
  tr.out.Write('\t');
  tr.out.Write(set ? "SET" : "EQU");
  tr.out.Write('\t');
  ExpressionToZilog(tr, line.OperandText);
  tr.out.Write(line.OperandText);
}

// The word behind a label, which stays on the label's line when it is copied
// as written (neither an ORAX mnemonic nor a Zilog keyword).
void ReadStatementBehindLabel(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  line.ReadIdentifier();
  if (line.Identifier.empty() || IsOraxMnemonic(line.Identifier) ||
      shell::IsZilogKeyword(line.Identifier))
    tr.out.EndLine();
}

// LABEL: [statement]  ->  LABEL on a line of its own, then the statement.
// A label named like a mnemonic or directive keeps its colon (STOP:, END:),
// or an assembler would read it as that statement. In a dialect that takes
// the label of a copied statement as its name (NAME STRUCT), the label stays
// on that statement's line.
void TranslateLabel(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  if (line.CharAt(line.scanPos - 2) != '$') {
    tr.locals.OpenScope();
    CheckSymbolName(tr);
  }
  WriteName(tr, line.Identifier);
  if (tr.directives.labelColon || shell::IsZilogKeyword(line.Identifier)) tr.out.Write(':');
  line.SkipBlanks();
  if (line.AtEndOfStatement()) {
    line.Identifier.clear();
  } else if (tr.directives.labelJoinsCopiedStatement) {
    ReadStatementBehindLabel(tr);
  } else {
    tr.out.EndLine();
    line.ReadIdentifier();
  }
}

void TranslateStatement(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  line.ReadIdentifier();
  if (!line.Identifier.empty() && line.Accept(':')) {
    TranslateLabel(tr);
  } else if (!line.Identifier.empty()) {
    const int behindWord = line.scanPos;
    line.SkipBlanks();
    if (line.Accept('=')) return TranslateAssignment(tr);
    line.scanPos = behindWord;
  }
  if (!line.Identifier.empty()) {
    InstructionToZilog(tr);
  } else if (line.Accept('.')) {
    line.ReadIdentifier();
    TranslatePseudo(tr);
  }
}

}  // namespace

void WriteCommentAndEndLine(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  const int statementEnd = line.scanPos;
  line.SkipBlanks();
  if (line.AtCommentStart()) {
    if (line.scanPos > 1) {
      if (line.scanPos == statementEnd)
        tr.out.Write('\t');
      else
        tr.out.Write(line.Text().substr(static_cast<std::size_t>(statementEnd - 1),
                                        static_cast<std::size_t>(line.scanPos - statementEnd)));
    }
    tr.out.Write(tr.options.commentChar);
    tr.out.Write(line.Text().substr(static_cast<std::size_t>(line.scanPos)));
  }
  if (!line.AtEndOfStatement()) line.ReportError(shell::ErrorNumber::EndOfLineExpected);
  tr.out.EndLine();
}

void TranslateLine(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  line.SkipBlanks();
  if (line.CharAt(1) == '\\') {  // \text is written as text, untranslated
    if (tr.cpuPending) WriteCpuBeforeFirstStatement(tr);
    tr.out.Write(line.Text().substr(1));
    tr.out.EndLine();
    if (tr.directives.passedThroughReported)
      line.ReportErrorAt(shell::ErrorNumber::PassedThroughUnchecked, 1);
    return;
  }
  if (IsMarkerLine(line)) return;
  if (tr.cpuPending) WriteCpuBeforeFirstStatement(tr);
  if (!line.AtEndOfStatement()) TranslateStatement(tr);
  WriteCommentAndEndLine(tr);
}

void CloseInsertFile(OraxToZilog& tr) {
  while (tr.insertOpen) CloseInnermostInsert(tr);
}

void WriteHeaderLine(OraxToZilog& tr) {
  tr.out.Write(tr.options.commentChar);
  tr.out.Write('\t');
  tr.out.Write(kVersionLine);
  tr.out.EndLine();
}

// Input that is not read as it stands: the text behind the Ctrl-Z that
// ended a file stands in the output only as its error lines; a line longer
// than is kept is copied as far as it was read, reported where it was cut.
// True when the line was one of these.
bool ReportUnreadInput(OraxToZilog& tr, const shell::LineReader& source) {
  if (source.BehindCtrlZ()) {
    tr.line.ReportErrorAt(shell::ErrorNumber::TextBehindCtrlZ, 1);
    return true;
  }
  if (!source.LineCut()) return false;
  tr.out.Write(tr.line.Text());
  tr.out.EndLine();
  tr.line.ReportErrorAt(shell::ErrorNumber::LineTooLong, tr.line.lineLength + 1);
  return true;
}

bool TranslateNextLine(OraxToZilog& tr, shell::LineReader& input) {
  if (tr.errors.Stopped()) return false;
  if (tr.insertOpen) EndExhaustedInsertFiles(tr);
  if (!tr.insertOpen && input.AtEnd()) return false;
  shell::LineReader& source = ReadSourceLine(tr, input);
  if (tr.errors.Stopped()) return false;  // the line was cut short by a failed read
  if (!ReportUnreadInput(tr, source)) {
    const int caretColumn = source.NextLineMarkColumn('^');
    if (caretColumn > 0 && !IsMarkerLine(tr.line))
      CopyReportedLine(tr, caretColumn);
    else
      TranslateLine(tr);
  }
  if (tr.errors.LineHasError()) shell::WriteOraxErrorLines(tr.errors, tr.out);
  return true;
}

void FinishFile(OraxToZilog& tr) {
  if (tr.errors.Stopped()) return;
  // Checks at the end of the input belong to the last line read: their
  // error lines follow its translation, as its own would have.
  const bool lastLineReported = tr.errors.LineHasError();
  if (tr.ifDepth != 0) tr.line.ReportError(shell::ErrorNumber::IfElseEndifError);
  if (tr.listDepth != 0) tr.line.ReportError(shell::ErrorNumber::ListEndlistError);
  if (!lastLineReported && tr.errors.LineHasError()) shell::WriteOraxErrorLines(tr.errors, tr.out);
  // An insert file (/E) ends without END: the assembler would stop there.
  if (tr.endSeen || tr.options.noEndLine) return;
  WriteEndStatement(tr);
  tr.out.EndLine();
}

void TranslateFile(OraxToZilog& tr, shell::LineReader& input) {
  WriteHeaderLine(tr);
  while (TranslateNextLine(tr, input)) {
  }
  FinishFile(tr);
}

}  // namespace orax2zilog
