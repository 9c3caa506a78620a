#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace shell {
namespace {

struct Expected {
  const char* input;
  const char* output;
  bool echo, inserts, st;
  bool noEnd = false;
};

TEST(ScanCommandLine, OraxOptionsAndNames) {
  const struct {
    std::vector<const char*> parameters;
    Expected expected;
  } cases[] = {
      // Names keep the case they were typed in; options are taken in any case.
      {{"prog.asm"}, {"prog.asm", "prog", false, false, false}},
      {{"Prog"}, {"Prog", "Prog", false, false, false}},
      // The output name loses the extension of the last component only.
      {{"..\\x.asm"}, {"..\\x.asm", "..\\x", false, false, false}},
      {{"./src.d/prog.asm"}, {"./src.d/prog.asm", "./src.d/prog", false, false, false}},
      {{"a.asm", "b.z8", "/s", "/D"}, {"a.asm", "b.z8", true, false, true}},
      {{"PROG/S"}, {"PROG", "PROG", false, false, true}},
      {{"prog/i/s"}, {"prog", "prog", false, true, true}},
      {{"PROG/S/S"}, {"PROG/S", "PROG/S", false, false, true}},
      {{"../src/prog.asm", "/i"}, {"../src/prog.asm", "../src/prog", false, true, false}},
      {{"ins.asm", "ins.z8", "/e"}, {"ins.asm", "ins.z8", false, false, false, true}},
      {{"prog/i/E"}, {"prog", "prog", false, true, false, true}},
      {{"../e/E/ins.asm"}, {"../e/E/ins.asm", "../e/E/ins", false, false, false}},
      {{"a", "b", "c"}, {"a", "b c", false, false, false}},
      {{" a ", "\t"}, {"a", "a", false, false, false}},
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
    EXPECT_EQ(c.expected.noEnd, command.options.noEndLine);
    EXPECT_EQ(c.expected.st ? '!' : ';', command.options.commentChar);
  }
}

TEST(ScanCommandLine, ZilogOptionsAndNames) {
  const std::vector<const char*> oneName = {"prog"};
  CommandText command = ScanCommandLine(Notation::Zilog, oneName);
  EXPECT_EQ("prog", command.pendingInputName);
  EXPECT_EQ("", command.pendingOutputName);
  EXPECT_EQ(".8", command.options.byteSizeSuffix);
  EXPECT_EQ(".16", command.options.wordSizeSuffix);

  const std::string longName(90, 'n');
  const std::vector<const char*> withN = {longName.c_str(), "out.z8", "/n", "/I"};
  command = ScanCommandLine(Notation::Zilog, withN);
  EXPECT_EQ(longName, command.pendingInputName);  // a long name is kept whole
  EXPECT_EQ("out.z8  /I", command.pendingOutputName);
  EXPECT_TRUE(command.options.noDataSize);
  EXPECT_EQ("", command.options.byteSizeSuffix);
  EXPECT_EQ("W", command.options.wordSizeSuffix);
}

TEST(ScanCommandLine, QuietOption) {
  const struct {
    std::vector<const char*> parameters;
    bool quiet;
    const char* input;
  } cases[] = {
      {{"a.z8", "b", "/Q"}, true, "a.z8"},
      {{"-q", "a.z8", "b"}, true, "a.z8"},
      {{"a.z8", "b/q"}, true, "a.z8"},
      {{"a/q.z8", "b"}, false, "a/q.z8"},  // inside a name it is no option
      {{"a.z8", "b"}, false, "a.z8"},
  };
  for (const Notation notation : {Notation::Orax, Notation::Zilog}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.parameters.front());
      const CommandText command = ScanCommandLine(notation, c.parameters);
      EXPECT_EQ(c.quiet, command.options.quiet);
      EXPECT_EQ(c.input, command.pendingInputName);
    }
  }
}

}  // namespace
}  // namespace shell
