#pragma once
// Small text helpers shared by both translators: letter case, blank trimming
// and the character classes the scanners test.

#include <span>
#include <string>
#include <string_view>

namespace shell {

/// Removes blanks (and, when tabsToo, tabs) from both ends of the text.
void TrimBlanks(std::string& text, bool tabsToo);

// Each character value's capital: the letters a to z their capitals, every
// other character itself. A lookup costs less than the comparisons, in the
// loops that upper-case every word and operand read.
inline constexpr auto kCapitals = [] {
  struct Table {
    char of[256];
  } table{};
  for (int c = 0; c < 256; ++c)
    table.of[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return table;
}();

constexpr char ToUpper(char c) { return kCapitals.of[static_cast<unsigned char>(c)]; }
constexpr bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }  // upper case only
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F'); }
constexpr bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

/// text.starts_with(prefix), compared character by character: the texts
/// tested on every line are a few characters long, and the loop costs less
/// than the call that starts_with makes.
constexpr bool StartsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (text[i] != prefix[i]) return false;
  return true;
}

/// The length of the quoted unit that the quote at the front of text opens:
/// a string up to its closing quote, inside which a doubled quote stands
/// for one, or else a constant quote, character, quote (the character may be
/// the quote itself, three apostrophes). 0 when neither closes on the text.
std::size_t QuotedLength(std::string_view text);

/// The length of the string or constant that the quote at the front of text
/// opens, where a backslash takes the character behind it into the unit
/// ('\'', "a\"b") and no quote is doubled: up to the first quote that no
/// backslash takes. 0 when it does not close on the text.
std::size_t EscapedQuotedLength(std::string_view text);

/// The length of a quoted unit by one of the two rules above.
using QuotedLengthRule = std::size_t (*)(std::string_view text);

/// Calls put for each character of the quoted unit of the given length at
/// the front of text, a doubled quote giving one character.
template <class Put>
void ForEachQuotedChar(std::string_view text, std::size_t length, Put put) {
  if (length == 3) {  // one character, also the quote itself written three times
    put(text[1]);
    return;
  }
  for (std::size_t i = 1; i + 1 < length; ++i) {
    put(text[i]);
    if (text[i] == text.front()) ++i;
  }
}

/// The quoted unit at the front of text written again between quote, each
/// quote inside it doubled ('it''s' -> "it's" with the double quote), onto
/// the end of to (a string or a text buffer). An unclosed unit takes the
/// rest of text and gets no closing quote. Returns the length of text taken.
template <class Text>
std::size_t AppendRequoted(Text& to, std::string_view text, char quote) {
  const auto put = [&to, quote](char c) {
    to += c;
    if (c == quote) to += c;
  };
  const std::size_t length = QuotedLength(text);
  to += quote;
  if (length == 0) {
    for (const char c : text.substr(1)) put(c);
    return text.size();
  }
  ForEachQuotedChar(text, length, put);
  to += quote;
  return length;
}

/// True when the quoted unit of the given length at the front of text holds
/// one character ('x', '''', """").
bool IsOneCharacterConstant(std::string_view text, std::size_t length);

/// Upper-cases text except the quoted units opened by an apostrophe or a
/// double quote, their length by rule; an unclosed quote is upper-cased with
/// the rest.
void UpperCaseOutsideQuotes(std::span<char> text, QuotedLengthRule rule = QuotedLength);

/// Appends the decimal form of value, without leading zeros or blanks.
void AppendDecimal(std::string& text, long value);

}  // namespace shell
