// The copy and move dialog over real folders: the fakes' run time with the
// real file functions.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "entries/form_dir_sentaku.h"
#include "platform/linux/file_attributes.h"
#include "platform/linux/file_transfer.h"
#include "tests/support/fakes.h"
#include "tests/support/file_faults.h"
#include "tests/support/test_app.h"

namespace poko {
namespace {

namespace fs = std::filesystem;
using testing::AsUnprivilegedUser;
using testing::FileContent;
using testing::kNobodyId;
using testing::SmallDisk;
using testing::TempDir;

// Only the four file calls go to the real disk; everything else stays as FakeRuntime has it, so
// message boxes are still recorded in boxes, where the tests read them.
class RealFilesRuntime : public testing::FakeRuntime {
 public:
  bool FileExists(const std::string& path) override {
    // The answer is taken before the hook runs. A hook that creates the file therefore leaves the
    // dialog with an outdated "missing", which is how a test stages a race.
    const bool exists = host::FileExists(path);
    if (after_existence_test) after_existence_test(path);
    return exists;
  }
  int GetAttr(const std::string& path) override { return host::FileAttributes(path); }
  void FileCopy(const std::string& source, const std::string& destination) override {
    host::CopyFile(source, destination);
  }
  void MoveFile(const std::string& source, const std::string& destination) override {
    host::MoveFile(source, destination);
  }

  // Runs right after each existence test, with the path tested.
  std::function<void(const std::string&)> after_existence_test;
};

// The stream is a temporary, so it is flushed and closed when the statement ends and the content
// is on disk on return.
void Write(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// So that AsUnprivilegedUser may write (and delete) it.
void GiveToTheUnprivilegedUser(const fs::path& path) {
  // Giving a file to another user takes root, so a run under any other user skips this.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), kNobodyId, kNobodyId), 0);
  }
}

// Directory iteration has no fixed order, so the names are sorted to compare with literal lists.
// Dot files are included.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Members are built in the order declared: the folder paths need dir_, platform_ needs the fakes
// and runtime_, and app_ needs platform_ and store_. Keep that order when adding one.
class DirSentakuFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mode is set by a separate chmod because the umask would cut it down at creation. Both
    // folders are open to everybody, since a move also removes a name from the source folder.
    for (const fs::path& folder : {source_, docs_}) {
      fs::create_directory(folder);
      ::chmod(folder.c_str(), 0777);
    }
    SetFolderSlot(docs_);
    ASSERT_NO_THROW(app_.Start());
  }
  // The folder goes into both the saved settings and the slot in memory, so the two agree whether
  // this runs before Start() or, as in the disk tests, after it.
  void SetFolderSlot(const fs::path& folder) {
    store_.Save("App1", "ExeName", folder.string());
    app_.shared.PageSlots(1).ExeName = folder.string();
  }
  // Drops the files on slot 1 and presses the button the test names.
  void DropAndPress(std::vector<std::string> items, CommandButton FormDirSentaku::*button) {
    app_.form_app.DropList = std::move(items);
    app_.shared.SelSlot = 1;
    app_.shared.OnSlot = 1;
    FormDirSentaku& dialog = app_.forms.dir_sentaku();
    dialog.Show();
    (dialog.*button).Click();
    // The main form must be usable again once the button's work is done, also when files were
    // refused or failed.
    EXPECT_TRUE(app_.form_app.enabled());
  }
  // Boxes pile up over presses, so a test that presses twice clears them in between.
  std::vector<std::string> Prompts() const {
    std::vector<std::string> prompts;
    for (const auto& box : runtime_.boxes) prompts.push_back(box.prompt);
    return prompts;
  }
  std::string Source(const char* name) const { return (source_ / name).string(); }
  std::string Docs(const char* name) const { return (docs_ / name).string(); }

  TempDir dir_;
  fs::path source_ = dir_.path() / "source", docs_ = dir_.path() / "docs";
  testing::FakePlatform fakes_;
  RealFilesRuntime runtime_;
  Platform platform_{fakes_.user, fakes_.shell, fakes_.toolkit, runtime_, fakes_.kernel};
  SettingsStore store_{dir_.file("settings.db")};
  App app_{platform_, store_};
};

