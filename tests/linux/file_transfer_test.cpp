/*
 * Copies and moves real files and checks both the failure kind raised and what is left in the
 * folders afterwards. The common pattern is to prepare a source, run the transfer through a helper
 * that turns a Failure into its kind, and then compare names, contents and metadata on both sides.
 * Listing whole folders matters as much as the kind, since it exposes leftover temporary files.
 * The first group stays on one file system, where a move is a rename; the second adds a small
 * disk, where a move has to copy and delete.
 */
#include "platform/linux/file_transfer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/failure.h"
#include "tests/support/file_faults.h"
#include "tests/support/test_app.h"

namespace poko {
namespace {

namespace fs = std::filesystem;
using testing::AsUnprivilegedUser;
using testing::FileContent;
using testing::SmallDisk;
using testing::TempDir;

// The mode is set after writing, so the umask does not alter it and a mode without write
// permission would not block the write itself.
void Write(const fs::path& path, const std::string& content, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << content;
  ::chmod(path.c_str(), mode);
}

// Every name in the folder, temporary ones included.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The kind of failure the transfer raised; nothing when it succeeded.
std::optional<FailureKind> FailureOf(const std::function<void()>& transfer) {
  // Only Failure is turned into a value; any other exception passes through and fails the test.
  try {
    transfer();
  } catch (const Failure& failure) {
    return failure.kind();
  }
  return std::nullopt;
}

// Uses lstat, so a symbolic link is described itself and not its target. If the call fails, the
// test is marked failed and a zeroed struct is returned.
struct stat Stat(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

// Bytes of every value, a NUL among them, across more than one chunk.
std::string BinaryContent(std::size_t size) {
  // As 7 is odd, any 256 bytes in a row hold every value once: index 0 gives 0, index 1 gives 7,
  // index 37 gives 259 % 256 = 3. Misplaced or cut data therefore shows up in the comparison.
  std::string content(size, '\0');
  for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>(i * 7 % 256);
  return content;
}

// Both folders lie in one temporary folder and so on one file system, which lets a move be a plain
// rename.
class FileTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(from_);
    fs::create_directory(to_);
  }
  TempDir dir_;
  fs::path from_ = dir_.path() / "from";
  fs::path to_ = dir_.path() / "to";
};

TEST_F(FileTransfer, CopiesHostileNamesByteForByteWithModeAndTimes) {
  // Names that would break if they passed through a shell, were read as options, or were taken for
  // valid UTF-8 or single lines.
  const std::string names[] = {
      "with space.txt",      "quote\"'s`x`.txt", "new\nline", "-rf", "non-utf8 \xff\xfe\x80.bin",
      "$(touch pwned);|&.sh"};
  // 3 MiB and 5 bytes, so that the last chunk is a short one.
  const std::string content = BinaryContent((3 << 20) + 5);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Write(from_ / name, content, 0640);
    // The first entry is the access time, the second the modification time. Its 500 nanoseconds
    // show whether the copy keeps more than whole seconds.
    const timespec old_times[2] = {{1000000000, 0}, {1200000000, 500}};
    ::utimensat(AT_FDCWD, (from_ / name).c_str(), old_times, 0);
    host::CopyFile((from_ / name).string(), (to_ / name).string());
    EXPECT_TRUE(FileContent((to_ / name).string()) == content);
    EXPECT_TRUE(FileContent((from_ / name).string()) == content) << "the source is kept";
    const struct stat copy = Stat(to_ / name);
    // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
    EXPECT_EQ(copy.st_mode & 07777, 0640u);
    EXPECT_EQ(copy.st_mtim.tv_sec, 1200000000);
    EXPECT_EQ(copy.st_mtim.tv_nsec, 500);
  }
  std::vector<std::string> sorted(std::begin(names), std::end(names));
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(Names(to_), sorted) << "no temporary file is left";
  EXPECT_FALSE(fs::exists(dir_.path() / "pwned"));

