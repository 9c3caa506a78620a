#pragma once
// Reads a Zilog expression token by token and writes each token as the ORAX
// token with the same meaning: numbers in every form the reader takes,
// names, strings and character constants, the location counter, operators,
// parentheses and the byte functions. A token without an exact ORAX
// equivalent is reported instead, and the expression then stays as written.

#include "shell/command_line.h"
#include "shell/error_report.h"
#include "shell/text_buffer.h"
#include "shell/zilog_line.h"
#include "zilog2orax/expression_reading.h"

namespace zilog2orax {

/// The tables of a dialect; for asl those with RELAXED ON in force or not.
const ExpressionDialect& ExpressionDialectOf(std::string_view dialect, bool relaxed = false);
/// The maker's dialect, in radix.
ExpressionReading ZilogReading(int radix = 10);

/// Translates text in place (it comes from the operand collector: upper case
/// but for strings and one-character constants), read as reading says. Only
/// the part from position from (1-based) up to the last tail characters is
/// read; what stands in front of it and behind it (a "#", a brace) stays as
/// it is. On a problem the text is left unchanged.
[[nodiscard]] ExpressionProblem ExpressionToOrax(shell::TextBuffer& text, ExpressionReading reading,
                                                 int from = 1, int tail = 0);

/// True when reading's strings hold backslash escapes (asl).
bool EscapesRead(ExpressionReading reading);

/// Appends the characters of an asl string, the text between its quotes, to
/// the text of an ORAX string: a printable one as it stands (a double quote
/// and "<" doubled), any other as its embedded code (<10>, with a prefix in
/// a radix other than 10). On an escape that stands for no one character
/// nothing is appended, and the problem, placed in inside, is returned.
[[nodiscard]] ExpressionProblem AppendEscapedString(shell::TextBuffer& to, std::string_view inside,
                                                    int radix);

/// Reports problem at its column in the line: the operand it lies in
/// begins at column start.
void ReportAt(shell::ZilogLine& line, ExpressionProblem problem, int start);
/// Reports problem, when there is one, at its column in the line: the
/// operand it lies in begins at column start. True when it was reported.
inline bool ReportedAt(shell::ZilogLine& line, ExpressionProblem problem, int start) {
  if (!problem) return false;
  ReportAt(line, problem, start);
  return true;
}

}  // namespace zilog2orax
