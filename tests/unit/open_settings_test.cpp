/*
 * Checks what opening the settings file does when the file is good, when it is damaged and can be
 * moved aside, and when it is damaged and must stay. Each run writes its file into a temporary
 * folder, calls OpenSettings with a FakeRuntime, and then compares the boxes that runtime holds,
 * the bytes on disk and the values the returned store gives. Backup names are also checked on
 * their own through DamagedBackupPath.
 */
#include "app/open_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "settings/settings_store.h"
#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::FakeRuntime;
using testing::TempDir;

std::string Content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(OpenSettings, AGoodFileOpensWithoutAWord) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  SettingsStore(path).Save("App1", "ExeName", "/bin/a");
  FakeRuntime runtime;
  auto store = OpenSettings(path, runtime);
  EXPECT_EQ(store->Get("App1", "ExeName"), "/bin/a");
  EXPECT_TRUE(runtime.boxes.empty());
}

TEST(OpenSettings, ADamagedFileIsMovedAsideAndAnEmptyStoreTakesItsPlace) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  const std::string junk = "garbage that is no database at all, but the user's own bytes";
  std::ofstream(path, std::ios::binary) << junk;
  std::ofstream(path + "-wal", std::ios::binary) << "stale journal";
  FakeRuntime runtime;

  auto store = OpenSettings(path, runtime);

  ASSERT_EQ(runtime.boxes.size(), 1u);
  EXPECT_EQ(runtime.boxes[0].title, "ぽこぽこ95");
  EXPECT_EQ(runtime.boxes[0].style, 16);
  std::string backup;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    // The rest of the name is not known here, so the folder is searched. The journal's backup has
    // the same prefix and the listing comes in no fixed order, so names with "-wal" are passed
    // over.
    if (name.rfind("settings.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos) {
      backup = entry.path().string();
    }
  }
  ASSERT_FALSE(backup.empty()) << "no dated backup beside the file";
  EXPECT_EQ(Content(backup), junk);
  EXPECT_EQ(Content(backup + "-wal"), "stale journal");
  EXPECT_NE(runtime.boxes[0].prompt.find(backup), std::string::npos);
  // The new store is a real file that keeps what is saved.
  store->Save("App1", "ExeName", "/bin/a");
  EXPECT_EQ(SettingsStore(path).Get("App1", "ExeName"), "/bin/a");
}

TEST(OpenSettings, AFileThatCannotBeMovedAsideStaysAndTheRunKeepsItsChangesInMemory) {
  TempDir dir;
  // Any backup name of this file is longer than a file name may be.
  const std::string path = dir.file(std::string(240, 'x') + ".db");
  const std::string junk = "not a database";
  std::ofstream(path, std::ios::binary) << junk;
  FakeRuntime runtime;
  // The name has 243 characters and ".damaged-" alone brings it to 252, which leaves three before
  // the usual limit of 255.
  auto store = OpenSettings(path, runtime);
  ASSERT_EQ(runtime.boxes.size(), 1u);
  EXPECT_EQ(runtime.boxes[0].style, 16);
  store->Save("App1", "ExeName", "/bin/a");
  EXPECT_EQ(store->Get("App1", "ExeName"), "/bin/a");
  EXPECT_EQ(Content(path), junk);
}

TEST(OpenSettings, BackupNamesNeverReplaceAnEarlierBackup) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  const std::string first = DamagedBackupPath(path);
  // The first name has to exist on disk before the second is asked for, since that is what forces
  // a different one.
  std::ofstream(first) << "earlier";
  const std::string second = DamagedBackupPath(path);
  EXPECT_NE(first, second);
  EXPECT_EQ(second.rfind(path + ".damaged-", 0), 0u);
}

}  // namespace
}  // namespace poko
