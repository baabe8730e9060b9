// The settings store at start-up and at saves under real faults of the file
// system: a full disk, damage, a database of another program, a FIFO or
// folder at its path, and files or folders the user may not write.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/open_settings.h"
#include "platform/failure.h"
#include "settings/settings_store.h"
#include "tests/support/fakes.h"
#include "tests/support/file_faults.h"
#include "tests/support/test_app.h"

namespace poko {
namespace {

namespace fs = std::filesystem;
using testing::AsUnprivilegedUser;
using testing::FakeRuntime;
using testing::FileContent;
using testing::SmallDisk;
using testing::TempDir;

// At nine keys each this makes 5400 rows, enough for the file to span the eight pages or more that
// the damage helper asks for.
constexpr int kEntries = 600;

bool Mentions(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Fills entries 1 to count with nine keys each, as the editor writes them.
void WriteEntries(const std::string& path, int count) {
  SettingsStore store(path);
  std::vector<SettingsStore::Setting> settings;
  for (int n = 1; n <= count; ++n) {
    const std::string section = "App" + std::to_string(n);
    for (const char* key : {"AppName", "ExeName", "SorceDir", "SorceKaku", "WorkDir", "HinaDir",
                            "SizeFlag", "IconFile", "IconNo"}) {
      // Every value names its key and entry, such as "ExeName of entry 3", so a test that reads
      // one back can tell a row that was mixed up from one that is right.
      settings.push_back({section, key, std::string(key) + " of entry " + std::to_string(n)});
    }
  }
  // One call saves the whole batch, 27 settings for three entries, instead of a separate save per
  // key.
  store.SaveTogether(settings);
}

// A failed ASSERT returns from this helper only. It marks the test as failed, but the caller runs
// on.
void Exec(sqlite3* db, const char* sql) {
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
}

// Overwrites one page in the middle of the file with bytes no page has.
void DamagePageInTheMiddle(const std::string& path) {
  const std::string content = FileContent(path);
  // An SQLite file starts with a header of 100 bytes; anything shorter has no page size to read.
  ASSERT_GE(content.size(), 100u);
  // The cast keeps bytes of 0x80 and above from turning negative and spoiling the shift and the OR
  // below.
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(content[at]); };
  // The header holds the page size at offset 16, high byte first: 0x10 0x00 gives 4096. As 65536
  // does not fit in two bytes, the format writes it as 1.
  std::size_t page_size = byte(16) << 8 | byte(17);
  if (page_size == 1) page_size = 65536;
  const std::size_t pages = content.size() / page_size;
  ASSERT_GE(pages, 8u) << "too few pages to damage one in the middle";
  // Opening for both reading and writing changes the file in place; output mode alone would empty
  // it first.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  // Dividing before multiplying lands on a page boundary: with 100 pages of 4096 bytes, 33 * 4096
  // = 135168. With at least eight pages the index is 2 or more, so the first page, with the header
  // and the schema, stays whole.
  file.seekp(static_cast<std::streamoff>(pages / 3 * page_size));
  file << std::string(page_size, '\xA5');
}

std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  // A directory iterator gives names in no fixed order; sorting lets the result be compared with
  // an expected list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(StoreFaults, DamageInsideTheDataPagesIsSalvagedWithOneBoxAndABackupThatOpens) {
  TempDir dir;
  const std::string source = dir.file("source.db");
  const std::string path = dir.file("settings.db");
  WriteEntries(source, kEntries);
  // A run that ended without closing the store leaves its last save in the log.
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(source.c_str(), &writer), SQLITE_OK);
  // Without automatic checkpoints the row inserted next stays in the -wal file and does not reach
  // the main file.
  Exec(writer, "PRAGMA wal_autocheckpoint=0");
  Exec(writer, "INSERT INTO settings VALUES('POKOPOKO', 'App999', 'ExeName', '/bin/from-log')");
  // The copy is made while the writer is still open. Closing the last connection would move the
  // log into the main file and delete it, and there would be no unsaved log left to test.
  for (const char* part : {"", "-wal", "-shm"}) fs::copy_file(source + part, path + part);
  sqlite3_close(writer);
  // Only the main file of the copy is damaged; its log stays intact.
  DamagePageInTheMiddle(path);
  const std::string damaged = FileContent(path);

  FakeRuntime runtime;
  const auto store = OpenSettings(path, runtime);

