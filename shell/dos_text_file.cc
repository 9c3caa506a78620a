#include "shell/dos_text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "shell/error_report.h"

namespace shell {
namespace {
constexpr std::size_t kReadBufferSize = 1 << 16;
}

// The reader keeps its own large buffer, so the stream buffers nothing: each
// refill is one read from the file.
LineReader::LineReader(std::FILE* file, std::string name, ErrorReport& errors)
    : file_(file), name_(std::move(name)), errors_(&errors), buffer_(kReadBufferSize) {
  std::setvbuf(file_, nullptr, _IONBF, 0);
}

LineReader::LineReader(std::string_view text) : memory_(text), size_(text.size()) {}

bool LineReader::Fill() {
  if (file_ == nullptr) return false;  // memory holds everything from the start
  errno = 0;
  size_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  pos_ = 0;
  ctrlZSearched_ = false;
  if (size_ == 0 && std::ferror(file_)) errors_->FailFileAccess("read", name_, errno);
  return size_ > 0;
}

bool LineReader::FillBehind() {
  if (file_ == nullptr) return false;
  const std::size_t kept = size_ - pos_;
  if (pos_ == 0 && kept == buffer_.size()) buffer_.resize(2 * buffer_.size());
  std::memmove(buffer_.data(), buffer_.data() + pos_, kept);
  errno = 0;
  const std::size_t got = std::fread(buffer_.data() + kept, 1, buffer_.size() - kept, file_);
  if (got == 0 && std::ferror(file_)) errors_->FailFileAccess("read", name_, errno);
  pos_ = 0;
  size_ = kept + got;
  ctrlZSearched_ = false;
  return got > 0;
}

// A Ctrl-Z ends the file, so it is looked for once in what was read, and
// each line only looks for its line end in front of it.
void LineReader::FindCtrlZ() {
  if (ctrlZSearched_) return;
  const void* found = ctrlZEndsFile_ ? std::memchr(Data() + pos_, kCtrlZ, size_ - pos_) : nullptr;
  ctrlZ_ = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - Data())
                           : size_;
  ctrlZSearched_ = true;
}

int LineReader::NextLineMarkColumnAcrossRefill(char mark) {
  if (AtEnd() || ended_) return 0;  // behind the Ctrl-Z nothing begins
  for (std::size_t p = pos_;;) {
    FindCtrlZ();
    const char* const data = Data();
    while (p < ctrlZ_ && (data[p] == ' ' || data[p] == '\t')) ++p;
    if (p < ctrlZ_) return data[p] == mark ? static_cast<int>(p - pos_) + 1 : 0;
    if (ctrlZ_ < size_) return 0;
    // The blanks run to the end of what was read: read more behind them,
    // as far as a line is kept.
    const std::size_t blanks = p - pos_;
    if (blanks > kLongestLine || !FillBehind()) return 0;
    p = pos_ + blanks;
  }
}

// What stands behind the Ctrl-Z at pos_: Ctrl-Z's that fill a last block,
// blanks and line ends are nothing; anything else is text that is not read,
// and its first line is kept to be handed out once.
void LineReader::EndAtCtrlZ(long ctrlZLine) {
  ended_ = true;
  long line = ctrlZLine;
  int previous = kCtrlZ;
  behind_.clear();  // the blanks in front of the text on its line, then the text
  for (++pos_;; ++pos_) {
    if (pos_ >= size_ && !Fill()) return;
    const char c = Data()[pos_];
    if (c == '\r' || c == '\n') {
      if (c == '\r' || previous != '\r') ++line;
      behind_.clear();
    } else if (c == ' ' || c == '\t') {
      if (behind_.size() < kLongestTextBehind) behind_ += c;
    } else if (c != kCtrlZ) {
      break;
    }
    previous = c;
  }
  while (behind_.size() < kLongestTextBehind) {
    if (pos_ >= size_ && !Fill()) break;
    const char c = Data()[pos_++];
    if (c == '\r' || c == '\n') break;
    behind_ += c;
  }
  behindLine_ = line;
  behindPending_ = true;
}

int LineReader::Peek() {
  if (pos_ >= size_ && !Fill()) return -1;
  return static_cast<unsigned char>(Data()[pos_]);
}

bool LineReader::AtEndOfData() {
  if (!ended_) {
    const int c = Peek();
    if (c == -1) {
      ended_ = true;
    } else if (c == kCtrlZ && ctrlZEndsFile_) {
      EndAtCtrlZ(linesRead_ + 1);  // it stands at the start of a line
    }
  }
  return ended_ && !behindPending_;
}

bool LineReader::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  line.assign(NextLine());
  return true;
}

namespace {
// The first line end (CR or LF) in [begin, end), or end. Each is looked for
// with memchr, the CR only in front of the line feed: a line feed ends most
// lines, with a CR right in front of it in DOS files.
const char* FindLineEnd(const char* begin, const char* end) {
  const auto find = [begin](const char* stop, char c) {
    const void* found = std::memchr(begin, c, static_cast<std::size_t>(stop - begin));
    return found != nullptr ? static_cast<const char*>(found) : stop;
  };
  return find(find(end, '\n'), '\r');
}
}  // namespace

