#include "orax2zilog/insert_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "orax2zilog/zilog_dialects.h"
#include "orax2zilog/line_driver.h"

#include "orax2zilog/orax_program.h"
#include "tests/orax2zilog/orax_test_support.h"
#include "tests/support/temp_folder.h"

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
      // a quote that is not closed leaves the name a guess
      {".INS \"ab",
       {"\tINCLUDE\t\"\"ab.asm\"", "; error .INS \"ab", "; error      ^ missing second \""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.output, TranslateOraxLines(c.source));
  }
  EXPECT_EQ("", TranslateOrax(".INS DEFS").console);
}

// Under /I with insert files held in memory: LEVELn.ASM inserts LEVELn+1.
struct InsertRun {
  std::vector<std::string> lines;
  std::string console;
  bool stopped = false;
};

InsertRun TranslateWithInserts(std::string_view source,
                               decltype(OraxToZilog::readInsert) readInsert,
                               bool quiet = false) {
  shell::RunOptions options;
  options.includeInserts = true;
  options.quiet = quiet;
  std::ostringstream console;
  std::string bytes;
  InsertRun run;
  {
    shell::ErrorReport errors(shell::Notation::Orax, console);
    shell::LineWriter out(&bytes);
    shell::LineReader input(source);
    OraxToZilog tr(options, errors, out, ZilogDialectOf(options));
    tr.readInsert = std::move(readInsert);
    TranslateFile(tr, input);
    CloseInsertFile(tr);
    run.stopped = errors.Stopped();
  }
  run.lines = ::test_support::SplitCrLf(bytes);
  run.console = console.str();
  return run;
}

std::vector<std::string> levels(OraxToZilog::kMaxInsertDepth + 2);

std::optional<std::string_view> Level(std::string_view name) {
  for (std::size_t n = 0; n < levels.size(); ++n) {
    if (name != "LEVEL" + std::to_string(n) + ".ASM") continue;
    levels[n] = "L" + std::to_string(n) + " = " + std::to_string(n) + "\r\n.INS LEVEL" +
                std::to_string(n + 1) + "\r\n";
    return levels[n];
  }
  return std::string_view("\tNOP\r\n");  // the innermost
}

TEST(InsertFiles, NestAsDeepAsTheLimit) {
  // The main input inserts LEVEL1; the file of level n inserts level n+1, and
  // the one after the last level is a plain file.
  const std::size_t deepest = OraxToZilog::kMaxInsertDepth;
  const auto upTo = [deepest](std::string_view name) -> std::optional<std::string_view> {
    if (name == "LEVEL" + std::to_string(deepest) + ".ASM") return std::string_view("\tNOP\r\n");
    return Level(name);
  };
  const InsertRun run = TranslateWithInserts(".INS LEVEL1\r\n\tHALT\r\n", upTo);
  EXPECT_FALSE(run.stopped) << run.console;
  ASSERT_GE(run.lines.size(), 4u);
  EXPECT_EQ("L" + std::to_string(deepest - 1) + "\tEQU\t" + std::to_string(deepest - 1),
            run.lines[run.lines.size() - 5]);
  EXPECT_EQ("\tNOP", run.lines[run.lines.size() - 3]);
  EXPECT_EQ("\tHALT", run.lines[run.lines.size() - 2]) << "the main input goes on after them";
  EXPECT_TRUE(run.console.ends_with("LEVEL2.ASM eof\nLEVEL1.ASM eof\n")) << run.console;

  // One level more is a fatal error.
  const InsertRun tooDeep = TranslateWithInserts(".INS LEVEL1\r\n\tHALT\r\n", Level);
  EXPECT_TRUE(tooDeep.stopped);
  EXPECT_TRUE(tooDeep.lines.back().ends_with("^ too many nested .INS: LEVEL33.ASM: 32 insert files are open already")) << tooDeep.lines.back();
}

