#pragma once
// The runs of name characters in a Zilog text, scanned alike wherever names
// are looked for: in an expression (expression_to_orax.cc) and in the calls
// and bodies of functions (function_calls.cc).
#include <array>
#include <cstddef>
#include <string_view>

namespace zilog2orax {

/// The position behind the run of characters that chars holds in text from
/// from on: from itself when none stands there, or from lies behind the text.
/// chars holds no '\0', which stands for the end of the text: one look at
/// the table a character.
constexpr std::size_t NameRunEnd(std::string_view text, std::size_t from,
                                 const std::array<bool, 256>& chars) {
  while (chars[static_cast<unsigned char>(from < text.size() ? text[from] : '\0')]) ++from;
  return from;
}

}  // namespace zilog2orax
