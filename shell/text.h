#pragma once
// Small text helpers shared by both translators: letter case, blank trimming
// and the character classes the scanners test.

#include <string>
#include <string_view>

namespace shell {

/// Replaces each letter a to z by its capital; nothing else changes.
void UpperCase(std::string& text);

/// Removes blanks (and, when tabsToo, tabs) from both ends of the text.
void TrimBlanks(std::string& text, bool tabsToo);

constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }  // upper case only
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F'); }
constexpr bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

/// Appends the decimal form of value, without leading zeros or blanks.
void AppendDecimal(std::string& text, long value);

}  // namespace shell
