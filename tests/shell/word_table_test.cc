#include "shell/word_table.h"

#include <gtest/gtest.h>

#include <string>

namespace shell {
namespace {

struct Row {
  std::string_view word;
  int number;
};

// Words that share lengths, first and last letters, so that they meet in
// slot chains; "DB" twice: the first row wins.
constexpr Row kRows[] = {
    {"DB", 1},  {"DW", 2},   {"DL", 3},    {"DS", 4},    {"DB", 5},   {"LD", 6},
    {"LDC", 7}, {"LDCI", 8}, {"LDE", 9},   {"LDEI", 10}, {"JP", 11},  {"JR", 12},
    {"EQU", 13}, {"ENDM", 14}, {"ENDC", 15}, {"ELSE", 16}, {"X", 17}, {"INCLUDE", 18},
};

TEST(WordTable, IndexFindsWhatTheRowOrderFinds) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::string(row.word));
    const Row* found = FindWord<kRows>(row.word);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(FindWord(kRows, row.word), found);  // the first row of the word
  }
  EXPECT_EQ(1, FindWord<kRows>("DB")->number);
  for (const std::string_view missing : {"", "D", "DBB", "LDX", "db", "EQ", "INCLUDES", "Y"})
    EXPECT_EQ(nullptr, FindWord<kRows>(missing)) << missing;
}

TEST(WordTable, IgnoringCaseTakesSmallLettersAsCapitals) {
  EXPECT_EQ(FindWord<kRows>("LDEI"), FindWordIgnoringCase<kRows>("ldEi"));
  EXPECT_EQ(FindWord<kRows>("INCLUDE"), FindWordIgnoringCase<kRows>("include"));
  EXPECT_EQ(1, FindWordIgnoringCase<kRows>("db")->number);
  EXPECT_EQ(nullptr, FindWordIgnoringCase<kRows>("ld_"));
  EXPECT_EQ(nullptr, FindWordIgnoringCase<kRows>(""));
  EXPECT_TRUE(SameWordIgnoringCase("MACRO", "Macro"));
  EXPECT_FALSE(SameWordIgnoringCase("MACRO", "MACROS"));
}

}  // namespace
}  // namespace shell
