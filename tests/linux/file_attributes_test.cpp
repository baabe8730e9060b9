/*
 * Real files of each sort are made in a scratch folder, and the attribute number that the host
 * functions report for each is compared with the expected sum of bits. A path that names nothing
 * must raise a failure instead of returning a number. A separate test, which touches no disk,
 * checks how the system folder's path is written into a caller's buffer.
 */
#include "platform/linux/file_attributes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/failure.h"
#include "platform/linux/linux_kernel.h"

namespace {

namespace fs = std::filesystem;

class FileAttributesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs at the same time apart; a folder left by an earlier process with
    // the same id is cleared first.
    root_ = fs::temp_directory_path() / ("poko-attributes-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "folder");
    fs::create_directories(root_ / ".hidden-folder");
    std::ofstream(root_ / "plain.txt") << "x";
    std::ofstream(root_ / ".profile") << "x";
    std::ofstream(root_ / "locked.txt") << "x";
    // The write permission goes only after the content is written. This replaces the whole mode,
    // leaving 0400.
    fs::permissions(root_ / "locked.txt", fs::perms::owner_read);
    ::mkfifo((root_ / "pipe").c_str(), 0600);
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string Path(const char* name) const { return (root_ / name).string(); }

  fs::path root_;
};

TEST_F(FileAttributesTest, FoldersHiddenReadOnlyAndSpecialFiles) {
  const bool root_user = ::geteuid() == 0;  // may write what it may not
  const struct {
    const char* name;
    // The values are bits that add up: a folder gives 16 and a leading dot 2, so .hidden-folder
    // gives 18.
    int attributes;
  } cases[] = {{"plain.txt", 0},       {"folder", 16},  {".hidden-folder", 16 | 2},
               {".profile", 2},        {"pipe", 4},     {"locked.txt", root_user ? 0 : 1}};
  for (const auto& c : cases) {
    EXPECT_TRUE(poko::host::FileExists(Path(c.name))) << c.name;
    EXPECT_EQ(poko::host::FileAttributes(Path(c.name)), c.attributes) << c.name;
  }
  EXPECT_EQ(poko::host::FileAttributes(Path("folder") + "/"), 16) << "a folder named with its slash";
  for (const std::string& missing : {Path("missing"), std::string()}) {
    EXPECT_FALSE(poko::host::FileExists(missing));
    try {
      // Reaching the next line means no failure was raised, which is itself an error here.
      poko::host::FileAttributes(missing);
      ADD_FAILURE() << "attributes of [" << missing << "]";
    } catch (const poko::Failure& failure) {
      EXPECT_EQ(failure.kind(), poko::FailureKind::kFileNotFound);
    }
  }
}

TEST(LinuxKernel, TheSystemFolderLiesInTheDataFolder) {
  poko::host::LinuxKernel kernel("/opt/poko/share/pokopoko95");
  std::string buffer(144, '\0');
  // The folder has 26 characters and "/system" 7, so success returns 33, without the closing NUL.
  // The failing call below returns 34, which counts it, and leaves the buffer as it was.
  EXPECT_EQ(kernel.GetSystemDirectoryA(buffer, 144), 33u);
  EXPECT_EQ(buffer.size(), 144u);
  EXPECT_EQ(buffer.substr(0, buffer.find('\0')), "/opt/poko/share/pokopoko95/system");
  std::string small(8, '\0');
  EXPECT_EQ(kernel.GetSystemDirectoryA(small, 8), 34u) << "too small: the length it needs";
  EXPECT_EQ(small, std::string(8, '\0'));
}

}  // namespace
