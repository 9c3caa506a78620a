// Both programs, whole, over files nobody wrote for them: binary bytes, a
// huge line, a flood of error lines, nothing at all; and insert files that
// cannot be read as sources. Each run must end with the right summary, exit
// code and a well-formed output.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "orax2zilog/orax_program.h"
#include "tests/support/temp_folder.h"
#include "zilog2orax/zorax_program.h"

namespace {

namespace fs = std::filesystem;

// Runs the two translators in-process on sources written to a folder made for the test, then
// checks what they leave behind: exit code, console text and output file. RunProgram keeps the
// console in a string, from which LastConsoleLine takes the summary. The test with the failing
// console calls the translator directly, because it has to supply its own stream and can judge
// only the exit code and the output file. The insert file test expects the opposite of a finished
// run: no summary, and an earlier output left untouched.
struct Folder : test_support::TempFolder {
  Folder() : TempFolder("odd_inputs") {}
};

struct ProgramRun {
  int exitCode = 0;
  std::string console;
};

// The parameters point into the strings of arguments, which therefore have to outlive the call; no
// program name goes in front of them. Input is an empty stream, so a read from it meets end of
// file at once instead of waiting.
ProgramRun RunProgram(bool orax, const std::vector<std::string>& arguments) {
  std::vector<const char*> parameters;
  for (const std::string& argument : arguments) parameters.push_back(argument.c_str());
  std::istringstream in;
  std::ostringstream console;
  ProgramRun run;
  run.exitCode = orax ? orax2zilog::RunOraxZ8(parameters, in, console)
                      : zilog2orax::RunZ8Orax(parameters, in, console);
  run.console = console.str();
  return run;
}

std::string LastConsoleLine(const std::string& console) {
  std::string text = console;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // Without a line feed find_last_of gives npos, and npos + 1 wraps to 0, so a single line comes
  // back whole and an empty console gives an empty string.
  return text.substr(text.find_last_of('\n') + 1);
}

TEST(OddInputs, BothProgramsSurviveAndCountRight) {
  std::string binary;
  for (int c = 0; c < 256; ++c)
    if (c != 26) binary += static_cast<char>(c);  // NUL, control bytes, 0x80-0xFF
  // The LF and CR among the bytes above and the two CRs here end four lines; the fifth expected
  // one is what starts at Ctrl-Z. The space behind \x1a is needed: a hex escape takes in every hex
  // digit that follows, and the "a" of "after" is one.
  binary += "\rLD R1,R2\r\x1a after the end";
  std::string errorLines;
  for (int i = 0; i < 100000; ++i) errorLines += "\tNOP 1\r\n";
  const struct {
    const char* name;
    std::string source;
    long lines;
    // Compared only when above 0, so a 0 here leaves the number of errors unchecked.
    long errors;
  } cases[] = {
      {"empty", "", 0, 0},
      {"only Ctrl-Z", "\x1a", 0, 0},
      // The lines end at LF, CR, CR; Ctrl-Z ends the file, and the text
      // behind it is reported.
      {"binary bytes", binary, 5, 0},
      {"a line of 10 MB", std::string(10 << 20, 'A') + "\r\n\tNOP\r\n", 2, 1},  // reported as cut
      {"100,000 error lines", errorLines, 100000, 100000},
  };
  for (const auto& c : cases) {
    for (const bool orax : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (orax ? " through ORAX_Z8" : " through Z8_ORAX"));
      // A new folder for each run keeps one program's out.txt from passing for the other's.
      Folder folder;
      const std::string input = folder.Put("in.src", c.source);
      const ProgramRun run = RunProgram(orax, {input, folder.PathOf("out.txt")});
      std::string summary = LastConsoleLine(run.console);
      const std::string named = "   (" + input + ")";  // the summary names the file
      EXPECT_TRUE(summary.ends_with(named)) << summary;
      // A failed EXPECT does not end the test, so the summary may be shorter than the name;
      // std::min keeps the unsigned subtraction from wrapping.
      summary.resize(summary.size() - std::min(summary.size(), named.size()));
      if (orax) {
        EXPECT_TRUE(summary.starts_with("Source lines: " + std::to_string(c.lines) + "   Errors: "))
            << summary;
        // The expected code follows from the printed count: "Errors: 0" goes with 0, while
        // "Errors: 10" does not end that way and goes with 2.
        EXPECT_EQ(summary.ends_with("Errors: 0") ? 0 : 2, run.exitCode);
      } else {
        EXPECT_TRUE(summary.starts_with("Source lines / errors: " + std::to_string(c.lines) + " / "))
            << summary;
        // Z8_ORAX is expected to return 0 even for the source with 100,000 errors.
        EXPECT_EQ(0, run.exitCode);
      }
      if (c.errors > 0) {
        EXPECT_TRUE(summary.ends_with(std::to_string(c.errors))) << summary;
      }
      const std::string output = folder.Read("out.txt");
      EXPECT_FALSE(output.empty());
      EXPECT_TRUE(output.ends_with("\r\n"));
    }
  }
}

