/*
 * Picks the sentence the user reads for a failed store operation. StoreCause tries the system's
 * error number first, through SystemCause, but only for SQLite results that concern the file
 * system; otherwise, or when that number has no sentence, it goes by SQLite's primary code.
 */
#include "settings/store_causes.h"

#include <sqlite3.h>

#include <cerrno>

namespace poko {

namespace {

// Null, as for 0, sends StoreCause on to SQLite's own code.
const char* SystemCause(int system_error) {
  switch (system_error) {
    case ENOSPC:
    case EDQUOT: return "ディスクがいっぱいです";
    case EROFS: return "ディスクが読み取り専用です";
    case EACCES:
    case EPERM: return "アクセスする権限がありません";
    case ENOENT: return "ファイルが見つかりません";
    case ENOTDIR: return "パスが見つかりません";
    case ENAMETOOLONG: return "ファイル名が長すぎます";
    case EIO: return "ディスクの読み書きに失敗しました";
    case ENOMEM: return "メモリが不足しています";
    default: return nullptr;
  }
}

}  // namespace

std::string StoreCause(int sqlite_code, int system_error) {
  const int primary = sqlite_code & 0xFF;
  // The system's error belongs to the failure only where SQLite says it
  // failed on the file system.
  const bool from_system = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN ||
                           primary == SQLITE_FULL || primary == SQLITE_READONLY;
  // SQLITE_IOERR with ENOSPC thus reports a full disk, while SQLITE_BUSY ignores a leftover error
  // number.
  if (from_system) {
    if (const char* cause = SystemCause(system_error)) return cause;
  }
  switch (primary) {
    case SQLITE_FULL: return "ディスクがいっぱいです";
    case SQLITE_READONLY:
      // Compared in full, since these share the primary code SQLITE_READONLY: here the folder is
      // named rather than the file.
      if (sqlite_code == SQLITE_READONLY_DIRECTORY || sqlite_code == SQLITE_READONLY_CANTINIT ||
          sqlite_code == SQLITE_READONLY_CANTLOCK) {
        return "設定ファイルのフォルダーに書き込めません";
      }
      return "設定ファイルは読み取り専用です";
    case SQLITE_PERM:
    case SQLITE_AUTH: return "アクセスする権限がありません";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "ほかのプログラムが設定ファイルを使用中です";
    case SQLITE_CANTOPEN: return "設定ファイルを開けません";
    case SQLITE_IOERR: return "ディスクの読み書きに失敗しました";
    case SQLITE_NOMEM: return "メモリが不足しています";
    case SQLITE_CORRUPT: return "設定ファイルが壊れています";
    case SQLITE_NOTADB: return "設定ファイルがデータベースではありません";
    case SQLITE_CONSTRAINT: return "設定ファイルがこの変更を受け付けません";
    // The full code is shown, not the primary one, to keep the detail.
    default: return "設定ファイルを読み書きできません（エラー " + std::to_string(sqlite_code) + "）";
  }
}

}  // namespace poko
