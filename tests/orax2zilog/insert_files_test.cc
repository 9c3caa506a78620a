#include "orax2zilog/insert_files.h"

#include <gtest/gtest.h>

#include "tests/orax2zilog/orax_test_support.h"

namespace orax2zilog {
namespace {

using test_support::TranslateOrax;
using test_support::TranslateOraxLines;
using Lines = std::vector<std::string>;

// Without /I the file is only named: its lines are left to a run of their
// own. (The run with /I reads the file and is tested end to end.)
TEST(InsertFiles, WithoutOptionIAnIncludeLineIsWritten) {
  const struct {
    const char* source;
    Lines output;
  } cases[] = {
      {".INS DEFS", {"\tINCLUDE\t\"DEFS.ASM\""}},
      {".INS DEFS.Z8", {"\tINCLUDE\t\"DEFS.Z8\""}},
      // The name keeps its letter case and path; small letters get ".asm".
      {".ins sub/defs", {"\tINCLUDE\t\"sub/defs.asm\""}},
      {".INS ./lib/Macros.inc", {"\tINCLUDE\t\"./lib/Macros.inc\""}},
      {".INS Defs", {"\tINCLUDE\t\"Defs.ASM\""}},
      {".INS DEFS ; shared", {"\tINCLUDE\t\"DEFS.ASM\"\t; shared"}},
      {".INS \"defs\"", {"\tINCLUDE\t\"defs.asm\""}},
      {".INS A\r\n.INS B\r\n.INS A",
       {"\tINCLUDE\t\"A.ASM\"", "\tINCLUDE\t\"B.ASM\"", "\tINCLUDE\t\"A.ASM\""}},
      {".INS", {"\tINCLUDE\t\".ASM\"", "; error .INS", "; error     ^ separator expected"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.output, TranslateOraxLines(c.source));
  }
  EXPECT_EQ("", TranslateOrax(".INS DEFS").console);
}

}  // namespace
}  // namespace orax2zilog
