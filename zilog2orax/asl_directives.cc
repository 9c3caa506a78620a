// The directives of asl (the Macro Assembler AS) that differ from the
// maker's: data lists, conditions and blocks, enumerations, listing settings.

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

using shell::ErrorNumber;

constexpr char kEndMarker = shell::SourceLine::kEndMarker;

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

// The column behind the string that the quote at pos opens, looked for up
// to end; a backslash takes the character behind it into the string.
int BehindQuoted(const shell::ZilogLine& line, int pos, int end) {
  const char quote = line.CharAt(pos);
  for (++pos; pos < end; ++pos) {
    const char c = line.CharAt(pos);
    if (c == quote) break;
    if (c == '\\') ++pos;
  }
  return pos + 1;
}

// An item of an operand list, with the columns it stands in.
struct Item {
  int start;  // its first character that is no blank
  int end;    // behind its last character that is no blank
};

// The column behind the last character from start up to end that is no blank.
int TrimmedEnd(const shell::ZilogLine& line, int start, int end) {
  while (end > start && shell::IsBlankOrTab(line.CharAt(end - 1))) --end;
  return end;
}

// The columns from start up to end without the blanks at either side.
Item TrimmedItem(const shell::ZilogLine& line, int start, int end) {
  while (start < end && shell::IsBlankOrTab(line.CharAt(start))) ++start;
  return {start, TrimmedEnd(line, start, end)};
}

