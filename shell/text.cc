/*
 * Trims, measures and capitalises text in place, leaving quoted units as written. The two length
 * functions need text that begins with its quote, and return 0 when no unit closes.
 */
#include "shell/text.h"

#include <charconv>

namespace shell {

void TrimBlanks(std::string& text, bool tabsToo) {
  auto trimmed = [tabsToo](char c) { return c == ' ' || (tabsToo && c == '\t'); };
  std::size_t end = text.size();
  while (end > 0 && trimmed(text[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && trimmed(text[begin])) ++begin;
  // The tail goes first, because erasing the front would shift the position end stands for.
  text.erase(end);
  text.erase(0, begin);
}

std::size_t QuotedLength(std::string_view text) {
  const char quote = text.front();
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] != quote) continue;
    // A doubled quote is content: 'a''b' has length 6.
    if (i + 1 < text.size() && text[i + 1] == quote) {
      ++i;
      continue;
    }
    return i + 1;
  }
  // Reached when doubling used up the closing quote: ''' alone still counts as a constant of 3.
  return text.size() >= 3 && text[2] == quote ? 3 : 0;
}

std::size_t EscapedQuotedLength(std::string_view text) {
  const char quote = text.front();
  for (std::size_t i = 1; i < text.size(); ++i) {
    // The character behind a backslash cannot close the unit.
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == quote) {
      return i + 1;
    }
  }
  return 0;
}

bool IsOneCharacterConstant(std::string_view text, std::size_t length) {
  return length == 3 || (length == 4 && text[1] == text[0] && text[2] == text[0]);
}

void UpperCaseOutsideQuotes(std::span<char> text, QuotedLengthRule rule) {
  char* const chars = text.data();
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    // Up to the next quote the characters are upper-cased in one run.
    for (; i < n; ++i) {
      const char c = chars[i];
      if (c == '\'' || c == '"') break;
      chars[i] = ToUpper(c);
    }
    if (i == n) return;
    const std::size_t length = rule(std::string_view(chars + i, n - i));
    // With QuotedLength as the rule, 16'ff gives 0 at the apostrophe, so the scan steps over it
    // and yields 16'FF.
    i += length > 0 ? length : 1;  // a quote that opens no unit stays as it is
  }
}

void AppendDecimal(std::string& text, long value) {
  // A 64-bit long needs at most 20 characters with its sign, so the conversion fits.
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, result.ptr);
}

}  // namespace shell
