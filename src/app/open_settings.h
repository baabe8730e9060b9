// Opening the settings store at start-up without ever losing the user's file.
#pragma once

#include <memory>
#include <string>

namespace poko {

class Runtime;
class SettingsStore;

// Opens the store at path. A file that is damaged, not a database or
// unreadable is reported, moved aside as a dated backup beside it, and an
// empty store takes its place. When even that fails, the program goes on with
// a store in memory, so nothing on disk is overwritten.
std::unique_ptr<SettingsStore> OpenSettings(const std::string& path, Runtime& runtime);

// "<path>.damaged-YYYYMMDD-HHMMSS" for the local time now.
std::string DamagedBackupPath(const std::string& path);

}  // namespace poko
