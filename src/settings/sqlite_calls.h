// The small SQLite routines the settings store and its salvage share.
#pragma once

#include <sqlite3.h>

#include <string>

#include "settings/sqlite_handles.h"

namespace poko::sqlite {

// The result code says the file is damaged (corrupt, or no database at all).
bool IsDamage(int code);
// "file:" URI of a path followed by query ("?mode=ro" ...); every byte but
// unreserved ones and "/" is escaped.
std::string FileUri(const std::string& path, const char* query);
// A prepared statement, or null when sql cannot be prepared (see the
// database's error code).
Statement Prepare(sqlite3* db, const char* sql, unsigned flags = 0);
std::string ColumnText(sqlite3_stmt* statement, int column);
// The text must outlive the statement's next reset.
void BindText(sqlite3_stmt* statement, int index, const std::string& text);
void BindStatic(sqlite3_stmt* statement, int index, const char* text);
std::string AsciiLower(std::string text);

}  // namespace poko::sqlite
