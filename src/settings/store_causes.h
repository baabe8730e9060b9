// What made a settings-store operation fail, in words for the user.
#pragma once

#include <string>

namespace poko {

// The cause of a failure from SQLite's result code and the system's error
// number behind it (0 when none): the system's error comes first where it
// tells more, so that a full disk says the disk is full whatever SQLite
// made of it.
std::string StoreCause(int sqlite_code, int system_error);

inline constexpr const char* kNotAFileCause =
    "通常のファイルではありません（フォルダー、FIFO、デバイスなど）";
inline constexpr const char* kForeignCause = "ぽこぽこ95 の設定ファイルではないデータベースです";

}  // namespace poko
