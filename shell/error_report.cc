/*
 * Turns a reported error into console text, an optional diagnostics line and two lines kept for
 * the output file, and counts it for the summary and the exit code. BeginLine arms the report for
 * a line; after that the first ReportError is taken and later ones are dropped until the next
 * BeginLine. File failures take a separate path, FailFileAccess, which leaves the error count
 * alone. Console output passes through one flag that tells whether the cursor stands at a line
 * start, so messages don't run into unfinished text.
 */
#include "shell/error_report.h"

#include <algorithm>
#include <cstring>

#include "shell/text.h"

namespace shell {
namespace {

struct ErrorRow {
  ErrorNumber number;
  std::string_view message;
};

// Searched by number, so the order of the rows is free; a number without a row gets an empty
// message.
constexpr ErrorRow kErrors[] = {
    {ErrorNumber::MissingSecondQuote, "missing second \""},
    {ErrorNumber::NumberOverflow, "number overflow"},
    {ErrorNumber::IllegalSymbolInExpression, "illegal symbol in expression"},
    {ErrorNumber::UnknownPseudo, "unknown pseudo"},
    {ErrorNumber::IfElseEndifError, "IF/ELSE/ENDIF error"},
    {ErrorNumber::ListEndlistError, "LIST/ENDLIST error"},
    {ErrorNumber::IllegalOperands, "illegal operands"},
    {ErrorNumber::CommaExpected, "comma expected"},
    {ErrorNumber::SeparatorExpected, "separator expected"},
    {ErrorNumber::EndOfLineExpected, "end of line expected"},
    {ErrorNumber::ErrorInOperand, "error in operand"},
    {ErrorNumber::NoOraxEquivalent, "no ORAX equivalent"},
    {ErrorNumber::NameReservedInOrax, "name reserved in ORAX"},
    {ErrorNumber::NameReadOtherwiseInOrax, "name read otherwise in ORAX"},
    {ErrorNumber::ValueNotCertain, "value not certain"},
    {ErrorNumber::ErrorLineOfEarlierRun, "error line of an earlier run"},
    {ErrorNumber::StringNotClosed, "string not closed"},
    {ErrorNumber::CommentInValue, "comment in value"},
    {ErrorNumber::InvalidEscape, "invalid escape sequence"},
    {ErrorNumber::ReservedInZilog, "name reserved in Zilog"},
    {ErrorNumber::ReportedLineCopied, "reported line copied unchanged"},
    {ErrorNumber::NoAslEquivalent, "no asl equivalent"},
    {ErrorNumber::ProcessorUnknownToAsl, "processor unknown to asl"},
    {ErrorNumber::PassedThroughUnchecked, "passed through unchecked"},
    {ErrorNumber::TooManyLocalSymbols, "too many local symbols"},
    {ErrorNumber::WrongNumberOfArguments, "wrong number of arguments"},
    {ErrorNumber::RecursiveFunction, "recursive function"},
    {ErrorNumber::TooManyFunctions, "too many functions"},
    {ErrorNumber::FunctionExpansionTooLong, "function expansion too long"},
    {ErrorNumber::FunctionDefinedTwice, "function defined twice"},
    {ErrorNumber::LineTooLong, "line too long: the rest is not read"},
    {ErrorNumber::TextBehindCtrlZ, "text behind Ctrl-Z not read"},
    {ErrorNumber::NestingTooDeep, "nesting too deep"},
    {ErrorNumber::CtrlZInLine, "Ctrl-Z in line"},
    {ErrorNumber::TranslationChangesTheCode, "translation changes the code"},
    {ErrorNumber::CannotOpenSource, "cannot open source"},
    {ErrorNumber::SourceIsTheOutput, "source is the output file"},
    {ErrorNumber::SourceIsADirectory, "source is a directory"},
    {ErrorNumber::SourceIsNotARegularFile, "source is not a regular file"},
    {ErrorNumber::TooManyNestedIns, "too many nested .INS"},
    {ErrorNumber::InsertInsertsItself, "insert file inserts itself"},
};

constexpr std::size_t kInitialRoom = 256;

// The blanks and tabs of the line up to the error column, every other
// character turned into a blank, so that a caret behind them lines up.
void AppendCaretIndent(std::string& to, std::string_view lineText, int column) {
  // For column 4 of a line that begins with a tab and "LD", the result is the tab and two blanks:
  // the tab is kept because its width depends on the display. A column beyond the end of the text
  // is padded with blanks.
  for (int pos = 1; pos < column; ++pos) {
    const std::size_t index = static_cast<std::size_t>(pos - 1);
    const char c = index < lineText.size() ? lineText[index] : ' ';
    to += IsBlankOrTab(c) ? c : ' ';
  }
}

}  // namespace

std::string_view ErrorMessageOf(ErrorNumber number) {
  for (const ErrorRow& row : kErrors)
    if (row.number == number) return row.message;
  return {};
}

ErrorReport::ErrorReport(Notation notation, std::ostream& consoleStream, char commentChar)
    : console(consoleStream), notation_(notation), commentChar_(commentChar) {
  ErrorSourceLine.reserve(kInitialRoom);
  ErrorMarkerLine.reserve(kInitialRoom);
}

// A column of 0 means that nothing has been reported on this line yet.
void ErrorReport::BeginLine() { errorColumn = 0; }

void ErrorReport::ReportError(ErrorNumber number, std::string_view lineText, int scanPos,
                              std::string_view detail) {
  if (errorColumn > 0) return;
  // The column doubles as the mark that the line has its error, so a position below 1 is raised to
  // 1; with 0 a second error would get through.
  errorColumn = scanPos < 1 ? 1 : scanPos;
  ++errorCount;
  // Keeps the list strictly ascending and without duplicates: a main source line that is not above
  // the last entry is left out, and so are lines of other sources.
  if (sourceName == mainSource && sourceLine > 0 && sourceLine <= INT32_MAX &&
      (reportedLines.empty() || reportedLines.back() < sourceLine))
    reportedLines.push_back(static_cast<int>(sourceLine));
  ErrorMessage.assign(ErrorMessageOf(number));
  if (!detail.empty()) ErrorMessage.append(": ").append(detail);

  std::string indent;
  AppendCaretIndent(indent, lineText, errorColumn);
  NewConsoleLine();
  console << lineText << '\n' << indent << "^ " << ErrorMessage << '\n';

  if (diagnostics != nullptr) {
    *diagnostics << sourceName << ':' << sourceLine << ':' << SourceColumn(lineText)
                 << ": error: " << ErrorMessage << " [" << static_cast<int>(number) << "]\n";
  }

  // Under Orax, with ';' as the comment character, both lines begin with "; error ". The same
  // prefix on both keeps the caret under its column.
  const std::string_view prefix = notation_ == Notation::Orax ? " error " : "";
  ErrorSourceLine.clear();
  ErrorMarkerLine.clear();
  if (notation_ == Notation::Orax) {
    ErrorSourceLine += commentChar_;
    ErrorMarkerLine += commentChar_;
  }
  ErrorSourceLine.append(prefix).append(lineText);
  ErrorMarkerLine.append(prefix).append(indent).append("^ ").append(ErrorMessage);

  // Numbers above 100 are fatal. The callback comes last, when the count, the message and both
  // error lines are already complete for it to use.
  if (static_cast<int>(number) > 100) {
    fatalError = true;
    if (onFatal) onFatal(*this);
  }
}

// The caret column in the line as read. Z8_ORAX reports on its edited line,
// whose edits all stand in front of the scan: the text behind the caret is
// still the source's, so the column is counted back from the end.
long ErrorReport::SourceColumn(std::string_view lineText) const {
  if (notation_ == Notation::Orax) return errorColumn;
  // Example: column 10 of an edited line of 12 characters has 3 characters from the caret on; in a
  // source line of 9 characters that gives column 9 - 3 + 1 = 7. The lower bound of 1 holds when
  // the source line is shorter than that rest.
  const long behind = static_cast<long>(lineText.size()) - errorColumn + 1;
  return std::max(1L, sourceLength - behind + 1);
}

void ErrorReport::FailFileAccess(std::string_view verb, std::string_view name, int errorCode) {
  // Only the first file failure is shown; later ones, such as a failed close after a failed write,
  // add nothing.
  if (fileFailure) return;
  fileFailure = true;
  // An error code of 0 means that the failed call left no reason, and strerror would then give a
  // misleading text.
  const char* reason = errorCode != 0 ? std::strerror(errorCode) : "unknown failure";
  NewConsoleLine();
  console << "Cannot " << verb << ' ' << name << ": " << reason << '\n';
  console.flush();
  if (diagnostics != nullptr)
    *diagnostics << name << ": error: cannot " << verb << ": " << reason << '\n';
}

void ErrorReport::NewConsoleLine() {
  if (!consoleAtLineStart) console << '\n';
  // Callers go on to write whole lines ending in a line feed, so the flag stays true behind them.
  consoleAtLineStart = true;
}

void ErrorReport::WriteConsole(std::string_view text) {
  console << text;
  // The text is taken to leave its line open, so the next message or summary starts with a line
  // feed.
  consoleAtLineStart = false;
}

void ErrorReport::WriteSummary(std::string_view fileName) {
  NewConsoleLine();
  if (notation_ == Notation::Orax)
    console << "Source lines: " << lineCount << "   Errors: " << errorCount;
  else
    console << "Source lines / errors: " << lineCount << " / " << errorCount;
  if (!fileName.empty()) console << "   (" << fileName << ')';
  console << '\n';
}

int ErrorReport::ExitCode() const {
  // A stopped run gives 4 in either notation, whatever was counted. Otherwise Zilog gives 0 here
  // even with errors, while Orax gives 2 from the first error on.
  if (Stopped()) return 4;
  if (notation_ == Notation::Zilog) return 0;
  return errorCount > 0 ? 2 : 0;
}

}  // namespace shell
