#include "settings/settings_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>

#include "platform/failure.h"

namespace poko {

namespace {

bool IsDamage(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_CANTOPEN ||
         primary == SQLITE_IOERR || primary == SQLITE_PERM || primary == SQLITE_AUTH;
}

// An empty file is a new database; anything else starts with SQLite's header.
bool LooksLikeDatabase(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[16] = {};
  in.read(header, sizeof header);
  if (in.gcount() == 0) return true;
  return in.gcount() == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

bool SameAsciiCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

const std::string SectionValues::kEmpty;

const std::string& SectionValues::Get(const std::string& key, const std::string& fallback) const {
  for (const auto& [name, value] : values_) {
    if (SameAsciiCase(name, key)) return value;
  }
  return fallback;
}

void SectionValues::Add(std::string key, std::string value) {
  values_.emplace_back(std::move(key), std::move(value));
}

void SettingsStore::CloseDatabase::operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }

void SettingsStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const noexcept {
  sqlite3_finalize(statement);
}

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

SettingsStore::SettingsStore(const std::string& path) : path_(path) {
  const bool in_memory = path == ":memory:";
  const bool exists = !in_memory && std::filesystem::exists(path);
  if (!in_memory && !exists) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  }
  read_only_ = exists && ::access(path.c_str(), W_OK) != 0;
  if (exists && ::access(path.c_str(), R_OK) != 0) throw StoreDamaged("unreadable");
  if (exists && std::filesystem::is_directory(path)) throw StoreDamaged("not a file");
  // Told apart before SQLite opens it, so that nothing beside it is touched.
  if (exists && !LooksLikeDatabase(path)) throw StoreDamaged("file is not a database");

  sqlite3* raw = nullptr;
  const int flags = read_only_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int opened = sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  db_.reset(raw);
  if (opened != SQLITE_OK) {
    if (exists) throw StoreDamaged(raw ? sqlite3_errmsg(raw) : "cannot open");
    Fail("設定ファイルを開けません");
  }
  sqlite3_extended_result_codes(db_.get(), 1);
  sqlite3_busy_timeout(db_.get(), 2000);

  // The first read of the schema is where a damaged or foreign file shows.
  const char* setup =
      "PRAGMA synchronous=FULL;"
      "SELECT count(*) FROM sqlite_master;";
  if (int code = sqlite3_exec(db_.get(), setup, nullptr, nullptr, nullptr); code != SQLITE_OK) {
    if (exists && IsDamage(code)) throw StoreDamaged(sqlite3_errmsg(db_.get()));
    Fail("設定ファイルを開けません");
  }
  if (!read_only_) {
    const char* schema =
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE IF NOT EXISTS settings("
        " app TEXT NOT NULL,"
        " section TEXT NOT NULL COLLATE NOCASE,"
        " key TEXT NOT NULL COLLATE NOCASE,"
        " value TEXT NOT NULL,"
        " PRIMARY KEY (app, section, key)) WITHOUT ROWID;";
    if (int code = sqlite3_exec(db_.get(), schema, nullptr, nullptr, nullptr); code != SQLITE_OK) {
      if (exists && IsDamage(code)) throw StoreDamaged(sqlite3_errmsg(db_.get()));
      Fail("設定ファイルを開けません");
    }
  }
  get_ = Prepare("SELECT value FROM settings WHERE app = ?1 AND section = ?2 AND key = ?3");
  read_section_ = Prepare("SELECT key, value FROM settings WHERE app = ?1 AND section = ?2");
  if ((!get_ || !read_section_) && exists) throw StoreDamaged(sqlite3_errmsg(db_.get()));
  if (!read_only_) {
    save_ = Prepare(
        "INSERT INTO settings(app, section, key, value) VALUES(?1, ?2, ?3, ?4)"
        " ON CONFLICT(app, section, key) DO UPDATE SET value = excluded.value");
    delete_section_ = Prepare("DELETE FROM settings WHERE app = ?1 AND section = ?2");
  }
}

SettingsStore::~SettingsStore() = default;

SettingsStore::Statement SettingsStore::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  return Statement(statement);
}

void SettingsStore::Fail(const char* what) const {
  const std::string detail = db_ ? sqlite3_errmsg(db_.get()) : "";
  throw Failure(FailureKind::kSettingsStore,
                std::string(what) + "（" + detail + "）\n" + path_);
}

std::string SettingsStore::Get(const std::string& section, const std::string& key,
                               const std::string& fallback) {
  sqlite3_stmt* statement = get_.get();
  if (!statement) Fail("設定を読み込めません");
  sqlite3_bind_text(statement, 1, kApp, -1, SQLITE_STATIC);
  sqlite3_bind_text(statement, 2, section.data(), static_cast<int>(section.size()), SQLITE_STATIC);
  sqlite3_bind_text(statement, 3, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int step = sqlite3_step(statement);
  std::string value = fallback;
  if (step == SQLITE_ROW) value = ColumnText(statement, 0);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (step != SQLITE_ROW && step != SQLITE_DONE) Fail("設定を読み込めません");
  return value;
}

SectionValues SettingsStore::ReadSection(const std::string& section) {
  sqlite3_stmt* statement = read_section_.get();
  if (!statement) Fail("設定を読み込めません");
  sqlite3_bind_text(statement, 1, kApp, -1, SQLITE_STATIC);
  sqlite3_bind_text(statement, 2, section.data(), static_cast<int>(section.size()), SQLITE_STATIC);
  SectionValues values;
  int step;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    values.Add(ColumnText(statement, 0), ColumnText(statement, 1));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (step != SQLITE_DONE) Fail("設定を読み込めません");
  return values;
}

void SettingsStore::Save(const std::string& section, const std::string& key,
                         const std::string& value) {
  sqlite3_stmt* statement = save_.get();
  if (!statement) Fail("設定を保存できません（読み取り専用）");
  sqlite3_bind_text(statement, 1, kApp, -1, SQLITE_STATIC);
  sqlite3_bind_text(statement, 2, section.data(), static_cast<int>(section.size()), SQLITE_STATIC);
  sqlite3_bind_text(statement, 3, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(statement, 4, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  const int step = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (step != SQLITE_DONE) Fail("設定を保存できません");
}

void SettingsStore::SaveTogether(const std::vector<Setting>& settings) {
  if (!save_) Fail("設定を保存できません（読み取り専用）");
  if (sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Fail("設定を保存できません");
  }
  try {
    for (const Setting& setting : settings) Save(setting.section, setting.key, setting.value);
  } catch (...) {
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  if (sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    Fail("設定を保存できません");
  }
}

void SettingsStore::DeleteSection(const std::string& section) {
  sqlite3_stmt* statement = delete_section_.get();
  if (!statement) Fail("設定を削除できません（読み取り専用）");
  sqlite3_bind_text(statement, 1, kApp, -1, SQLITE_STATIC);
  sqlite3_bind_text(statement, 2, section.data(), static_cast<int>(section.size()), SQLITE_STATIC);
  const int step = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (step != SQLITE_DONE) Fail("設定を削除できません");
}

}  // namespace poko
