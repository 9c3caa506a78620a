#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace shell {
namespace {

struct Expected {
  const char* input;
  const char* output;
  bool echo, inserts, st;
};

TEST(ScanCommandLine, OraxOptionsAndNames) {
  const struct {
    std::vector<const char*> parameters;
    Expected expected;
  } cases[] = {
      {{"prog.asm"}, {"PROG.ASM", "PROG", false, false, false}},
      {{"prog"}, {"PROG", "PROG", false, false, false}},
      {{"..\\x.asm"}, {"..\\X.ASM", "", false, false, false}},
      {{"a.asm", "b.z8", "/s", "/D"}, {"A.ASM", "B.Z8", true, false, true}},
      {{"PROG/S"}, {"PROG", "PROG", false, false, true}},
      {{"PROG/I/S"}, {"PROG", "PROG", false, true, true}},
      {{"PROG/S/S"}, {"PROG/S", "PROG/S", false, false, true}},
      {{"../src/prog.asm", "/i"}, {"../SRC/PROG.ASM", "", false, true, false}},
      {{"a", "b", "c"}, {"A", "B C", false, false, false}},
      {{" a ", "\t"}, {"A", "A", false, false, false}},
      {{}, {"", "", false, false, false}},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const char* p : c.parameters) trace.append(p).append("|");
    SCOPED_TRACE(trace);
    const CommandText command = ScanCommandLine(Notation::Orax, c.parameters);
    EXPECT_EQ(c.expected.input, command.pendingInputName);
    EXPECT_EQ(c.expected.output, command.pendingOutputName);
    EXPECT_EQ(c.expected.echo, command.options.echoLines);
    EXPECT_EQ(c.expected.inserts, command.options.includeInserts);
    EXPECT_EQ(c.expected.st, command.options.stAssembler);
    EXPECT_EQ(c.expected.st ? '!' : ';', command.options.commentChar);
  }
}

TEST(ScanCommandLine, ZilogOptionsAndNames) {
  const std::vector<const char*> oneName = {"prog"};
  CommandText command = ScanCommandLine(Notation::Zilog, oneName);
  EXPECT_EQ("PROG", command.pendingInputName);
  EXPECT_EQ("", command.pendingOutputName);
  EXPECT_EQ(".8", command.options.byteSizeSuffix);
  EXPECT_EQ(".16", command.options.wordSizeSuffix);

  const std::string longName(90, 'n');
  const std::vector<const char*> withN = {longName.c_str(), "out.z8", "/n", "/I"};
  command = ScanCommandLine(Notation::Zilog, withN);
  EXPECT_EQ(std::string(90, 'N'), command.pendingInputName);  // a long name is kept whole
  EXPECT_EQ("OUT.Z8  /I", command.pendingOutputName);
  EXPECT_TRUE(command.options.noDataSize);
  EXPECT_EQ("", command.options.byteSizeSuffix);
  EXPECT_EQ("W", command.options.wordSizeSuffix);
}

}  // namespace
}  // namespace shell
