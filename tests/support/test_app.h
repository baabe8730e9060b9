// A main window over the fakes and a settings store in a temporary folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "tests/support/fakes.h"

namespace poko::testing {

// A screen and its monitors given in pixels, at 15 twips a pixel.
constexpr double kTwips = 15;
inline ScreenMetrics ScreenOf(int width, int height, std::vector<MonitorArea> monitors = {}) {
  return {width * kTwips, height * kTwips, kTwips, kTwips, std::move(monitors)};
}
inline MonitorArea MonitorAt(int left, int top, int width, int height) {
  return {left * kTwips, top * kTwips, width * kTwips, height * kTwips};
}

// A fresh folder, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

class TestApp {
 public:
  TestApp();
  // Runs the main window's start-up; false when the program ended in it.
  bool Start();
  SettingsStore& store() { return *store_; }
  // Reopens the store file as a later run would see it.
  std::unique_ptr<SettingsStore> Reopen() const;
  App& app() { return *app_; }
  FormApp& form() { return app_->form_app; }
  Shared& shared() { return app_->shared; }

  TempDir dir;
  FakePlatform fakes;

 private:
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<App> app_;
};

}  // namespace poko::testing