// Calls visit with each item of the operand list from scanPos up to the end
// of the statement, the items separated by the commas outside parentheses
// and quotes, however many there are.
template <class Visit>
void ForEachOperandItem(const shell::ZilogLine& line, Visit visit) {
  const int end = StatementEndColumn(line, line.scanPos);
  int depth = 0;
  int start = line.scanPos;
  const auto add = [&](int itemEnd) { visit(TrimmedItem(line, start, itemEnd)); };
  for (int pos = line.scanPos; pos < end;) {
    const char c = line.CharAt(pos);
    if (shell::ZilogLine::IsQuote(c)) {
      pos = BehindQuoted(line, pos, end);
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
      pos = BehindQuoted(line, pos, item.end);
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

// The text from start up to end, translated as one expression, into text;
// a problem is reported. True when it was translated.
bool TranslateText(ZilogToOrax& tr, int start, int end, shell::TextBuffer& text) {
  text.assign(tr.line.Text().substr(static_cast<std::size_t>(start - 1),
                                    static_cast<std::size_t>(end - start)));
  // As the operand collector gives it: capitals outside strings.
  shell::UpperCaseOutsideQuotes({text.data(), text.size()});
  const ExpressionProblem problem = ExpressionToOrax(text, tr.Reading());
  if (!problem) return true;
  tr.line.ReportErrorAt(problem.number, start + problem.pos - 1);
  tr.line.SkipStatement();
  return false;
}

// What the items of a data list hold: how many, the reservations "?"
// among them, and the first DUP.
struct DataItems {
  std::size_t count = 0;
  std::size_t reservations = 0;
  Item firstReservation{};
  Item dupItem{};
  int dup = 0;  // the column of the first DUP, 0 without one
};

DataItems ReadDataItems(const shell::ZilogLine& line) {
  DataItems items;
  ForEachOperandItem(line, [&](Item item) {
    ++items.count;
    if (ItemText(line, item) == "?") {
      if (items.reservations++ == 0) items.firstReservation = item;
    } else if (items.dup == 0) {
      items.dup = DupColumn(line, item);
      items.dupItem = item;
    }
  });
  return items;
}

// DB ?,?  ->  .BLK.8 2; asl takes no values beside a reservation.
void TranslateReservations(ZilogToOrax& tr, std::string_view reserve, const DataItems& items) {
  shell::ZilogLine& line = tr.line;
  if (items.reservations != items.count) {
    line.ReportErrorAt(ErrorNumber::NoOraxEquivalent, items.firstReservation.start);
    return line.SkipStatement();
  }
  ReplaceDirective(tr, reserve);
  const int start = line.scanPos;
  line.scanPos = TrimmedEnd(line, start, StatementEndColumn(line, start));
  tr.result.clear();
  tr.result.append(std::to_string(items.count));
  line.ReplaceOperandField(start, tr.result);
}

// True when the list is the one item of DUP and holds a single DUP of one
// value or of a reservation in parentheses: the only form ORAX has.
bool IsSingleDup(const shell::ZilogLine& line, const DataItems& items, int open, Item inner) {
  if (items.count != 1 || line.CharAt(open) != '(' || line.CharAt(items.dupItem.end - 1) != ')')
    return false;
  int depth = 0;
  for (const char c : ItemText(line, inner)) {
    if (c == '(') ++depth;
    if ((c == ')' && --depth < 0) || (c == ',' && depth == 0)) return false;
  }
  return depth == 0 && DupColumn(line, inner) == 0;
}

// DB n DUP (?)  ->  .BLK.8 n;  DB n DUP (v)  ->  .FILL.8 n,v
void TranslateDup(ZilogToOrax& tr, std::string_view reserve, std::string_view fill,
                  const DataItems& items) {
  shell::ZilogLine& line = tr.line;
  const Item item = items.dupItem;
  int open = items.dup + 3;
  while (shell::IsBlankOrTab(line.CharAt(open))) ++open;
  const Item inner{open + 1, item.end - 1};
  if (!IsSingleDup(line, items, open, inner)) {
    line.ReportErrorAt(ErrorNumber::NoOraxEquivalent, items.dup);
    return line.SkipStatement();
  }
  shell::TextBuffer& countText = tr.firstOperand;
  shell::TextBuffer& value = tr.secondOperand;
  if (!TranslateText(tr, item.start, TrimmedEnd(line, item.start, items.dup), countText)) return;
  const Item valueItem = TrimmedItem(line, inner.start, inner.end);
  const bool reserved = ItemText(line, valueItem) == "?";
  if (!reserved && !TranslateText(tr, valueItem.start, valueItem.end, value)) return;
  const int before = line.scanPos;
  ReplaceDirective(tr, reserved ? reserve : fill);
  const int shift = line.scanPos - before;
  tr.result.assign(countText);
  if (!reserved) tr.result.append(",").append(value);
  line.scanPos = item.end + shift;
  line.ReplaceOperandField(item.start + shift, tr.result);
}

// DB ?,?  ->  .BLK.8 2;  DB n DUP (?)  ->  .BLK.8 n;  DB n DUP (v)  ->  .FILL.8 n,v
// A list of values goes to the default's translation of the directive.
void TranslateAslData(ZilogToOrax& tr, std::string_view reserve, std::string_view fill,
                      void (*values)(ZilogToOrax&)) {
  const DataItems items = ReadDataItems(tr.line);
  if (items.reservations > 0) return TranslateReservations(tr, reserve, items);
  if (items.dup != 0) return TranslateDup(tr, reserve, fill, items);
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
    if (name.empty() || !shell::IsLetter(shell::ToUpper(name[0]))) {
      tr.line.ReportErrorAt(ErrorNumber::ErrorInOperand, nameColumn);
      return tr.line.SkipStatement();
    }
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
      if (!TranslateText(tr, start, TrimmedEnd(line, start, line.scanPos), tr.secondOperand))
        return;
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
  if (!line.AtEndOfStatement()) {
    tr.line.ReportErrorAt(ErrorNumber::EndOfLineExpected, line.scanPos);
    return tr.line.SkipStatement();
  }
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
  tr.line.ReportErrorAt(ErrorNumber::NoOraxEquivalent, tr.line.identStart);
  tr.line.SkipStatement();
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
  tr.line.ReportErrorAt(ErrorNumber::NoOraxEquivalent, column);
  tr.line.SkipStatement();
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
  if (tr.line.AtComma()) {
    tr.line.ReportErrorAt(ErrorNumber::NoOraxEquivalent, tr.line.scanPos);
    tr.line.SkipStatement();
  }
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
  if (tr.ifDepth == 0) {
    tr.line.ReportErrorAt(ErrorNumber::IfElseEndifError, line.identStart);
    return tr.line.SkipStatement();
  }
  // The ELSEIFs are counted for the blocks up to kMaxIfDepth deep, up to 255
  // of them in one block: each opens one more .IF level in ORAX.
  if (tr.ifDepth > ZilogToOrax::kMaxIfDepth ||
      tr.ifElseIfs[static_cast<std::size_t>(tr.ifDepth - 1)] == 255) {
    tr.line.ReportErrorAt(ErrorNumber::NestingTooDeep, line.identStart);
    return tr.line.SkipStatement();
  }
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
  if (unknown) {
    tr.line.ReportErrorAt(ErrorNumber::NestingTooDeep, tr.line.identStart);
    return tr.line.SkipStatement();
  }
  if (repetition) return ReportNoOraxForm(tr);
  TranslateEndm(tr);
}

// EXITM  ->  .EXITMACRO, in a macro.
void TranslateAslExitm(ZilogToOrax& tr) {
  if (BlockKindUnknown(tr)) {
    tr.line.ReportErrorAt(ErrorNumber::NestingTooDeep, tr.line.identStart);
    return tr.line.SkipStatement();
  }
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
  if (!on && !shell::SameWordIgnoringCase("OFF", setting)) {
    tr.line.ReportErrorAt(ErrorNumber::ErrorInOperand, line.scanPos);
    return tr.line.SkipStatement();
  }
  tr.relaxed = on;
  MakeComment(tr);
}

}  // namespace zilog2orax
