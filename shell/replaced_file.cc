#include "shell/replaced_file.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace shell {
namespace fs = std::filesystem;
namespace {

// The temporary file being written, for the signal handler: a signal may
// come at any moment, and a handler can reach nothing but static storage.
// This is the one piece of state outside the run objects; runs write one
// output at a time, so one slot is enough.
struct InterruptSlot {
  char path[4096];
  volatile std::sig_atomic_t armed;
};
InterruptSlot interruptSlot{};

void Arm(const std::string& path) {
  if (path.size() >= sizeof interruptSlot.path) return;  // the file stays behind on a signal
  interruptSlot.armed = 0;
  std::memcpy(interruptSlot.path, path.c_str(), path.size() + 1);
  interruptSlot.armed = 1;
}

void Disarm() { interruptSlot.armed = 0; }

extern "C" void RemoveAndEnd(int signalNumber) {
  if (interruptSlot.armed != 0) ::unlink(interruptSlot.path);
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

// The file a chain of symbolic links leads to, which is the one replaced
// (the links stay links); the name itself when it is no link.
fs::path FinalTarget(fs::path path) {
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, ec)); ++hops) {
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) break;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;
}

// The permissions of a new file: what the target has, or what the umask
// leaves of rw-rw-rw-.
mode_t NewFileMode(const std::string& target) {
  struct stat status;
  if (::stat(target.c_str(), &status) == 0) return status.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// True when the two files hold the same bytes.
bool SameBytes(const std::string& a, const std::string& b) {
  std::FILE* first = std::fopen(a.c_str(), "rb");
  std::FILE* second = first != nullptr ? std::fopen(b.c_str(), "rb") : nullptr;
  bool same = second != nullptr;
  char one[1 << 14], two[1 << 14];
  while (same) {
    const std::size_t got = std::fread(one, 1, sizeof one, first);
    same = std::fread(two, 1, sizeof two, second) == got && std::memcmp(one, two, got) == 0;
    if (got < sizeof one) {
      same = same && !std::ferror(first) && !std::ferror(second);
      break;
    }
  }
  if (second != nullptr) std::fclose(second);
  if (first != nullptr) std::fclose(first);
  return same;
}

std::string Reason(int errorCode) { return std::strerror(errorCode != 0 ? errorCode : EIO); }

// Keeps the target as its backup: a second name for the same file where the
// file system allows it, a copy otherwise. The old backup goes.
bool KeepBackup(const std::string& target, std::string& reason) {
  const std::string backup = BackupName(target);
  if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
    reason = "cannot replace the backup " + backup + ": " + Reason(errno);
    return false;
  }
  if (::link(target.c_str(), backup.c_str()) == 0) return true;
  std::error_code ec;
  fs::copy_file(target, backup, fs::copy_options::overwrite_existing, ec);
  if (!ec) return true;
  reason = "cannot keep the backup " + backup + ": " + ec.message();
  return false;
}

}  // namespace

std::string BackupName(const std::string& target) { return target + "~"; }

std::FILE* ReplacedFile::Create(const std::string& target) {
  Discard();
  backupKept_ = false;
  const fs::path real = FinalTarget(target);
  target_ = real.string();
  // A hidden name beside the target, short enough for any file system.
  std::string name = real.filename().string().substr(0, 200);
  std::string pattern = (real.parent_path() / ("." + name + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return nullptr;
  temporary_ = pattern;
  Arm(temporary_);
  if (::fchmod(fd, NewFileMode(target_)) != 0) {
    const int error = errno;
    ::close(fd);
    Discard();
    errno = error;
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    Discard();
    errno = error;
  }
  return file;
}

bool ReplacedFile::Commit(bool keepBackup, std::string& reason) {
  if (temporary_.empty()) return true;
  // As sed -i does, the name moves without a sync first: a run stopped or
  // failed leaves the previous file, and the speed stays that of a filter.
  std::error_code ec;
  backupKept_ = keepBackup && fs::is_regular_file(target_, ec) && !SameBytes(target_, temporary_);
  if (backupKept_ && !KeepBackup(target_, reason)) {
    backupKept_ = false;
    Discard();
    return false;
  }
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    reason = Reason(errno);
    Discard();
    return false;
  }
  Disarm();
  temporary_.clear();
  return true;
}

void ReplacedFile::Discard() {
  if (temporary_.empty()) return;
  Disarm();
  ::unlink(temporary_.c_str());
  temporary_.clear();
}

void RemoveTemporaryFileOnSignals() {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal that was ignored when the program started (nohup, a shell's
    // background job) stays ignored.
    if (std::signal(signalNumber, RemoveAndEnd) == SIG_IGN) std::signal(signalNumber, SIG_IGN);
  }
}

}  // namespace shell
