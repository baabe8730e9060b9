// A test of the real program on the X server that with_display.sh started:
// a settings file of its own (POKOPOKO_SETTINGS) in a fresh folder, the
// programs it starts, and its main window as the screen shows it.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "harness/program.h"
#include "harness/x_client.h"

namespace poko::test {

constexpr const char* kTitle = "ぽこぽこ95";
constexpr int kWindowWidth = 446, kWindowHeight = 101;
// The title strip and the main bar, in window pixels.
constexpr int kStripX = 8, kStripY = 8;
constexpr int kBarX = 11, kBarY = 32;
constexpr int kSlotWidth = 38, kSlots = 10, kIconSize = 32;
// At 96 dpi a pixel is 15 twips.
constexpr int kTwipsPerPixel = 15;

constexpr std::uint32_t kGreen = 0x00FF00, kNavy = 0x000080, kGrey = 0x808080, kWhite = 0xFFFFFF;

constexpr std::chrono::milliseconds kStartTimeout = std::chrono::seconds(20);
constexpr std::chrono::milliseconds kDrawTimeout = std::chrono::seconds(5);
constexpr std::chrono::milliseconds kEndTimeout = std::chrono::seconds(20);

// The exit button of the title strip, in window pixels.
constexpr Point kExitButton{kStripX + 415, kStripY + 9};

// The centre of slot n (1 to 10) of the main bar, in window pixels.
constexpr Point SlotCentre(int n) {
  return {kBarX + kSlotWidth * (n - 1) + kSlotWidth / 2, kBarY + kSlotWidth / 2};
}

// The bytes of a file, and the names in a folder.
std::string FileContent(const std::string& path);
std::set<std::string> FolderNames(const std::string& folder);

class ProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Starts the program under test.
  Program& Start();

  struct Running {
    Program& program;
    XWindow window;
  };
  // Starts the program and waits until its main window is drawn; the window
  // is 0, and the test has failed, when it never was.
  Running StartDrawn();

  // A click at a point of the window, as a person makes it: once nothing
  // covers the point any more (a dialog's frame may outlast the dialog a
  // moment), and held. Button 1 is the left, 3 the right.
  void Click(XWindow window, Point at, unsigned button = 1) const;
  // A click some time after the last one, which it must not make a double click.
  void ClickSoon(XWindow window, Point at) const;
  // The colour of one pixel of the window on the screen.
  std::uint32_t PixelOf(XWindow window, Point at) const;
  // The value in the settings file under section and key, "(missing)" when none.
  std::string Stored(const std::string& section, const std::string& key) const;
  // Whether that value becomes value within a drawing's time.
  bool StoredSoon(const std::string& section, const std::string& key,
                  const std::string& value) const;
  // Activates the window and waits until it has the keyboard focus.
  bool Focus(XWindow window) const;
  // The program's message box (a dialog with the program's caption), once
  // it is on the screen, or 0.
  XWindow AwaitMessageBox(const Program& program) const;
  // The orderly end as a person makes it: the exit button, then Return on
  // its question; the program must end with 0.
  void ExitThroughTheButton(Program& program, XWindow window);

  // The program's main window once it is on the screen.
  XWindow AwaitMainWindow(const Program& program) const;
  Shot GrabWindow(XWindow window) const;
  // The green pixels in the page label's box: (362, 6) to (390, 14) in the strip.
  static int GreenInPageBox(const Shot& shot);
  // Waits until the page label is drawn, the last step of start-up's drawing.
  Shot AwaitDrawn(XWindow window) const;

  // Ends the program and expects nothing of it to stay behind.
  void EndAndExpectNothingLeft(Program& program);

  XClient desktop_;
  std::string folder_, settings_;
  std::vector<std::unique_ptr<Program>> programs_;
};

}  // namespace poko::test
