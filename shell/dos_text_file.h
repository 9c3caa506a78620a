#pragma once
// DOS text files: lines end at CR (a line feed right behind it belongs to the
// line end) or at a line feed alone; Ctrl-Z or the physical end ends the file;
// output lines end with CR LF. Both sides go through large buffers.

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "shell/text_buffer.h"

namespace shell {

class ErrorReport;

class LineReader {
 public:
  /// Reads from an open file; a failure is reported under name.
  LineReader(std::FILE* file, std::string name, ErrorReport& errors);
  /// Reads from text held in memory (tests, and nothing else).
  explicit LineReader(std::string_view text);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  /// The characters of a line that are kept; the rest of a longer line is
  /// skipped, and LineCut() says so.
  static constexpr std::size_t kLongestLine = 1 << 17;
  /// The characters of the text behind a Ctrl-Z that are handed out.
  static constexpr std::size_t kLongestTextBehind = 255;

  /// From here on a Ctrl-Z is a character like any other (asl reads past
  /// it), not the end of the file. Called before the first read.
  void TakeCtrlZAsCharacter() { ctrlZEndsFile_ = false; }

  /// True when no line is left; also after a failed read, which is
  /// reported to the error report and stops the run.
  bool AtEnd() { return !LineAhead() && AtEndOfData(); }
  /// Reads the next line, whole, into line. Returns false when none is left.
  bool ReadLine(std::string& line);
  /// Reads the next line, whole; empty when none is left. The view stays
  /// valid up to the next read: it points into the read buffer when the line
  /// lies within it, and into a line of its own when it crosses a refill.
  std::string_view NextLine();
  /// The column of mark when the next line, behind its blanks and tabs,
  /// begins with it; 0 otherwise. Nothing is read: the next NextLine still
  /// returns that line. Views handed out before may no longer be valid.
  int NextLineMarkColumn(char mark) {
    // Most lines begin in the buffer with a character that decides.
    if (LineAhead()) {
      const char* const begin = Data() + pos_;
      const char* const end = Data() + ctrlZ_;
      const char* p = begin;
      while (*p == ' ' || *p == '\t')
        if (++p == end) return NextLineMarkColumnAcrossRefill(mark);
      return *p == mark ? static_cast<int>(p - begin) + 1 : 0;
    }
    return NextLineMarkColumnAcrossRefill(mark);
  }
  /// Closes the file; false when closing failed.
  bool Close();
  /// The name of the file as shown; empty for text held in memory.
  const std::string& Name() const { return name_; }
  /// The lines read so far: the number of the line handed out last.
  long LinesRead() const { return linesRead_; }
  /// True when the line handed out last was longer than kLongestLine: its
  /// first kLongestLine characters were handed out, the rest skipped.
  bool LineCut() const { return lineCut_; }
  /// True when the line handed out last is no line of the source but the
  /// text behind the Ctrl-Z that ended it: the beginning of its first line
  /// that is not blank (at most kLongestTextBehind characters), handed out
  /// once, so that what is not read can be reported. Nothing comes after it.
  bool BehindCtrlZ() const { return behindCtrlZ_; }

 private:
  /// True when a line begins in the buffer, in front of any Ctrl-Z.
  bool LineAhead() const { return !ended_ && ctrlZSearched_ && pos_ < ctrlZ_; }
  bool AtEndOfData();   // AtEnd when no line is known to be ahead: may refill
  std::string_view NextLineAcrossRefill();
  std::string_view Handed(std::string_view line);  // the line, cut to kLongestLine
  void FindCtrlZ();     // where the first Ctrl-Z stands in what was read
  // The Ctrl-Z at pos_, on line ctrlZLine, ends the file: looks for text behind it.
  void EndAtCtrlZ(long ctrlZLine);
  const char* Data() const { return file_ != nullptr ? buffer_.data() : memory_.data(); }
  bool Fill();          // refills the buffer; false at the physical end
  bool FillBehind();    // reads more behind the unread rest, which moves to the front
  int NextLineMarkColumnAcrossRefill(char mark);
  int Peek();           // the next byte, or -1 at the end of the file
  static constexpr int kCtrlZ = 26;

