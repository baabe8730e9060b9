/*
 * Checks the settings store against real SQLite files in temporary folders: reading and replacing
 * values, deleting sections, saving several keys as one, and finding the default path. Much of it
 * concerns trouble, where a missing, read-only, locked or damaged file must lead to a default or a
 * thrown failure with the stored data left as it was. A second store or a plain SQLite connection
 * on the same path shows what really reached the file, or gets in the way on purpose.
 */
#include "settings/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "platform/failure.h"
#include "tests/support/file_faults.h"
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
  // A default stands in for a missing key only; a key saved as empty text gives back empty text.
  EXPECT_EQ(store.Get("App1", "WorkDir", "none"), "");
}

TEST(SettingsStore, SectionsAndKeysIgnoreAsciiCase) {
  TempDir dir;
  SettingsStore store(dir.file("s.db"));
  store.Save("CheckValue", "FormColor", "H");
  EXPECT_EQ(store.Get("checkvalue", "FORMCOLOR"), "H");
  store.Save("CHECKVALUE", "formcolor", "B");
  EXPECT_EQ(store.Get("CheckValue", "FormColor"), "B");
  // Only case is ignored. A key spelled differently is another key and gets the default.
  EXPECT_EQ(store.Get("CheckValue", "FormColour", "-"), "-");

  store.Save("CheckValue", "Temae", "1");
  // The values of a section read in one go follow the same rules as Get: case is ignored in the
  // section name and in the keys, and a missing key or a whole missing section gives the default.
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
  // The lower-case name must reach App13, while App14 must keep its key.
  store.DeleteSection("app13");
  EXPECT_EQ(store.Get("App13", "ExeName", "gone"), "gone");
  EXPECT_EQ(store.Get("App13", "IconNo", "gone"), "gone");
  EXPECT_EQ(store.Get("App14", "ExeName"), "/bin/b");
}

TEST(SettingsStore, EverySaveIsThereForTheNextRunAndCreatesTheFolder) {
  TempDir dir;
  const std::string path = dir.file("new/folder/settings.db");
  {
    // The block ends this store before the next one opens the path, so the value can only come
    // from the file.
    SettingsStore store(path);
    store.Save("New1", "Page", "002");
  }
  SettingsStore again(path);
  EXPECT_EQ(again.Get("New1", "Page"), "002");
}

// A start that changes nothing writes nothing: the file and its folder are
// made at the first save.
TEST(SettingsStore, AMissingFileIsMadeAtTheFirstSave) {
  TempDir dir;
  const std::string folder = dir.file("config/pokopoko95");
  const std::string path = folder + "/settings.db";
  SettingsStore store(path);
  EXPECT_EQ(store.Get("CheckValue", "Task", "1"), "1");
  EXPECT_EQ(store.ReadSection("App1").Get("ExeName", "none"), "none");
  // Deleting from a store that has no file yet is accepted and must not create one either.
  store.DeleteSection("App1");
  // The outer folder is checked, so a store that made its folders early would be caught even
  // without a database in them.
  EXPECT_FALSE(std::filesystem::exists(dir.file("config")));
  store.Save("App1", "ExeName", "/bin/a");
  EXPECT_EQ(store.Get("App1", "ExeName"), "/bin/a");
  // A second store reads the path while the first is still open, which shows that the save reached
  // the file and not just the first store's memory.
  EXPECT_EQ(SettingsStore(path).Get("App1", "ExeName"), "/bin/a");

  // Where no folder can be made (not even by root), the start still works
  // and the save says so.
  SettingsStore nowhere("/proc/poko-nowhere/settings.db");
  EXPECT_EQ(nowhere.Get("App1", "ExeName", "none"), "none");
  try {
    nowhere.Save("App1", "ExeName", "/bin/a");
    ADD_FAILURE() << "a save went nowhere";
  } catch (const Failure& failure) {
    // Searching backwards from index 0 can match only at index 0, so this asks whether the text
    // starts with these words.
    EXPECT_EQ(failure.description().rfind("設定を保存できません（", 0), 0u) << failure.description();
    EXPECT_EQ(failure.description().find("エラー"), std::string::npos) << failure.description();
  }
}

