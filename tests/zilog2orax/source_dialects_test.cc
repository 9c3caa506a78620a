/*
 * Checks the dialect tables for the properties their lookups rest on, not the translations they
 * yield. Each test walks kSourceDialects and puts the dialect's name in the trace, so a failure
 * tells which table broke. Both expression tables of a dialect, the plain and the relaxed one, go
 * through the same row checks. Lookups are mostly compared by row address, which shows a wrong
 * index and a duplicate word at once.
 */
#include "zilog2orax/source_dialects.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "shell/operator_ranks.h"
#include "shell/text.h"
#include "zilog2orax/expression_width.h"

// The rows of every listed dialect, walked through the list: a dialect's
// rows are tested by its being listed.

namespace zilog2orax {
namespace {

// Changes A to Z only, 'H' to 'h'; digits, signs and all other characters come back as they are,
// whatever the locale.
constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void ExpectExpressionRows(const ExpressionDialect& d) {
  // The key is the spelling together with its place, so one symbol may have a row in front of a
  // term and another behind it.
  std::set<std::pair<std::string, Place>> symbols;
  for (const SymbolRow& row : d.symbols) {
    SCOPED_TRACE(row.zilog);
    EXPECT_FALSE(row.zilog.empty());
    EXPECT_TRUE(symbols.emplace(std::string(row.zilog), row.place).second) << "a row twice";
    // The row is found by its first character.
    const unsigned first = d.firstSymbol[static_cast<unsigned char>(row.zilog[0])];
    // The index holds a row number plus one, 0 for no row: 3 means symbols[2]. The assertion must
    // stop here, since first - 1 would wrap round at 0.
    ASSERT_NE(0u, first);
    EXPECT_EQ(row.zilog[0], d.symbols[first - 1].zilog[0]);
    // A search that runs forward from the indexed row must still meet this one, so the index may
    // not point behind it.
    EXPECT_LE(first - 1, static_cast<std::size_t>(&row - d.symbols.data()));
    if (d.ranked && row.does == Does::Write) {
      EXPECT_NE(0, row.rank) << "an operator without its rank";
      EXPECT_NE(shell::kNoRank, row.rank) << "an operator without its rank";
      if (row.place == Place::BehindTerm) {
        EXPECT_NE(nullptr, OraxLevelRowOf(row.orax));
      }
    } else {
      // A rank is kept only for written operators of a ranked dialect; elsewhere it has to stay 0.
      EXPECT_EQ(0, row.rank);
    }
  }
  for (const auto rows : {d.words, d.dottedWords}) {
    std::set<std::pair<std::string, Place>> words;
    for (const WordRow& row : rows) {
      SCOPED_TRACE(row.zilog);
      EXPECT_TRUE(words.emplace(std::string(row.zilog), row.place).second) << "a word twice";
      // A word longer than kLongestWord, or with an end character missing from the two sets below,
      // would break the limits the table states for its words.
      EXPECT_LE(row.zilog.size(), kLongestWord);
      EXPECT_TRUE(d.wordStarts[static_cast<unsigned char>(row.zilog.front())]);
      EXPECT_TRUE(d.wordEnds[static_cast<unsigned char>(row.zilog.back())]);
    }
  }
  for (const auto& [rows, index] : {std::pair{d.suffixes, &d.suffixRow},
                                    std::pair{d.prefixes, &d.prefixRow}}) {
    for (const RadixMarkRow& row : rows) {
      SCOPED_TRACE(row.mark);
      const unsigned found = (*index)[static_cast<unsigned char>(row.mark)];
      ASSERT_NE(0u, found);
      // Of two rows with the same mark the index can name only one, so the address comparison
      // fails for the other.
      EXPECT_EQ(&row, &rows[found - 1]);
      // The lower-case entry must lead to the same row: a mark 'H' is also found at 'h'.
      EXPECT_EQ(found, (*index)[static_cast<unsigned char>(Lower(row.mark))]);
    }
  }
  // What only the ranked reading reads is set only with it.
  if (d.backslashEscapes || d.leadingZeroOctal || d.doubleQuotesList) {
    EXPECT_TRUE(d.ranked);
  }
}

TEST(SourceDialects, NamesAreLowerCaseAndUnique) {
  std::set<std::string> names;
  for (const SourceDialect* dialect : kSourceDialects) {
    const std::string name(dialect->info.name);
    SCOPED_TRACE(name);
    EXPECT_FALSE(name.empty());
    for (const char c : name) EXPECT_EQ(Lower(c), c);
    EXPECT_FALSE(dialect->info.description.empty());
    EXPECT_TRUE(names.insert(name).second) << "a name twice";
  }
}

TEST(SourceDialects, ExpressionRows) {
  for (const SourceDialect* dialect : kSourceDialects) {
    SCOPED_TRACE(dialect->info.name);
    ExpectExpressionRows(dialect->expressions);
    ExpectExpressionRows(dialect->relaxedExpressions);
  }
}

TEST(SourceDialects, DirectiveRowsAreFoundByTheirWords) {
  for (const SourceDialect* dialect : kSourceDialects) {
    SCOPED_TRACE(dialect->info.name);
    // The rows are taken by reference, since a copy would have another address than the row find
    // returns.
    for (const StatementRow& row : dialect->directives.rows) {
      SCOPED_TRACE(row.word);
      EXPECT_EQ(&row, dialect->directives.find(row.word)) << "a word twice, or not found";
      EXPECT_NE(nullptr, row.directive);
      EXPECT_EQ(OperandPattern::Directive, row.pattern);
    }
    EXPECT_EQ(nullptr, dialect->directives.find("NO_DIRECTIVE"));
  }
}

TEST(SourceDialects, NamingRowsAreFoundByTheirWordsInAnyCase) {
  for (const SourceDialect* dialect : kSourceDialects) {
    SCOPED_TRACE(dialect->info.name);
    const LineForms& forms = dialect->lineForms;
    for (const NamingRow& row : forms.namings) {
      SCOPED_TRACE(row.word);
      EXPECT_EQ(&row, forms.findNaming(row.word)) << "a word twice, or not found";
      std::string lower(row.word);
      for (char& c : lower) c = Lower(c);
      EXPECT_EQ(&row, forms.findNaming(lower));
      EXPECT_TRUE(forms.namingStarts[static_cast<unsigned char>(lower[0])]);
    }
  }
}

TEST(SourceDialects, LinesAreCutAsTheExpressionsRead) {
  for (const SourceDialect* dialect : kSourceDialects) {
    SCOPED_TRACE(dialect->info.name);
    // One set of line rules serves both expression tables, so a backslash must mean the same in
    // each.
    EXPECT_EQ(dialect->lineRules.backslashEscapes, dialect->expressions.backslashEscapes);
    EXPECT_EQ(dialect->lineRules.backslashEscapes, dialect->relaxedExpressions.backslashEscapes);
    // Strings end by the rule their escapes ask for.
    for (const ExpressionDialect* expressions : {&dialect->expressions, &dialect->relaxedExpressions})
      EXPECT_EQ(expressions->backslashEscapes ? shell::EscapedQuotedLength : shell::QuotedLength,
                expressions->quotedLength);
  }
}

TEST(SourceDialects, TheDefaultComesFirst) {
  // An empty name selects the first dialect in the list, so reordering the list changes the
  // default.
  EXPECT_EQ(kSourceDialects.front(), &shell::DialectNamed(kSourceDialects, ""));
  for (const SourceDialect* dialect : kSourceDialects)
    EXPECT_EQ(dialect, &shell::DialectNamed(kSourceDialects, dialect->info.name));
}

}  // namespace
}  // namespace zilog2orax
