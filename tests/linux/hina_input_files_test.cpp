// Template mode's copy over real folders: the fakes' run time with the real
// file functions.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "entries/form_hina_input.h"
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
using testing::SmallDisk;
using testing::TempDir;

// Swaps in the disk for the existence test and the copy alone; whatever else FakeRuntime does
// stays fake, so message boxes are still recorded in boxes and answered from answers.
class RealCopyRuntime : public testing::FakeRuntime {
 public:
  bool FileExists(const std::string& path) override { return host::FileExists(path); }
  void FileCopy(const std::string& source, const std::string& destination) override {
    // Another program may take the name between the test and the copy.
    if (before_copy) before_copy();
    host::CopyFile(source, destination);
  }
  // Empty unless a test sets it. It stays set for later copies of the same test.
  std::function<void()> before_copy;
};

void Write(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Sorted because a directory iterator gives no fixed order. Comparing the full list also shows
// leftovers that a check for one name would miss.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class HinaInputFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const fs::path& folder : {templates_, docs_}) {
      // The umask cuts the mode a folder is created with, so 0777 is set by chmod afterwards.
      fs::create_directory(folder);
      ::chmod(folder.c_str(), 0777);
    }
    Write(templates_ / "MEMO.TXT", "template text");
    ::chmod((templates_ / "MEMO.TXT").c_str(), 0644);
    store_.Save("App1", "ExeName", "/usr/bin/editor");
    store_.Save("App1", "HinaDir", templates_.string());
    UseDataFolder(docs_);
    fakes_.shell.programs = {"/usr/bin/editor"};
    ASSERT_NO_THROW(app_.Start());
  }
  // SetUp calls this before Start and the full-disk test calls it on the running app, so it sets
  // both the stored value and the one in memory.
  void UseDataFolder(const fs::path& folder) {
    store_.Save("App1", "SorceDir", folder.string());
    app_.shared.PageSlots(1).SorceDir = folder.string();
  }
  // Opens the dialog on MEMO.TXT, types name, presses OK and answers Yes.
  FormHinaInput& MakeFile(const std::string& name) {
    // HinaMode starts at -1, and the failure tests check that it still is. Clearing boxes makes
    // Prompts() hold this attempt's messages alone.
    app_.shared.SelSlot = 1;
    app_.shared.HinaMode = -1;
    app_.shared.PassText = "MEMO.TXT";
    runtime_.boxes.clear();
    runtime_.answers = {vbYes};
    FormHinaInput& dialog = app_.forms.hina_input();
    dialog.TxtNewFile.SetText(name);
    dialog.CmdKido.Click();
    return dialog;
  }
  std::vector<std::string> Prompts() const {
    std::vector<std::string> prompts;
    for (const auto& box : runtime_.boxes) prompts.push_back(box.prompt);
    return prompts;
  }

  // The order of these members matters: the folders and the settings file are built from dir_, and
  // app_ comes last because it uses platform_ and store_. Destruction runs the other way, so the
  // app goes first.
  TempDir dir_;
  fs::path templates_ = dir_.path() / "templates", docs_ = dir_.path() / "docs";
  testing::FakePlatform fakes_;
  RealCopyRuntime runtime_;
  Platform platform_{fakes_.user, fakes_.shell, fakes_.toolkit, runtime_, fakes_.kernel};
  SettingsStore store_{dir_.file("settings.db")};
  App app_{platform_, store_};
};

TEST_F(HinaInputFiles, TheNewFileIsACopyOfTheTemplateUnderHostileNames) {
  // Each name gets the template's extension: "-rf" must become docs/-rf.TXT and reach the editor
  // as one argument, the full path.
  for (const std::string name : {"報告 2026", "-rf", "a'b\"c", " lead", "$(touch x)", "*"}) {
    SCOPED_TRACE(name);
    FormHinaInput& dialog = MakeFile(name);
    EXPECT_TRUE(dialog.unloaded());
    const fs::path made = docs_ / (name + ".TXT");
    EXPECT_EQ(FileContent(made.string()), "template text");
    // ASSERT rather than EXPECT, since back() on an empty list is undefined.
    ASSERT_FALSE(fakes_.shell.launched.empty());
    EXPECT_EQ(fakes_.shell.launched.back().parameters.args,
              std::vector<std::string>{made.string()});
  }
  EXPECT_EQ(Names(templates_), std::vector<std::string>{"MEMO.TXT"});
}

