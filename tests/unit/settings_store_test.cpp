#include "settings/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>

#include "platform/failure.h"
#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TempDir;

TEST(SettingsStore, GetGivesTheStoredValueOrTheDefault) {
  TempDir dir;
  SettingsStore store(dir.file("s.db"));
  EXPECT_EQ(store.Get("App1", "ExeName"), "");
  EXPECT_EQ(store.Get("App1", "ExeName", "none"), "none");
  store.Save("App1", "ExeName", "/usr/bin/xterm");
  store.Save("App1", "AppName", "端末 ターミナル");
  store.Save("App1", "ExeName", "/usr/bin/xclock");  // replaces
  store.Save("App1", "WorkDir", "");                 // present but empty
  EXPECT_EQ(store.Get("App1", "ExeName", "none"), "/usr/bin/xclock");
  EXPECT_EQ(store.Get("App1", "AppName"), "端末 ターミナル");
  EXPECT_EQ(store.Get("App1", "WorkDir", "none"), "");
}

TEST(SettingsStore, SectionsAndKeysIgnoreAsciiCase) {
  TempDir dir;
  SettingsStore store(dir.file("s.db"));
  store.Save("CheckValue", "FormColor", "H");
  EXPECT_EQ(store.Get("checkvalue", "FORMCOLOR"), "H");
  store.Save("CHECKVALUE", "formcolor", "B");
  EXPECT_EQ(store.Get("CheckValue", "FormColor"), "B");
  EXPECT_EQ(store.Get("CheckValue", "FormColour", "-"), "-");

  store.Save("CheckValue", "Temae", "1");
  const SectionValues values = store.ReadSection("CHECKVALUE");
  EXPECT_EQ(values.Get("formcolor"), "B");
  EXPECT_EQ(values.Get("TEMAE"), "1");
  EXPECT_EQ(values.Get("Task", "1"), "1");
  EXPECT_EQ(store.ReadSection("App1").Get("ExeName", "none"), "none");
}

TEST(SettingsStore, DeleteSectionRemovesAllItsKeysOnly) {
  TempDir dir;
  SettingsStore store(dir.file("s.db"));
  store.Save("App13", "ExeName", "/bin/a");
  store.Save("App13", "IconNo", "2");
  store.Save("App14", "ExeName", "/bin/b");
  store.DeleteSection("app13");
  EXPECT_EQ(store.Get("App13", "ExeName", "gone"), "gone");
  EXPECT_EQ(store.Get("App13", "IconNo", "gone"), "gone");
  EXPECT_EQ(store.Get("App14", "ExeName"), "/bin/b");
}

TEST(SettingsStore, EverySaveIsThereForTheNextRunAndCreatesTheFolder) {
  TempDir dir;
  const std::string path = dir.file("new/folder/settings.db");
  {
    SettingsStore store(path);
    store.Save("New1", "Page", "002");
  }
  SettingsStore again(path);
  EXPECT_EQ(again.Get("New1", "Page"), "002");
}

TEST(SettingsStore, ReadOnlyFileReadsButSaveFails) {
  TempDir dir;
  const std::string path = dir.file("s.db");
  {
    SettingsStore store(path);
    store.Save("App1", "ExeName", "/bin/a");
  }
  // Root may write any file, so take the right away with the open itself.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  sqlite3_close(db);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  if (::access(path.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write read-only files";
  SettingsStore store(path);
  EXPECT_TRUE(store.read_only());
  EXPECT_EQ(store.Get("App1", "ExeName"), "/bin/a");
  EXPECT_THROW(store.Save("App1", "ExeName", "/bin/b"), Failure);
  EXPECT_THROW(store.DeleteSection("App1"), Failure);
}

TEST(SettingsStore, SaveFailsWhileAnotherProgramLocksTheFile) {
  TempDir dir;
  const std::string path = dir.file("s.db");
  SettingsStore store(path);
  store.Save("App1", "ExeName", "/bin/a");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  try {
    store.Save("App1", "ExeName", "/bin/b");
    ADD_FAILURE() << "the save went through a locked file";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::kSettingsStore);
    EXPECT_NE(failure.description().find("設定を保存できません"), std::string::npos);
    EXPECT_NE(failure.description().find(path), std::string::npos);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(store.Get("App1", "ExeName"), "/bin/a");
  store.Save("App1", "ExeName", "/bin/b");
  EXPECT_EQ(store.Get("App1", "ExeName"), "/bin/b");
}

TEST(SettingsStore, DamagedFilesAreReportedNotOverwritten) {
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"not a database", std::string("this is a text file, not a database\n", 36)},
      {"truncated database", std::string("SQLite format 3\0", 16) + std::string(100, '\x01')},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.file("s.db");
    std::ofstream(path, std::ios::binary) << c.content;
    EXPECT_THROW(SettingsStore{path}, StoreDamaged) << c.what;
    std::ifstream in(path, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, c.content) << c.what;
  }
}

TEST(SettingsStore, SavingTogetherIsAllOrNothing) {
  TempDir dir;
  const std::string path = dir.file("s.db");
  SettingsStore store(path);
  store.Save("App1", "ExeName", "/bin/old");
  store.SaveTogether({{"App1", "ExeName", "/bin/a"}, {"App1", "AppName", "a"}});
  EXPECT_EQ(store.Get("App1", "ExeName"), "/bin/a");
  EXPECT_EQ(store.Get("App1", "AppName"), "a");
  // A write that fails half way (here a trigger refuses the second key)
  // leaves every key as it was.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN new.key = 'IconNo'"
                         " BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  EXPECT_THROW(store.SaveTogether({{"App1", "ExeName", "/bin/b"}, {"App1", "IconNo", "1"}}), Failure);
  EXPECT_EQ(store.Get("App1", "ExeName"), "/bin/a");
  EXPECT_EQ(store.Get("App1", "IconNo", "none"), "none");
  store.Save("App1", "ExeName", "/bin/c");
  EXPECT_EQ(store.Get("App1", "ExeName"), "/bin/c") << "the store works on after the failure";
}

TEST(SettingsStore, SettingsPathFollowsTheEnvironment) {
  const char* saved_forced = std::getenv("POKOPOKO_SETTINGS");
  const char* saved_config = std::getenv("XDG_CONFIG_HOME");
  ::unsetenv("POKOPOKO_SETTINGS");
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(SettingsStore::DefaultPath(), "/cfg/pokopoko95/settings.db");
  ::setenv("POKOPOKO_SETTINGS", "/tmp/mine.db", 1);
  EXPECT_EQ(SettingsStore::DefaultPath(), "/tmp/mine.db");
  saved_forced ? ::setenv("POKOPOKO_SETTINGS", saved_forced, 1) : ::unsetenv("POKOPOKO_SETTINGS");
  saved_config ? ::setenv("XDG_CONFIG_HOME", saved_config, 1) : ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace poko
