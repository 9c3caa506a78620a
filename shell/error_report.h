#pragma once
// Numbered errors, their console and output-file reports, the run counters
// and the summary line.

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace shell {


/// Which translator a piece of the shell serves; the two differ in small steps.
enum class Notation { Orax, Zilog };

enum class ErrorNumber {
  MissingSecondQuote = 2,
  NumberOverflow = 5,
  IllegalSymbolInExpression = 6,
  UnknownPseudo = 13,
  IfElseEndifError = 14,
  ListEndlistError = 15,
  IllegalOperands = 41,
  CommaExpected = 42,
  SeparatorExpected = 45,
  EndOfLineExpected = 46,
  ErrorInOperand = 47,
  // Z8_ORAX: a token of the Zilog text that ORAX would read otherwise.
  NoOraxEquivalent = 50,
  NameReservedInOrax = 51,
  NameReadOtherwiseInOrax = 52,
  ValueNotCertain = 53,
  ErrorLineOfEarlierRun = 54,
  StringNotClosed = 55,
  CommentInValue = 56,
  InvalidEscape = 57,
  // ORAX_Z8: a token of the ORAX text that a Zilog assembler would read otherwise.
  ReservedInZilog = 60,
  ReportedLineCopied = 61,
  // ORAX_Z8 --dialect asl: a form the Macro Assembler AS has no equivalent of.
  NoAslEquivalent = 62,
  ProcessorUnknownToAsl = 63,
  PassedThroughUnchecked = 64,
  TooManyLocalSymbols = 70,
  // Z8_ORAX, asl dialect: the calls of FUNCTION definitions.
  WrongNumberOfArguments = 71,
  RecursiveFunction = 72,
  TooManyFunctions = 73,
  FunctionExpansionTooLong = 74,
  FunctionDefinedTwice = 75,
  // Both programs: input that is not read as it stands.
  LineTooLong = 80,
  TextBehindCtrlZ = 81,
  NestingTooDeep = 82,
  CtrlZInLine = 83,
  // Both programs: the translation's code differs from the source's.
  TranslationChangesTheCode = 84,
  CannotOpenSource = 104,
  SourceIsTheOutput = 105,
  SourceIsADirectory = 106,
  SourceIsNotARegularFile = 107,
  TooManyNestedIns = 115,
  InsertInsertsItself = 116,
};

/// The fixed message of an error number.
std::string_view ErrorMessageOf(ErrorNumber number);

/// Counts errors and source lines, shows reports on the console and keeps
/// the texts that the line driver writes into the output behind the line.
class ErrorReport {
 public:
  ErrorReport(Notation notation, std::ostream& console, char commentChar = ';');

  /// Reports number for the line text (without end marker) with the caret
  /// under position scanPos. Only the first report of a line counts. A
  /// detail (which file, and why) follows the message behind ": ".
  void ReportError(ErrorNumber number, std::string_view lineText, int scanPos,
                   std::string_view detail = {});

  /// Starts a new source line: its first report counts again.
  void BeginLine();
  /// The file the current line comes from, its 1-based line number there and
  /// its length as read, for the diagnostics lines.
  void SetSource(std::string_view name, long line, std::size_t length) {
    sourceName = name;
    sourceLine = line;
    sourceLength = static_cast<long>(length);
  }
  bool LineHasError() const { return errorColumn > 0; }

  /// Ends the console line unless the cursor already stands at its start.
  void NewConsoleLine();
  /// Writes text to the console; the cursor is then inside a line.
  void WriteConsole(std::string_view text);

  /// The summary line of the run, on a console line of its own, naming the
  /// file read when fileName is given.
  void WriteSummary(std::string_view fileName = {});
  /// The exit code of the run: 4 when it was stopped.
  int ExitCode() const;

  std::ostream& console;
  /// When set, each report is also written here as one line in the form
  /// editors read: NAME:LINE:COLUMN: error: MESSAGE [NUMBER].
  std::ostream* diagnostics = nullptr;
  std::string_view sourceName;
  long sourceLine = 0;
  long sourceLength = 0;
  bool consoleAtLineStart = true;
  long lineCount = 0;
  long errorCount = 0;
  /// The lines of the file named mainSource that have a report, ascending:
  /// the code check does not report them again.
  std::string_view mainSource;
  std::vector<int> reportedLines;

  /// Called for the fatal errors (numbers above 100) once their two lines
  /// are saved; it writes them into the output. The run then stops.
  std::function<void(const ErrorReport&)> onFatal;

  /// A read or write of an open file failed: the console line
  /// "Cannot read NAME: REASON" (or "write"); the run then stops. Only the
  /// first failure is shown.
  void FailFileAccess(std::string_view verb, std::string_view name, int errorCode);

  /// True once a fatal error or a file failure has ended the run: nothing
  /// more is read or translated.
  bool Stopped() const { return fatalError || fileFailure; }
  bool fatalError = false;
  bool fileFailure = false;

  // Per-line state of the first report.
  int errorColumn = 0;
  std::string ErrorSourceLine;
  std::string ErrorMarkerLine;  // the Orax form: prefix, blanks, caret, message
  std::string ErrorMessage;

 private:
  long SourceColumn(std::string_view lineText) const;
  Notation notation_;
  char commentChar_;
};

}  // namespace shell
