// The ORAX reader: ORAX lines in, the bytes the assembler makes of them
// (or the error) out.

#include "assembler/read_orax.h"

#include <gtest/gtest.h>

#include "assembler/notation_rules.h"
#include "tests/support/read_and_assemble.h"

namespace assembler {
namespace {

using Bytes = std::vector<std::uint8_t>;

test_support::Assembled Orax(std::string_view source, SourceFiles* files = nullptr) {
  return test_support::ReadAndAssemble(ReadOrax, kOraxRules, source, files);
}

struct Case {
  const char* orax;
  Bytes bytes;
};

void Check(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orax);
    const test_support::Assembled out = Orax(c.orax);
    EXPECT_EQ("", out.error);
    EXPECT_EQ(c.bytes, out.bytes);
  }
}

TEST(ReadOrax, Smoke) {
  Check({
      {"\tMOVE #16'FF,R5", {0x5C, 0xFF}},
  });
}

}  // namespace
}  // namespace assembler
