#include "shell/zilog_line.h"

#include "shell/text.h"

namespace shell {

// Behind a quote that opens no quoted unit, one more character is stepped
// over, so that an apostrophe and the character behind it stay together.
int ZilogLine::QuotedUnitEnd(int pos) const {
  const std::size_t length = quotedLength_(LineBuffer.view().substr(
      static_cast<std::size_t>(pos - 1), LineBuffer.size() - static_cast<std::size_t>(pos)));
  if (length > 0) return pos + static_cast<int>(length);
  if (CharAt(pos) == '\'' && CharAt(pos + 1) != kEndMarker) return pos + 2;
  return pos + 1;
}

void ZilogLine::SkipStatement() {
  while (!AtEndOfStatement()) {
    const char c = CharAt(scanPos);
    if (c == '\'' && CharAt(scanPos + 1) == kEndMarker) {
      ++scanPos;
      ReportError(ErrorNumber::MissingSecondQuote);
      return;
    }
    scanPos = IsQuote(c) ? QuotedUnitEnd(scanPos) : scanPos + 1;
  }
}

// The operator words written in front of their operand, with a blank
// between them that belongs to the operand: HIGH TABLE, LOW TABLE.
constexpr std::string_view kPrefixOperatorWords[] = {"HIGH", "LOW", "HI", "LO", "NOT"};

bool ZilogLine::BehindPrefixOperatorWord(int start) const {
  int wordStart = scanPos;
  while (wordStart > start && IsIdentifierCharInAnyCase(CharAt(wordStart - 1))) --wordStart;
  const std::size_t length = static_cast<std::size_t>(scanPos - wordStart);
  for (const std::string_view word : kPrefixOperatorWords) {
    if (word.size() != length) continue;
    std::size_t i = 0;
    while (i < length && ToUpper(CharAt(wordStart + static_cast<int>(i))) == word[i]) ++i;
    if (i == length) return true;
  }
  return false;
}

bool ZilogLine::TakeOutBlanksInsideOperand(int start) {
  const int blanks = scanPos;
  SkipBlanks();
  const int behind = scanPos;
  scanPos = blanks;
  if (blanks == start) return false;
  const char next = CharAt(behind);
  if (next == ',' || next == ';' || next == kEndMarker) return false;
  if (IsIdentifierCharInAnyCase(CharAt(blanks - 1)) && IsIdentifierCharInAnyCase(next)) return false;
  Delete(blanks, behind - blanks);
  return true;
}

// The characters the operand scan stops at; all others belong to the
// operand as they stand, and the scan runs straight over them.
constexpr auto kOperandStops = CharacterSet(",;!'\" \t\r");

void ZilogLine::CollectOperand(TextBuffer& operand) {
  const int start = scanPos;
  bool quoted = false;  // a string or constant stands in the operand
  for (;;) {
    if (scanPos >= 1 && scanPos <= static_cast<int>(LineBuffer.size())) {
      // The end marker is a stop: the run ends at the latest there.
      const char* const text = LineBuffer.data() - 1;  // 1-based
      int pos = scanPos;
      while (!kOperandStops[static_cast<unsigned char>(text[pos])]) ++pos;
      scanPos = pos;
    }
    // A "!" that opens the operand is the operator !x, not a comment.
    if (scanPos == start && bangOpensComment_ && CharAt(scanPos) == '!' && !IsBlankOrTab(CharAt(scanPos + 1)) &&
        CharAt(scanPos + 1) != kEndMarker && CharAt(scanPos + 1) != ';') {
      ++scanPos;
      continue;
    }
    if (AtComma() || AtEndOfStatement()) break;
    if (IsQuote(CharAt(scanPos))) {
      quoted = true;
      scanPos = QuotedUnitEnd(scanPos);
    } else if (blankEndsOperand && AtBlank()) {
      if (blanksInsideOperands_ && TakeOutBlanksInsideOperand(start)) continue;
      if (!BehindPrefixOperatorWord(start)) break;
      SkipBlanks();
    } else {
      ++scanPos;
    }
  }
  const std::string_view cut(LineBuffer.data() + start - 1,
                             static_cast<std::size_t>(scanPos - start));
  if (quoted) {
    operand.assign(cut);
    UpperCaseOutsideQuotes({operand.data(), operand.size()}, quotedLength_);
  } else {
    operand.AssignCapitals(cut);
  }
}

void ZilogLine::StripQuotes() {
  // A quoted text is one unit: its quotes go, unless a comment character
  // stands in it, which would end the statement there once they are gone.
  if (CharAt(scanPos) == '"') {
    const int open = scanPos;
    const int behind = QuotedUnitEnd(open);
    if (CharAt(behind - 1) != '"' || behind - open < 2) {
      ReportError(ErrorNumber::MissingSecondQuote);
    } else {
      const std::string_view inside = LineBuffer.view().substr(
          static_cast<std::size_t>(open), static_cast<std::size_t>(behind - open - 2));
      if (inside.find_first_of(";!") == std::string_view::npos) {
        // A doubled quote inside stands for one.
        int end = behind - 1;
        for (int pos = open + 1; pos < end; ++pos) {
          if (CharAt(pos) == '"') {
            Delete(pos, 1);
            --end;
          }
        }
        Delete(end, 1);
        Delete(open, 1);
        scanPos = end - 1;
      } else {
        scanPos = behind;
      }
    }
  }
  SkipStatement();
}

}  // namespace shell
