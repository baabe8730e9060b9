// Opening the settings store at start-up without ever losing the user's file.
#pragma once

#include <memory>
#include <string>

namespace poko {

class Runtime;
class SettingsStore;

// Opens the store at path; every outcome but a plain open is told in one box.
// - A damaged file gives what can still be read to a fresh file and is kept
//   beside it as a dated backup (with its write-ahead log).
// - A trouble that may pass (full disk, I/O error, busy, no right) leaves the
//   file exactly as it is: the run reads it read-only if it can, else works
//   in memory.
// - A database that is not ours, or a path that is no regular file, is never
//   touched: the run works in memory.
std::unique_ptr<SettingsStore> OpenSettings(const std::string& path, Runtime& runtime);

// "<path>.damaged-YYYYMMDD-HHMMSS" for the local time now, never one in use.
std::string DamagedBackupPath(const std::string& path);

}  // namespace poko
