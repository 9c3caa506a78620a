#include "shell/text.h"

#include <charconv>

namespace shell {

void UpperCase(std::string& text) {
  for (char& c : text) c = ToUpper(c);
}

void TrimBlanks(std::string& text, bool tabsToo) {
  auto trimmed = [tabsToo](char c) { return c == ' ' || (tabsToo && c == '\t'); };
  std::size_t end = text.size();
  while (end > 0 && trimmed(text[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && trimmed(text[begin])) ++begin;
  text.erase(end);
  text.erase(0, begin);
}

void AppendDecimal(std::string& text, long value) {
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, result.ptr);
}

}  // namespace shell
