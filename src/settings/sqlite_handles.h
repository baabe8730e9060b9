// Owned SQLite handles, for headers that must not include sqlite3.h.
#pragma once

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace poko::sqlite {

struct CloseDatabase {
  void operator()(sqlite3* db) const noexcept;
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const noexcept;
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

}  // namespace poko::sqlite
