// The fixture of the icon tests: images, icon libraries, themes, desktop
// entries, programs and documents in one temporary folder, read through
// GLib and Qt (offscreen) as the program reads them.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/icon_table.h"
#include "platform/linux/icon_shell.h"

namespace poko::host::testing {

inline constexpr std::uint32_t kRed = 0xFFFF0000;
inline constexpr std::uint32_t kGreen = 0xFF00FF00;
inline constexpr std::uint32_t kBlue = 0xFF0000FF;
inline constexpr std::uint32_t kYellow = 0xFFFFFF00;
inline constexpr std::uint32_t kCyan = 0xFF00FFFF;
inline constexpr std::uint32_t kMagenta = 0xFFFF00FF;
inline constexpr std::uint32_t kOrange = 0xFFFF8000;
inline constexpr std::uint32_t kPurple = 0xFF800080;
inline constexpr std::uint32_t kTeal = 0xFF008080;
inline constexpr std::uint32_t kOlive = 0xFF808000;
inline constexpr std::uint32_t kMaroon = 0xFF800000;
inline constexpr std::uint32_t kPink = 0xFFFF80C0;

void WriteImage(const std::filesystem::path& path, std::uint32_t argb, int width = 32,
                int height = 32, const char* format = nullptr);
void WriteText(const std::filesystem::path& path, const std::string& text);

// The colour in the middle of the icon drawn, 0 for none.
std::uint32_t Middle(const IconTable& table, HICON icon);
// The icon drawn into a square of its own; nothing for a null handle.
std::vector<std::uint32_t> Pixels(const IconTable& table, HICON icon);

class IconShellTest : public ::testing::Test {
 protected:
  // Everything the lookups read lives in one temporary folder, set up before
  // GLib and Qt read the XDG folders for the first time.
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  static void MakeFixtures();

  static inline std::filesystem::path root_;
  static inline int argc_ = 1;
  static inline char arg0_[] = "linux_icon_test";
  static inline char* argv_[] = {arg0_, nullptr};
  static inline std::unique_ptr<QGuiApplication> app_;

  static std::string At(const std::string& relative) { return (root_ / relative).string(); }

  IconTable icons_;
  IconShell shell_{icons_};
};

}  // namespace poko::host::testing