  ASSERT_EQ(runtime.boxes.size(), 1u) << "one box at start-up, not one per failing read";
  const std::string& prompt = runtime.boxes[0].prompt;
  EXPECT_TRUE(Mentions(prompt, "壊れています")) << prompt;
  EXPECT_TRUE(Mentions(prompt, "移しました")) << prompt;
  EXPECT_FALSE(store->read_only());
  // This row exists only in the log, so finding it shows that the salvage read the log as well as
  // the main file.
  EXPECT_EQ(store->Get("App999", "ExeName"), "/bin/from-log");
  EXPECT_EQ(store->Get("App1", "AppName"), "AppName of entry 1");
  EXPECT_EQ(store->Get("App" + std::to_string(kEntries), "IconNo"),
            "IconNo of entry " + std::to_string(kEntries));
  int carried = 0;
  // An entry counts as carried over if its ExeName is not empty. The bound is 600 * 9 / 10 = 540
  // entries, so up to 60 may be lost with the page.
  for (int n = 1; n <= kEntries; ++n) carried += !store->Get("App" + std::to_string(n), "ExeName").empty();
  EXPECT_GE(carried, kEntries * 9 / 10) << "only the damaged page's entries may be lost";
  store->Save("App1", "AppName", "after");
  // A second store reads the value from the file, which shows that the save reached the disk and
  // not just the first store's memory.
  EXPECT_EQ(SettingsStore(path).Get("App1", "AppName"), "after");

  // The backup is the damaged file as it was, with its log and without a
  // stale shared-memory index, so that sqlite3 opens it as it is.
  std::string backup;
  for (const std::string& name : FolderNames(dir.path())) {
    // The log and the index share the backup's prefix, so they are left out to find the main file
    // alone.
    const bool journal = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.starts_with("settings.db.damaged-") && !journal) {
      backup = dir.file(name);
    }
  }
  ASSERT_FALSE(backup.empty());
  EXPECT_TRUE(Mentions(prompt, backup)) << prompt;
  // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary content, as
  // EXPECT_EQ would.
  EXPECT_TRUE(FileContent(backup) == damaged) << "the backup is not the file as it was";
  EXPECT_TRUE(fs::exists(backup + "-wal"));
  EXPECT_FALSE(fs::exists(backup + "-shm"));
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(backup.c_str(), &reader), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  // sqlite3_open hardly touches the file, so only preparing and stepping a query prove that the
  // backup can be read. The row asked for is again the one from the log.
  ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT value FROM settings WHERE app = 'POKOPOKO' AND section = 'App999'", -1,
                               &statement, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(reader);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW) << sqlite3_errmsg(reader);
  // The text belongs to the statement and is valid only until the statement is stepped again or
  // finalized, so it is compared first.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "/bin/from-log");
  sqlite3_finalize(statement);
  sqlite3_close(reader);
}

// A foreign database must be recognised by its content, since its path is the one the launcher
// uses. The cases cover a missing table, a table of the right name with other columns, and a file
// already in WAL mode, where merely opening it could leave extra files behind.
TEST(StoreFaults, ADatabaseOfAnotherProgramStaysByteIdentical) {
  const struct {
    const char* what;
    const char* sql;
  } cases[] = {
      {"no settings table", "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT);"
                            "INSERT INTO notes VALUES(1, 'mine')"},
      {"a settings table of another shape",
       "CREATE TABLE settings(name TEXT PRIMARY KEY, value TEXT);"
       "INSERT INTO settings VALUES('volume', '11')"},
      {"another program's log mode", "PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1)"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, c.sql);
    sqlite3_close(db);
    const std::string before = FileContent(path);

    FakeRuntime runtime;
    {
      // The store lives in an inner block so that it is gone before the file is compared; a write
      // made on closing would be noticed too.
      const auto store = OpenSettings(path, runtime);
      ASSERT_EQ(runtime.boxes.size(), 1u) << c.what;
      EXPECT_TRUE(Mentions(runtime.boxes[0].prompt, "設定ファイルではない")) << runtime.boxes[0].prompt;
      EXPECT_TRUE(Mentions(runtime.boxes[0].prompt, "保存されません")) << runtime.boxes[0].prompt;
      store->Save("App1", "ExeName", "/bin/a");  // kept in memory for the run
      EXPECT_EQ(store->Get("App1", "ExeName"), "/bin/a") << c.what;
    }
    EXPECT_TRUE(FileContent(path) == before) << c.what << ": the file changed";
    // The folder must hold the one file and nothing more: no backup, log or index.
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"settings.db"}) << c.what;
  }
}