TEST(SettingsStore, ReadOnlyFileReadsButSaveFailsSayingWhy) {
  TempDir dir;
  const std::string path = dir.file("s.db");
  // The temporary store is gone at the end of this statement, before the permissions change.
  SettingsStore(path).Save("App1", "ExeName", "/bin/a");
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  const std::string before = testing::FileContent(path);
  // Permission bits do not hold root back, so as root the file would still be writable and the
  // checks inside would prove nothing.
  testing::AsUnprivilegedUser([&] {
    SettingsStore store(path);
    EXPECT_TRUE(store.read_only());
    EXPECT_EQ(store.Get("App1", "ExeName"), "/bin/a");
    // Each way of changing the store is tried by itself, and each has to throw; one that returned
    // normally would reach ADD_FAILURE.
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { store.Save("App1", "ExeName", "/bin/b"); },
             [&] { store.SaveTogether({{"App1", "ExeName", "/bin/b"}}); },
             [&] { store.DeleteSection("App1"); }}) {
      try {
        change();
        ADD_FAILURE() << "a read-only store took a change";
      } catch (const Failure& failure) {
        EXPECT_NE(failure.description().find("読み取り専用"), std::string::npos)
            << failure.description();
      }
    }
  });
  EXPECT_EQ(testing::FileContent(path), before);
}

TEST(SettingsStore, SaveFailsWhileAnotherProgramLocksTheFile) {
  TempDir dir;
  const std::string path = dir.file("s.db");
  SettingsStore store(path);
  store.Save("App1", "ExeName", "/bin/a");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // BEGIN EXCLUSIVE takes the write lock at once, without waiting for a first write, so the
  // store's save meets a lock that is held until the rollback below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  try {
    store.Save("App1", "ExeName", "/bin/b");
    ADD_FAILURE() << "the save went through a locked file";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::kSettingsStore);
    EXPECT_NE(failure.description().find("設定を保存できません"), std::string::npos);
    EXPECT_NE(failure.description().find("使用中"), std::string::npos) << failure.description();
    // The message has to name the file as well as the reason.
    EXPECT_NE(failure.description().find(path), std::string::npos);
  }
  // This releases the lock. The same store object must then read the old value and save again
  // without being reopened.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(store.Get("App1", "ExeName"), "/bin/a");
  store.Save("App1", "ExeName", "/bin/b");
  EXPECT_EQ(store.Get("App1", "ExeName"), "/bin/b");
}

TEST(SettingsStore, DamagedFilesAreReportedNotOverwritten) {
  const struct {
    const char* what;
    // A string with a given length, not a char pointer, because the second content has a zero byte
    // as its sixteenth character and would be cut there.
    std::string content;
  } cases[] = {
      {"not a database", std::string("this is a text file, not a database\n", 36)},
      {"truncated database", std::string("SQLite format 3\0", 16) + std::string(100, '\x01')},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.file("s.db");
    std::ofstream(path, std::ios::binary) << c.content;
    try {
      SettingsStore store(path);
      ADD_FAILURE() << c.what << " opened";
    } catch (const StoreOpenFailure& failure) {
      // Only StoreOpenFailure is caught, so an exception of another type would fail the test.
      EXPECT_EQ(failure.trouble(), StoreTrouble::kDamaged) << c.what;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, c.content) << c.what;
    // SQLite keeps these two files beside a database in write-ahead mode. Their absence shows that
    // the failed opening left nothing behind in the folder.
    EXPECT_FALSE(std::filesystem::exists(path + "-wal")) << c.what;
    EXPECT_FALSE(std::filesystem::exists(path + "-shm")) << c.what;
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
  // The trigger is stored in the database itself, so it still acts on the store's own connection
  // after this one is closed.
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN new.key = 'IconNo'"
                         " BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  try {
    // ExeName comes first and is accepted before IconNo is refused. RAISE(ABORT) undoes only the
    // refused statement, so the old ExeName comes back only if the whole transaction is rolled
    // back.
    store.SaveTogether({{"App1", "ExeName", "/bin/b"}, {"App1", "IconNo", "1"}});
    ADD_FAILURE() << "a refused save went through";
  } catch (const Failure& failure) {
    // The box names why the save failed, not what the clean-up met.
    EXPECT_NE(failure.description().find("受け付けません"), std::string::npos) << failure.description();
  }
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
  // With no forced path, the program's folder and file name are added to the configuration folder.
  EXPECT_EQ(SettingsStore::DefaultPath(), "/cfg/pokopoko95/settings.db");
  ::setenv("POKOPOKO_SETTINGS", "/tmp/mine.db", 1);
  // XDG_CONFIG_HOME is still set here, so this also shows that POKOPOKO_SETTINGS wins and is taken
  // as the full file path, with nothing added.
  EXPECT_EQ(SettingsStore::DefaultPath(), "/tmp/mine.db");
  saved_forced ? ::setenv("POKOPOKO_SETTINGS", saved_forced, 1) : ::unsetenv("POKOPOKO_SETTINGS");
  saved_config ? ::setenv("XDG_CONFIG_HOME", saved_config, 1) : ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace poko
