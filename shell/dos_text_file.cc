#include "shell/dos_text_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "shell/error_report.h"

namespace shell {
namespace {
constexpr std::size_t kReadBufferSize = 1 << 16;
}

void FailFileAccess(ErrorReport& errors, std::string_view verb, std::string_view name,
                    int errorCode) {
  errors.NewConsoleLine();
  std::ostream& console = errors.console;
  console << "Cannot " << verb << ' ' << name << ": "
          << (errorCode != 0 ? std::strerror(errorCode) : "unknown failure") << '\n';
  console.flush();
  std::exit(4);
}

LineReader::LineReader(std::FILE* file, std::string name, ErrorReport& errors)
    : file_(file), name_(std::move(name)), errors_(&errors), buffer_(kReadBufferSize) {}

LineReader::LineReader(std::string_view text) : memory_(text), size_(text.size()) {}

bool LineReader::Fill() {
  if (file_ == nullptr) return false;  // memory holds everything from the start
  errno = 0;
  size_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  pos_ = 0;
  if (size_ == 0 && std::ferror(file_)) FailFileAccess(*errors_, "read", name_, errno);
  return size_ > 0;
}

int LineReader::Peek() {
  if (pos_ >= size_ && !Fill()) return -1;
  return static_cast<unsigned char>(file_ != nullptr ? buffer_[pos_] : memory_[pos_]);
}

bool LineReader::AtEnd() {
  if (ended_) return true;
  const int c = Peek();
  if (c == -1 || c == kCtrlZ) ended_ = true;
  return ended_;
}

bool LineReader::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  for (;;) {
    const int c = Peek();
    if (c == -1 || c == kCtrlZ) {
      ended_ = true;
      return true;
    }
    ++pos_;
    if (c == '\r') {
      if (Peek() == '\n') ++pos_;
      return true;
    }
    if (c == '\n') return true;
    line += static_cast<char>(c);
  }
}

bool LineReader::Close() {
  if (file_ == nullptr) return true;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return closed;
}

LineWriter::LineWriter(std::FILE* file, std::string name, ErrorReport& errors)
    : file_(file), name_(std::move(name)), errors_(&errors), buffer_(kBufferSize) {}

LineWriter::LineWriter(std::string* memory) : memory_(memory), buffer_(kBufferSize) {}

LineWriter::~LineWriter() {
  if (memory_ != nullptr) Flush();
}

void LineWriter::Write(std::string_view text) {
  if (text.empty()) return;
  atLineStart_ = false;
  while (!text.empty()) {
    if (used_ == buffer_.size()) Flush();
    const std::size_t n = std::min(text.size(), buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, text.data(), n);
    used_ += n;
    text.remove_prefix(n);
  }
}

void LineWriter::Write(char c) {
  if (used_ == buffer_.size()) Flush();
  buffer_[used_++] = c;
  atLineStart_ = false;
}

void LineWriter::EndLine() {
  Write("\r\n");
  atLineStart_ = true;
}

void LineWriter::Flush() {
  if (used_ == 0) return;
  if (memory_ != nullptr) {
    memory_->append(buffer_.data(), used_);
  } else if (file_ != nullptr) {
    errno = 0;
    if (std::fwrite(buffer_.data(), 1, used_, file_) != used_)
      FailFileAccess(*errors_, "write", name_, errno);
  }
  used_ = 0;
}

bool LineWriter::Close() {
  Flush();
  if (file_ == nullptr) return true;
  errno = 0;
  if (std::fflush(file_) != 0) FailFileAccess(*errors_, "write", name_, errno);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return closed;
}

}  // namespace shell