TEST(StoreFaults, WhatIsNoRegularFileIsRefusedAtOnce) {
  const struct {
    const char* what;
    // The lambdas below capture nothing, so each converts to this plain function pointer.
    void (*make)(const std::string& path);
  } cases[] = {
      {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"folder", [](const std::string& path) { fs::create_directory(path); }},
      {"device", [](const std::string& path) { fs::create_symlink("/dev/null", path); }},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    c.make(path);
    // fs::status follows symbolic links, so the device case records the type of /dev/null and not
    // that of a link. The same call after the save shows whether the object was replaced by an
    // ordinary file.
    const auto kind = fs::status(path).type();
    FakeRuntime runtime;
    const auto store = OpenSettings(path, runtime);  // a FIFO would block an open for ever
    ASSERT_EQ(runtime.boxes.size(), 1u) << c.what;
    EXPECT_TRUE(Mentions(runtime.boxes[0].prompt, "通常のファイルではありません"))
        << runtime.boxes[0].prompt;
    store->Save("App1", "ExeName", "/bin/a");
    EXPECT_EQ(fs::status(path).type(), kind) << c.what;
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"settings.db"}) << c.what;
  }
}

// The user may read the file but not write it or beside it: the entries
// show, every save fails saying so, and nothing on disk changes.
TEST(StoreFaults, AStoreTheUserMayNotWriteShowsItsEntriesReadOnly) {
  // Each case takes away one permission and leaves the other. In the second the file itself may be
  // written, but no log or index can be created beside it, and that alone has to make the store
  // read-only.
  const struct {
    const char* what;
    fs::perms file, folder;
  } cases[] = {
      {"read-only file", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
       fs::perms::all},
      {"read-only folder", fs::perms::all, fs::perms::owner_all | fs::perms::group_read |
                                               fs::perms::group_exec | fs::perms::others_read |
                                               fs::perms::others_exec},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const fs::path folder = dir.path() / "config";
    fs::create_directory(folder);
    const std::string path = (folder / "settings.db").string();
    // The entries are written while everything is still writable; the permissions are narrowed
    // only afterwards.
    WriteEntries(path, 3);
    fs::permissions(path, c.file);
    fs::permissions(folder, c.folder);
    const std::string before = FileContent(path);
    // Root ignores permission bits, so the checks have to run as an ordinary user to meet a real
    // refusal.
    AsUnprivilegedUser([&] {
      // The extra condition limits the skip to the read-only folder case, as in the other case a
      // writable folder is intended. The skip leaves the lambda only, and the checks after it
      // still run.
      if (::access(folder.c_str(), W_OK) == 0 && c.folder != fs::perms::all) {
        GTEST_SKIP() << "this user may write a read-only folder";
      }
      FakeRuntime runtime;
      const auto store = OpenSettings(path, runtime);
      ASSERT_EQ(runtime.boxes.size(), 1u) << c.what;
      EXPECT_TRUE(Mentions(runtime.boxes[0].prompt, "保存されません")) << runtime.boxes[0].prompt;
      EXPECT_TRUE(store->read_only()) << c.what;
      EXPECT_EQ(store->Get("App3", "ExeName"), "ExeName of entry 3") << c.what;
      // A catch block is used because the test needs the failure's text as well as the fact that
      // it was thrown.
      try {
        store->Save("App1", "ExeName", "/bin/b");
        ADD_FAILURE() << c.what << ": a save went through";
      } catch (const Failure& failure) {
        EXPECT_TRUE(Mentions(failure.description(), "読み取り専用")) << failure.description();
      }
    });
    EXPECT_TRUE(FileContent(path) == before) << c.what << ": the file changed";
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"settings.db"}) << c.what;
    // Deleting a file takes write permission on its folder, so that is given back before the
    // temporary directory goes away.
    fs::permissions(folder, fs::perms::all);
  }
}

TEST(StoreFaults, AFileTheUserMayNotReadIsLeftAsItIs) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  WriteEntries(path, 3);
  fs::permissions(path, fs::perms::none);
  AsUnprivilegedUser([&] {
    FakeRuntime runtime;
    const auto store = OpenSettings(path, runtime);
    ASSERT_EQ(runtime.boxes.size(), 1u);
    EXPECT_TRUE(Mentions(runtime.boxes[0].prompt, "権限")) << runtime.boxes[0].prompt;
    EXPECT_TRUE(Mentions(runtime.boxes[0].prompt, "そのまま残します")) << runtime.boxes[0].prompt;
    store->Save("App1", "ExeName", "/bin/b");  // in memory
  });
  // The permissions must come back before the last line opens the file to show that its entries
  // survived.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"settings.db"});
  EXPECT_EQ(SettingsStore(path).Get("App3", "ExeName"), "ExeName of entry 3");
}

