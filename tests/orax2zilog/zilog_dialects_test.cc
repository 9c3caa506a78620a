// Every dialect of kZilogDialects: its rows are checked by being listed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "orax2zilog/zilog_dialects.h"
#include "shell/operator_ranks.h"
#include "tests/orax2zilog/orax_test_support.h"

namespace orax2zilog {
namespace {

// Names must be in lower case because the command line hands a typed name on that way, so ASL
// arrives as asl. An empty name stands for the default and can belong to no dialect.
TEST(ZilogDialects, NamesAreLowerCaseAndUnique) {
  std::set<std::string_view> names;
  for (const ZilogDialect* dialect : kZilogDialects) {
    const std::string_view name = dialect->info.name;
    ASSERT_FALSE(name.empty());
    for (const char c : name) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << name;
    EXPECT_FALSE(dialect->info.description.empty()) << name;
    // The second member of the result is false when the name was in the set already.
    EXPECT_TRUE(names.insert(name).second) << name;
  }
}

// Compares addresses, not contents, so each lookup has to return the very table entry.
TEST(ZilogDialects, EachIsFoundByItsNameAndTheDefaultIsFirst) {
  EXPECT_EQ(kZilogDialects.front(), &shell::DialectNamed(kZilogDialects, ""));
  for (const ZilogDialect* dialect : kZilogDialects)
    EXPECT_EQ(dialect, &shell::DialectNamed(kZilogDialects, dialect->info.name));
}

// The key is spelling and position together: one operator may have a row for each position, but
// not two for the same.
TEST(ZilogDialects, OperatorRowsHaveNoDuplicates) {
  for (const ZilogDialect* dialect : kZilogDialects) {
    std::set<std::pair<std::string_view, Position>> seen;
    for (const OperatorRow& row : dialect->spelling.operators)
      EXPECT_TRUE(seen.insert({row.orax, row.position}).second)
          << dialect->info.name << ": " << row.orax;
  }
}

// Rows without a Zilog spelling and rows in other positions are passed over.
TEST(ZilogDialects, RegroupedBinaryOperatorsHaveBothRanks) {
  for (const ZilogDialect* dialect : kZilogDialects) {
    if (!dialect->spelling.regrouped) continue;
    for (const OperatorRow& row : dialect->spelling.operators) {
      if (row.position != Position::BehindTerm || row.zilog.empty()) continue;
      EXPECT_EQ(row.level, shell::RankOf(shell::kOraxOperatorRanks, row.orax))
          << dialect->info.name << ": " << row.orax;
      // The comparison above would also hold if both sides were kNoRank, so this rules that out.
      EXPECT_NE(shell::kNoRank, row.level) << dialect->info.name << ": " << row.orax;
      EXPECT_NE(shell::kNoRank, row.rank) << dialect->info.name << ": " << row.zilog;
    }
  }
}

TEST(ZilogDialects, EveryProcessorRowIsFound) {
  for (const ZilogDialect* dialect : kZilogDialects) {
    shell::RunOptions options;
    options.dialect = dialect->info.name;
    for (const ProcessorRow& row : dialect->processors) {
      const auto lines = test_support::TranslateOraxLines("\t.PROC\t" + std::string(row.orax) +
                                                          "\r\n\tNOP\r\n", options);
      // Stops before front() is called on an empty vector. The header line is already gone, so
      // front() is what .PROC became.
      ASSERT_FALSE(lines.empty()) << row.orax;
      EXPECT_EQ("\t" + std::string(dialect->directives.cpuWord) + "\t" + std::string(row.cpu),
                lines.front())
          << dialect->info.name << ": " << row.orax;
    }
  }
}

}  // namespace
}  // namespace orax2zilog
