/*
 * Sets up an app over fakes and a settings store in a temporary folder. The folder and fakes are
 * declared before the store and app, so they are built first and destroyed last.
 */
#include "tests/support/test_app.h"

#include <atomic>
#include <unistd.h>

namespace poko::testing {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // Process 812 gets poko-test-812-0, then poko-test-812-1.
  path_ = std::filesystem::temp_directory_path() /
          ("poko-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing.
  std::filesystem::remove_all(path_, ignored);
}

TestApp::TestApp()
    : store_(std::make_unique<SettingsStore>(dir.file("settings.db"))),
      app_(std::make_unique<App>(fakes.platform, *store_)) {}

bool TestApp::Start() {
  try {
    app_->Start();
    return true;
  } catch (const ProgramEnded&) {
    return false;
  }
}

std::unique_ptr<SettingsStore> TestApp::Reopen() const {
  return std::make_unique<SettingsStore>(dir.file("settings.db"));
}

}  // namespace poko::testing