  std::FILE* file_ = nullptr;
  std::string name_;
  ErrorReport* errors_ = nullptr;
  std::vector<char> buffer_;
  std::string_view memory_;
  std::string crossing_;  // a line that crosses a refill of the buffer
  std::size_t pos_ = 0, size_ = 0;
  // Where the first Ctrl-Z stands in what was read (size_ when there is
  // none); looked for once after each refill, since it ends the file.
  std::size_t ctrlZ_ = 0;
  bool ctrlZSearched_ = false;
  bool ctrlZEndsFile_ = true;
  bool ended_ = false;  // the physical end or a Ctrl-Z was met
  bool lineCut_ = false;
  bool behindCtrlZ_ = false;
  // The text behind the Ctrl-Z that ended the file, still to be handed out,
  // and the number of the line it begins on.
  bool behindPending_ = false;
  std::string behind_;
  long behindLine_ = 0;
  long linesRead_ = 0;
};

class LineWriter {
 public:
  /// Writes to an open file; a failure is reported under name.
  LineWriter(std::FILE* file, std::string name, ErrorReport& errors);
  /// Appends everything to *memory (tests, and the error lines the code check inserts).
  explicit LineWriter(std::string* memory);
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  ~LineWriter();

  /// Nothing is written any more once the writer is closed or a write failed.
  void Write(std::string_view text) {
    // Most pieces fit into the room left: one copy, inline.
    if (!closed_ && !text.empty() && text.size() <= buffer_.size() - used_) {
      CopyChars(buffer_.data() + used_, text);
      used_ += text.size();
      atLineStart_ = false;
      return;
    }
    WriteAcrossBuffers(text);
  }
  void Write(char c) {
    if (closed_) return;
    if (used_ == buffer_.size()) Flush();
    buffer_[used_++] = c;
    atLineStart_ = false;
  }
  /// Writes the pieces one after the other.
  void WritePieces(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) Write(piece);
  }
  /// Ends the output line with CR LF.
  void EndLine() {
    Write(std::string_view("\r\n"));
    atLineStart_ = true;
  }
  /// True when nothing has been written on the current line yet.
  bool AtLineStart() const { return atLineStart_; }
  /// Writes what is buffered; a failure is reported to the error report,
  /// which stops the run, and what is buffered is dropped.
  void Flush();
  /// Flushes through to the file, so that it can be read under its name.
  void FlushToFile();
  /// From here on everything written goes to copy as well (the code check's
  /// copy of a translation that goes to a stream). A failed write of the
  /// copy only ends the copy: copyFailed tells.
  void CopyTo(std::FILE* copy) { copy_ = copy; }
  bool CopyFailed() const { return copyFailed_; }
  /// Brings the copy up to date, leaving the output itself as it is (what
  /// is buffered for it goes out with the next flush, as it would have).
  void FlushCopy();
  /// Flushes and closes the file; false when writing or closing failed.
  /// Later writes are dropped.
  bool Close();
  /// True when a write failed.
  bool Failed() const { return failed_; }
  /// The name of the output file as shown; empty for text held in memory.
  const std::string& Name() const { return name_; }

 private:
  void Fail(int errorCode);  // reports the failed write; nothing more is written
  void WriteAcrossBuffers(std::string_view text);
  static constexpr std::size_t kBufferSize = 1 << 16;
  std::FILE* file_ = nullptr;
  std::string name_;
  ErrorReport* errors_ = nullptr;
  std::string* memory_ = nullptr;
  std::FILE* copy_ = nullptr;
  bool copyFailed_ = false;
  std::size_t copied_ = 0;  // of the buffer, what the copy has already
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  bool atLineStart_ = true;
  bool closed_ = false;
  bool failed_ = false;
};

}  // namespace shell