  for (const std::string& name : names) {
    // The inode number survives a rename but not a copy. The files go back under a new prefix
    // because the copied sources still hold the old names in from_.
    const ino_t inode = Stat(to_ / name).st_ino;
    host::MoveFile((to_ / name).string(), (from_ / ("moved " + name)).string());
    EXPECT_EQ(Stat(from_ / ("moved " + name)).st_ino, inode) << "a rename within one disk";
  }
  EXPECT_TRUE(Names(to_).empty());
}

TEST_F(FileTransfer, AnExistingDestinationIsNeverTouched) {
  Write(from_ / "a.txt", "new content");
  Write(to_ / "a.txt", "the user's own");
  // The link's target does not exist, so a check that follows links would call the name free. The
  // transfer must still refuse it, and must not write through it to "nowhere".
  fs::create_symlink("nowhere", to_ / "link.txt");
  Write(from_ / "link.txt", "new content");
  const std::vector<std::string> before = Names(to_);
  for (const char* name : {"a.txt", "link.txt"}) {
    const std::string source = (from_ / name).string(), destination = (to_ / name).string();
    EXPECT_EQ(FailureOf([&] { host::CopyFile(source, destination); }),
              FailureKind::kFileAlreadyExists)
        << name;
    EXPECT_EQ(FailureOf([&] { host::MoveFile(source, destination); }),
              FailureKind::kFileAlreadyExists)
        << name;
    EXPECT_EQ(FileContent(source), "new content");
  }
  EXPECT_EQ(FileContent((to_ / "a.txt").string()), "the user's own");
  EXPECT_EQ(fs::read_symlink(to_ / "link.txt"), "nowhere");
  EXPECT_EQ(Names(to_), before);
}

// Another program makes the destination while the copy is being written:
// as soon as the copy's temporary file appears in the folder.
TEST_F(FileTransfer, ADestinationThatAppearsDuringTheCopyIsLeftAlone) {
  // 16 MiB keeps the copy busy long enough for the other thread to react to the temporary file.
  const std::string content = BinaryContent(16 << 20);
  Write(from_ / "big.bin", content);
  const fs::path destination = to_ / "big.bin";
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // The watch is set before the copy starts, so the creation of the temporary file cannot be
  // missed.
  ASSERT_GE(::inotify_add_watch(watch, to_.c_str(), IN_CREATE), 0);
  bool theirs_first = false;
  std::thread other_program([&] {
    pollfd ready{watch, POLLIN, 0};
    alignas(inotify_event) char events[4096];
    // The ten second limit lets the thread end, and the join below return, even if no file ever
    // appears. What the event says is not looked at: the first creation is the signal.
    if (::poll(&ready, 1, 10000) != 1 || ::read(watch, events, sizeof events) <= 0) return;
    // O_EXCL makes this fail if the copy has already put its file in place. theirs_first then
    // stays false and the test reports that the race was not staged.
    const int fd = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return;
    theirs_first = ::write(fd, "theirs", 6) == 6;
    ::close(fd);
  });
  const auto failure =
      FailureOf([&] { host::CopyFile((from_ / "big.bin").string(), destination.string()); });
  // The join comes before theirs_first is read, as nothing else synchronises the two threads, and
  // before the watch is closed under the thread.
  other_program.join();
  ::close(watch);
  ASSERT_TRUE(theirs_first) << "the copy was done before the other program could make the file";
  // The name was free when the copy began, so a check at the start is not enough: putting the
  // finished file in place must itself refuse an existing name.
  EXPECT_EQ(failure, FailureKind::kFileAlreadyExists);
  EXPECT_EQ(FileContent(destination.string()), "theirs");
  EXPECT_EQ(Names(to_), std::vector<std::string>{"big.bin"}) << "the temporary copy is gone";
  EXPECT_TRUE(FileContent((from_ / "big.bin").string()) == content);
}

