/*
 * Keeps settings as rows of one SQLite table. The constructor calls Open, which judges the path
 * and file first, then Connect, which checks the contents, makes the table in an empty writable
 * database and prepares the statements that later calls reuse. For a missing file a read-write
 * store only sets create_at_save_, and the first save opens it through CreateForSave. A null
 * statement is thus a state of its own: reads take it as no data, writes as read-only. Trouble
 * while constructing is a StoreOpenFailure, trouble in later calls a Failure.
 */
#include "settings/settings_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/failure.h"
#include "settings/sqlite_calls.h"
#include "settings/store_causes.h"

namespace poko {

using sqlite::AsciiLower;
using sqlite::BindText;
using sqlite::ColumnText;
using sqlite::Database;
using sqlite::FileUri;
using sqlite::IsDamage;
using sqlite::Prepare;
using sqlite::Statement;

namespace {

// NOCASE holds in the primary key too, so "Font" and "font" are one row; app stays case-sensitive.
// IsOurTable expects exactly these columns in this order and this key, so a change here must be
// matched there.
constexpr const char* kCreateTable =
    "CREATE TABLE settings("
    " app TEXT NOT NULL,"
    " section TEXT NOT NULL COLLATE NOCASE,"
    " key TEXT NOT NULL COLLATE NOCASE,"
    " value TEXT NOT NULL,"
    " PRIMARY KEY (app, section, key)) WITHOUT ROWID";

// An empty file is a new database; anything else starts with SQLite's header.
bool LooksLikeDatabase(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[16] = {};
  in.read(header, sizeof header);
  // A file that cannot be read also gives 0 bytes and passes, leaving SQLite to report the
  // trouble. One of 1 to 15 bytes is refused below; the 16 bytes compared are 15 characters and
  // the literal's closing NUL.
  if (in.gcount() == 0) return true;
  return in.gcount() == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0;
}

// Sizes are compared first, so equal never runs past the end of b. The casts keep bytes above 127
// from reaching tolower as negative values, which it does not accept.
bool SameAsciiCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

void BindApp(sqlite3_stmt* statement) { sqlite::BindStatic(statement, 1, SettingsStore::kApp); }

// What the file holds, told before anything is written to it.
enum class Contents { kEmpty, kOurs, kForeign };

}  // namespace

const std::string SectionValues::kEmpty;

// The first match wins. The result refers into this object or is fallback itself, so a temporary
// passed as fallback must outlive the use of the result.
const std::string& SectionValues::Get(const std::string& key, const std::string& fallback) const {
  for (const auto& [name, value] : values_) {
    if (SameAsciiCase(name, key)) return value;
  }
  return fallback;
}

bool SectionValues::Has(const std::string& key) const {
  for (const auto& entry : values_) {
    if (SameAsciiCase(entry.first, key)) return true;
  }
  return false;
}

void SectionValues::Add(std::string key, std::string value) {
  values_.emplace_back(std::move(key), std::move(value));
}

// The first usable variable decides: POKOPOKO_SETTINGS is taken whole as the file's path,
// XDG_CONFIG_HOME only when absolute, then HOME. With HOME=/home/u alone the result is
// /home/u/.config/pokopoko95/settings.db. No folder is made here; Open does that when it creates.
std::string SettingsStore::DefaultPath() {
  if (const char* forced = std::getenv("POKOPOKO_SETTINGS"); forced && *forced) return forced;
  std::filesystem::path base;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') {
    base = config;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return (base / "pokopoko95" / "settings.db").string();
}

SettingsStore::SettingsStore(const std::string& path, StoreAccess access) : path_(path) {
  Open(access, false);
}

SettingsStore::~SettingsStore() = default;

namespace {

// Raises the open failure a result code stands for.
[[noreturn]] void Trouble(sqlite3* db, int code) {
  // Without a connection there is no system error to ask for, so 0 stands in. The kind chosen
  // below matters to Open, which tries a read-only file a second time after kPassing but not after
  // kDamaged.
  const int system_error = db ? sqlite3_system_errno(db) : 0;
  throw StoreOpenFailure(IsDamage(code) ? StoreTrouble::kDamaged : StoreTrouble::kPassing,
                         StoreCause(code, system_error));
}

// For failures of stat, access or folder making, before SQLite is involved: they are reported as
// SQLite's cannot-open code with the errno beside it, so StoreCause words both sorts.
[[noreturn]] void SystemTrouble(int system_error) {
  throw StoreOpenFailure(StoreTrouble::kPassing, StoreCause(SQLITE_CANTOPEN, system_error));
}

// A settings table of our shape: app, section, key, value, keyed by the first three.
bool IsOurTable(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &raw, nullptr) != SQLITE_OK) {
    Trouble(db, sqlite3_extended_errcode(db));
  }
  const Statement info(raw);
  static constexpr const char* kColumns[] = {"app", "section", "key", "value"};
  int column = 0;
  bool ours = true;
  int step;
  while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
    const std::string name = AsciiLower(ColumnText(raw, 1));
    const int key_position = sqlite3_column_int(raw, 5);
    // Column 5 of table_info is the place in the primary key counted from 1, or 0 outside it: app
    // 1, section 2, key 3, value 0. Testing column >= 4 first keeps the index inside kColumns.
    if (column >= 4 || name != kColumns[column] || key_position != (column < 3 ? column + 1 : 0)) {
      ours = false;
    }
    ++column;
  }
  if (step != SQLITE_DONE) Trouble(db, sqlite3_extended_errcode(db));
  // The count catches a table whose columns all match but which has too few.
  return ours && column == 4;
}

