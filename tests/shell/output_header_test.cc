// An output may be replaced only when one of the two programs wrote it: what
// each writes at the top of its output must be the header the check knows,
// with every option that changes it, and nothing a person writes by hand.

#include <gtest/gtest.h>

#include <string>

#include "shell/file_names.h"
#include "tests/orax2zilog/orax_test_support.h"
#include "tests/zilog2orax/zilog_test_support.h"

namespace {

std::string FirstLines(const std::vector<std::string>& lines, std::size_t count) {
  std::string bytes;
  for (std::size_t i = 0; i < count && i < lines.size(); ++i) bytes += lines[i] + "\r\n";
  return bytes;
}

TEST(OutputHeader, EachProgramWritesOneTheCheckKnows) {
  shell::RunOptions st;
  st.stAssembler = true;
  for (const shell::RunOptions& options : {shell::RunOptions{}, st}) {
    const auto run = orax2zilog::test_support::TranslateOrax("\tNOP\r\n", options);
    EXPECT_TRUE(shell::BeginsWithOutputHeader(FirstLines(run.lines, 1))) << run.lines.front();
  }
  for (const bool noDataSize : {false, true}) {
    const auto run = zilog2orax::test_support::TranslateZilog(
        "\tNOP\r\n", zilog2orax::test_support::ZilogOptions(noDataSize));
    EXPECT_TRUE(shell::BeginsWithOutputHeader(FirstLines(run.lines, 2))) << run.lines[1];
    // The .PROC line alone is what an ORAX source written by hand may begin with.
    EXPECT_FALSE(shell::BeginsWithOutputHeader(FirstLines(run.lines, 1)));
  }
}

TEST(OutputHeader, SourcesAreNoOutputs) {
  for (const char* bytes : {"", "\tNOP\r\n", "\t.PROC\tZ8\r\n\tMOVE.8 R1,R2\r\n",
                            "; ORAX_Z8   1.0   28-I-1994\r\n", ";\tORAX_Z8   1.0   28-I-1994\n",
                            "\t.PROC\tZ8\n\t.PROCSET DATASIZE,MACINSTR,NORA_LIMIT\n"}) {
    SCOPED_TRACE(bytes);
    EXPECT_FALSE(shell::BeginsWithOutputHeader(bytes));
  }
}

}  // namespace
