#pragma once
// Reads the statements of a Zilog or ORAX text in a normal form, so that two
// texts compare alike when they say the same in different spelling: blanks,
// letter case outside strings, comments, the notation of numbers and the
// colon of a label do not count.

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shell/error_report.h"
#include "shell/text.h"
#include "zilog2orax/source_dialects.h"
#include "zilog2orax/statement_to_orax.h"

namespace test_support {

using Lines = std::vector<std::string>;
using shell::Notation;

/// What the normal form also evens out beyond blanks, case, comments,
/// numbers and label colons.
struct Normalising {
  /// A string and the list of its characters read alike: 'Hi', "Hi" and
  /// 'H','i' all become 'H','i'; a doubled quote inside a string is the quote
  /// character ('it''s', '''' in Zilog, """" and << in ORAX), and double
  /// quotes open strings in Zilog too. An ORAX local label (LOOP$:) is a label.
  bool stringsAsCharacters = false;
  /// The radix of numbers without radix mark (RADIX, .BASE); under radix 16
  /// a Zilog B or D at the end of a number is a digit, not a radix letter.
  int radix = 10;
};

inline bool IsWordStart(char c) {
  c = shell::ToUpper(c);
  return shell::IsLetter(c) || c == '?' || c == '_';
}
inline bool IsWordChar(char c) { return IsWordStart(c) || shell::IsDigit(c); }
inline bool IsAlnum(char c) { return shell::IsLetter(shell::ToUpper(c)) || shell::IsDigit(c); }

// The value of digits in radix, in decimal; empty when a digit does not fit.
inline std::string ValueOf(std::string_view digits, int radix) {
  if (digits.empty()) return {};
  unsigned long long value = 0;
  for (char c : digits) {
    c = shell::ToUpper(c);
    const int digit = shell::IsDigit(c) ? c - '0' : shell::IsHexDigit(c) ? c - 'A' + 10 : 99;
    if (digit >= radix) return {};
    value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
  }
  return std::to_string(value);
}

inline int RadixOfLetter(char c) {
  switch (shell::ToUpper(c)) {
    case 'H': case 'X': return 16;
    case 'B': return 2;
    case 'O': case 'Q': return 8;
    case 'D': return 10;
    default: return 0;
  }
}

// A number at text[i] in decimal; i moves behind it. Zilog: 0FFH, 101B, 17Q,
// 99D, 123, %1F, 0x1F. ORAX: 16'FF, 2'101, 8'17, 10'99, H'FF, 123. A number
// without radix mark is read in radix.
inline std::string Number(std::string_view text, std::size_t& i, Notation notation,
                          int radix = 10) {
  const std::size_t start = i;
  if (notation == Notation::Zilog) {
    if (text[i] == '%') {
      // %(2)1010, %(8)17: the radix in parentheses.
      if (i + 1 < text.size() && text[i + 1] == '(') {
        const std::size_t close = text.find(')', i);
        if (close == std::string_view::npos) return {};
        const int marked = std::atoi(std::string(text.substr(i + 2, close - i - 2)).c_str());
        i = close + 1;
        const std::size_t digits = i;
        while (i < text.size() && IsAlnum(text[i])) ++i;
        return marked < 2 ? std::string() : ValueOf(text.substr(digits, i - digits), marked);
      }
      ++i;
    }
    while (i < text.size() && IsAlnum(text[i])) ++i;
    std::string_view run = text.substr(start, i - start);
    if (run[0] == '%') return ValueOf(run.substr(1), 16);
    // 0b101, 0d99: where B and D are no digits of the radix in force.
    if (run.size() > 2 && run[0] == '0' && radix != 16 &&
        (shell::ToUpper(run[1]) == 'B' || shell::ToUpper(run[1]) == 'D')) {
      std::string value = ValueOf(run.substr(2), shell::ToUpper(run[1]) == 'B' ? 2 : 10);
      if (!value.empty()) return value;
    }
    if (run.size() > 2 && run[0] == '0' && shell::ToUpper(run[1]) == 'X') {
      std::string value = ValueOf(run.substr(2), 16);
      if (!value.empty()) return value;
    }
    if (const int suffix = RadixOfLetter(run.back());
        suffix != 0 && !(radix == 16 && shell::IsHexDigit(shell::ToUpper(run.back())))) {
      std::string value = ValueOf(run.substr(0, run.size() - 1), suffix);
      if (!value.empty()) return value;
    }
    return ValueOf(run, radix);
  }
  while (i < text.size() && IsAlnum(text[i])) ++i;
  std::string_view prefix = text.substr(start, i - start);
  if (i + 1 < text.size() && text[i] == '\'' && IsAlnum(text[i + 1])) {
    // H'FF, B'101 name the radix by a letter; 2'101, 8'17, 16'FF by number.
    const int marked = prefix.size() == 1 && !shell::IsDigit(prefix[0])
                           ? RadixOfLetter(prefix[0])
                           : std::atoi(std::string(prefix).c_str());
    const std::size_t digits = ++i;
    while (i < text.size() && IsAlnum(text[i])) ++i;
    return ValueOf(text.substr(digits, i - digits), marked);
  }
  return ValueOf(prefix, radix);
}

/// The radix in force behind the statements items (RADIX n, .BASE n), which
/// were read in radix.
inline int RadixBehind(const Lines& items, Notation notation, int radix) {
  const std::string_view word = notation == Notation::Zilog ? "RADIX " : ".BASE ";
  for (const std::string& item : items) {
    if (!item.starts_with(word)) continue;
    const std::string value = ValueOf(std::string_view(item).substr(word.size()), 10);
    if (value == "2" || value == "8" || value == "10" || value == "16") radix = std::stoi(value);
  }
  return radix;
}

/// True when c opens a string or character constant.
inline bool IsQuote(char c, Notation notation, const Normalising& normalising) {
  if (notation == Notation::Orax) return c == '"';
  return c == '\'' || (normalising.stringsAsCharacters && c == '"');
}

// The string that opens at text[i] as its characters, each written 'c' (the
// apostrophe as ''''), separated by commas; i moves behind the closing quote.
inline std::string StringAsCharacters(std::string_view text, std::size_t& i, Notation notation) {
  const char quote = text[i++];
  std::string chars;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == quote) {
      if (i + 1 < text.size() && text[i + 1] == quote) {
        ++i;
      } else {
        ++i;
        break;
      }
    } else if (notation == Notation::Orax && c == '<' && i + 1 < text.size() && text[i + 1] == '<') {
      ++i;
    }
    if (!chars.empty()) chars += ',';
    chars.append(1, '\'').append(1, c);
    if (c == '\'') chars += '\'';
    chars += '\'';
  }
  return chars.empty() ? std::string("''") : chars;
}

