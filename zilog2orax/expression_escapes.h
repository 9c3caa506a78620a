#pragma once
// How the expression reader reads the characters of strings: asl's
// backslash escapes (asl_escapes.h) and the maker's doubled quotes.
#include <array>
#include <cstddef>
#include <string_view>

#include "shell/source_line.h"
#include "shell/text.h"
#include "zilog2orax/asl_escapes.h"
#include "zilog2orax/expression_rows.h"
#include "zilog2orax/expression_names.h"

namespace zilog2orax {
// A part of the expression reader, which only expression_to_orax.cc
// includes: its names are that unit's own.
namespace {

using asl_escapes::ForEachEscapedChar;

// The error of the escape at bad that ForEachEscapedChar could not read: an
// expression \{...} has no ORAX form, anything else is no escape.
constexpr ErrorNumber EscapeError(std::string_view inside, std::size_t bad) {
  return bad + 1 < inside.size() && inside[bad + 1] == '{' ? E::NoOraxEquivalent
                                                           : E::InvalidEscape;
}

// A character that an ORAX string holds as it stands.
constexpr bool IsPrintable(unsigned char c) { return c >= ' ' && c < 127; }

// The rules by which a string or character constant holds its characters.
// Each reads the constant of length length at the front of rest: ForEachChar
// calls put with the code of each character and returns the index, in the
// text between the quotes, of an escape that stands for none, or npos.

// The maker's: each character as it stands, the quote doubled ('it''s').
struct PlainQuotes {
  static constexpr bool kEscapes = false;
  static std::size_t Length(const ExpressionDialect&, std::string_view rest) {
    return shell::QuotedLength(rest);
  }
  template <class Put>
  static std::size_t ForEachChar(std::string_view rest, std::size_t length, Put put) {
    shell::ForEachQuotedChar(rest, length, [&put](char c) { put(static_cast<unsigned char>(c)); });
    return std::string_view::npos;
  }
};

// asl's: the backslash escapes of ForEachEscapedChar, no quote doubled.
struct EscapedQuotes {
  static constexpr bool kEscapes = true;
  static std::size_t Length(const ExpressionDialect& dialect, std::string_view rest) {
    return dialect.quotedLength(rest);
  }
  template <class Put>
  static std::size_t ForEachChar(std::string_view rest, std::size_t length, Put put) {
    return ForEachEscapedChar(rest.substr(1, length - 2), put);
  }
};

}  // namespace
}  // namespace zilog2orax