// Counts all schema objects, then those that are a table named settings. A database with other
// objects but no such table is foreign, while extra objects beside a table of our shape are
// accepted. SQLite reads the file only when first asked, so a bad or locked file can show here
// although opening succeeded.
Contents ReadContents(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(
      db, "SELECT count(*), count(CASE WHEN type = 'table' AND name = 'settings' THEN 1 END)"
          " FROM sqlite_master",
      -1, &raw, nullptr);
  if (code != SQLITE_OK) Trouble(db, sqlite3_extended_errcode(db));
  const Statement statement(raw);
  code = sqlite3_step(raw);
  if (code != SQLITE_ROW) Trouble(db, sqlite3_extended_errcode(db));
  if (sqlite3_column_int(raw, 0) == 0) return Contents::kEmpty;
  if (sqlite3_column_int(raw, 1) == 0) return Contents::kForeign;
  return IsOurTable(db) ? Contents::kOurs : Contents::kForeign;
}

// Damage inside the data pages shows here, once, rather than at some read later.
void QuickCheck(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &raw, nullptr) != SQLITE_OK) {
    Trouble(db, sqlite3_extended_errcode(db));
  }
  const Statement statement(raw);
  const int code = sqlite3_step(raw);
  if (code != SQLITE_ROW) Trouble(db, sqlite3_extended_errcode(db));
  // Damage is reported as a row of text while the step itself succeeds, so the code has to be
  // supplied by hand.
  if (ColumnText(raw, 0) != "ok") Trouble(db, SQLITE_CORRUPT);
}

}  // namespace

void SettingsStore::Open(StoreAccess access, bool create) {
  const bool in_memory = path_ == ":memory:";
  if (!in_memory) {
    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0) {
      // A FIFO or device would block the open, or is no place for settings.
      if (!S_ISREG(info.st_mode)) {
        throw StoreOpenFailure(StoreTrouble::kNotAFile, kNotAFileCause);
      }
      if (::access(path_.c_str(), R_OK) != 0) SystemTrouble(errno);
      if (access == StoreAccess::kReadWrite && ::access(path_.c_str(), W_OK) != 0) {
        // A file that can be read but not written still opens; its settings are readable and only
        // saving or deleting fails.
        access = StoreAccess::kReadOnly;
      }
      // Told apart before SQLite opens it, so that nothing beside it is touched.
      if (!LooksLikeDatabase(path_)) Trouble(nullptr, SQLITE_NOTADB);
    } else if (errno != ENOENT || access != StoreAccess::kReadWrite) {
      // A missing file ends here unless access is read-write; any other stat failure ends here for
      // either access.
      SystemTrouble(errno);
    } else if (!create) {
      // Nothing to read: every question gets its default, and the file is
      // made at the first save (a start that changes nothing writes nothing).
      create_at_save_ = true;
      return;
    } else {
      std::error_code error;
      std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
      if (error) SystemTrouble(error.value());
    }
  }
  // Set after the possible step down to read-only above, and before Connect, which takes its open
  // flags and its choice of statements from it.
  read_only_ = access != StoreAccess::kReadWrite;
  if (in_memory) {
    Connect(path_);
    return;
  }
  // Read-only, the file is read alone unless a log beside it holds more:
  // reading through the log would make files beside it.
  if (read_only_ && !std::filesystem::exists(path_ + "-wal")) {
    Connect(FileUri(path_, "?immutable=1"));
    return;
  }
  try {
    Connect(FileUri(path_, read_only_ ? "?mode=ro" : ""));
  } catch (const StoreOpenFailure& failure) {
    // Only a passing trouble of a read-only open is worth the second try; a damaged or foreign
    // file would be no better read alone.
    if (!read_only_ || failure.trouble() != StoreTrouble::kPassing) throw;
    // No shared-memory file can be made beside it: the file is read alone.
    Connect(FileUri(path_, "?immutable=1"));
  }
}