// The operand field: blanks dropped, letters in capitals and numbers in
// decimal outside strings and character constants, which stay as written
// (or become their characters, see Normalising).
inline std::string NormalOperands(std::string_view text, Notation notation,
                                  const Normalising& normalising = {}) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (IsQuote(c, notation, normalising)) {
      if (normalising.stringsAsCharacters) {
        out += StringAsCharacters(text, i, notation);
        continue;
      }
      const std::size_t close = text.find(c, i + 1);
      const std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
      out.append(text.substr(i, end - i));
      i = end;
    } else if (shell::IsBlankOrTab(c)) {
      // Blanks go, but one stays between two words: LOW X is not LOWX.
      while (i < text.size() && shell::IsBlankOrTab(text[i])) ++i;
      if (!out.empty() && IsWordChar(out.back()) && i < text.size() && IsWordChar(text[i]))
        out += ' ';
    } else if (IsWordStart(c) && !(notation == Notation::Orax && RadixOfLetter(c) != 0 &&
                                   i + 1 < text.size() && text[i + 1] == '\'')) {
      while (i < text.size() && IsWordChar(text[i])) out += shell::ToUpper(text[i++]);
    } else if (shell::IsDigit(c) || IsWordStart(c) ||
               // "%" behind a term is the Zilog modulo, in front of one a radix mark
               (c == '%' && notation == Notation::Zilog && i + 1 < text.size() &&
                (shell::IsHexDigit(shell::ToUpper(text[i + 1])) || text[i + 1] == '(') &&
                (out.empty() || (!IsWordChar(out.back()) && out.back() != ')')))) {
      const std::size_t start = i;
      const std::string value = Number(text, i, notation, normalising.radix);
      if (!value.empty()) {
        out += value;
      } else {
        for (std::size_t k = start; k < i; ++k) out += shell::ToUpper(text[k]);
      }
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

// The name of an insert file, without blanks and quotes around it.
inline std::string FileName(std::string_view text) {
  while (!text.empty() && shell::IsBlankOrTab(text.front())) text.remove_prefix(1);
  while (!text.empty() && shell::IsBlankOrTab(text.back())) text.remove_suffix(1);
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
      text.back() == text.front())
    text = text.substr(1, text.size() - 2);
  return std::string(text);
}

