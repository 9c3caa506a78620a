#pragma once
// DOS text files: lines end at CR (a line feed right behind it belongs to the
// line end) or at a line feed alone; Ctrl-Z or the physical end ends the file;
// output lines end with CR LF. Both sides go through large buffers.

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

class ErrorReport;

/// Ends the run after a failed read or write: a console line
/// "Cannot read NAME: REASON" (or "write") and exit code 4.
[[noreturn]] void FailFileAccess(ErrorReport& errors, std::string_view verb,
                                 std::string_view name, int errorCode);

class LineReader {
 public:
  /// Reads from an open file; a failure is reported under name.
  LineReader(std::FILE* file, std::string name, ErrorReport& errors);
  /// Reads from text held in memory (tests, and nothing else).
  explicit LineReader(std::string_view text);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  /// True when no line is left.
  bool AtEnd();
  /// Reads the next line, whole, into line. Returns false when none is left.
  bool ReadLine(std::string& line);
  /// Closes the file; false when closing failed.
  bool Close();

 private:
  bool Fill();          // refills the buffer; false at the physical end
  int Peek();           // the next byte, or -1 at the end of the file
  static constexpr int kCtrlZ = 26;

  std::FILE* file_ = nullptr;
  std::string name_;
  ErrorReport* errors_ = nullptr;
  std::vector<char> buffer_;
  std::string_view memory_;
  std::size_t pos_ = 0, size_ = 0;
  bool ended_ = false;  // the physical end or a Ctrl-Z was met
};

class LineWriter {
 public:
  /// Writes to an open file; a failure is reported under name.
  LineWriter(std::FILE* file, std::string name, ErrorReport& errors);
  /// Appends everything to *memory (tests, and nothing else).
  explicit LineWriter(std::string* memory);
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  ~LineWriter();

  void Write(std::string_view text);
  void Write(char c);
  /// Writes the pieces one after the other.
  void WritePieces(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) Write(piece);
  }
  /// Ends the output line with CR LF.
  void EndLine();
  /// True when nothing has been written on the current line yet.
  bool AtLineStart() const { return atLineStart_; }
  /// Writes what is buffered; a failure ends the run.
  void Flush();
  /// Flushes and closes the file; false when closing failed.
  bool Close();

 private:
  static constexpr std::size_t kBufferSize = 1 << 16;
  std::FILE* file_ = nullptr;
  std::string name_;
  ErrorReport* errors_ = nullptr;
  std::string* memory_ = nullptr;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  bool atLineStart_ = true;
};

}  // namespace shell
