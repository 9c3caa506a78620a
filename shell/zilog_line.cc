#include "shell/zilog_line.h"

#include <algorithm>

#include "shell/text.h"

namespace shell {

void ZilogLine::SkipStatement() {
  while (!AtEndOfStatement()) {
    if (Accept('\'')) {
      if (CharAt(scanPos) == kEndMarker) {
        ReportError(ErrorNumber::MissingSecondQuote);
        return;
      }
      ++scanPos;
      Accept('\'');
    } else {
      ++scanPos;
    }
  }
}

void ZilogLine::CollectOperand() {
  const int start = scanPos;
  for (;;) {
    if (AtComma() || AtEndOfStatement()) break;
    if (Accept('\'')) {
      if (CharAt(scanPos) == kEndMarker) break;
      ++scanPos;
      Accept('\'');
    } else if (blankEndsOperand && AtBlank()) {
      break;
    } else {
      ++scanPos;
    }
  }
  OperandText.assign(LineBuffer, static_cast<std::size_t>(start - 1),
                     static_cast<std::size_t>(scanPos - start));
  // Upper case, except the character of a one-character constant 'x'.
  const std::size_t n = OperandText.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char inner = i + 1 < n ? static_cast<unsigned char>(OperandText[i + 1]) : 0;
    if (OperandText[i] == '\'' && i + 2 < n && OperandText[i + 2] == '\'' && inner >= 32 &&
        inner <= 126) {
      i += 3;
    } else {
      OperandText[i] = ToUpper(OperandText[i]);
      ++i;
    }
  }
}

void ZilogLine::Delete(int pos, int count) {
  const int last = static_cast<int>(LineBuffer.size()) - 1;  // the marker's index + 1 - 1
  if (pos < 1 || pos > last || count <= 0) return;
  count = std::min(count, last - pos + 1);
  LineBuffer.erase(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(count));
}

void ZilogLine::Insert(int pos, std::string_view text) {
  const int markerPos = static_cast<int>(LineBuffer.size());
  pos = std::clamp(pos, 1, markerPos);
  LineBuffer.insert(static_cast<std::size_t>(pos - 1), text);
  if (LineBuffer.size() > static_cast<std::size_t>(kMaxText)) {
    LineBuffer.resize(kMaxText - 1);
    LineBuffer += kEndMarker;
  }
}

void ZilogLine::ReplaceIdentifier(int count, std::string_view text) {
  Delete(identStart, count);
  Insert(identStart, text);
  scanPos += static_cast<int>(text.size()) - count;
}

void ZilogLine::ReplaceOperandField(int start, std::string_view text) {
  Delete(start, scanPos - start);
  Insert(start, text);
  scanPos = start + static_cast<int>(text.size());
}

void ZilogLine::StripQuotes() {
  const bool quoted = CharAt(scanPos) == '"';
  if (quoted) Delete(scanPos, 1);
  while (!AtEndOfStatement()) {
    if (quoted && CharAt(scanPos) == '"')
      Delete(scanPos, 1);
    else
      ++scanPos;
  }
}

}  // namespace shell