TEST(InsertFiles, AnInsertThatInsertsItselfStopsTheRun) {
  const auto files = [](std::string_view name) -> std::optional<std::string_view> {
    if (name == "SELF.ASM") return "\tNOP\r\n.INS SELF\r\n";
    if (name == "A.ASM") return ".INS B\r\n";
    if (name == "B.ASM") return ".INS C\r\n";
    if (name == "C.ASM") return ".INS A ; again\r\n";
    return std::nullopt;
  };
  for (const auto& [source, again] : {std::pair{".INS SELF\r\n", "SELF.ASM"}, {".INS A\r\n", "A.ASM"}}) {
    SCOPED_TRACE(source);
    const InsertRun run = TranslateWithInserts(source, files);
    EXPECT_TRUE(run.stopped);
    EXPECT_TRUE(run.lines.back().ends_with(std::string("^ insert file inserts itself: ") + again))
        << run.lines.back();
  }
  // The same file twice, one after the other, is no cycle.
  EXPECT_FALSE(TranslateWithInserts(".INS B.ASM\r\n.INS B.ASM\r\n",
                                    [](std::string_view name) -> std::optional<std::string_view> {
                                      if (name == "B.ASM") return "\tNOP\r\n";
                                      return std::nullopt;
                                    })
                   .stopped);
}

TEST(InsertFiles, QuietLeavesOutTheInsertLines) {
  const auto files = [](std::string_view) -> std::optional<std::string_view> {
    return "\tNOP\r\n";
  };
  EXPECT_EQ("Insert DEFS.ASM  eof\n", TranslateWithInserts(".INS DEFS\r\n", files).console);
  EXPECT_EQ("", TranslateWithInserts(".INS DEFS\r\n", files, true).console);
}

}  // namespace
}  // namespace orax2zilog

namespace orax2zilog {
namespace {

// An insert file is looked for beside the file that names it, then in the
// current folder, then in each -I folder in the order given; a missing one
// is reported with the places looked in.
TEST(InsertFiles, AreLookedForBesideTheirIncluderThenOnTheIncludePath) {
  ::test_support::TempFolder folder("insert_files");
  std::filesystem::create_directories(folder.PathOf("proj"));
  std::filesystem::create_directories(folder.PathOf("lib1"));
  std::filesystem::create_directories(folder.PathOf("lib2"));
  const std::string main = folder.Put("proj/main.asm", ".INS defs\r\n.INS io\r\n");
  folder.Put("lib1/defs.asm", "WHERE = 2\r\n");
  folder.Put("lib2/defs.asm", "WHERE = 3\r\n");
  folder.Put("lib2/io.asm", "IO = 4\r\n");
  const std::string output = folder.PathOf("out.z8");
  const auto run = [&](std::vector<std::string> arguments) {
    std::vector<const char*> parameters;
    for (const std::string& argument : arguments) parameters.push_back(argument.c_str());
    std::istringstream in;
    std::ostringstream console;
    const int exitCode = RunOraxZ8(parameters, in, console);
    return std::pair{exitCode, folder.Read("out.z8")};
  };
  const std::vector<std::string> includePath = {"-I", folder.PathOf("lib1"), "-I", folder.PathOf("lib2")};
  std::vector<std::string> arguments = {main, output, "/I", "-q", "--no-backup"};
  arguments.insert(arguments.end(), includePath.begin(), includePath.end());

  auto [exitCode, written] = run(arguments);
  EXPECT_EQ(0, exitCode);
  EXPECT_NE(std::string::npos, written.find("WHERE\tEQU\t2")) << written;  // lib1 before lib2
  EXPECT_NE(std::string::npos, written.find("IO\tEQU\t4")) << written;
  folder.Put("proj/defs.asm", "WHERE = 1\r\n");  // beside main.asm: before the include path
  std::tie(exitCode, written) = run(arguments);
  EXPECT_NE(std::string::npos, written.find("WHERE\tEQU\t1")) << written;

  std::filesystem::remove(folder.PathOf("lib2/io.asm"));
  const std::string before = written;
  std::ostringstream console;
  std::vector<const char*> parameters;
  for (const std::string& argument : arguments) parameters.push_back(argument.c_str());
  std::istringstream in;
  EXPECT_EQ(4, RunOraxZ8(parameters, in, console));
  EXPECT_NE(std::string::npos,
            console.str().find("cannot open source: no io.asm in " + folder.PathOf("proj") +
                               "/, the current folder, " + folder.PathOf("lib1") + "/, " +
                               folder.PathOf("lib2") + "/"))
      << console.str();
  EXPECT_EQ(before, folder.Read("out.z8")) << "the previous output stays";
}

}  // namespace
}  // namespace orax2zilog