// Another process may have made the file since the start. Open then takes it as it finds it,
// perhaps read-only, which is why the savers still test their statement afterwards.
void SettingsStore::CreateForSave(const char* what) {
  if (!create_at_save_) return;
  try {
    Open(StoreAccess::kReadWrite, true);
  } catch (const StoreOpenFailure& failure) {
    throw Failure(FailureKind::kSettingsStore,
                  std::string(what) + "（" + failure.what() + "）\n" + path_);
  }
  // Reached only when Open succeeded, so after a failure the next save tries again.
  create_at_save_ = false;
}

void SettingsStore::Connect(const std::string& name) {
  // Asked before opening, since the connection may make a log itself and the two cases could not
  // be told apart later.
  const bool had_log = std::filesystem::exists(path_ + "-wal");
  sqlite3* raw = nullptr;
  int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
  flags |= read_only_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int opened = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  // Owned before the result is tested: SQLite usually returns a handle even when opening fails,
  // and that one must be closed too. It is null only when memory ran out.
  db_.reset(raw);
  if (opened != SQLITE_OK) Trouble(raw, raw ? sqlite3_extended_errcode(raw) : opened);
  sqlite3_extended_result_codes(db_.get(), 1);
  // Waits up to 2 seconds for another connection's lock before a call fails as busy.
  sqlite3_busy_timeout(db_.get(), 2000);
  // Closing checkpoints the log into the file: not before the file is known
  // to be ours and sound, so that a damaged file keeps its log as it was.
  auto checkpoint_on_close = [this](bool on) {
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
  };
  checkpoint_on_close(false);
  // With a write-ahead log, FULL syncs the log at each commit, so a finished save survives a power
  // cut.
  sqlite3_exec(db_.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);

  const Contents contents = ReadContents(db_.get());
  if (contents == Contents::kForeign) {
    // The log this connection made is empty: closing takes it away again.
    checkpoint_on_close(!had_log);
    throw StoreOpenFailure(StoreTrouble::kForeign, kForeignCause);
  }
  if (contents == Contents::kOurs) QuickCheck(db_.get());
  checkpoint_on_close(true);
  if (contents == Contents::kEmpty) {
    // Nothing to read; a read-only store of an empty file answers every
    // question with its default.
    if (read_only_) return;
    const std::string schema =
        std::string("PRAGMA journal_mode=WAL; BEGIN; ") + kCreateTable + "; COMMIT;";
    if (sqlite3_exec(db_.get(), schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      Trouble(db_.get(), sqlite3_extended_errcode(db_.get()));
    }
  }
  get_ = Prepare(db_.get(), "SELECT value FROM settings WHERE app = ?1 AND section = ?2 AND key = ?3",
                 SQLITE_PREPARE_PERSISTENT);
  read_section_ = Prepare(db_.get(), "SELECT key, value FROM settings WHERE app = ?1 AND section = ?2",
                          SQLITE_PREPARE_PERSISTENT);
  if (!get_ || !read_section_) Trouble(db_.get(), sqlite3_extended_errcode(db_.get()));
  if (!read_only_) {
    // On a conflict only the value is replaced; section and key keep the spelling of their first
    // save.
    save_ = Prepare(db_.get(),
                    "INSERT INTO settings(app, section, key, value) VALUES(?1, ?2, ?3, ?4)"
                    " ON CONFLICT(app, section, key) DO UPDATE SET value = excluded.value",
                    SQLITE_PREPARE_PERSISTENT);
    delete_section_ = Prepare(db_.get(), "DELETE FROM settings WHERE app = ?1 AND section = ?2",
                              SQLITE_PREPARE_PERSISTENT);
    if (!save_ || !delete_section_) Trouble(db_.get(), sqlite3_extended_errcode(db_.get()));
  }
}

void SettingsStore::Fail(const char* what, int code) const {
  const int system_error = db_ ? sqlite3_system_errno(db_.get()) : 0;
  throw Failure(FailureKind::kSettingsStore,
                std::string(what) + "（" + StoreCause(code, system_error) + "）\n" + path_);
}

void SettingsStore::FailReadOnly(const char* what) const { Fail(what, SQLITE_READONLY); }

// Resets the statement after success and failure alike, so that it holds no lock and is ready for
// the next binding.
int SettingsStore::Run(sqlite3_stmt* statement) {
  const int step = sqlite3_step(statement);
  // The step's own code: the error message may be gone by the reset.
  const int code = step == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code;
}

std::string SettingsStore::Get(const std::string& section, const std::string& key,
                               const std::string& fallback) {
  sqlite3_stmt* statement = get_.get();
  if (!statement) return fallback;  // a read-only empty file
  BindApp(statement);
  BindText(statement, 2, section);
  BindText(statement, 3, key);
  const int step = sqlite3_step(statement);
  std::string value = fallback;
  // Copied before the reset, which ends the life of the column's text. One step is enough, as the
  // primary key allows one row at most.
  if (step == SQLITE_ROW) value = ColumnText(statement, 0);
  const int code = step == SQLITE_ROW || step == SQLITE_DONE ? SQLITE_OK
                                                             : sqlite3_extended_errcode(db_.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code != SQLITE_OK) Fail("設定を読み込めません", code);
  return value;
}

// A section without rows gives an empty result, not a failure. If a step fails midway, Fail throws
// and the rows read so far are dropped.
SectionValues SettingsStore::ReadSection(const std::string& section) {
  SectionValues values;
  sqlite3_stmt* statement = read_section_.get();
  if (!statement) return values;
  BindApp(statement);
  BindText(statement, 2, section);
  int step;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    values.Add(ColumnText(statement, 0), ColumnText(statement, 1));
  }
  const int code = step == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code != SQLITE_OK) Fail("設定を読み込めません", code);
  return values;
}

