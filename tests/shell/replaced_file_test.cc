// An output replaced only when the run has succeeded: written beside its
// target under a temporary name, moved over it by Commit, gone without a
// trace by Discard; a differing target kept as its backup.

#include "shell/replaced_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// Counts direct entries only, without descending into subfolders; the iterator leaves out "." and
// "..". A leftover temporary file therefore shows up in the count whatever its name is.
std::size_t EntriesIn(const std::string& folder) {
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
  return entries;
}

// Runs Create and fills the stream it hands back, leaving the choice between Commit and Discard to
// the test. The stream is closed here, so the bytes have left the stdio buffer before either of
// them runs; a flush that fails shows in the result of fclose.
bool Write(ReplacedFile& file, const std::string& target, const std::string& bytes) {
  std::FILE* stream = file.Create(target);
  if (stream == nullptr) return false;
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
  return std::fclose(stream) == 0;
}

TEST(ReplacedFile, TheTargetChangesOnlyAtTheCommit) {
  test_support::TempFolder folder("replaced_file");
  const std::string target = folder.Put("out.z8", "old\r\n");
  ReplacedFile file;
  ASSERT_TRUE(Write(file, target, "new\r\n"));
  EXPECT_EQ("old\r\n", folder.Read("out.z8"));
  EXPECT_EQ(2u, EntriesIn(folder.PathOf(""))) << "the target and the temporary file beside it";
  std::string reason;
  ASSERT_TRUE(file.Commit(true, reason)) << reason;
  EXPECT_EQ("new\r\n", folder.Read("out.z8"));
  EXPECT_TRUE(file.BackupKept());
  EXPECT_EQ("old\r\n", folder.Read("out.z8~"));
  // Still two entries, but different ones: the temporary file is gone and out.z8~ has come.
  EXPECT_EQ(2u, EntriesIn(folder.PathOf(""))) << "the target and its backup, nothing else";
}

TEST(ReplacedFile, ADiscardedRunLeavesNothingBehind) {
  test_support::TempFolder folder("replaced_file");
  const std::string target = folder.Put("out.z8", "old\r\n");
  {
    ReplacedFile file;
    ASSERT_TRUE(Write(file, target, "half"));
    file.Discard();
  }
  {
    // The inner block ends the object's life before the checks below, so the destructor alone has
    // to remove the temporary file.
    ReplacedFile file;  // destroyed without a commit, as after a fatal error
    ASSERT_TRUE(Write(file, target, "half"));
  }
  EXPECT_EQ("old\r\n", folder.Read("out.z8"));
  EXPECT_EQ(1u, EntriesIn(folder.PathOf("")));
}

// Each row starts with an older backup in place. Where no backup is due, out.z8~ must still hold
// "an older backup"; in the "other bytes" row it must change to "hand-finished".
TEST(ReplacedFile, BackupsOnlyOfWhatDiffers) {
  const struct {
    const char* name;
    std::string before;  // empty: no target yet
    std::string after;
    bool keepBackup;
    bool backup;
  } cases[] = {
      {"new target", "", "new", true, false},
      {"same bytes", "same", "same", true, false},
      {"other bytes", "hand-finished", "new", true, true},
      {"--no-backup", "hand-finished", "new", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempFolder folder("replaced_file");
    const std::string target = folder.PathOf("out.z8");
    if (!c.before.empty()) folder.Put("out.z8", c.before);
    folder.Put("out.z8~", "an older backup");
    ReplacedFile file;
    ASSERT_TRUE(Write(file, target, c.after));
    std::string reason;
    ASSERT_TRUE(file.Commit(c.keepBackup, reason)) << reason;
    EXPECT_EQ(c.after, folder.Read("out.z8"));
    EXPECT_EQ(c.backup, file.BackupKept());
    EXPECT_EQ(c.backup ? c.before : "an older backup", folder.Read("out.z8~"));
  }
}

TEST(ReplacedFile, KeepsTheTargetsPermissionsAndLinks) {
  test_support::TempFolder folder("replaced_file");
  const std::string real = folder.Put("real.z8", "old");
  // 0640 is neither the 0644 of a usual umask nor the 0600 of mkstemp, so a mode not taken from
  // the target would be noticed.
  ASSERT_EQ(0, ::chmod(real.c_str(), 0640));
  const std::string link = folder.PathOf("link.z8");
  // The link's text is relative and resolves against the folder holding the link, not the working
  // directory.
  fs::create_symlink("real.z8", link);
  ReplacedFile file;
  ASSERT_TRUE(Write(file, link, "new"));
  std::string reason;
  ASSERT_TRUE(file.Commit(false, reason)) << reason;
  EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
  EXPECT_EQ("new", folder.Read("real.z8"));
  struct stat status;
  ASSERT_EQ(0, ::stat(real.c_str(), &status));
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(0640u, status.st_mode & 0777);
}

TEST(ReplacedFile, AMissingFolderIsSaid) {
  test_support::TempFolder folder("replaced_file");
  ReplacedFile file;
  // Cleared first, so that ENOENT below cannot be left over from an earlier call.
  errno = 0;
  EXPECT_EQ(nullptr, file.Create(folder.PathOf("no/such/out.z8")));
  EXPECT_EQ(ENOENT, errno);
}

}  // namespace
}  // namespace shell
