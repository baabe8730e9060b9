#include "app/open_settings.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "app/shared.h"
#include "platform/runtime.h"
#include "settings/settings_store.h"

namespace poko {

namespace {

// Moves the file and the journal files SQLite keeps beside it.
bool MoveAside(const std::string& path, const std::string& backup) {
  std::error_code error;
  std::filesystem::rename(path, backup, error);
  if (error) return false;
  for (const char* companion : {"-wal", "-shm", "-journal"}) {
    std::error_code ignored;
    if (std::filesystem::exists(path + companion, ignored)) {
      std::filesystem::rename(path + companion, backup + companion, ignored);
    }
  }
  return true;
}

std::unique_ptr<SettingsStore> InMemory(Runtime& runtime, const std::string& why) {
  runtime.MsgBox(why + "\n今回の変更は保存されません。", vbCritical, kAppTitle);
  return std::make_unique<SettingsStore>(":memory:");
}

}  // namespace

std::string DamagedBackupPath(const std::string& path) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string backup = path + ".damaged-" + stamp;
  for (int n = 2; std::filesystem::exists(backup); ++n) {
    backup = path + ".damaged-" + stamp + "-" + std::to_string(n);
  }
  return backup;
}

std::unique_ptr<SettingsStore> OpenSettings(const std::string& path, Runtime& runtime) {
  try {
    try {
      return std::make_unique<SettingsStore>(path);
    } catch (const StoreDamaged& damage) {
      const std::string backup = DamagedBackupPath(path);
      const std::string reason = "設定ファイルを読み込めません（" + std::string(damage.what()) +
                                 "）。\n" + path;
      if (!MoveAside(path, backup)) {
        return InMemory(runtime, reason + "\nファイルを移動できないため、そのまま残します。");
      }
      runtime.MsgBox(reason + "\n元のファイルは次の名前で残しました。\n" + backup +
                         "\n空の設定で起動します。",
                     vbCritical, kAppTitle);
      return std::make_unique<SettingsStore>(path);
    }
  } catch (const std::exception& failure) {
    // The folder cannot be written, or the fresh file failed as well.
    return InMemory(runtime, failure.what());
  }
}

}  // namespace poko
