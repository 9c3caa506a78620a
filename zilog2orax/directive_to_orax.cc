#include "zilog2orax/directive_to_orax.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "shell/text.h"
#include "shell/word_table.h"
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

void WriteLine(ZilogToOrax& tr, std::string_view text) {
  tr.out.Write(text);
  tr.out.EndLine();
}

void SetCharAt(shell::ZilogLine& line, int pos, char c) {
  line.LineBuffer[static_cast<std::size_t>(pos - 1)] = c;
}

// The directive word becomes orax; scanPos stays on the same operand character.
void ReplaceDirective(ZilogToOrax& tr, std::string_view orax) {
  tr.line.ReplaceIdentifier(static_cast<int>(tr.line.Identifier.size()), orax);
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
    line.scanPos += static_cast<int>(rest.size());
    line.ReportError(shell::ErrorNumber::MissingSecondQuote);
    line.scanPos -= static_cast<int>(rest.size());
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

// The text in front of the directive word, trailing blanks dropped: the
// label with its colon, or nothing.
void WriteLabelLine(ZilogToOrax& tr) {
  const std::string_view text = tr.line.Text();
  std::size_t end = std::min(static_cast<std::size_t>(tr.line.identStart - 1), text.size());
  while (end > 0 && shell::IsBlankOrTab(text[end - 1])) --end;
  if (end > 0) WriteLine(tr, text.substr(0, end));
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
  for (bool firstItem = true;; firstItem = false) {
    if (!AtString(line, tr.Reading())) {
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

// A directive without operands: what follows it is stepped over.
void ReplaceAndSkip(ZilogToOrax& tr, std::string_view orax) {
  ReplaceDirective(tr, orax);
  tr.line.SkipStatement();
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

// One condition: it runs up to the comment, blanks included (IF A != B).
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

// ---------------------------------------------------------------------------
// asl (the Macro Assembler AS)

namespace zilog2orax {
namespace {

using shell::ErrorNumber;

constexpr int kMaxBlockDepth = 64;  // the bits of ZilogToOrax::repetitionBlocks

// The column behind the statement that begins at from: its comment or the
// end of the line. A backslash takes the character behind it into a string.
int StatementEndColumn(const shell::ZilogLine& line, int from) {
  int pos = from;
  for (char c; (c = line.CharAt(pos)) != kEndMarker && c != ';';) {
    if (!shell::ZilogLine::IsQuote(c)) {
      ++pos;
      continue;
    }
    for (++pos; line.CharAt(pos) != kEndMarker && line.CharAt(pos) != c; ++pos)
      if (line.CharAt(pos) == '\\' && line.CharAt(pos + 1) != kEndMarker) ++pos;
    if (line.CharAt(pos) == c) ++pos;
  }
  return pos;
}

// An item of an operand list, with the columns it stands in.
struct Item {
  int start;  // its first character that is no blank
  int end;    // behind its last character that is no blank
};

// Calls visit with each item of the operand list from scanPos up to the end
// of the statement, the items separated by the commas outside parentheses
// and quotes, however many there are.
template <class Visit>
void ForEachOperandItem(const shell::ZilogLine& line, Visit visit) {
  const int end = StatementEndColumn(line, line.scanPos);
  int depth = 0;
  int start = line.scanPos;
  const auto add = [&](int itemEnd) {
    int first = start;
    while (first < itemEnd && shell::IsBlankOrTab(line.CharAt(first))) ++first;
    int last = itemEnd;
    while (last > first && shell::IsBlankOrTab(line.CharAt(last - 1))) --last;
    visit(Item{first, last});
  };
  for (int pos = line.scanPos; pos < end;) {
    const char c = line.CharAt(pos);
    if (shell::ZilogLine::IsQuote(c)) {
      for (++pos; pos < end && line.CharAt(pos) != c; ++pos)
        if (line.CharAt(pos) == '\\') ++pos;
      ++pos;
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0) {
      add(pos);
      start = pos + 1;
    }
    ++pos;
  }
  add(end);
}

std::string_view ItemText(const shell::ZilogLine& line, Item item) {
  return line.Text().substr(static_cast<std::size_t>(item.start - 1),
                            static_cast<std::size_t>(item.end - item.start));
}

// The column of the word DUP outside parentheses and quotes in the item, 0
// when there is none; asl takes it only with a count in front of it.
int DupColumn(const shell::ZilogLine& line, Item item) {
  int depth = 0;
  for (int pos = item.start; pos < item.end;) {
    const char c = line.CharAt(pos);
    if (shell::ZilogLine::IsQuote(c)) {
      for (++pos; pos < item.end && line.CharAt(pos) != c; ++pos)
        if (line.CharAt(pos) == '\\') ++pos;
      ++pos;
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (shell::SourceLine::IsIdentifierCharInAnyCase(c)) {
      const std::string_view word = line.IdentifierAt(pos);
      if (depth == 0 && pos > item.start && shell::SameWordIgnoringCase("DUP", word)) return pos;
      pos += std::max<int>(1, static_cast<int>(word.size()));
      while (pos < item.end && shell::SourceLine::IsIdentifierCharInAnyCase(line.CharAt(pos))) ++pos;
      continue;
    }
    ++pos;
  }
  return 0;
}

void ReportAtColumn(ZilogToOrax& tr, ErrorNumber number, int column) {
  tr.line.ReportErrorAt(number, column);
  tr.line.SkipStatement();
}

// The text from start up to end, translated as one expression, into text;
// a problem is reported. True when it was translated.
bool TranslateText(ZilogToOrax& tr, int start, int end, shell::TextBuffer& text) {
  text.assign(tr.line.Text().substr(static_cast<std::size_t>(start - 1),
                                    static_cast<std::size_t>(end - start)));
  // As the operand collector gives it: capitals outside strings.
  shell::UpperCaseOutsideQuotes({text.data(), text.size()});
  const ExpressionProblem problem = ExpressionToOrax(text, tr.Reading());
  if (!problem) return true;
  ReportAtColumn(tr, problem.number, start + problem.pos - 1);
  return false;
}

// DB ?,?  ->  .BLK.8 2;  DB n DUP (?)  ->  .BLK.8 n;  DB n DUP (v)  ->  .FILL.8 n,v
// A list of values goes to the default's translation of the directive.
void TranslateAslData(ZilogToOrax& tr, std::string_view reserve, std::string_view fill,
                      void (*values)(ZilogToOrax&)) {
  shell::ZilogLine& line = tr.line;
  // The items are counted, and the first reservation and the first DUP noted.
  std::size_t count = 0;
  std::size_t reservations = 0;
  Item firstReservation{};
  Item dupItem{};
  int dup = 0;
  ForEachOperandItem(line, [&](Item item) {
    ++count;
    if (ItemText(line, item) == "?") {
      if (reservations++ == 0) firstReservation = item;
    } else if (dup == 0) {
      dup = DupColumn(line, item);
      dupItem = item;
    }
  });
  if (reservations > 0) {
    // asl takes no values beside a reservation.
    if (reservations != count)
      return ReportAtColumn(tr, ErrorNumber::NoOraxEquivalent, firstReservation.start);
    ReplaceDirective(tr, reserve);
    const int start = line.scanPos;
    line.scanPos = StatementEndColumn(line, start);
    while (line.scanPos > start && shell::IsBlankOrTab(line.CharAt(line.scanPos - 1))) --line.scanPos;
    tr.result.clear();
    tr.result.append(std::to_string(count));
    line.ReplaceOperandField(start, tr.result);
    return;
  }
  if (dup != 0) {
    const Item item = dupItem;
    // Only a single DUP of one value or of a reservation has an ORAX form:
    // the count, DUP and one value in parentheses.
    int open = dup + 3;
    while (shell::IsBlankOrTab(line.CharAt(open))) ++open;
    const Item inner{open + 1, item.end - 1};
    bool single = count == 1 && line.CharAt(open) == '(' && line.CharAt(item.end - 1) == ')';
    if (single) {
      int depth = 0;
      for (const char c : ItemText(line, inner)) {
        if (c == '(') ++depth;
        if ((c == ')' && --depth < 0) || (c == ',' && depth == 0)) single = false;
      }
      single = single && depth == 0 && DupColumn(line, inner) == 0;
    }
    if (!single) return ReportAtColumn(tr, ErrorNumber::NoOraxEquivalent, dup);
    shell::TextBuffer& countText = tr.firstOperand;
    shell::TextBuffer& value = tr.secondOperand;
    int countEnd = dup;
    while (countEnd > item.start && shell::IsBlankOrTab(line.CharAt(countEnd - 1))) --countEnd;
    if (!TranslateText(tr, item.start, countEnd, countText)) return;
    int valueStart = inner.start;
    while (valueStart < inner.end && shell::IsBlankOrTab(line.CharAt(valueStart))) ++valueStart;
    int valueEnd = inner.end;
    while (valueEnd > valueStart && shell::IsBlankOrTab(line.CharAt(valueEnd - 1))) --valueEnd;
    const bool reserved = ItemText(line, {valueStart, valueEnd}) == "?";
    if (!reserved && !TranslateText(tr, valueStart, valueEnd, value)) return;
    const int before = line.scanPos;
    ReplaceDirective(tr, reserved ? reserve : fill);
    const int shift = line.scanPos - before;
    tr.result.assign(countText);
    if (!reserved) tr.result.append(",").append(value);
    line.scanPos = item.end + shift;
    line.ReplaceOperandField(item.start + shift, tr.result);
    return;
  }
  values(tr);
}

// The statement becomes an ORAX comment, its word as written: PAGE 60  ->  ; PAGE 60
void MakeComment(ZilogToOrax& tr) {
  tr.line.Insert(tr.line.identStart, "; ");
  tr.line.scanPos += 2;
  tr.line.SkipStatement();
}

void PushIf(ZilogToOrax& tr) {
  if (tr.ifDepth < ZilogToOrax::kMaxIfDepth) tr.ifElseIfs[static_cast<std::size_t>(tr.ifDepth)] = 0;
  ++tr.ifDepth;
}

void OpenBlock(ZilogToOrax& tr, bool repetition) {
  if (tr.blockDepth < kMaxBlockDepth) {
    const std::uint64_t bit = std::uint64_t{1} << tr.blockDepth;
    tr.repetitionBlocks = repetition ? tr.repetitionBlocks | bit : tr.repetitionBlocks & ~bit;
  }
  ++tr.blockDepth;
}

// True when the innermost open block is a repetition.
bool InRepetition(const ZilogToOrax& tr) {
  return tr.blockDepth > 0 && tr.blockDepth <= kMaxBlockDepth &&
         ((tr.repetitionBlocks >> (tr.blockDepth - 1)) & 1) != 0;
}

// ENUM a,b=5,c  ->  a = 0 / b = 5 / c = b+1: one ORAX assignment a line,
// each symbol the one before it plus one; NEXTENUM goes on from the symbol
// of the ENUM before it.
void TranslateEnumeration(ZilogToOrax& tr, bool goOn) {
  shell::ZilogLine& line = tr.line;
  if (!tr.enumStepKnown || (goOn && tr.lastEnumSymbol.empty()))
    return ReportNoOraxForm(tr);
  std::string lines;
  std::string previous = goOn ? tr.lastEnumSymbol : std::string();
  for (;;) {
    line.SkipBlanks();
    const int nameColumn = line.scanPos;
    const std::string_view name = line.IdentifierAt(nameColumn);
    if (name.empty() || !shell::IsLetter(shell::ToUpper(name[0])))
      return ReportAtColumn(tr, ErrorNumber::ErrorInOperand, nameColumn);
    const std::string symbol(name);
    if (!TranslateText(tr, nameColumn, nameColumn + static_cast<int>(name.size()), tr.firstOperand))
      return;
    line.scanPos += static_cast<int>(name.size());
    line.SkipBlanks();
    lines.append(symbol).append(" = ");
    if (line.Accept('=')) {
      line.SkipBlanks();
      const int start = line.scanPos;
      line.blankEndsOperand = false;
      line.CollectOperand();
      line.blankEndsOperand = true;
      int end = line.scanPos;
      while (end > start && shell::IsBlankOrTab(line.CharAt(end - 1))) --end;
      if (!TranslateText(tr, start, end, tr.secondOperand)) return;
      lines.append(tr.secondOperand.view());
    } else if (previous.empty()) {
      lines.append("0");
    } else {
      lines.append(previous).append("+1");
    }
    previous = symbol;
    line.SkipBlanks();
    if (!line.AcceptComma()) break;
    lines.append("\n");
  }
  line.SkipBlanks();
  if (!line.AtEndOfStatement()) return ReportAtColumn(tr, ErrorNumber::EndOfLineExpected, line.scanPos);
  WriteLabelLine(tr);
  std::string_view rest = lines;
  for (std::size_t cut; (cut = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(cut + 1))
    WriteLine(tr, rest.substr(0, cut));
  tr.out.Write(rest);
  if (line.CharAt(line.scanPos) == ';') {
    tr.out.Write(" ");
    tr.out.Write(line.Text().substr(static_cast<std::size_t>(line.scanPos - 1)));
  }
  tr.out.EndLine();
  tr.writeEditedLine = false;
  tr.lastEnumSymbol = previous;
}

}  // namespace

void OpenMacroBlock(ZilogToOrax& tr) { OpenBlock(tr, false); }

void ReportNoOraxForm(ZilogToOrax& tr) {
  ReportAtColumn(tr, ErrorNumber::NoOraxEquivalent, tr.line.identStart);
}

// IFDEF x ... ENDIF: the block still opens, so that its ENDIF closes it.
void ReportConditionWithoutOraxForm(ZilogToOrax& tr) {
  PushIf(tr);
  ReportNoOraxForm(tr);
}

void ReportRepetition(ZilogToOrax& tr) {
  OpenBlock(tr, true);
  ReportNoOraxForm(tr);
}

bool IsStructureWord(std::string_view word) {
  constexpr std::string_view kWords[] = {"STRUCT", "STRUC",  "UNION",   "ENDSTRUCT",
                                         "ENDSTRUC", "ENDS", "ENDUNION"};
  return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

void ReportStructureStart(ZilogToOrax& tr) {
  ++tr.structureDepth;
  ReportNoOraxForm(tr);
}

void ReportStructureEnd(ZilogToOrax& tr) {
  if (tr.structureDepth > 0) --tr.structureDepth;
  ReportNoOraxForm(tr);
}

void ReportInsideStructure(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  int column = line.Identifier.empty() ? 1 : line.identStart;
  while (line.Identifier.empty() && shell::IsBlankOrTab(line.CharAt(column))) ++column;
  ReportAtColumn(tr, ErrorNumber::NoOraxEquivalent, column);
}

void ReportEnumConf(ZilogToOrax& tr) {
  tr.enumStepKnown = false;
  ReportNoOraxForm(tr);
}

void TranslateAslDb(ZilogToOrax& tr) { TranslateAslData(tr, ".BLK.8", ".FILL.8", TranslateDb); }
void TranslateAslDw(ZilogToOrax& tr) { TranslateAslData(tr, ".BLK.16", ".FILL.16", TranslateDw); }
void TranslateAslDd(ZilogToOrax& tr) { TranslateAslData(tr, ".BLK.32", ".FILL.32", TranslateDl); }

// ALIGN n  ->  .ALIGN n; a fill value (ALIGN n,v) has no ORAX form.
void TranslateAslAlign(ZilogToOrax& tr) {
  TranslateAlign(tr);
  tr.line.SkipBlanks();
  if (tr.line.AtComma()) ReportAtColumn(tr, ErrorNumber::NoOraxEquivalent, tr.line.scanPos);
}

// IF e  ->  .IF e; the block is counted, for its ELSEIFs.
void TranslateAslIf(ZilogToOrax& tr) {
  PushIf(tr);
  TranslateIf(tr);
}

// ELSEIF, or ELSE, without a condition  ->  .ELSE;
// ELSEIF e  ->  .ELSE / .IF e, closed by its own .ENDIF at the ENDIF.
void TranslateAslElse(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  if (line.AtEndOfStatement()) {
    if (tr.ifDepth == 0) line.ReportErrorAt(ErrorNumber::IfElseEndifError, line.identStart);
    return ReplaceAndSkip(tr, ".ELSE");
  }
  if (tr.ifDepth == 0) return ReportAtColumn(tr, ErrorNumber::IfElseEndifError, line.identStart);
  // The ELSEIFs are counted for the blocks up to kMaxIfDepth deep, up to 255
  // of them in one block: each opens one more .IF level in ORAX.
  if (tr.ifDepth > ZilogToOrax::kMaxIfDepth ||
      tr.ifElseIfs[static_cast<std::size_t>(tr.ifDepth - 1)] == 255)
    return ReportAtColumn(tr, ErrorNumber::NestingTooDeep, line.identStart);
  ++tr.ifElseIfs[static_cast<std::size_t>(tr.ifDepth - 1)];
  WriteLine(tr, "\t.ELSE");
  ReplaceDirective(tr, ".IF");
  TranslateCondition(tr);
}

// ENDIF  ->  .ENDIF, behind one .ENDIF for each ELSEIF of the block.
void TranslateAslEndif(ZilogToOrax& tr) {
  if (tr.ifDepth == 0) {
    tr.line.ReportErrorAt(ErrorNumber::IfElseEndifError, tr.line.identStart);
  } else {
    if (tr.ifDepth <= ZilogToOrax::kMaxIfDepth) {
      for (int i = tr.ifElseIfs[static_cast<std::size_t>(tr.ifDepth - 1)]; i > 0; --i)
        WriteLine(tr, "\t.ENDIF");
    }
    --tr.ifDepth;
  }
  ReplaceAndSkip(tr, ".ENDIF");
}

// The innermost open block lies deeper than the blocks whose kind is kept:
// whether it is a macro or a repetition is not known, and its ENDM or EXITM
// is reported.
bool BlockKindUnknown(const ZilogToOrax& tr) { return tr.blockDepth > kMaxBlockDepth; }

// ENDM  ->  .ENDMACRO; the end of a repetition has no ORAX form.
void TranslateAslEndm(ZilogToOrax& tr) {
  const bool repetition = InRepetition(tr);
  const bool unknown = BlockKindUnknown(tr);
  if (tr.blockDepth > 0) --tr.blockDepth;
  if (unknown) return ReportAtColumn(tr, ErrorNumber::NestingTooDeep, tr.line.identStart);
  if (repetition) return ReportNoOraxForm(tr);
  TranslateEndm(tr);
}

// EXITM  ->  .EXITMACRO, in a macro.
void TranslateAslExitm(ZilogToOrax& tr) {
  if (BlockKindUnknown(tr))
    return ReportAtColumn(tr, ErrorNumber::NestingTooDeep, tr.line.identStart);
  if (InRepetition(tr)) return ReportNoOraxForm(tr);
  ReplaceAndSkip(tr, ".EXITMACRO");
}

void TranslateEnum(ZilogToOrax& tr) { TranslateEnumeration(tr, false); }
void TranslateNextEnum(ZilogToOrax& tr) { TranslateEnumeration(tr, true); }

// CPU Z8601  ->  .PROC Z8601 (the name as written).
void TranslateCpu(ZilogToOrax& tr) {
  ReplaceDirective(tr, ".PROC");
  tr.line.SkipStatement();
}

// PAGE 60,132  ->  ; PAGE 60,132: a setting of the listing only (the size of
// its pages, the lines of macros it shows) becomes a comment.
void TranslateListingSetting(ZilogToOrax& tr) { MakeComment(tr); }

// NEWPAGE  ->  .PAGE, a new page of the listing.
void TranslateNewPage(ZilogToOrax& tr) { ReplaceDirective(tr, ".PAGE"); }

// LISTING ON  ->  .ENDLIST (when a block is open) / .LIST TRUE; OFF gives
// FALSE; the other settings (NOSKIPPED, PURECODE) become a comment.
void TranslateListing(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  const std::string_view setting = line.IdentifierAt(line.scanPos);
  const bool on = shell::SameWordIgnoringCase("ON", setting);
  if (!on && !shell::SameWordIgnoringCase("OFF", setting)) return MakeComment(tr);
  CloseListingBlock(tr);
  ReplaceDirective(tr, ".LIST");
  line.ReadIdentifier();
  line.ReplaceIdentifier(static_cast<int>(line.Identifier.size()), on ? "TRUE" : "FALSE");
  tr.listingOpen = true;
}

// TITLE "text"  ->  .TITLE text
void TranslateTitle(ZilogToOrax& tr) {
  ReplaceDirective(tr, ".TITLE");
  tr.line.StripQuotes();
}

// RELAXED ON  ->  ; RELAXED ON; the number forms it allows are read from here on.
void TranslateRelaxed(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  const std::string_view setting = line.IdentifierAt(line.scanPos);
  const bool on = shell::SameWordIgnoringCase("ON", setting);
  if (!on && !shell::SameWordIgnoringCase("OFF", setting))
    return ReportAtColumn(tr, ErrorNumber::ErrorInOperand, line.scanPos);
  tr.relaxed = on;
  MakeComment(tr);
}

}  // namespace zilog2orax