// A move refuses any file with an attribute set, while a copy takes it. The same two files are
// first refused by CmdKido and then copied by CmdOK.
TEST_F(DirSentakuFiles, ReadOnlyAndDotFilesAreCopiedButNotMoved) {
  Write(source_ / "locked.txt", "locked");
  ::chmod((source_ / "locked.txt").c_str(), 0444);
  Write(source_ / ".profile", "profile");
  Write(source_ / "plain.txt", "plain");
  for (const char* name : {".profile", "plain.txt"}) GiveToTheUnprivilegedUser(source_ / name);
  // Root may write a 0444 file, so locked.txt would not count as read-only for it. The presses
  // therefore run as a user bound by the mode.
  AsUnprivilegedUser([&] {
    DropAndPress({Source("locked.txt"), Source(".profile"), Source("plain.txt")},
                 &FormDirSentaku::CmdKido);
    const std::string refused = "ｼｽﾃﾑ･隠し･読取専用ﾌｧｲﾙのいずれかです!!\n\n";
    // Each refusal names the destination path, not the source, and does not stop the list:
    // plain.txt comes last and is still moved.
    EXPECT_EQ(Prompts(),
              (std::vector<std::string>{refused + Docs("locked.txt"), refused + Docs(".profile")}));
    EXPECT_EQ(Names(docs_), std::vector<std::string>{"plain.txt"});
    EXPECT_EQ(Names(source_), (std::vector<std::string>{".profile", "locked.txt"}));

    runtime_.boxes.clear();
    DropAndPress({Source("locked.txt"), Source(".profile")}, &FormDirSentaku::CmdOK);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(FileContent(Docs("locked.txt")), "locked");
    EXPECT_EQ(FileContent(Docs(".profile")), "profile");
    EXPECT_EQ(Names(source_), (std::vector<std::string>{".profile", "locked.txt"}));
  });
}

// The two files reach the same message by different ways. The existence test finds a.txt, whereas
// b.txt passes that test and is refused only by the copy or move itself.
TEST_F(DirSentakuFiles, AnExistingOrAppearingDestinationIsReportedAndLeftAlone) {
  Write(source_ / "a.txt", "new a");
  Write(source_ / "b.txt", "new b");
  Write(docs_ / "a.txt", "the user's a");
  // Another program makes b.txt just after the dialog found it missing.
  runtime_.after_existence_test = [&](const std::string& path) {
    if (path == Docs("b.txt")) Write(docs_ / "b.txt", "their b");
  };
  for (CommandButton FormDirSentaku::*button : {&FormDirSentaku::CmdOK, &FormDirSentaku::CmdKido}) {
    runtime_.boxes.clear();
    // The first press leaves b.txt behind. Unless it is removed, the second press would find it at
    // the existence test and never reach the race. On the first round there is nothing to remove,
    // which is no error.
    std::filesystem::remove(docs_ / "b.txt");
    DropAndPress({Source("a.txt"), Source("b.txt")}, button);
    EXPECT_EQ(Prompts(),
              (std::vector<std::string>{"既にファイルが存在します!!\n\n" + Docs("a.txt"),
                                        "既にファイルが存在します!!\n\n" + Docs("b.txt")}));
    EXPECT_EQ(FileContent(Docs("a.txt")), "the user's a");
    EXPECT_EQ(FileContent(Docs("b.txt")), "their b");
    EXPECT_EQ(Names(docs_), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(FileContent(Source("a.txt")), "new a");
    EXPECT_EQ(FileContent(Source("b.txt")), "new b");
  }
}

TEST_F(DirSentakuFiles, AFailingCopyOrMoveShowsItsNumberAndLosesNothing) {
  const fs::path disk = dir_.path() / "disk";
  fs::create_directory(disk);
  // The disk holds 1 MiB and the file is 2 MiB, so the write must fail partway. Being local, the
  // disk is released before the fixture's dir_.
  SmallDisk small(disk.string(), 1 << 20);
  if (!small.unavailable().empty()) GTEST_SKIP() << small.unavailable();
  const std::string big(2 << 20, 'x');
  Write(source_ / "big.bin", big);
  SetFolderSlot(disk);
  for (CommandButton FormDirSentaku::*button : {&FormDirSentaku::CmdOK, &FormDirSentaku::CmdKido}) {
    runtime_.boxes.clear();
    DropAndPress({Source("big.bin")}, button);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"エラー番号＝61\nディスクがいっぱいです。\n\n" +
                                                  (disk / "big.bin").string()});
    EXPECT_TRUE(Names(disk).empty());
    // Compared inside EXPECT_TRUE so that a mismatch does not print 2 MiB of text.
    EXPECT_TRUE(FileContent(Source("big.bin")) == big);
  }

  // A folder the user may not write.
  const fs::path closed = dir_.path() / "closed";
  // With 0755 only the owner may create names here; others can enter and list.
  fs::create_directory(closed);
  ::chmod(closed.c_str(), 0755);
  SetFolderSlot(closed);
  // The source belongs to the user who presses, so the refusal can only come from the closed
  // folder.
  GiveToTheUnprivilegedUser(source_ / "big.bin");
  AsUnprivilegedUser([&] {
    for (CommandButton FormDirSentaku::*button :
         {&FormDirSentaku::CmdOK, &FormDirSentaku::CmdKido}) {
      runtime_.boxes.clear();
      DropAndPress({Source("big.bin")}, button);
      EXPECT_EQ(Prompts(), std::vector<std::string>{"エラー番号＝70\n書き込みできません。\n\n" +
                                                    (closed / "big.bin").string()});
    }
  });
  EXPECT_TRUE(Names(closed).empty());
  EXPECT_TRUE(FileContent(Source("big.bin")) == big);
}

}  // namespace
}  // namespace poko