// Opening a pipe for reading would wait for a writer and hang the test, so the source's type has
// to be found out before it is opened.
TEST_F(FileTransfer, FailuresCarryTheirNumbersAndLeaveNothingBehind) {
  Write(from_ / "a.txt", "a");
  ::mkfifo((from_ / "pipe").c_str(), 0644);
  fs::create_directory(from_ / "folder");
  // A plain file in the middle of a path is reported like a missing folder, not as an access
  // error.
  Write(dir_.path() / "not-a-folder", "x");
  const struct {
    const char* what;
    fs::path source, destination;
    FailureKind kind;
  } cases[] = {
      {"missing source", from_ / "missing.txt", to_ / "missing.txt", FailureKind::kFileNotFound},
      {"missing folder", from_ / "a.txt", to_ / "none" / "a.txt", FailureKind::kPathNotFound},
      {"a file for a folder", from_ / "a.txt", dir_.path() / "not-a-folder" / "a.txt",
       FailureKind::kPathNotFound},
      {"a pipe, never opened", from_ / "pipe", to_ / "pipe", FailureKind::kPathFileAccess},
      {"a folder", from_ / "folder", to_ / "folder", FailureKind::kPathFileAccess},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FailureOf([&] { host::CopyFile(c.source.string(), c.destination.string()); }), c.kind)
        << c.what;
  }
  EXPECT_EQ(
      FailureOf([&] { host::MoveFile((from_ / "missing.txt").string(), (to_ / "m").string()); }),
      FailureKind::kFileNotFound);
  EXPECT_EQ(
      FailureOf([&] { host::MoveFile((from_ / "a.txt").string(), (to_ / "none" / "a").string()); }),
      FailureKind::kPathNotFound);
  EXPECT_TRUE(Names(to_).empty());
  EXPECT_EQ(Names(from_), (std::vector<std::string>{"a.txt", "folder", "pipe"}));
}

// A small disk of its own: another file system than the temporary folder's.
class OtherDisk : public FileTransfer {
 protected:
  // The base makes its folders first. If the small disk cannot be had, the skip here keeps the
  // test body from running, while TearDown still runs.
  void SetUp() override {
    FileTransfer::SetUp();
    fs::create_directory(disk_folder_);
    disk_ = std::make_unique<SmallDisk>(disk_folder_.string(), 1 << 20);
    if (!disk_->unavailable().empty()) GTEST_SKIP() << disk_->unavailable();
  }
  // Lets go of the disk while its folder still exists; dir_ goes later, with the fixture.
  void TearDown() override { disk_.reset(); }

  fs::path disk_folder_ = dir_.path() / "disk";
  std::unique_ptr<SmallDisk> disk_;
};

// A rename cannot cross file systems, so the mode and time have to be carried over by the copy,
// unlike in the rename case above. The 300 KiB fit on the 1 MiB disk.
TEST_F(OtherDisk, AMoveAcrossDisksCopiesThenDeletesTheSource) {
  const std::string content = BinaryContent(300 << 10);
  Write(from_ / "odd name\n.bin", content, 0600);
  const timespec old_times[2] = {{1000000000, 0}, {1100000000, 0}};
  ::utimensat(AT_FDCWD, (from_ / "odd name\n.bin").c_str(), old_times, 0);
  host::MoveFile((from_ / "odd name\n.bin").string(), (disk_folder_ / "odd name\n.bin").string());
  EXPECT_TRUE(Names(from_).empty());
  EXPECT_EQ(Names(disk_folder_), std::vector<std::string>{"odd name\n.bin"});
  EXPECT_TRUE(FileContent((disk_folder_ / "odd name\n.bin").string()) == content);
  const struct stat moved = Stat(disk_folder_ / "odd name\n.bin");
  EXPECT_EQ(moved.st_mode & 07777, 0600u);
  EXPECT_EQ(moved.st_mtim.tv_sec, 1100000000);
}