TEST_F(HinaInputFiles, AnExistingOrAppearingFileIsLeftAsItWas) {
  Write(docs_ / "A.TXT", "the user's a");
  FormHinaInput& first = MakeFile("A");
  EXPECT_EQ(Prompts(), std::vector<std::string>{"すでにファイルが存在しています!!"});
  first.CmdCancel.Click();
  // A.TXT is there from the start, so the existence test sees it. B.TXT is written after that test
  // has answered no, so the copy itself must refuse to overwrite it. Both ways must end in the
  // same message.
  runtime_.before_copy = [&] { Write(docs_ / "B.TXT", "their b"); };
  FormHinaInput& second = MakeFile("B");
  ASSERT_FALSE(Prompts().empty());
  EXPECT_EQ(Prompts().back(), "すでにファイルが存在しています!!");
  second.CmdCancel.Click();
  EXPECT_EQ(FileContent((docs_ / "A.TXT").string()), "the user's a");
  EXPECT_EQ(FileContent((docs_ / "B.TXT").string()), "their b");
  EXPECT_EQ(Names(docs_), (std::vector<std::string>{"A.TXT", "B.TXT"}));
  EXPECT_TRUE(fakes_.shell.launched.empty());
  EXPECT_EQ(app_.shared.HinaMode, -1);
}

TEST_F(HinaInputFiles, AReadOnlyFolderGetsNothingAndStartsNothing) {
  ::chmod(docs_.c_str(), 0555);
  // Root ignores permission bits, so as root the write would succeed in spite of mode 0555.
  AsUnprivilegedUser([&] {
    FormHinaInput& dialog = MakeFile("REPORT");
    EXPECT_EQ(Prompts().back(), "エラー番号＝70\n書き込みできません。");
    EXPECT_FALSE(dialog.unloaded());
    EXPECT_TRUE(Names(docs_).empty());
    EXPECT_TRUE(fakes_.shell.launched.empty());
    dialog.CmdCancel.Click();
  });
  ::chmod(docs_.c_str(), 0777);
}

TEST_F(HinaInputFiles, AFullDiskLeavesNoPartFile) {
  const fs::path disk = dir_.path() / "disk";
  fs::create_directory(disk);
  SmallDisk small(disk.string(), 1 << 20);
  if (!small.unavailable().empty()) GTEST_SKIP() << small.unavailable();
  // The template is 2 MiB and the disk 1 MiB, so the copy fails after it has begun. The empty
  // folder below shows that the partial file was removed.
  Write(templates_ / "MEMO.TXT", std::string(2 << 20, 'x'));
  UseDataFolder(disk);
  FormHinaInput& dialog = MakeFile("REPORT");
  EXPECT_EQ(Prompts().back(), "エラー番号＝61\nディスクがいっぱいです。");
  EXPECT_TRUE(Names(disk).empty());
  EXPECT_TRUE(fakes_.shell.launched.empty());
  EXPECT_EQ(app_.shared.HinaMode, -1);
  dialog.CmdCancel.Click();
}

TEST_F(HinaInputFiles, AMissingTemplateIsReportedAndNothingIsMade) {
  // The template goes after Start and before OK is pressed, so the copy is what finds it missing.
  fs::remove(templates_ / "MEMO.TXT");
  FormHinaInput& dialog = MakeFile("REPORT");
  EXPECT_EQ(Prompts().back(), "エラー番号＝53\nファイルが見つかりません。");
  EXPECT_TRUE(Names(docs_).empty());
  EXPECT_TRUE(fakes_.shell.launched.empty());
  dialog.CmdCancel.Click();
}

}  // namespace
}  // namespace poko
