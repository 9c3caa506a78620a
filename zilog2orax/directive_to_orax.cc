#include "zilog2orax/directive_to_orax.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "shell/text.h"
#include "shell/word_table.h"
#include "zilog2orax/directive_edits.h"
#include "zilog2orax/expression_to_orax.h"

namespace zilog2orax {
namespace {

constexpr char kEndMarker = shell::SourceLine::kEndMarker;
// What an ORAX string doubles so that it stands for itself: the closing
// quote, and the "<" that would open an embedded expression.
constexpr bool DoubledInOraxString(char c) { return c == '"' || c == '<'; }
// The start of a data line that goes on behind a string of a DB statement.
constexpr std::string_view kByteLineStart = "\t.8\t";
constexpr int kBehindByteLineStart = static_cast<int>(kByteLineStart.size()) + 1;

void SetCharAt(shell::ZilogLine& line, int pos, char c) {
  line.LineBuffer[static_cast<std::size_t>(pos - 1)] = c;
}

// One operand, a blank ending it: translated in place; a reported one stays
// as written. True when it was reported.
bool TranslateSingleOperand(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  const int start = line.scanPos;
  line.CollectOperand();
  if (ReportedAt(line, ExpressionToOrax(line.OperandText, tr.Reading()), start)) return true;
  line.ReplaceOperandField(start, line.OperandText);
  return false;
}

// a b,c  ->  a ,b,c: each operand translated in place; an operand that ends
// at a blank gets a comma in front of the next one.
void TranslateOperandList(ZilogToOrax& tr, bool blankEndsOperand) {
  shell::ZilogLine& line = tr.line;
  line.blankEndsOperand = blankEndsOperand;
  for (;;) {
    TranslateSingleOperand(tr);
    line.SkipBlanks();
    if (line.AtEndOfStatement()) break;
    if (!line.AtComma()) line.Insert(line.scanPos, ",");
    ++line.scanPos;
    line.SkipBlanks();
  }
  line.blankEndsOperand = true;
}

// True when the string that the delimiter at open opens is closed on the
// line (a doubled delimiter standing for one).
bool StringClosed(const shell::ZilogLine& line, int open) {
  const char delimiter = line.CharAt(open);
  for (int pos = open + 1;; ++pos) {
    const char c = line.CharAt(pos);
    if (c == kEndMarker) return false;
    if (c != delimiter) continue;
    if (line.CharAt(pos + 1) != delimiter) return true;
    ++pos;
  }
}

// 'text' or /text/  ->  "text": the character at scanPos opens the string and
// the next one equal to it closes it. A string left open would take the
// comment into it: it is reported and stays as written. Nothing is done when
// no string follows the directive.
void ConvertStringDelimiters(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  if (line.AtEndOfStatement()) return;
  const char delimiter = line.CharAt(line.scanPos);
  if (!StringClosed(line, line.scanPos)) {
    line.ReportError(shell::ZilogLine::IsQuote(delimiter) ? shell::ErrorNumber::MissingSecondQuote
                                                          : shell::ErrorNumber::StringNotClosed);
    line.scanPos = static_cast<int>(line.LineBuffer.size());  // the end marker
    return;
  }
  SetCharAt(line, line.scanPos++, '"');
  for (char c; (c = line.CharAt(line.scanPos)) != kEndMarker; ++line.scanPos) {
    if (c == delimiter) {
      if (line.CharAt(line.scanPos + 1) != delimiter) break;
      // A doubled delimiter stands for one; ORAX doubles only its own quote.
      if (delimiter == '"')
        ++line.scanPos;
      else
        line.Delete(line.scanPos, 1);
    } else if (DoubledInOraxString(c)) {
      line.Insert(line.scanPos++, std::string_view(&c, 1));
    }
  }
  if (line.CharAt(line.scanPos) == delimiter) SetCharAt(line, line.scanPos++, '"');
}

// The length of the quoted unit at scanPos: 0 when no quote opens one there.
std::size_t QuotedLengthAt(const shell::ZilogLine& line) {
  const std::string_view text = line.Text();
  const std::size_t pos = static_cast<std::size_t>(line.scanPos - 1);
  if (pos >= text.size() || !shell::ZilogLine::IsQuote(text[pos])) return 0;
  return line.QuotedLengthOf()(text.substr(pos));
}

// A DB item is a string when a quote opens it that does not open a
// one-character constant ('x', '''' or "x"), or that is never closed. With
// asl's escapes, when the quoted unit is the whole item: '\n'+1 is a value.
bool AtString(const shell::ZilogLine& line, ExpressionReading reading) {
  if (!shell::ZilogLine::IsQuote(line.CharAt(line.scanPos))) return false;
  const std::size_t length = QuotedLengthAt(line);
  if (length > 0 && EscapesRead(reading)) {
    int behind = line.scanPos + static_cast<int>(length);
    while (shell::IsBlankOrTab(line.CharAt(behind))) ++behind;
    const char c = line.CharAt(behind);
    return c == ',' || c == ';' || c == kEndMarker;
  }
  return length == 0 ||
         !shell::IsOneCharacterConstant(
             line.Text().substr(static_cast<std::size_t>(line.scanPos - 1)), length);
}

// The characters of the quoted unit of the given length at the front of
// text, without its quotes and with each doubled quote made single. They go
// in runs: each run ends behind a quote, whose double is skipped.
void AppendQuotedContent(shell::TextBuffer& to, std::string_view text, std::size_t length) {
  if (length == 3) {  // one character, also the quote itself written three times
    to += text[1];
    return;
  }
  const char quote = text.front();
  std::string_view rest = text.substr(1, length - 2);
  for (std::size_t found; (found = rest.find(quote)) != std::string_view::npos;) {
    to.append(rest.substr(0, found + 1));
    rest.remove_prefix(std::min(found + 2, rest.size()));
  }
  to.append(rest);
}

// 'text' or "text" at scanPos  ->  tab .ASCII tab "text" in ascii, its
// characters as written, or with asl's escapes read (reading). Returns the
// position of the closing quote; a string left open runs to the end of the
// line and draws error 2. 0 when an escape was reported: nothing is written.
int ReadByteString(shell::ZilogLine& line, shell::TextBuffer& ascii, ExpressionReading reading) {
  const std::string_view rest = line.Text().substr(static_cast<std::size_t>(line.scanPos - 1));
  std::size_t length = QuotedLengthAt(line);
  shell::TextBuffer& content = line.OperandText;
  content.clear();
  if (length > 0 && EscapesRead(reading)) {
    content.assign(rest.substr(1, length - 2));
  } else if (length > 0) {
    AppendQuotedContent(content, rest, length);
  } else {
    content.assign(rest.substr(1));
    length = rest.size();
    line.ReportErrorAt(shell::ErrorNumber::MissingSecondQuote,
                       line.scanPos + static_cast<int>(rest.size()));
  }
  ascii.assign("\t.ASCII\t\"");
  if (EscapesRead(reading)) {
    const ExpressionProblem problem = AppendEscapedString(ascii, content.view(), reading.radix);
    if (problem) {
      line.ReportErrorAt(problem.number, line.scanPos + problem.pos);
      return 0;
    }
  } else {
    for (const char c : content.view()) {
      if (DoubledInOraxString(c)) ascii += c;
      ascii += c;
    }
  }
  ascii += '"';
  return line.scanPos + static_cast<int>(length) - 1;
}

// The line up to the numeric operands translated so far (its label and .8
// included), without the comma that follows them.
void WriteNumbersLine(ZilogToOrax& tr, int behindNumbers) {
  const std::string_view text = tr.line.Text();
  int length = behindNumbers;
  if (tr.line.CharAt(behindNumbers) == ',' || behindNumbers > static_cast<int>(text.size()))
    --length;
  WriteLine(tr, text.substr(0, static_cast<std::size_t>(length)));
}

// The column of a location counter "$" in the list item at scanPos (up to
// its comma), outside strings and names; 0 for none. Behind a string the
// item stands on a line of its own, where APC is another address.
int LocationCounterColumn(const shell::ZilogLine& line) {
  char quote = 0;
  for (int pos = line.scanPos;; ++pos) {
    const char c = line.CharAt(pos);
    if (c == kEndMarker) return 0;
    if (quote != 0) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') quote = c;
    else if (c == ',' || c == ';') return 0;
    else if (c == '$' && !shell::IsHexDigit(shell::ToUpper(line.CharAt(pos + 1))) &&
             !shell::IsLetter(shell::ToUpper(line.CharAt(pos - 1))) && !shell::IsDigit(line.CharAt(pos - 1)) &&
             line.CharAt(pos - 1) != '_')
      return pos;
  }
}

// DB 1,'Hi',2  ->  .8 1 / .ASCII "Hi" / .8 2
// Strings go onto .ASCII lines of their own; the numeric operands in front of
// a string are written first, and the line goes on as tab .8 tab behind it.
// A statement that ends with a string leaves no edited line: its comment
// goes onto the last .ASCII line.
void TranslateByteList(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  shell::TextBuffer& ascii = tr.result;
  line.blankEndsOperand = false;
  int behindNumbers = line.scanPos;
  bool numbersPending = false;
  bool split = false;  // a string went onto a line of its own
  for (bool firstItem = true;; firstItem = false) {
    if (!AtString(line, tr.Reading())) {
      if (const int counter = split ? LocationCounterColumn(line) : 0; counter > 0) {
        line.ReportErrorAt(shell::ErrorNumber::NoOraxEquivalent, counter);
        line.SkipStatement();
        break;
      }
      if (TranslateSingleOperand(tr)) {
        // The rest stays as written, on the one line the caret belongs to.
        line.SkipStatement();
        break;
      }
      behindNumbers = line.scanPos;
      numbersPending = true;
      if (!line.AcceptComma()) break;
      continue;
    }
    const int closingQuote = ReadByteString(line, ascii, tr.Reading());
    if (closingQuote == 0) {
      line.SkipStatement();
      break;
    }
    if (numbersPending) WriteNumbersLine(tr, behindNumbers);
    if (firstItem) WriteLabelLine(tr);
    numbersPending = false;
    split = true;
    line.Delete(1, closingQuote);
    line.Insert(1, kByteLineStart);
    line.scanPos = behindNumbers = kBehindByteLineStart;
    if (line.AcceptComma()) {
      WriteLine(tr, ascii);
      line.Delete(kBehindByteLineStart, line.scanPos - kBehindByteLineStart);
      line.scanPos = kBehindByteLineStart;
      continue;
    }
    if (line.AtEndOfStatement() && line.CharAt(line.scanPos) == ';')
      ascii.append(" ").append(line.Text().substr(static_cast<std::size_t>(line.scanPos - 1)));
    WriteLine(tr, ascii);
    tr.writeEditedLine = false;
    break;
  }
  line.blankEndsOperand = true;
}

}  // namespace

void CloseListingBlock(ZilogToOrax& tr) {
  if (!tr.listingOpen) return;
  WriteLine(tr, "\t.ENDLIST");
  tr.listingOpen = false;
}

// DS n  ->  .BLK.8 n
void TranslateDs(ZilogToOrax& tr) {
  ReplaceDirective(tr, ".BLK.8");
  TranslateSingleOperand(tr);
}

void TranslateDefs(ZilogToOrax& tr) { TranslateDs(tr); }

void TranslateDb(ZilogToOrax& tr) {
  ReplaceDirective(tr, ".8");
  TranslateByteList(tr);
}

// DEFB 1 2,3  ->  .8 1 ,2,3
void TranslateDefb(ZilogToOrax& tr) {
  ReplaceDirective(tr, ".8");
  TranslateOperandList(tr, true);
}

// DW A + 1,B  ->  .16 A + 1,B   (blanks belong to the operand)
void TranslateDw(ZilogToOrax& tr) {
  ReplaceDirective(tr, ".16");
  TranslateOperandList(tr, false);
}

// DEFW A B  ->  .16 A ,B
void TranslateDefw(ZilogToOrax& tr) {
  ReplaceDirective(tr, ".16");
  TranslateOperandList(tr, true);
}

// DL A + 1  ->  .32 A + 1
void TranslateDl(ZilogToOrax& tr) {
  ReplaceDirective(tr, ".32");
  TranslateOperandList(tr, false);
}

// DEFM 'text'  ->  .ASCII "text"
void TranslateDefm(ZilogToOrax& tr) {
  ReplaceDirective(tr, ".ASCII");
  ConvertStringDelimiters(tr);
}

// ORG n  ->  .LOC n
void TranslateOrg(ZilogToOrax& tr) {
  ReplaceDirective(tr, ".LOC");
  TranslateSingleOperand(tr);
}

void TranslateCondition(ZilogToOrax& tr) {
  tr.line.blankEndsOperand = false;
  TranslateSingleOperand(tr);
  tr.line.blankEndsOperand = true;
}

// COND e  ->  .IF e
void TranslateCond(ZilogToOrax& tr) {
  ReplaceDirective(tr, ".IF");
  TranslateCondition(tr);
}

// The value of a number in its ORAX form (16'10, 10'16); 0 for anything else.
int OraxNumberValue(std::string_view number) {
  int radix = 10;
  if (const std::size_t mark = number.find('\''); mark != std::string_view::npos) {
    if (std::from_chars(number.data(), number.data() + mark, radix).ec != std::errc()) return 0;
    number.remove_prefix(mark + 1);
  }
  int value = 0;
  const char* last = number.data() + number.size();
  const auto [end, error] = std::from_chars(number.data(), last, value, radix);
  return error == std::errc() && end == last ? value : 0;
}

// RADIX 16  ->  .BASE 10'16. The operand is read as a decimal number. ORAX
// reads the operand of .BASE in the radix in force, so a plain one gets the
// decimal prefix. The radix then decides how later numbers end.
void TranslateRadix(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  ReplaceDirective(tr, ".BASE");
  const int start = line.scanPos;
  line.CollectOperand();
  shell::TextBuffer& operand = line.OperandText;
  const bool plainDecimal =
      !operand.empty() && std::all_of(operand.view().begin(), operand.view().end(), shell::IsDigit);
  if (ReportedAt(line, ExpressionToOrax(operand, tr.Reading(10)), start)) return;
  if (plainDecimal) operand.insert(0, "10'");
  const int value = OraxNumberValue(operand);
  if (value != 2 && value != 8 && value != 10 && value != 16) {
    // The numbers behind it would be read in a radix not known here.
    ReportAt(line, {shell::ErrorNumber::ValueNotCertain, 1}, start);
    return;
  }
  tr.radix = value;
  line.ReplaceOperandField(start, operand);
}

// IF e  ->  .IF e
void TranslateIf(ZilogToOrax& tr) {
  ReplaceDirective(tr, ".IF");
  TranslateCondition(tr);
}

// ALIGN n  ->  .ALIGN n
void TranslateAlign(ZilogToOrax& tr) {
  ReplaceDirective(tr, ".ALIGN");
  TranslateSingleOperand(tr);
}

// INCLUDE name, INCLUDE "name", INCLUDE 'name'  ->  .INS name
// The name keeps its letter case and path.
void TranslateInclude(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  ReplaceDirective(tr, ".INS");
  const char quote = line.CharAt(line.scanPos);
  if (shell::ZilogLine::IsQuote(quote)) {
    const int open = line.scanPos;
    const int behind = line.QuotedUnitEnd(open);
    if (line.CharAt(behind - 1) == quote && behind - open >= 2) {
      line.Delete(behind - 1, 1);
      line.Delete(open, 1);
      line.scanPos = behind - 2;
    }
  }
  line.SkipStatement();
}

void TranslateElse(ZilogToOrax& tr) { ReplaceAndSkip(tr, ".ELSE"); }
void TranslateEndc(ZilogToOrax& tr) { ReplaceAndSkip(tr, ".ENDIF"); }
void TranslateEndm(ZilogToOrax& tr) { ReplaceAndSkip(tr, ".ENDMACRO"); }
// ASEG  ->  ; ASEG   (the statement becomes a comment)
void TranslateAseg(ZilogToOrax& tr) { ReplaceAndSkip(tr, "; ASEG"); }

// END  ->  .END;  END label  ->  tab .START tab label / .END
// An open listing block is closed first. The blanks in front of the label and
// the comment stay on the END line.
void TranslateEnd(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  CloseListingBlock(tr);
  line.ReplaceIdentifier(0, ".");
  if (line.AtEndOfStatement()) return;
  const int start = line.scanPos;
  line.blankEndsOperand = false;
  line.CollectOperand();
  line.blankEndsOperand = true;
  shell::TextBuffer& label = line.OperandText;
  while (!label.empty() && shell::IsBlankOrTab(label.back())) label.pop_back();
  // A reported label stays on the END line as written.
  if (ReportedAt(line, ExpressionToOrax(label, tr.Reading()), start)) return;
  tr.out.Write("\t.START\t");
  WriteLine(tr, line.OperandText);
  line.Delete(start, line.scanPos - start);
  line.scanPos = start;
}

}  // namespace zilog2orax
