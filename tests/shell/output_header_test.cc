// A program replaces an existing file only when it wrote it itself: what
// each writes at the top of its output must be one of its own headers, with
// every option that changes it, never the other program's, and nothing a
// person writes by hand.

#include <gtest/gtest.h>

#include <string>

#include "orax2zilog/line_driver.h"
#include "shell/file_names.h"
#include "tests/orax2zilog/orax_test_support.h"
#include "tests/zilog2orax/zilog_test_support.h"
#include "zilog2orax/line_driver.h"

namespace {

std::string FirstLines(const std::vector<std::string>& lines, std::size_t count) {
  std::string bytes;
  for (std::size_t i = 0; i < count && i < lines.size(); ++i) bytes += lines[i] + "\r\n";
  return bytes;
}

TEST(OutputHeader, EachProgramKnowsItsOwnOutputOnly) {
  shell::RunOptions st;
  st.stAssembler = true;
  shell::RunOptions asl;
  asl.dialect = "asl";
  for (const shell::RunOptions& options : {shell::RunOptions{}, st, asl}) {
    const std::string header =
        FirstLines(orax2zilog::test_support::TranslateOrax("\tNOP\r\n", options).lines, 1);
    EXPECT_TRUE(shell::BeginsWithOneOf(header, orax2zilog::kOutputHeaders)) << header;
    EXPECT_FALSE(shell::BeginsWithOneOf(header, zilog2orax::kOutputHeaders)) << header;
  }
  for (const bool noDataSize : {false, true}) {
    const std::string header = FirstLines(
        zilog2orax::test_support::TranslateZilog(
            "\tNOP\r\n", zilog2orax::test_support::ZilogOptions(noDataSize)).lines, 2);
    EXPECT_TRUE(shell::BeginsWithOneOf(header, zilog2orax::kOutputHeaders)) << header;
    EXPECT_FALSE(shell::BeginsWithOneOf(header, orax2zilog::kOutputHeaders)) << header;
  }
}

TEST(OutputHeader, SourcesAreNoOutputs) {
  // The .PROC and .PROCSET lines are what an ORAX source written by hand (or
  // by an earlier version) may begin with.
  for (const char* bytes : {"", "\tNOP\r\n", "\t.PROC\tZ8\r\n\tMOVE.8 R1,R2\r\n",
                            "; ORAX_Z8   1.0   28-I-1994\r\n", ";\tORAX_Z8   1.0   28-I-1994\n",
                            "\t.PROC\tZ8\r\n\t.PROCSET DATASIZE,MACINSTR,NORA_LIMIT\r\n",
                            "\t.PROC\tZ8\t; Z8_ORAX   1.0   28-I-1994\n"}) {
    SCOPED_TRACE(bytes);
    EXPECT_FALSE(shell::BeginsWithOneOf(bytes, orax2zilog::kOutputHeaders));
    EXPECT_FALSE(shell::BeginsWithOneOf(bytes, zilog2orax::kOutputHeaders));
  }
}

}  // namespace
