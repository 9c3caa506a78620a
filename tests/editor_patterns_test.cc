// The lines both programs write to standard error for each reported error,
// read through the patterns that editors use to jump to the spot: VS Code's
// $gcc problem matcher, vim's default 'errorformat' entry %f:%l:%c:%m and
// Emacs compilation-mode's gnu entry. Each must find the file, the line, the
// column and the message.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "orax2zilog/orax_program.h"
#include "tests/support/temp_folder.h"
#include "zilog2orax/zorax_program.h"

namespace {

struct EditorPattern {
  const char* editor;
  std::regex pattern;
  int file, line, column, message;  // the groups
};

const std::vector<EditorPattern>& Patterns() {
  static const std::vector<EditorPattern> patterns = {
      {"VS Code $gcc",
       std::regex(R"(^(.*?):(\d+):(\d*):?\s+(?:fatal\s+)?(warning|error):\s+(.*)$)"), 1, 2, 3,
       5},
      // %f:%l:%c:%m, the file name read up to the first colon a number follows.
      {"vim %f:%l:%c:%m", std::regex(R"(^(.+?):(\d+):(\d+):(.*)$)"), 1, 2, 3, 4},
      // The gnu entry: a file that does not begin with a blank, line, column,
      // then ": " and the message, whose "error" marks the kind.
      {"Emacs gnu", std::regex(R"(^([^ \t\n:][^\n:]*?):(\d+):(\d+): (error|warning)?:?\s*(.*)$)"),
       1, 2, 3, 5},
  };
  return patterns;
}

struct Expected {
  std::string file;
  int line, column;
  std::string message;
};

void ExpectEditorsRead(const std::string& diagnostics, const std::vector<Expected>& expected) {
  std::istringstream lines(diagnostics);
  std::string text;
  std::size_t index = 0;
  while (std::getline(lines, text)) {
    ASSERT_LT(index, expected.size()) << "one line too many: " << text;
    const Expected& want = expected[index++];
    for (const EditorPattern& editor : Patterns()) {
      SCOPED_TRACE(std::string(editor.editor) + " on " + text);
      std::smatch match;
      ASSERT_TRUE(std::regex_match(text, match, editor.pattern));
      EXPECT_EQ(want.file, match[editor.file].str());
      EXPECT_EQ(std::to_string(want.line), match[editor.line].str());
      EXPECT_EQ(std::to_string(want.column), match[editor.column].str());
      EXPECT_NE(std::string::npos, match[editor.message].str().find(want.message));
    }
  }
  EXPECT_EQ(expected.size(), index);
}

struct Folder : test_support::TempFolder {
  Folder() : TempFolder("editor_patterns") {}
};

TEST(EditorPatterns, ReadEveryDiagnosticsLine) {
  Folder folder;
  const std::string defs = folder.Put("my defs.asm", "X = 1\r\n\tNOP 1\r\n");
  const std::string main = folder.Put(
      "main.asm", "\tNOP\r\n\tHALT 1\r\n.INS " + defs + "\r\n  9 bad\r\n\tMOVE R1\r\n");
  const std::string zilog = folder.Put("prog.z8", "\tLD R1,R2\r\n\tADD R1\r\n\tNOP 5\r\n");
  const std::string oraxOutput = main + ".z8";
  const std::string zilogOutput = zilog + ".orx";

  std::istringstream in;
  std::ostringstream console, diagnostics;
  const std::vector<const char*> oraxParameters = {main.c_str(), oraxOutput.c_str(), "/I"};
  EXPECT_EQ(2, orax2zilog::RunOraxZ8(oraxParameters, in, console, &diagnostics));
  ExpectEditorsRead(diagnostics.str(), {{main, 2, 7, "end of line expected"},
                                        {defs, 2, 6, "end of line expected"},
                                        {main, 4, 3, "end of line expected"},
                                        {main, 5, 9, "comma expected"}});

  diagnostics.str("");
  const std::vector<const char*> zilogParameters = {zilog.c_str(), zilogOutput.c_str()};
  EXPECT_EQ(0, zilog2orax::RunZ8Orax(zilogParameters, in, console, &diagnostics));
  ExpectEditorsRead(diagnostics.str(),
                    {{zilog, 2, 8, "comma expected"}, {zilog, 3, 6, "end of line expected"}});
}

}  // namespace
