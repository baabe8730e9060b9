/*
 * Tests the drive, folder and file lists at the level of the single control, without starting the
 * application. Folders and files are real ones in a temporary directory, while the volumes come
 * from a mount table given as text. The two path lists react differently to a bad folder: the
 * folder list throws and keeps its state, the file list becomes empty.
 */
#include "platform/file_list_boxes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/failure.h"
#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TempDir;

namespace fs = std::filesystem;

TEST(DriveListBox, TheRootComesFirstThenTheUsersVolumes) {
  // Mount tables write a space as \040, which has to be decoded. System mounts such as /proc and
  // /run are dropped, a repeated mount point is listed once, "/mnt/" names no volume below /mnt,
  // and a line with too few fields is skipped.
  std::istringstream table(
      "/dev/sda1 / ext4 rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/sdb1 /media/u/USB\\040STICK vfat rw 0 0\n"
      "/dev/sdc1 /run/media/u/CAMERA vfat rw 0 0\n"
      "/dev/sdd1 /mnt/backup ext4 rw 0 0\n"
      "/dev/sdd1 /mnt/backup ext4 rw 0 0\n"
      "/dev/sde1 /mnt/ ext4 rw 0 0\n"
      "broken\n");
  EXPECT_EQ(ReadVolumes(table), (std::vector<std::string>{"/", "/media/u/USB STICK",
                                                          "/run/media/u/CAMERA", "/mnt/backup"}));
  Form form("F");
  DriveListBox drives(form, "D");
  EXPECT_EQ(drives.drives().front(), "/");
  EXPECT_EQ(drives.DriveOf("/home/u"), "/");
}

TEST(DirListBox, ShowsThePathDownToTheOpenFolderThenItsSubFolders) {
  TempDir dir;
  for (const char* name : {"beta", "Alpha", ".hidden", "gamma"}) fs::create_directory(dir.path() / name);
  std::ofstream(dir.file("file.txt")) << "x";
  Form form("F");
  DirListBox list(form, "D");
  int changes = 0;
  list.on_change = [&] { ++changes; };
  // The closing slash must not become part of the path.
  list.SetPath(dir.path().string() + "/");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(list.path(), dir.path().string());
  std::vector<std::string> paths;
  for (const FolderEntry& entry : list.entries()) paths.push_back(entry.path);
  std::vector<std::string> expected;
  fs::path walked;
  // Builds each folder on the way down: for /tmp/x that is "/", "/tmp" and "/tmp/x".
  for (const fs::path& part : dir.path()) expected.push_back((walked /= part).string());
  const std::size_t on_path = expected.size();
  // Neither the hidden folder nor the plain file is expected; the sub-folders follow in name
  // order.
  for (const char* name : {"Alpha", "beta", "gamma"}) expected.push_back(dir.file(name));
  EXPECT_EQ(paths, expected);
  EXPECT_EQ(list.entries().front().path, "/");
  EXPECT_TRUE(list.entries()[on_path - 1].on_path);
  EXPECT_FALSE(list.entries()[on_path].on_path);
  EXPECT_EQ(list.entries()[on_path].level, list.entries()[on_path - 1].level + 1);
  EXPECT_EQ(list.selected_path(), dir.path().string());

  list.OpenEntry(static_cast<int>(on_path));
  EXPECT_EQ(list.path(), dir.file("Alpha"));
  EXPECT_EQ(changes, 2);
  list.SetPath(dir.file("Alpha"));
  EXPECT_EQ(changes, 2) << "the same folder again is no change";
}

// A failed change must throw the right kind of failure and leave the old path open. A plain file
// counts as a path not found.
TEST(DirListBox, AFolderThatCannotBeOpenedLeavesTheListAsItWas) {
  TempDir dir;
  std::ofstream(dir.file("file.txt")) << "x";
  fs::create_directory(dir.path() / "locked");
  fs::permissions(dir.path() / "locked", fs::perms::none);
  Form form("F");
  DirListBox list(form, "D");
  list.SetPath(dir.path().string());
  struct Case {
    std::string path;
    FailureKind kind;
  };
  std::vector<Case> cases = {{dir.file("missing"), FailureKind::kPathNotFound},
                             {dir.file("file.txt"), FailureKind::kPathNotFound}};
  // Root may open a folder whatever its permissions, so this case would not fail there.
  if (::geteuid() != 0) cases.push_back({dir.file("locked"), FailureKind::kPermissionDenied});
  for (const Case& c : cases) {
    try {
      list.SetPath(c.path);
      ADD_FAILURE() << c.path << " opened";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), c.kind) << c.path;
    }
    EXPECT_EQ(list.path(), dir.path().string());
  }
  // Gives the folder its rights back so that it can be opened again when the temporary directory
  // is cleared.
  fs::permissions(dir.path() / "locked", fs::perms::owner_all);
}

TEST(FileListBox, PatternsMatchWithoutRegardToCase) {
  // A star also matches nothing, so "data*" takes "data", while a question mark needs exactly one
  // character. "*.*" takes names without a dot too, and blanks after a semicolon are ignored.
  const struct {
    const char* patterns;
    const char* name;
    bool matches;
  } cases[] = {{"*.EXE", "tool.exe", true},        {"*.EXE", "tool.exe.bak", false},
               {"*.*", "README", true},            {"*.EXE;*.ICO", "a.ico", true},
               {"*.EXE; *.ICO", "a.ico", true},    {"a?c.txt", "ABC.TXT", true},
               {"a?c.txt", "ac.txt", false},       {"*", "anything", true},
               {"*.txt", ".txt", true},            {"data*", "data", true}};
  for (const auto& c : cases) {
    EXPECT_EQ(FileListBox::Matches(c.patterns, c.name), c.matches) << c.patterns << " " << c.name;
  }
}

TEST(FileListBox, ListsTheMatchingFilesOfItsFolder) {
  TempDir dir;
  for (const char* name : {"b.PNG", "a.png", "c.txt", ".hidden.png"}) std::ofstream(dir.file(name)) << "x";
  // The folder's name fits the pattern, which shows that folders are left out for what they are.
  fs::create_directory(dir.path() / "folder.png");
  Form form("F");
  FileListBox list(form, "L");
  list.SetPath(dir.path().string());
  EXPECT_EQ(list.files(), (std::vector<std::string>{"a.png", "b.PNG", "c.txt"}));
  list.SetPattern("*.png");
  EXPECT_EQ(list.files(), (std::vector<std::string>{"a.png", "b.PNG"}));
  // A pattern with a path in it or with no usable part is refused, and the previous one stays in
  // force.
  for (const char* refused : {"../*.txt", "", ";;"}) {
    EXPECT_THROW(list.SetPattern(refused), Failure) << refused;
    EXPECT_EQ(list.pattern(), "*.png");
  }
  int clicks = 0;
  list.on_click = [&] { ++clicks; };
  EXPECT_EQ(list.file_name(), "");
  list.ClickFile(1);
  EXPECT_EQ(list.file_name(), "b.PNG");
  EXPECT_EQ(clicks, 1);
  // The chosen file name is lost along with the list.
  list.SetPath(dir.file("missing"));
  EXPECT_TRUE(list.files().empty());
  EXPECT_EQ(list.file_name(), "");
}

}  // namespace
}  // namespace poko
