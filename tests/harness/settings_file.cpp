/*
 * Stores rows in an SQLite table and reads them back, reporting failures to GoogleTest rather than
 * throwing. Writing and reading each open a connection of their own and close it on return, so no
 * handle or lock outlives a call and the program can use the file in between. Value then searches
 * rows already in memory and never touches the file.
 */
#include "harness/settings_file.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace poko::test {

namespace {

struct CloseDatabase {
  // Closing this way also works while a statement is unfinalized: SQLite puts the real close off
  // until the last one is gone.
  void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

Database OpenDatabase(const std::string& path, int flags) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  // SQLite usually hands out a handle even when opening fails, and it must be closed too, so it
  // gets its owner before the result is looked at.
  Database db(raw);
  if (opened != SQLITE_OK)
    ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errstr(opened);
  // The program under test may be writing the file (making it, at its first
  // save): wait for its lock as the program itself would.
  if (db) sqlite3_busy_timeout(db.get(), 5000);
  return db;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << row.app << "/" << row.section << "/" << row.key << "=" << row.value;
}

void WriteSettings(const std::string& path, const std::vector<Row>& rows) {
  const Database db = OpenDatabase(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // There is no IF NOT EXISTS, so a file that already has the table fails here. The NOCASE columns
  // make rows that differ only in the ASCII case of section or key collide on the primary key.
  ASSERT_EQ(sqlite3_exec(db.get(),
                         "CREATE TABLE settings(app TEXT, section TEXT COLLATE NOCASE,"
                         " key TEXT COLLATE NOCASE, value TEXT,"
                         " PRIMARY KEY(app, section, key)) WITHOUT ROWID",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db.get());
  for (const Row& row : rows) {
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.get(), "INSERT INTO settings VALUES(?1, ?2, ?3, ?4)", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    int column = 0;
    for (const std::string* text : {&row.app, &row.section, &row.key, &row.value}) {
      // Parameters count from 1, hence the increment before use.
      sqlite3_bind_text(statement, ++column, text->c_str(), -1, SQLITE_TRANSIENT);
    }
    const int step = sqlite3_step(statement);
    // Finalized before the check, because a failing ASSERT_EQ returns from the function at once.
    sqlite3_finalize(statement);
    ASSERT_EQ(step, SQLITE_DONE) << sqlite3_errmsg(db.get());
  }
}

std::vector<Row> ReadSettings(const std::string& path) {
  std::vector<Row> rows;
  const Database db = OpenDatabase(path, SQLITE_OPEN_READONLY);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db.get(), "SELECT app, section, key, value FROM settings ORDER BY 1, 2, 3",
                         -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot read " << path << ": " << sqlite3_errmsg(db.get());
    return rows;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    auto text = [&](int column) {
      const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      // A NULL column comes back as a null pointer and reads as an empty string.
      return std::string(value ? value : "");
    };
    rows.push_back({text(0), text(1), text(2), text(3)});
  }
  sqlite3_finalize(statement);
  return rows;
}

std::optional<std::string> Value(const std::vector<Row>& rows, const std::string& section,
                                 const std::string& key) {
  for (const Row& row : rows) {
    // The comparison is exact in case, unlike the table's own keys, and app plays no part: the
    // first row with the pair answers.
    if (row.section == section && row.key == key) return row.value;
  }
  return std::nullopt;
}

}  // namespace poko::test
