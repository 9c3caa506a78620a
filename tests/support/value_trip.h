#pragma once
// The value a symbol is assigned in an ORAX text (NAME = expression, or
// NAME == expression), read in the radix that the .BASE lines in front of
// it set: what a check compares before and after a way there and back.

#include <optional>
#include <string>
#include <string_view>

#include "shell/text.h"
#include "tests/support/orax_value.h"

namespace test_support {

/// The part of an ORAX line in front of its comment (";" outside strings).
inline std::string_view OraxStatementPart(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      const std::size_t length = shell::QuotedLength(line.substr(i));
      if (length == 0) return line;
      i += length - 1;
    } else if (line[i] == ';') {
      return line.substr(0, i);
    }
  }
  return line;
}

/// The value assigned to name (in capitals) by the last assignment of the
/// text; nothing when no line assigns it.
inline std::optional<OraxValue> AssignedValue(std::string_view text, std::string_view name) {
  int radix = 10;
  std::optional<OraxValue> value;
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = OraxStatementPart(line);
    std::string upper;
    for (const char c : line) upper += shell::ToUpper(c);
    std::size_t i = 0;
    while (i < upper.size() && shell::IsBlankOrTab(upper[i])) ++i;
    if (std::string_view(upper).substr(i).starts_with(".BASE")) {
      const OraxValue base = EvaluateOrax(line.substr(i + 5), radix);
      if (base.defined && (base.value == 2 || base.value == 8 || base.value == 10 ||
                           base.value == 16))
        radix = base.value;
      continue;
    }
    if (i != 0 || !std::string_view(upper).starts_with(name)) continue;
    std::size_t k = name.size();
    while (k < upper.size() && shell::IsBlankOrTab(upper[k])) ++k;
    if (k == upper.size() || upper[k] != '=') continue;
    ++k;
    if (k < upper.size() && upper[k] == '=') ++k;
    value = EvaluateOrax(line.substr(k), radix);
  }
  return value;
}

}  // namespace test_support
