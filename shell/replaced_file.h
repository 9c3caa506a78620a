#pragma once
// An output file that is replaced only when the run has succeeded: the
// translation goes to a temporary file beside the target, which is moved
// over the target at the end. A failed read or write, a fatal error or an
// interruption (Ctrl-C, SIGTERM, SIGHUP) leave the previous file as it was
// and no temporary file behind.

#include <cstdio>
#include <string>

namespace shell {

class ReplacedFile {
 public:
  ReplacedFile() = default;
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;
  /// Removes the temporary file unless it was moved into place.
  ~ReplacedFile() { Discard(); }

  /// Creates the temporary file beside target (beside the file a symbolic
  /// link leads to), with the permissions the target has or a new file
  /// would get. nullptr, with errno set, when that fails.
  std::FILE* Create(const std::string& target);

  /// Moves the temporary file (written and closed) over the target. With
  /// keepBackup, a target whose bytes differ from the new ones is kept as
  /// TARGET~ first. False, with the reason, when that fails; the target is
  /// then as it was.
  bool Commit(bool keepBackup, std::string& reason);

  /// Removes the temporary file, if there is one.
  void Discard();

  /// The file that Commit replaces, and the temporary file it moves there.
  const std::string& Target() const { return target_; }
  const std::string& TemporaryPath() const { return temporary_; }
  /// True when the last Commit kept the previous target as its backup.
  bool BackupKept() const { return backupKept_; }

 private:
  std::string target_;
  std::string temporary_;
  bool backupKept_ = false;
};

/// The name of the backup that Commit keeps of target.
std::string BackupName(const std::string& target);

/// From here on, SIGINT, SIGTERM and SIGHUP first remove the temporary file
/// of the output being written, then end the process as they would have.
void RemoveTemporaryFileOnSignals();

}  // namespace shell
