#include "shell/dos_text_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "shell/error_report.h"

namespace shell {
namespace {

// A temporary file that holds text, open for reading from its start; null
// when none can be made.
std::FILE* FileWith(std::string_view text) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return nullptr;
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  return file;
}

// The lines, each that was cut or stands behind the Ctrl-Z that ended the
// file marked so, with its line number.
std::vector<std::string> ReadAll(std::string_view bytes) {
  LineReader reader(bytes);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) {
    if (reader.LineCut()) line = "cut " + std::to_string(line.size()) + ": " + line.substr(0, 4);
    if (reader.BehindCtrlZ()) line = "behind, line " + std::to_string(reader.LinesRead()) + ": " + line;
    lines.push_back(line);
  }
  EXPECT_TRUE(reader.AtEnd());
  return lines;
}

TEST(LineReader, LineEnds) {
  using V = std::vector<std::string>;
  const struct {
    std::string bytes;
    V lines;
  } cases[] = {
      {"", {}},
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\nB\n", {"A", "B"}},
      {"A\rB", {"A", "B"}},
      {"A\r\n\r\nB", {"A", "", "B"}},
      {"A\r\n\n", {"A", ""}},
      // Text behind the Ctrl-Z is handed out once, to be reported: from where
      // it begins to its line end. Ctrl-Z's that fill a block, blanks and
      // line ends are nothing.
      {"A\r\nB\x1a" "C\r\nD\r\n", {"A", "B", "behind, line 2: C"}},
      {"A\r\n\x1a" "B\r\n", {"A", "behind, line 2: B"}},
      {"A\r\n\x1a\r\n\r\n  \tdb 2\r\n", {"A", "behind, line 4:   \tdb 2"}},
      {"A\x1a\x1a\x1a\x1a", {"A"}},
      {"A\r\n\x1a\r\n \n", {"A"}},
      {"\x1a", {}},
      {std::string("\x1a\0", 2), {"behind, line 1: " + std::string(1, '\0')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(c.lines, ReadAll(c.bytes));
  }
}

TEST(LineReader, KeepsLongLinesWhole) {
  const std::string longLine = std::string(300, 'A') + "BBBB";
  const auto lines = ReadAll(longLine + "\r\nC\r\n");
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(longLine, lines[0]);
  EXPECT_EQ("C", lines[1]);
}

// A line longer than is kept is cut there and said to be; the rest of it is
// skipped, and the next line is read as it stands.
TEST(LineReader, CutsLinesLongerThanItKeeps) {
  const std::size_t longest = LineReader::kLongestLine;
  const std::string bytes = "A\r\n" + std::string(longest, 'x') + "\r\n" + std::string(longest + 1, 'y') +
                            "\r\n" + std::string(3 * longest, 'z') + "\nB";
  const std::vector<std::string> expected = {"A", std::string(longest, 'x'),
                                             "cut " + std::to_string(longest) + ": yyyy",
                                             "cut " + std::to_string(longest) + ": zzzz", "B"};
  EXPECT_EQ(expected, ReadAll(bytes));
  std::FILE* file = FileWith(bytes);  // across many refills of the read buffer
  ASSERT_NE(nullptr, file);
  ErrorReport errors(Notation::Orax, std::cout);
  LineReader reader(file, "x", errors);
  std::vector<std::string> lines;
  for (std::string line; reader.ReadLine(line);)
    lines.push_back(reader.LineCut() ? "cut " + std::to_string(line.size()) + ": " + line.substr(0, 4) : line);
  EXPECT_EQ(expected, lines);
  reader.Close();
}

TEST(LineReader, ReadsFilesLargerThanItsBuffer) {
  std::string line(99, 'x');
  std::string text;
  for (int i = 0; i < 2000; ++i) text += line + "\r\n";
  const std::string longLine(LineReader::kLongestLine, 'L');  // spans three buffers
  text += longLine + "\r\nend";
  std::FILE* file = FileWith(text);
  ASSERT_NE(nullptr, file);
  std::ostringstream console;
  ErrorReport errors(Notation::Orax, console);
  LineReader reader(file, "TMP", errors);
  int count = 0;
  std::string read;
  while (count < 2000 && reader.ReadLine(read)) {
    ASSERT_EQ(line, read) << "line " << count;
    ++count;
  }
  EXPECT_EQ(2000, count);
  ASSERT_TRUE(reader.ReadLine(read));
  EXPECT_EQ(longLine, read);
  ASSERT_TRUE(reader.ReadLine(read));
  EXPECT_EQ("end", read);
  EXPECT_TRUE(reader.Close());
}

// A line end that falls on the last byte of the read buffer or the first of
// the next refill, a CR LF split between the two included: every line comes
// back whole, also through the view that NextLine hands out.
TEST(LineReader, LineEndsAtTheBorderOfARefill) {
  constexpr std::size_t kBufferSize = 1 << 16;
  for (const std::string_view end : {"\r\n", "\n", "\r"}) {
    for (std::size_t length = kBufferSize - 3; length <= kBufferSize + 1; ++length) {
      SCOPED_TRACE(testing::Message() << "length " << length << ", end " << end.size());
      const std::string first(length, 'a');
      std::FILE* file = FileWith(first + std::string(end) + "next" + std::string(end) + "last");
      ASSERT_NE(nullptr, file);
      std::ostringstream console;
      ErrorReport errors(Notation::Zilog, console);
      LineReader reader(file, "TMP", errors);
      EXPECT_EQ(first, reader.NextLine());
      EXPECT_EQ("next", reader.NextLine());
      EXPECT_EQ("last", reader.NextLine());
      EXPECT_TRUE(reader.AtEnd());
      EXPECT_EQ(3, reader.LinesRead());
      EXPECT_TRUE(reader.Close());
    }
  }
}

// The column of a "^" that begins the next line behind its blanks and tabs,
// looked at without reading the line: also when those blanks reach over the
// border of a refill (the unread rest moves to the front of the buffer), in
// memory, behind a Ctrl-Z and at the end of the file.
TEST(LineReader, NextLineMarkColumnLooksWithoutReading) {
  constexpr std::size_t kBufferSize = 1 << 16;
  for (std::size_t length = kBufferSize - 12; length <= kBufferSize + 2; ++length) {
    for (const std::string_view next : {"  \t  ^ caret", "\t      x"}) {
      SCOPED_TRACE(testing::Message() << "length " << length << ", next " << next);
      const std::string first(length, 'a');
      std::FILE* file = FileWith(first + "\r\n" + std::string(next) + "\r\nlast\r\n");
      ASSERT_NE(nullptr, file);
      std::ostringstream console;
      ErrorReport errors(Notation::Orax, console);
      LineReader reader(file, "TMP", errors);
      EXPECT_EQ(first, reader.NextLine());
      const int column = next.starts_with(' ') ? 6 : 0;
      EXPECT_EQ(column, reader.NextLineMarkColumn('^'));
      EXPECT_EQ(column, reader.NextLineMarkColumn('^'));  // nothing was read
      EXPECT_EQ(next, reader.NextLine());
      EXPECT_EQ(0, reader.NextLineMarkColumn('^'));
      EXPECT_EQ("last", reader.NextLine());
      EXPECT_EQ(0, reader.NextLineMarkColumn('^'));
      EXPECT_TRUE(reader.AtEnd());
      EXPECT_EQ(3, reader.LinesRead());
      EXPECT_TRUE(reader.Close());
    }
  }
  LineReader memory("a\r\n ^\r\n\x1a^\r\n");
  EXPECT_EQ(0, memory.NextLineMarkColumn('^'));
  EXPECT_EQ("a", memory.NextLine());
  EXPECT_EQ(2, memory.NextLineMarkColumn('^'));
  EXPECT_EQ(" ^", memory.NextLine());
  EXPECT_EQ(0, memory.NextLineMarkColumn('^'));  // behind the Ctrl-Z nothing begins
  EXPECT_FALSE(memory.AtEnd());
  EXPECT_EQ("^", memory.NextLine());  // but its text is handed out, to be reported
  EXPECT_TRUE(memory.BehindCtrlZ());
  EXPECT_TRUE(memory.AtEnd());
}

// Ctrl-Z ends the file wherever it stands: in the first buffer, on either
// side of a refill, or buffers later, inside a line or at its start.
TEST(LineReader, CtrlZEndsTheFileInAnyBuffer) {
  constexpr std::size_t kBufferSize = 1 << 16;
  const std::string line(99, 'x');  // 101 bytes with CR LF
  for (const std::size_t at : {std::size_t{50}, kBufferSize - 1, kBufferSize, kBufferSize + 1,
                               3 * kBufferSize + 7}) {
    SCOPED_TRACE(testing::Message() << "Ctrl-Z at " << at);
    std::string text;
    while (text.size() < at) text += line + "\r\n";
    text.resize(at);  // the last line may be cut inside
    const std::string lastLine = text.substr(text.rfind('\n') + 1);
    text += "\x1a" "behind\r\n";
    std::FILE* file = FileWith(text);
    ASSERT_NE(nullptr, file);
    std::ostringstream console;
    ErrorReport errors(Notation::Orax, console);
    LineReader reader(file, "TMP", errors);
    long count = 0;
    std::string read;
    while (!reader.AtEnd()) {
      const std::string_view next = reader.NextLine();
      if (reader.BehindCtrlZ()) {
        EXPECT_EQ("behind", next);
        break;
      }
      read = next;
      ++count;
    }
    EXPECT_TRUE(reader.AtEnd());
    const long wholeLines = static_cast<long>(at / (line.size() + 2));
    EXPECT_EQ(wholeLines + (lastLine.empty() ? 0 : 1), count);
    EXPECT_EQ(lastLine.empty() ? line : lastLine, read);
    EXPECT_TRUE(reader.Close());
  }
}

TEST(LineWriter, EndsLinesWithCrLf) {
  std::string bytes;
  {
    LineWriter out(&bytes);
    EXPECT_TRUE(out.AtLineStart());
    out.Write("\tLD");
    EXPECT_FALSE(out.AtLineStart());
    out.Write('\t');
    out.EndLine();
    EXPECT_TRUE(out.AtLineStart());
    out.EndLine();
  }
  EXPECT_EQ("\tLD\t\r\n\r\n", bytes);
}

}  // namespace
}  // namespace shell