// The line up to its comment: ";" (and "!" in Zilog) outside strings.
inline std::string_view WithoutComment(std::string_view line, Notation notation,
                                       const Normalising& normalising) {
  char open = 0;  // the quote of the string the scan is in
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (open != 0) {
      if (c == open) open = 0;  // a doubled quote closes and opens again
    } else if (IsQuote(c, notation, normalising)) {
      open = c;
    } else if (c == ';' || (notation == Notation::Zilog && c == '!' &&
                            !(i + 1 < line.size() && (line[i + 1] == '=' || line[i + 1] == '!')))) {
      return line.substr(0, i);
    }
  }
  return line;
}

/// The statements of a text, one item per label and per statement: label
/// "NAME:", statement "MNEMONIC operands". Comments, empty lines and error
/// marker lines drop out.
inline Lines Statements(std::string_view text, Notation notation,
                        const Normalising& normalising = {}) {
  Lines items;
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = WithoutComment(line, notation, normalising);
    std::size_t i = 0;
    const auto skipBlanks = [&] {
      while (i < line.size() && shell::IsBlankOrTab(line[i])) ++i;
    };
    skipBlanks();
    if (i == line.size() || line[i] == '^') continue;
    if (i == 0 && IsWordStart(line[0])) {
      std::size_t k = 0;
      while (k < line.size() && IsWordChar(line[k])) ++k;
      if (normalising.stringsAsCharacters && notation == Notation::Orax && k < line.size() &&
          line[k] == '$')
        ++k;
      const bool colon = k < line.size() && line[k] == ':';
      // A Zilog word in column 1 is a label with or without its colon,
      // unless it is a mnemonic or directive word without a colon.
      std::string word;
      for (std::size_t j = 0; j < k; ++j) word += shell::ToUpper(line[j]);
      if (colon || (notation == Notation::Zilog && !zilog2orax::IsStatementWord(*zilog2orax::kSourceDialects.front(), word) &&
                    (k == line.size() || shell::IsBlankOrTab(line[k])))) {
        std::string label;
        for (std::size_t j = 0; j < k; ++j) label += shell::ToUpper(line[j]);
        items.push_back(label + ':');
        i = colon ? k + 1 : k;
        skipBlanks();
        if (i == line.size()) continue;
      }
    }
    std::string item;
    while (i < line.size() && !shell::IsBlankOrTab(line[i])) item += shell::ToUpper(line[i++]);
    // The operand of the Zilog RADIX is decimal whatever the radix in force.
    Normalising operandForm = normalising;
    if (notation == Notation::Zilog && item == "RADIX") operandForm.radix = 10;
    // A file name is the same with or without double quotes; its case counts.
    const bool fileName = item == "INCLUDE" || item == ".INS";
    const std::string operands = fileName ? FileName(line.substr(i))
                                          : NormalOperands(line.substr(i), notation, operandForm);
    if (!operands.empty()) item.append(1, ' ').append(operands);
    items.push_back(item);
  }
  return items;
}

}  // namespace test_support