std::string_view LineReader::NextLine() {
  lineCut_ = false;
  // Most lines lie in the buffer together with the character behind their
  // end: they are handed out from there at once.
  if (LineAhead()) {
    const char* const data = Data();
    const char* const begin = data + pos_;
    const char* const stop = FindLineEnd(begin, data + ctrlZ_);
    if (stop < data + ctrlZ_ && stop + 1 < data + size_) {
      ++linesRead_;
      pos_ = static_cast<std::size_t>(stop - data) + 1;
      if (*stop == '\r' && data[pos_] == '\n') ++pos_;
      return Handed(std::string_view(begin, static_cast<std::size_t>(stop - begin)));
    }
  }
  return Handed(NextLineAcrossRefill());
}

std::string_view LineReader::Handed(std::string_view line) {
  if (line.size() <= kLongestLine) return line;
  lineCut_ = true;
  return line.substr(0, kLongestLine);
}

// A line whose end, or the character behind it, lies behind a refill; or
// the first line after a refill, which looks for the Ctrl-Z first.
std::string_view LineReader::NextLineAcrossRefill() {
  behindCtrlZ_ = false;
  if (AtEnd()) return {};
  if (ended_) {  // the text behind the Ctrl-Z, once
    behindPending_ = false;
    behindCtrlZ_ = true;
    linesRead_ = behindLine_;
    return behind_;
  }
  ++linesRead_;
  bool crossing = false;
  for (;;) {
    if (Peek() == -1) {
      ended_ = true;
      return crossing ? std::string_view(crossing_) : std::string_view();
    }
    // The characters up to the next line end or Ctrl-Z go in one piece.
    const char* data = Data();
    const char* begin = data + pos_;
    const char* end = data + size_;
    FindCtrlZ();
    const char* stop = FindLineEnd(begin, data + ctrlZ_);
    pos_ += static_cast<std::size_t>(stop - begin);
    std::string_view line(begin, static_cast<std::size_t>(stop - begin));
    if (crossing || stop == end) {
      if (!crossing) crossing_.clear();
      // A line longer than is kept is kept up to there; the rest is read
      // and skipped, so that memory stays as it is for any line.
      const std::size_t room = kLongestLine + 1 - std::min(kLongestLine + 1, crossing_.size());
      crossing_.append(line.substr(0, room));
      line = crossing_;
      crossing = true;
      if (stop == end) continue;  // the buffer ran out inside the line
    }
    const char c = *stop;
    if (c == static_cast<char>(kCtrlZ)) {
      // Looking behind the Ctrl-Z may refill the buffer the line lies in.
      if (!crossing) {
        crossing_.assign(line);
        line = crossing_;
      }
      EndAtCtrlZ(linesRead_);
      return line;
    }
    ++pos_;
    // A line feed behind the CR may stand behind a refill, which keeps the
    // line: it lies in crossing_ then.
    if (c == '\r' && pos_ == size_ && !crossing) {
      crossing_.assign(line);
      line = crossing_;
    }
    if (c == '\r' && Peek() == '\n') ++pos_;
    return line;
  }
}

bool LineReader::Close() {
  if (file_ == nullptr) return true;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return closed;
}

// The writer keeps its own large buffer, so the stream buffers nothing: each
// flush is one write to the file, not a copy into a small stream buffer and
// two writes.
LineWriter::LineWriter(std::FILE* file, std::string name, ErrorReport& errors)
    : file_(file), name_(std::move(name)), errors_(&errors), buffer_(kBufferSize) {
  std::setvbuf(file_, nullptr, _IONBF, 0);
}

LineWriter::LineWriter(std::string* memory) : memory_(memory), buffer_(kBufferSize) {}

LineWriter::~LineWriter() {
  if (memory_ != nullptr) Flush();
}

void LineWriter::WriteAcrossBuffers(std::string_view text) {
  if (text.empty() || closed_) return;
  atLineStart_ = false;
  while (!text.empty()) {
    if (used_ == buffer_.size()) Flush();
    const std::size_t n = std::min(text.size(), buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, text.data(), n);
    used_ += n;
    text.remove_prefix(n);
  }
}


void LineWriter::Flush() {
  if (used_ == 0) return;
  if (memory_ != nullptr) {
    memory_->append(buffer_.data(), used_);
  } else if (file_ != nullptr && !failed_) {
    errno = 0;
    if (std::fwrite(buffer_.data(), 1, used_, file_) != used_) Fail(errno);
  }
  if (copy_ != nullptr && !copyFailed_ &&
      std::fwrite(buffer_.data() + copied_, 1, used_ - copied_, copy_) != used_ - copied_)
    copyFailed_ = true;
  used_ = 0;
  copied_ = 0;
}

void LineWriter::FlushCopy() {
  if (copy_ == nullptr || copyFailed_) return;
  if (std::fwrite(buffer_.data() + copied_, 1, used_ - copied_, copy_) != used_ - copied_ ||
      std::fflush(copy_) != 0)
    copyFailed_ = true;
  copied_ = used_;
}

void LineWriter::FlushToFile() {
  Flush();
  if (file_ != nullptr && !failed_ && std::fflush(file_) != 0) Fail(errno);
  if (copy_ != nullptr && !copyFailed_ && std::fflush(copy_) != 0) copyFailed_ = true;
}

void LineWriter::Fail(int errorCode) {
  failed_ = true;
  closed_ = true;
  errors_->FailFileAccess("write", name_, errorCode);
}

bool LineWriter::Close() {
  Flush();
  closed_ = true;
  if (file_ == nullptr) return !failed_;
  errno = 0;
  if (!failed_ && std::fflush(file_) != 0) Fail(errno);
  errno = 0;
  if (std::fclose(file_) != 0 && !failed_) Fail(errno);
  file_ = nullptr;
  return !failed_;
}

}  // namespace shell
