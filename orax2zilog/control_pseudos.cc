#include "orax2zilog/control_pseudos.h"

#include "orax2zilog/cpu_lines.h"
#include "orax2zilog/expression_to_zilog.h"
#include "orax2zilog/number_literal.h"

namespace orax2zilog {
namespace {

using shell::ErrorNumber;

// Copies the line unchanged from scanPos to its end, comment included; the
// driver then finds the end of the line and adds nothing.
void CopyRestOfLine(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  const std::string_view text = line.Text();
  const std::size_t from = static_cast<std::size_t>(line.scanPos - 1);
  if (from < text.size()) tr.out.Write(text.substr(from));
  line.scanPos = line.lineLength + 1;
}

// The text from the first non-blank up to the comment or the end of the
// line, unchanged; blanks in front of the comment belong to it.
void WriteStatementText(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  line.SkipBlanks();
  const int start = line.scanPos;
  line.SkipStatement();
  tr.out.Write(line.Text().substr(static_cast<std::size_t>(start - 1),
                                  static_cast<std::size_t>(line.scanPos - start)));
}

// *HEADING tab "text" (asl: TITLE). A double quote in the text would end
// the heading's string early (and a backslash in asl begin an escape): it
// is reported where it stands.
void WriteHeading(OraxToZilog& tr) {
  tr.out.Write(tr.directives.heading);
  tr.out.Write("\t\"");
  shell::OraxLine& line = tr.line;
  line.SkipBlanks();
  const int start = line.scanPos;
  WriteStatementText(tr);
  for (int pos = start; pos < line.scanPos; ++pos)
    if (tr.directives.headingStops.find(line.CharAt(pos)) != std::string_view::npos) {
      line.ReportErrorAt(ErrorNumber::IllegalSymbolInExpression, pos);
      break;
    }
  tr.out.Write('"');
}

// The keyword of the statement, for a report at it.
int KeywordColumn(const shell::OraxLine& line) { return line.identStart - 1; }

void WriteOperand(OraxToZilog& tr, OperandWay way) {
  shell::OraxLine& line = tr.line;
  switch (way) {
    case OperandWay::None:
      return;
    case OperandWay::Translated:
      return WriteTranslatedOperand(tr);
    case OperandWay::Collected:
      line.CollectOperand(true);
      return tr.out.Write(line.OperandText);
    case OperandWay::RestOfLine:
      return WriteRestOfLine(tr);
    case OperandWay::StatementText:
      return WriteStatementText(tr);
  }
}

bool IsRadix(int value) { return value == 2 || value == 8 || value == 10 || value == 16; }

}  // namespace

void ReportMacroStatement(OraxToZilog& tr) {
  if (tr.directives.macrosReported)
    tr.line.ReportErrorAt(ErrorNumber::NoAslEquivalent, KeywordColumn(tr.line));
}

void PassOnAsComment(OraxToZilog& tr, std::string_view keyword, OperandWay way) {
  tr.out.Write(tr.options.commentChar);
  tr.out.Write('\t');
  tr.out.Write(keyword);
  if (way == OperandWay::None) return;
  tr.out.Write('\t');
  WriteOperand(tr, way);
}

void WriteRestOfLine(OraxToZilog& tr) {
  tr.line.SkipBlanks();
  CopyRestOfLine(tr);
}

void TranslateIf(OraxToZilog& tr) {
  tr.out.WritePieces({"\t", tr.directives.condition, "\t"});
  ++tr.ifDepth;
  WriteTranslatedOperand(tr);
}

void TranslateElse(OraxToZilog& tr) {
  tr.out.Write("\tELSE");
  if (tr.ifDepth == 0) tr.line.ReportError(ErrorNumber::IfElseEndifError);
}

void TranslateEndif(OraxToZilog& tr) {
  if (tr.ifDepth == 0)
    tr.line.ReportError(ErrorNumber::IfElseEndifError);
  else
    --tr.ifDepth;
  tr.out.Write('\t');
  tr.out.Write(tr.directives.endCondition);
}

// The Zilog side gets the listing switch only as a comment.
void TranslateList(OraxToZilog& tr) {
  ++tr.listDepth;
  PassOnAsComment(tr, "LIST", OperandWay::Translated);
}

void TranslateEndlist(OraxToZilog& tr) {
  if (tr.listDepth == 0)
    tr.line.ReportError(ErrorNumber::ListEndlistError);
  else
    --tr.listDepth;
  PassOnAsComment(tr, "ENDLIST", OperandWay::None);
}

void TranslateChapter(OraxToZilog& tr) {
  tr.line.SkipBlanks();
  if (tr.line.AtEndOfStatement())
    tr.out.Write(tr.directives.eject);
  else
    WriteHeading(tr);
}

void TranslateTitle(OraxToZilog& tr) { WriteHeading(tr); }

// The name is taken as collected; the parameters are translated.
void TranslateMacro(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  ReportMacroStatement(tr);
  line.CollectOperand(true);
  tr.out.Write(line.OperandText);
  tr.out.Write("\tMACRO\t");
  bool first = true;
  while (line.AcceptComma()) {
    line.CollectOperand(false);
    ExpressionToZilog(tr, line.OperandText);
    if (!first) tr.out.Write(',');
    tr.out.Write('#');
    tr.out.Write(line.OperandText);
    first = false;
  }
}

// The operand is read in the radix in force before it, so .BASE 10 after
// .BASE 16 keeps radix 16.
void TranslateBase(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  line.CollectOperand(true);
  const NumberLiteral base = ParseNumberLiteral(line.OperandText, tr.defaultRadix);
  if (base.errorPosition != 0 || !IsRadix(base.value)) {
    line.ReportError(ErrorNumber::NumberOverflow);
    ExpressionToZilog(tr, line.OperandText);
    tr.out.Write(tr.options.commentChar);
    tr.out.Write("\tBASE\t");
    tr.out.Write(line.OperandText);
    return;
  }
  tr.defaultRadix = base.value;
  tr.out.Write("\tRADIX\t");
  WriteDecimal(tr, base.value);
}

void TranslateStart(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  line.CollectOperand(true);
  ExpressionToZilog(tr, line.OperandText);
  tr.startLabel.assign(line.OperandText);
  PassOnAsComment(tr, "START", OperandWay::None);
  tr.out.Write('\t');
  tr.out.Write(tr.startLabel);
}

// .PROC name: a cpu line where the dialect has one (an unknown name is
// reported and passed on as a comment), else a comment. In an insert file
// (under /E, or read into the main file under /I) the main file's processor
// and its assumption about the register pointer stay in force: the .PROC
// line that heads every Z8_ORAX output is a comment there.
void TranslateProcessor(OraxToZilog& tr) {
  const ZilogDirectives& directives = tr.directives;
  if (directives.cpuWord.empty() || tr.options.noEndLine || tr.insertOpen)
    return PassOnAsComment(tr, "PROC", OperandWay::Collected);
  shell::OraxLine& line = tr.line;
  line.CollectOperand(true);
  if (WriteProcessorCpuLine(tr, line.OperandText.view())) return;
  line.ReportErrorAt(ErrorNumber::ProcessorUnknownToAsl, line.OperandText.column);
  PassOnAsComment(tr, "PROC", OperandWay::None);
  tr.out.Write('\t');
  tr.out.Write(line.OperandText);
}

void WriteEndStatement(OraxToZilog& tr) {
  WriteControlRegisterDefinitions(tr);
  tr.out.Write("\tEND");
  if (tr.startLabel.empty()) return;
  tr.out.Write('\t');
  if (tr.directives.startLabelAsOperand) return tr.out.Write(tr.startLabel);
  tr.out.Write(tr.options.commentChar);
  tr.out.Write(" START: ");
  tr.out.Write(tr.startLabel);
}

// END does not end the run; it only spares the driver its own END line.
void TranslateEnd(OraxToZilog& tr) {
  WriteEndStatement(tr);
  tr.endSeen = true;
}

// The rest of the line follows the name directly, its blanks kept.
void TranslateLayout(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  PassOnAsComment(tr, "LAYOUT", OperandWay::None);
  tr.out.Write('\t');
  line.RequireSeparator();
  line.ReadIdentifier();
  tr.out.Write(line.Identifier);
  CopyRestOfLine(tr);
}

}  // namespace orax2zilog