void SettingsStore::Save(const std::string& section, const std::string& key,
                         const std::string& value) {
  CreateForSave("設定を保存できません");
  // Fetched after CreateForSave, which may only now have prepared it.
  sqlite3_stmt* statement = save_.get();
  if (!statement) FailReadOnly("設定を保存できません");
  BindApp(statement);
  BindText(statement, 2, section);
  BindText(statement, 3, key);
  BindText(statement, 4, value);
  if (const int code = Run(statement); code != SQLITE_OK) Fail("設定を保存できません", code);
}

// Saves all the settings or none, in one transaction.
void SettingsStore::SaveTogether(const std::vector<Setting>& settings) {
  CreateForSave("設定を保存できません");
  if (!save_) FailReadOnly("設定を保存できません");
  // IMMEDIATE takes the write lock at once, so any wait for another writer comes here and not
  // between two rows.
  if (const int code = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      code != SQLITE_OK) {
    Fail("設定を保存できません", sqlite3_extended_errcode(db_.get()));
  }
  int code = SQLITE_OK;
  for (const Setting& setting : settings) {
    BindApp(save_.get());
    BindText(save_.get(), 2, setting.section);
    BindText(save_.get(), 3, setting.key);
    BindText(save_.get(), 4, setting.value);
    if ((code = Run(save_.get())) != SQLITE_OK) break;
  }
  // COMMIT can fail as well, and then counts like a failed row.
  if (code == SQLITE_OK && sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    code = sqlite3_extended_errcode(db_.get());
  }
  if (code == SQLITE_OK) return;
  // SQLite may have rolled back already (a full disk does that).
  if (!sqlite3_get_autocommit(db_.get())) {
    // The code was taken before this call, so the message names the first failure and not the
    // outcome of the rollback.
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Fail("設定を保存できません", code);
}

void SettingsStore::DeleteSection(const std::string& section) {
  if (create_at_save_) return;  // no file, nothing to delete
  // Null here means read-only, as the store without a file has returned above. Deleting a section
  // that has no rows succeeds.
  sqlite3_stmt* statement = delete_section_.get();
  if (!statement) FailReadOnly("設定を削除できません");
  BindApp(statement);
  BindText(statement, 2, section);
  if (const int code = Run(statement); code != SQLITE_OK) Fail("設定を削除できません", code);
}

}  // namespace poko