// Gives each test a store of 20 entries on a small disk of its own that can be filled and freed at
// will. The disk sits on a folder inside the temporary directory, so it has to be released before
// that directory is removed.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = dir_.path() / "disk";
    fs::create_directory(folder_);
    disk_ = std::make_unique<SmallDisk>(folder_.string(), 2 << 20);
    // A skip in SetUp keeps the test body from running where no such disk can be made; TearDown
    // still runs.
    if (!disk_->unavailable().empty()) GTEST_SKIP() << disk_->unavailable();
    path_ = (folder_ / "settings.db").string();
    WriteEntries(path_, 20);
  }
  // Releases the disk while dir_ still exists. Being declared last, disk_ would also be destroyed
  // before dir_.
  void TearDown() override { disk_.reset(); }

  TempDir dir_;
  fs::path folder_;
  std::string path_;
  std::unique_ptr<SmallDisk> disk_;
};

TEST_F(FullDisk, AtStartUpTheFileIsUsedAsItIsAndWorksOnceThereIsRoomAgain) {
  const std::string before = FileContent(path_);
  disk_->Fill();
  {
    FakeRuntime runtime;
    const auto store = OpenSettings(path_, runtime);
    EXPECT_EQ(store->Get("App20", "ExeName"), "ExeName of entry 20");
    EXPECT_TRUE(store->read_only());
    ASSERT_EQ(runtime.boxes.size(), 1u);
    EXPECT_TRUE(Mentions(runtime.boxes[0].prompt, "ディスクがいっぱいです")) << runtime.boxes[0].prompt;
    EXPECT_TRUE(Mentions(runtime.boxes[0].prompt, "読み取り専用")) << runtime.boxes[0].prompt;
  }
  EXPECT_TRUE(FileContent(path_) == before) << "the file changed";
  // A full disk must not be mistaken for damage, which would set the file aside under a name with
  // "damaged" in it.
  for (const std::string& name : FolderNames(folder_)) {
    EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
  }
  disk_->Free();
  FakeRuntime runtime;
  // Only a fresh open is tried after the space is freed: it must show no box and accept saves
  // again.
  const auto store = OpenSettings(path_, runtime);
  EXPECT_TRUE(runtime.boxes.empty());
  EXPECT_EQ(store->Get("App1", "AppName"), "AppName of entry 1");
  store->Save("App1", "AppName", "again");
  EXPECT_EQ(store->Get("App1", "AppName"), "again");
}

TEST_F(FullDisk, ASaveSaysTheDiskIsFullAndTheNextSaveWorksOnceThereIsRoom) {
  // Here the store is opened while there is still room, so the full disk is met by the saves and
  // not by the open.
  SettingsStore store(path_);
  disk_->Fill();
  // 256 << 10 is 262144 characters, set against a disk created with 2 << 20, or 2097152.
  const std::string big(256 << 10, 'x');  // more than the log has room for
  const std::vector<std::function<void()>> saves = {
      [&] { store.Save("App1", "AppName", big); },
      [&] { store.SaveTogether({{"App1", "AppName", big}, {"App2", "AppName", big}}); },
  };
  for (const auto& save : saves) {
    try {
      save();
      ADD_FAILURE() << "a save went through on a full disk";
    } catch (const Failure& failure) {
      EXPECT_TRUE(Mentions(failure.description(), "ディスクがいっぱいです")) << failure.description();
    }
  }
  // After both failures the old value is still there, so a failed save leaves nothing half-written
  // in the open store.
  EXPECT_EQ(store.Get("App1", "AppName"), "AppName of entry 1");
  disk_->Free();
  // The same store object is used again, without reopening, to show that the failures did not
  // leave it stuck.
  store.Save("App1", "AppName", "room again");
  EXPECT_EQ(SettingsStore(path_).Get("App1", "AppName"), "room again");
  // App2 was part of the failed batch only; its original text shows that none of that batch was
  // kept.
  EXPECT_EQ(SettingsStore(path_).Get("App2", "AppName"), "AppName of entry 2");
}

}  // namespace
}  // namespace poko