// A console that fails every write, as one whose reader has gone does.
class BrokenConsole : public std::streambuf {
 protected:
  // No buffer is ever set, so each single character put lands here, and eof makes the stream go
  // bad.
  int overflow(int) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(OddInputs, ABrokenConsoleDoesNotStopTheTranslation) {
  Folder folder;
  std::string source;
  for (int i = 0; i < 1000; ++i) source += "\tCLR.8 R1 ; clear\r\n\tHALT 1\r\n";
  const std::string input = folder.Put("in.asm", source);
  const std::string arguments[] = {input, folder.PathOf("OUT.Z8")};
  std::vector<const char*> parameters = {arguments[0].c_str(), arguments[1].c_str()};
  BrokenConsole broken;
  std::ostream console(&broken);
  std::istringstream in;
  // 2 is the code of a run that finished with errors counted, as against 4 for a fatal stop.
  EXPECT_EQ(2, orax2zilog::RunOraxZ8(parameters, in, console));
  const std::string output = folder.Read("OUT.Z8");
  EXPECT_TRUE(output.ends_with("\tEND\r\n")) << "the output is written whole";
  std::size_t clearLines = 0;
  // The match starts at the LF of the line before and stops at its own CR, so stepping on by one
  // cannot skip the LF that opens the next match.
  for (std::size_t at = 0; (at = output.find("\n\tCLR\tR1\t; clear\r", at)) != std::string::npos; ++at)
    ++clearLines;
  EXPECT_EQ(1000u, clearLines) << "every line is translated";
}

TEST(OddInputs, InsertFilesThatCannotBeSourcesStopTheRun) {
  Folder folder;
  fs::create_directories(folder.PathOf("dir.inc"));
  // A plain open of a pipe for reading waits for a writer, and none ever comes here: a program
  // that opened it before checking its type would hang the test.
  ASSERT_EQ(0, ::mkfifo(folder.PathOf("pipe.inc").c_str(), 0600));
  const std::string output = folder.PathOf("OUT.Z8");
  const struct {
    std::string insert;
    const char* message;
  } cases[] = {
      {folder.PathOf("dir.inc"), "source is a directory"},
      {folder.PathOf("pipe.inc"), "source is not a regular file"},
      {output, "source is the output file"},
      {folder.PathOf("missing.inc"), "cannot open source"},
  };
  // The output of an earlier run, which a stopped run must leave as it is.
  const std::string previous = ";\tORAX_Z8   1.0   28-I-1994\r\n\tNOP\t; finished by hand\r\n";
  // Written once, ahead of the loop, so each case also shows that the ones before it left the file
  // alone.
  folder.Put("OUT.Z8", previous);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.insert);
    // The NOP in front puts the failing insert in the middle of a translation already begun. Each
    // case overwrites the same in.asm, which keeps the count of entries below constant.
    const std::string input = folder.Put("in.asm", "\tNOP\r\n.INS " + c.insert + "\r\n\tNOP\r\n");
    const ProgramRun run = RunProgram(true, {input, output, "/I"});
    EXPECT_EQ(4, run.exitCode);
    EXPECT_NE(std::string::npos, run.console.find("^ " + std::string(c.message))) << run.console;
    EXPECT_EQ(std::string::npos, run.console.find("Source lines")) << "no summary after a fatal error";
    EXPECT_EQ(previous, folder.Read("OUT.Z8"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.PathOf("")))
      ++entries;
    EXPECT_EQ(4u, entries) << "dir.inc, pipe.inc, in.asm, OUT.Z8 and no temporary file";
  }
}

}  // namespace