TEST_F(OtherDisk, AFullDiskTakesNoPartialFileAndTheSourceStays) {
  // Twice what the disk can hold, so both transfers run out of space after writing has begun.
  const std::string big = BinaryContent(2 << 20);
  Write(from_ / "big.bin", big);
  const std::string source = (from_ / "big.bin").string();
  const std::string destination = (disk_folder_ / "big.bin").string();
  EXPECT_EQ(FailureOf([&] { host::CopyFile(source, destination); }), FailureKind::kDiskFull);
  // The source may be deleted only after a complete copy, so a move that runs out of space leaves
  // it whole.
  EXPECT_EQ(FailureOf([&] { host::MoveFile(source, destination); }), FailureKind::kDiskFull);
  EXPECT_TRUE(Names(disk_folder_).empty());
  EXPECT_TRUE(FileContent(source) == big);

  // A disk already full takes not even a small file.
  disk_->Fill();
  Write(from_ / "small.txt", "small");
  EXPECT_EQ(FailureOf([&] {
              host::CopyFile((from_ / "small.txt").string(), (disk_folder_ / "small.txt").string());
            }),
            FailureKind::kDiskFull);
  // Not even an empty or temporary file may remain beside the one that fills the disk.
  EXPECT_EQ(Names(disk_folder_), std::vector<std::string>{"filler"});
  disk_->Free();
  // The same copy now succeeds, so the failed attempt left nothing that blocks the name.
  host::CopyFile((from_ / "small.txt").string(), (disk_folder_ / "small.txt").string());
  EXPECT_EQ(FileContent((disk_folder_ / "small.txt").string()), "small");
}

TEST_F(OtherDisk, FoldersTheUserMayNotWriteKeepEverythingWhereItWas) {
  // Open to nobody: a folder to write in on each disk; from_ and to_ stay
  // root's, readable but not writable.
  const fs::path open_here = dir_.path() / "open", open_there = disk_folder_ / "open";
  for (const fs::path& folder : {open_here, open_there}) {
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0777);
  }
  // The default mode 0644 lets nobody read this file, so the copy step can work and only the
  // deletion is refused.
  Write(from_ / "theirs.txt", "root's file in root's folder");
  Write(open_here / "mine.txt", "nobody's file");
  AsUnprivilegedUser([&] {
    const std::string locked_source = (from_ / "theirs.txt").string();
    const std::string own_source = (open_here / "mine.txt").string();
    // The user can read the source, so the refusal comes from to_, where no new name may be made.
    EXPECT_EQ(FailureOf([&] { host::CopyFile(own_source, (to_ / "mine.txt").string()); }),
              FailureKind::kPermissionDenied);
    EXPECT_EQ(FailureOf([&] { host::MoveFile(own_source, (to_ / "mine.txt").string()); }),
              FailureKind::kPermissionDenied);
    EXPECT_EQ(
        FailureOf([&] { host::MoveFile(locked_source, (open_here / "theirs.txt").string()); }),
        FailureKind::kPermissionDenied)
        << "a rename out of a folder nobody may write";
    // Across disks the copy is made, but the source cannot be deleted: both stay.
    EXPECT_EQ(
        FailureOf([&] { host::MoveFile(locked_source, (open_there / "theirs.txt").string()); }),
        FailureKind::kPermissionDenied);
    // The finished copy is kept and not undone when the deletion fails. The caller sees a failure
    // although the destination is complete, and trying again would meet an existing file.
    EXPECT_EQ(FileContent((open_there / "theirs.txt").string()), "root's file in root's folder");
  });
  EXPECT_TRUE(Names(to_).empty());
  // theirs.txt is absent here: the refused rename on the same disk did not fall back to a copy.
  EXPECT_EQ(Names(open_here), std::vector<std::string>{"mine.txt"});
  EXPECT_EQ(FileContent((open_here / "mine.txt").string()), "nobody's file");
  EXPECT_EQ(FileContent((from_ / "theirs.txt").string()), "root's file in root's folder");
  EXPECT_EQ(Names(open_there), std::vector<std::string>{"theirs.txt"});
}

}  // namespace
}  // namespace poko
