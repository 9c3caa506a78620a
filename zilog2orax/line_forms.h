#pragma once
// The forms of the lines of a dialect: the words that make the first word
// of a line the name they define (EQU, MACRO), and how labels and names
// are read. Each dialect writes its forms in its own file (dialect_*.h);
// the line driver (line_driver.cc) reads the lines by them.

#include <array>
#include <span>
#include <string_view>

#include "shell/word_table.h"

namespace zilog2orax {

// What the word behind the first word of a line makes of the line: the
// first word is then the name it defines.
enum class Naming : unsigned char {
  Assignment,  // NAME EQU value: the row's ORAX assignment
  Macro,       // NAME MACRO parameters
  Function,    // NAME FUNCTION parameters,body (asl)
  Report,      // a definition ORAX has no form for: reported at the word
};

struct NamingRow {
  std::string_view word;  // in capitals; "=" and ":=" are words here too
  Naming naming;
  std::string_view replacement;  // the ORAX assignment
  bool behindColon;              // also in the form NAME: word
};

// The forms of the lines of one dialect.
struct LineForms {
  std::span<const NamingRow> namings;
  const NamingRow* (*findNaming)(std::string_view word);  // any case
  std::array<bool, 256> namingStarts;  // the first characters of its words
  // A word in column 1 is a label, also when it is named like a mnemonic
  // or directive (asl); otherwise such a word is the statement.
  bool column1WordIsLabel;
  // A macro parameter may have a default value behind "=" (asl).
  bool parameterDefaults;
  // The names that labels and assignments define are ORAX names as they
  // stand: one that ORAX reserves (R5, F, FLAGS, APC) or reads otherwise is
  // reported (asl, whose sources define the control registers themselves).
  bool definedNamesChecked;
  // A Ctrl-Z is a character of the line, not the end of the file (asl).
  bool ctrlZIsCharacter;
};

// The characters that begin a naming word of a table, in either case: most
// lines have an operand behind their first word, which one look at this
// table passes without a search.
constexpr std::array<bool, 256> NamingStarts(std::span<const NamingRow> rows) {
  std::array<bool, 256> starts{};
  for (const NamingRow& row : rows) {
    const char c = row.word[0];
    starts[static_cast<unsigned char>(c)] = true;
    starts[static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c)] = true;
  }
  return starts;
}

/// The settings of a dialect's line forms, beside its naming rows.
struct LineSettings {
  bool column1WordIsLabel = false;
  bool parameterDefaults = false;
  bool definedNamesChecked = false;
  bool ctrlZIsCharacter = false;
};

/// The line forms of the naming rows and the settings.
template <const auto& namings>
constexpr LineForms LineFormsOf(LineSettings settings) {
  return {namings,
          [](std::string_view word) -> const NamingRow* {
            return shell::FindWordIgnoringCase<namings>(word);
          },
          NamingStarts(namings),
          settings.column1WordIsLabel,
          settings.parameterDefaults,
          settings.definedNamesChecked,
          settings.ctrlZIsCharacter};
}

}  // namespace zilog2orax
