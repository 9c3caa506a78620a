/*
 * Checks how the arguments of the two programs become a CommandText: file names, options, and a
 * usage error that is empty when the arguments are accepted. ScanCommandLine is given the
 * notation, which decides the options that exist and whether an output name is made up, and the
 * list of dialects. The tests go from names and single options over the messages to batch runs,
 * dialects and the options that exist in both notations. No file is opened by the test code; only
 * the resulting fields are compared.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace shell {
namespace {

// The dialects a program hands the shell; the shell knows none of its own.
constexpr DialectInfo kDialects[] = {{"zilog", "the maker's"}, {"asl", "the Macro Assembler AS"}};

// What one ORAX command line must yield. The flags belong to /D, /I, /S and, last, /E, which has a
// default so that most rows can leave it out.
struct Expected {
  const char* input;
  const char* output;
  bool echo, inserts, st;
  bool noEnd = false;
};

// Options may stand as arguments of their own or hang on the end of a name, and are taken from
// that end. In prog/i/s both go, but in PROG/S/S only the last /S does, since the same letter in
// front of it stays part of the name. No arguments at all give empty names and no error.
TEST(ScanCommandLine, OraxOptionsAndNames) {
  const struct {
    std::vector<const char*> parameters;
    Expected expected;
  } cases[] = {
      // Names keep the case they were typed in; options are taken in any case.
      {{"prog.asm"}, {"prog.asm", "prog.OUT", false, false, false}},
      {{"Prog"}, {"Prog", "Prog.OUT", false, false, false}},
      // The output name loses the extension of the last component only.
      {{"..\\x.asm"}, {"..\\x.asm", "..\\x.OUT", false, false, false}},
      {{"./src.d/prog.asm"}, {"./src.d/prog.asm", "./src.d/prog.OUT", false, false, false}},
      {{"a.asm", "b.z8", "/s", "/D"}, {"a.asm", "b.z8", true, false, true}},
      {{"PROG/S"}, {"PROG", "PROG.OUT", false, false, true}},
      {{"prog/i/s"}, {"prog", "prog.OUT", false, true, true}},
      {{"PROG/S/S"}, {"PROG/S", "PROG/S.OUT", false, false, true}},
      {{"../src/prog.asm", "/i"}, {"../src/prog.asm", "../src/prog.OUT", false, true, false}},
      {{"ins.asm", "ins.z8", "/e"}, {"ins.asm", "ins.z8", false, false, false, true}},
      {{"prog/i/E"}, {"prog", "prog.OUT", false, true, false, true}},
      {{"/i/E", "prog"}, {"prog", "prog.OUT", false, true, false, true}},
      {{"../e/E/ins.asm"}, {"../e/E/ins.asm", "../e/E/ins.OUT", false, false, false}},
      // Each argument is one name: blanks belong to it.
      {{"my file.orx", "out put.z8"}, {"my file.orx", "out put.z8", false, false, false}},
      {{" a "}, {" a ", " a .OUT", false, false, false}},
      // An absolute path is a name, not a group of options.
      {{"/src/a.asm", "/I"}, {"/src/a.asm", "/src/a.OUT", false, true, false}},
      // "-" is standard input, and then standard output unless named.
      {{"-"}, {"-", "-", false, false, false}},
      {{"-", "out.z8"}, {"-", "out.z8", false, false, false}},
      // Behind "--" every argument is a name.
      {{"--", "-q", "/I"}, {"-q", "/I", false, false, false}},
      {{}, {"", "", false, false, false}},
  };
  for (const auto& c : cases) {
    std::string trace;
    // The bar behind each argument keeps the borders visible in a failure message, also for names
    // with blanks in them.
    for (const char* p : c.parameters) trace.append(p).append("|");
    SCOPED_TRACE(trace);
    const CommandText command = ScanCommandLine(Notation::Orax, kDialects, c.parameters);
    EXPECT_EQ("", command.usageError);
    EXPECT_EQ(c.expected.input, command.pendingInputName);
    EXPECT_EQ(c.expected.output, command.pendingOutputName);
    EXPECT_EQ(c.expected.echo, command.options.echoLines);
    EXPECT_EQ(c.expected.inserts, command.options.includeInserts);
    EXPECT_EQ(c.expected.st, command.options.stAssembler);
    EXPECT_EQ(c.expected.noEnd, command.options.noEndLine);
    // /S changes the comment character along with its own flag, so the two must agree in every
    // row.
    EXPECT_EQ(c.expected.st ? '!' : ';', command.options.commentChar);
  }
}

// Only the message is compared. Two names are allowed without a folder, and the surplus ones are
// listed together, as in c d. In a group such as /i/x just the unknown part is named. An option
// that needs a value is reported both when it is the last argument and when nothing follows its
// equals sign. A dialect name must match in full: as is not accepted for asl.
TEST(ScanCommandLine, UsageErrors) {
  const struct {
    Notation notation;
    std::vector<const char*> parameters;
    const char* message;
  } cases[] = {
      {Notation::Orax, {"a.asm", "b.asm", "c.asm"},
       "too many file names (c.asm); -o DIR translates several files into the folder DIR"},
      {Notation::Zilog, {"a", "b", "c", "d"},
       "too many file names (c d); -o DIR translates several files into the folder DIR"},
      {Notation::Orax, {"lor.orx", "out.z8", "-v"}, "unknown option -v"},
      {Notation::Orax, {"--quiet", "lor.orx"}, "unknown option --quiet"},
      {Notation::Orax, {"lor.orx", "/X"}, "unknown option /X"},
      {Notation::Orax, {"lor.orx", "/i/x"}, "unknown option /x"},
      {Notation::Orax, {"lor.orx", "/N"}, "unknown option /N"},  // Z8_ORAX's
      {Notation::Zilog, {"a.z8", "b", "/I"}, "unknown option /I"},  // ORAX_Z8's
      {Notation::Orax, {"a.asm", "--strict"}, "unknown option --strict"},
      {Notation::Orax, {"a.asm", "-o"}, "-o needs the name of a folder"},
      {Notation::Zilog, {"--output-dir"}, "--output-dir needs the name of a folder"},
      {Notation::Orax, {"-o", "out"}, "no input file names for the folder out"},
      {Notation::Zilog, {"-o", "out", "a.z8", "-"},
       "- (standard input) cannot be translated into a folder"},
      {Notation::Orax, {"a.asm", "--dialect"}, "--dialect needs a dialect name (zilog or asl)"},
      {Notation::Zilog, {"a", "b", "--dialect="}, "--dialect needs a dialect name (zilog or asl)"},
      {Notation::Zilog, {"a", "b", "--dialect", "tasm"},
       "unknown dialect \"tasm\" (dialects: zilog or asl)"},
      {Notation::Orax, {"--dialect=as", "a"}, "unknown dialect \"as\" (dialects: zilog or asl)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(c.message, ScanCommandLine(c.notation, kDialects, c.parameters).usageError);
  }
}

// With a folder given, the names form a list of inputs in the order typed, and options may stand
// before or behind them. The long spellings are tried in the other notation.
TEST(ScanCommandLine, BatchForceAndStrict) {
  const std::vector<const char*> batch = {"-o", "out", "a.asm", "src/b.asm", "-f", "/I"};
  CommandText command = ScanCommandLine(Notation::Orax, kDialects, batch);
  EXPECT_EQ("", command.usageError);
  EXPECT_TRUE(command.batch);
  EXPECT_EQ("out", command.outputFolder);
  EXPECT_EQ((std::vector<std::string>{"a.asm", "src/b.asm"}), command.names);
  EXPECT_TRUE(command.options.force);
  EXPECT_TRUE(command.options.includeInserts);

  const std::vector<const char*> strict = {"--output-dir", "o", "a", "b", "c", "--force",
                                           "--strict"};
  command = ScanCommandLine(Notation::Zilog, kDialects, strict);
  EXPECT_EQ("", command.usageError);
  // Three names draw no error here, whereas without a folder the third would be too many.
  EXPECT_EQ(3u, command.names.size());
  EXPECT_TRUE(command.options.force);
  EXPECT_TRUE(command.options.strict);
}

// Uses a list of its own to show that names and messages come from the argument: asl is known in
// the other tests and unknown here. With three entries the message puts a comma between the first
// two and the word or before the last.
TEST(ScanCommandLine, DialectsAreThoseOfTheProgram) {
  constexpr DialectInfo kThree[] = {{"one", ""}, {"two", ""}, {"three", ""}};
  const std::vector<const char*> named = {"--dialect=TWO", "a"};
  EXPECT_EQ("two", ScanCommandLine(Notation::Orax, kThree, named).options.dialect);
  const std::vector<const char*> unknown = {"--dialect=asl", "a"};
  EXPECT_EQ("unknown dialect \"asl\" (dialects: one, two or three)",
            ScanCommandLine(Notation::Orax, kThree, unknown).usageError);
}

// Without the option the dialect stays empty rather than being filled with a name. Capitals are
// folded, and both spellings of the option work in either notation.
TEST(ScanCommandLine, Dialects) {
  const struct {
    std::vector<const char*> parameters;
    std::string_view dialect;
  } cases[] = {
      {{"a", "b"}, ""},  // the first of the list
      {{"a", "--dialect", "asl", "b"}, "asl"},
      {{"--dialect=ASL", "a", "b"}, "asl"},
      {{"--dialect=asl", "a", "b", "--dialect", "zilog"}, "zilog"},  // the last one counts
  };
  for (const auto& c : cases) {
    for (Notation notation : {Notation::Orax, Notation::Zilog}) {
      const CommandText command = ScanCommandLine(notation, kDialects, c.parameters);
      EXPECT_EQ("", command.usageError);
      EXPECT_EQ(c.dialect, command.options.dialect);
      // The value behind --dialect must not end up among the file names.
      EXPECT_EQ((std::vector<std::string>{"a", "b"}), command.names);
    }
  }
}

// Cuts at the last dot of the last component, so src/a.b.c gives src/a.b.OUT and the dot in the
// folder v1.2 is left alone.
TEST(ScanCommandLine, MadeOutputNames) {
  EXPECT_EQ("prog.OUT", MadeOutputName("prog.asm"));
  EXPECT_EQ("src/a.b.OUT", MadeOutputName("src/a.b.c"));  // a.c.asm beside it stays apart
  EXPECT_EQ("v1.2/x.OUT", MadeOutputName("v1.2/x"));
  EXPECT_EQ("../x.OUT", MadeOutputName("../x.asm"));
  // Nothing stands in front of the dot, so no name is made and the result is empty.
  EXPECT_EQ("", MadeOutputName(".hidden"));
  EXPECT_EQ("", MadeOutputName("dir/.hidden"));
}

// With one name the output name stays empty here, where the ORAX notation would make prog.OUT. The
// size suffixes are .8 and .16 unless /n is given, which empties the first and makes the second W.
TEST(ScanCommandLine, ZilogOptionsAndNames) {
  const std::vector<const char*> oneName = {"prog"};
  CommandText command = ScanCommandLine(Notation::Zilog, kDialects, oneName);
  EXPECT_EQ("prog", command.pendingInputName);
  EXPECT_EQ("", command.pendingOutputName);  // asked for
  EXPECT_EQ(".8", command.options.byteSizeSuffix);
  EXPECT_EQ(".16", command.options.wordSizeSuffix);

  // The argument list holds a bare pointer into this string, so it must outlive the scan.
  const std::string longName(90, 'n');
  const std::vector<const char*> withN = {longName.c_str(), "out.z8", "/n"};
  command = ScanCommandLine(Notation::Zilog, kDialects, withN);
  EXPECT_EQ(longName, command.pendingInputName);  // a long name is kept whole
  EXPECT_EQ("out.z8", command.pendingOutputName);
  EXPECT_TRUE(command.options.noDataSize);
  EXPECT_EQ("", command.options.byteSizeSuffix);
  EXPECT_EQ("W", command.options.wordSizeSuffix);
}

// Quiet is taken in either case, with a slash or a dash, alone, in a group or hanging on the
// second name. The same letters in the middle of a name, as in a/q.z8, leave both the name and the
// flag untouched.
TEST(ScanCommandLine, QuietOption) {
  const struct {
    std::vector<const char*> parameters;
    bool quiet;
    const char* input;
  } cases[] = {
      {{"a.z8", "b", "/Q"}, true, "a.z8"},
      {{"-q", "a.z8", "b"}, true, "a.z8"},
      {{"a.z8", "b/q"}, true, "a.z8"},
      {{"a.z8", "b", "/q/d"}, true, "a.z8"},
      {{"a/q.z8", "b"}, false, "a/q.z8"},  // inside a name it is no option
      {{"a-q.z8", "b"}, false, "a-q.z8"},
      {{"a.z8", "b"}, false, "a.z8"},
  };
  // Both programs share this option, so every row must give the same result in each notation.
  for (const Notation notation : {Notation::Orax, Notation::Zilog}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.parameters.front());
      const CommandText command = ScanCommandLine(notation, kDialects, c.parameters);
      EXPECT_EQ(c.quiet, command.options.quiet);
      EXPECT_EQ(c.input, command.pendingInputName);
    }
  }
}

}  // namespace
}  // namespace shell
