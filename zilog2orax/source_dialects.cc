#include "zilog2orax/source_dialects.h"

#include "zilog2orax/dialect_asl.h"
#include "zilog2orax/dialect_zilog.h"
#include "zilog2orax/expression_to_orax.h"
#include "zilog2orax/expression_width.h"

namespace zilog2orax {

constexpr std::array<const SourceDialect*, 2> kSourceDialects = {
    &dialect_zilog::kDialect,
    &dialect_asl::kDialect,
};

namespace {

template <class Row>
constexpr bool WordsDiffer(std::span<const Row> rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      if (rows[i].word == rows[j].word) return false;
  return true;
}

// The readers serve what an expression dialect asks of them: its rows can
// be found, and each flag is read where it is set. Backslash escapes, octal
// numbers with a leading zero and lists of characters between double
// quotes are read by the ranked reading only. (That the rule by which strings
// end fits the escapes is a test: functions compared in a constant expression
// are no constant in the sanitizer builds.)
constexpr bool ReadersServe(const ExpressionDialect& d) {
  return RowsOfACharacterStandTogether(d.symbols) && SymbolsDiffer(d.symbols) &&
         MarksDiffer(d.suffixes) && MarksDiffer(d.prefixes) && WordsShort(d.words) &&
         WordsShort(d.dottedWords) && EveryOperatorRanked(d) && EveryOperatorLeveled(d) &&
         (!d.backslashEscapes || d.ranked) && (!d.leadingZeroOctal || d.ranked) &&
         (!d.doubleQuotesList || d.backslashEscapes);
}

// A dialect's lines are cut by the same rule for strings as its expressions
// read them with.
constexpr bool LinesAgree(const SourceDialect& dialect) {
  return dialect.lineRules.backslashEscapes == dialect.expressions.backslashEscapes &&
         dialect.lineRules.backslashEscapes == dialect.relaxedExpressions.backslashEscapes;
}

constexpr bool NamesDiffer() {
  for (std::size_t i = 0; i < kSourceDialects.size(); ++i)
    for (std::size_t j = i + 1; j < kSourceDialects.size(); ++j)
      if (kSourceDialects[i]->info.name == kSourceDialects[j]->info.name) return false;
  return true;
}

static_assert([] {
  for (const SourceDialect* dialect : kSourceDialects)
    if (!ReadersServe(dialect->expressions) || !ReadersServe(dialect->relaxedExpressions) ||
        !LinesAgree(*dialect) || !WordsDiffer(dialect->directives.rows) || !WordsDiffer(dialect->lineForms.namings))
      return false;
  return true;
}(), "every listed dialect asks only for what the readers serve");
static_assert(NamesDiffer(), "every listed dialect has a name of its own");

}  // namespace

const ExpressionDialect& ExpressionDialectOf(std::string_view name, bool relaxed) {
  const SourceDialect& dialect = shell::DialectNamed(kSourceDialects, name);
  return relaxed ? dialect.relaxedExpressions : dialect.expressions;
}

ExpressionReading ZilogReading(int radix) { return {&kSourceDialects.front()->expressions, radix}; }

const SourceDialect& SourceDialectOf(const shell::RunOptions& options) {
  return shell::DialectNamed(kSourceDialects, options.dialect);
}

}  // namespace zilog2orax
