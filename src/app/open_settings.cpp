#include "app/open_settings.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

#include "app/shared.h"
#include "platform/runtime.h"
#include "settings/settings_store.h"

namespace poko {

namespace {

namespace fs = std::filesystem;
using Settings = std::vector<SettingsStore::Setting>;

constexpr const char* kNotSaved = "今回の変更は保存されません。";

bool Exists(const std::string& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

// A name beside path, free now: path + tag + stamp, numbered when taken.
std::string FreeName(const std::string& path, const std::string& tag) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = path + tag + stamp;
  for (int n = 2; Exists(name) || Exists(name + "-wal"); ++n) {
    name = path + tag + stamp + "-" + std::to_string(n);
  }
  return name;
}

// Moves the file aside with the journals it needs to open as it is. The
// shared-memory index is only a cache of the log: a stale one beside the
// copy would keep it from opening, so it is dropped.
bool MoveAside(const std::string& path, const std::string& backup) {
  std::error_code error;
  fs::rename(path, backup, error);
  if (error) return false;
  for (const char* journal : {"-wal", "-journal"}) {
    if (Exists(path + journal)) fs::rename(path + journal, backup + journal, error);
  }
  fs::remove(path + "-shm", error);
  return true;
}

std::unique_ptr<SettingsStore> InMemory(const Settings& settings = {}) {
  auto store = std::make_unique<SettingsStore>(":memory:");
  if (!settings.empty()) store->SaveTogether(settings);
  return store;
}

void Tell(Runtime& runtime, const std::string& text, int icon = vbCritical) {
  runtime.MsgBox(text, vbOKOnly | icon, kAppTitle);
}

std::string Count(const Settings& settings) { return std::to_string(settings.size()) + " 件"; }

// A fresh store file holding settings, made under a name of its own beside
// path so that a failure half way leaves nothing at path; its name once it
// is complete, "" when it could not be made.
std::string MakeFilledStore(const std::string& path, const Settings& settings) {
  const std::string made = FreeName(path, ".salvage-");
  try {
    SettingsStore(made).SaveTogether(settings);
    // Closing checkpointed the log into the file: the file is all of it.
    if (!Exists(made + "-wal")) return made;
  } catch (const std::exception&) {
  }
  std::error_code ignored;
  for (const char* part : {"", "-wal", "-shm", "-journal"}) fs::remove(made + part, ignored);
  return "";
}

std::unique_ptr<SettingsStore> ReplaceDamaged(const std::string& path, const std::string& cause,
                                              Runtime& runtime) {
  const Settings salvaged = SettingsStore::Salvage(path);
  const std::string damaged = "設定ファイルが壊れています（" + cause + "）。\n" + path + "\n";
  const std::string filled = salvaged.empty() ? "" : MakeFilledStore(path, salvaged);
  const std::string backup = DamagedBackupPath(path);
  if ((!salvaged.empty() && filled.empty()) || !MoveAside(path, backup)) {
    std::error_code ignored;
    if (!filled.empty()) fs::remove(filled, ignored);
    Tell(runtime, damaged + "新しい設定ファイルを作れないため、ファイルはそのまま残します。\n" +
                      (salvaged.empty() ? "" : "読み出せた設定 " + Count(salvaged) + "で起動します。") +
                      kNotSaved);
    return InMemory(salvaged);
  }
  const std::string kept = damaged + "元のファイルは次の名前で残しました。\n" + backup + "\n";
  try {
    if (!filled.empty()) fs::rename(filled, path);
    auto store = std::make_unique<SettingsStore>(path);
    Tell(runtime, kept + (salvaged.empty()
                              ? "読み出せる設定はありませんでした。空の設定で起動します。"
                              : "読み出せた設定 " + Count(salvaged) + "を新しい設定ファイルに移しました。"));
    return store;
  } catch (const std::exception& failure) {
    Tell(runtime, kept + "新しい設定ファイルを作れません（" + failure.what() + "）。\n" + kNotSaved);
    return InMemory(salvaged);
  }
}

// After a trouble that may pass: the file is read as it is, or not at all.
std::unique_ptr<SettingsStore> OpenUntouched(const std::string& path, const std::string& cause,
                                             Runtime& runtime) {
  try {
    auto store = std::make_unique<SettingsStore>(path, StoreAccess::kReadOnly);
    Tell(runtime, "設定ファイルに書き込めません（" + cause + "）。\n" + path +
                      "\n読み取り専用で開きます。登録内容は使えますが、変更は保存されません。");
    return store;
  } catch (const StoreOpenFailure& failure) {
    if (failure.trouble() == StoreTrouble::kDamaged) {
      return ReplaceDamaged(path, failure.what(), runtime);
    }
  }
  Tell(runtime, "設定ファイルを開けません（" + cause + "）。\n" + path +
                    "\nファイルはそのまま残します。" + kNotSaved);
  return InMemory();
}

}  // namespace

std::string DamagedBackupPath(const std::string& path) { return FreeName(path, ".damaged-"); }

std::unique_ptr<SettingsStore> OpenSettings(const std::string& path, Runtime& runtime) {
  try {
    auto store = std::make_unique<SettingsStore>(path);
    if (store->read_only()) {
      Tell(runtime,
           "設定ファイルに書き込めません（設定ファイルは読み取り専用です）。\n" + path +
               "\n登録内容は使えますが、変更は保存されません。",
           vbExclamation);
    }
    return store;
  } catch (const StoreOpenFailure& failure) {
    switch (failure.trouble()) {
      case StoreTrouble::kDamaged:
        return ReplaceDamaged(path, failure.what(), runtime);
      case StoreTrouble::kPassing:
        return OpenUntouched(path, failure.what(), runtime);
      case StoreTrouble::kForeign:
      case StoreTrouble::kNotAFile:
        break;
    }
    Tell(runtime, "設定ファイルを使えません（" + std::string(failure.what()) + "）。\n" + path +
                      "\nファイルには手を触れません。" + kNotSaved);
    return InMemory();
  }
}

}  // namespace poko
