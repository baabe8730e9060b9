// The tray icon in a real XEmbed notification area (trayer) and the mascot
// window, with the real program. Run through tests/harness/with_display.sh.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "harness/program_test.h"
#include "harness/settings_file.h"
#include "harness/x_client.h"
#include "linux/launch_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace poko::test;

// The minimise button of the title strip, in window pixels.
constexpr Point kMinimiseButton{kStripX + 399, kStripY + 9};
// The mascot window shows 20 x 22 pixels of its picture at 15 twips a pixel.
constexpr Point kMascotSize{20, 22};


class SystemTrayTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (HasFatalFailure()) return;
    // A panel at the screen's foot that holds XEmbed tray icons.
    const std::vector<std::string> panel = {
        "--edge",        "bottom", "--align",           "right", "--widthtype", "pixel",
        "--width",       "160",    "--heighttype",      "pixel", "--height",    "32",
        "--SetDockType", "true",   "--SetPartialStrut", "false"};
    tray_ = std::make_unique<Program>("/usr/bin/trayer", panel);
  }
  void TearDown() override {
    tray_.reset();
    ProgramTest::TearDown();
  }

  // The program's icon, once the notification area has taken it in.
  XWindow AwaitTrayIcon(const Program& program) const {
    XWindow icon = 0;
    WaitUntil(
        [&] {
          const std::vector<XWindow> found =
              desktop_.NestedWindowsOf(program.pid(), [&](XWindow w) {
                const Point size = desktop_.Size(w);
                // Embedded: the notification area, not the window manager, is its parent.
                return size.x < 64 && size.y < 64 && size.x > 4 && desktop_.Origin(w).y > 900;
              });
          if (!found.empty()) icon = found.front();
          return icon != 0;
        },
        kStartTimeout);
    return icon;
  }

  // A press and release of button at the centre of window.
  void ClickCentre(XWindow window, unsigned button) const {
    const Point origin = desktop_.Origin(window), size = desktop_.Size(window);
    desktop_.MovePointer({origin.x + size.x / 2, origin.y + size.y / 2});
    desktop_.Button(button, true);
    desktop_.Button(button, false);
  }

  // The menu the right button opens on the icon: a pop-up window of the
  // program's besides its main window; 0 when none came.
  XWindow OpenMenu(XWindow icon, const Running& run) const {
    ClickCentre(icon, 3);
    return desktop_.AwaitWindow(
        run.program.pid(), [&](XWindow w) { return w != run.window && desktop_.Size(w).y > 100; },
        kStartTimeout);
  }

  std::unique_ptr<Program> tray_;
};

TEST_F(SystemTrayTest, TheIconShowsAndItsLeftClickBringsBackTheHiddenWindow) {
  // With hide mode on, the minimise button hides the main window: then only
  // the icon brings it back (no position has an action).
  WriteSettings(settings_, {{"POKOPOKO", "CheckValue", "Kakurenbo", "1"}});
  const Running run = StartDrawn();
  ASSERT_NE(run.window, 0u);
  const XWindow icon = AwaitTrayIcon(run.program);
  ASSERT_NE(icon, 0u) << "no icon in the notification area";
  // Our picture, not an empty square: more than one colour in it.
  const Point size = desktop_.Size(icon);
  const Shot shot = desktop_.Grab(desktop_.Origin(icon), size.x, size.y);
  std::vector<std::uint32_t> colours;
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) colours.push_back(shot.at(x, y));
  }
  std::sort(colours.begin(), colours.end());
  EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 8)
      << "the icon shows no picture";

  Click(run.window, kMinimiseButton);
  ASSERT_TRUE(WaitUntil([&] { return !desktop_.Viewable(run.window); }, kDrawTimeout))
      << "the minimise button did not hide the window";
  ClickCentre(icon, 1);
  EXPECT_TRUE(WaitUntil([&] { return desktop_.Viewable(run.window); }, kDrawTimeout))
      << "the icon did not bring the window back";
  EXPECT_TRUE(WaitUntil([&] { return desktop_.Focused(run.window); }, kDrawTimeout))
      << "the window came back without the focus";
}

TEST_F(SystemTrayTest, TheIconSwimsBetweenItsTwoPicturesAndBackAgain) {
  const Running run = StartDrawn();
  ASSERT_NE(run.window, 0u);
  const XWindow icon = AwaitTrayIcon(run.program);
  ASSERT_NE(icon, 0u) << "no icon in the notification area";
  // The icon as it shows, taken twice in a row alike: never half drawn.
  const Point size = desktop_.Size(icon);
  auto steady_shot = [&] {
    Shot before = desktop_.Grab(desktop_.Origin(icon), size.x, size.y);
    for (;;) {
      std::this_thread::sleep_for(30ms);
      Shot now = desktop_.Grab(desktop_.Origin(icon), size.x, size.y);
      if (now == before) return now;
      before = std::move(now);
    }
  };
  const Shot first = steady_shot();
  Shot second;
  ASSERT_TRUE(WaitUntil([&] { return (second = steady_shot()) != first; }, 3s))
      << "the icon does not swim";
  // Each picture comes again, the first made once and shown anew.
  EXPECT_TRUE(WaitUntil([&] { return steady_shot() == first; }, 3s))
      << "the icon did not come back to its first picture";
  EXPECT_TRUE(WaitUntil([&] { return steady_shot() == second; }, 3s))
      << "the icon did not come back to its second picture";
}

TEST_F(SystemTrayTest, TheMenuStartsAnEntryOfThePageWithoutNotingIt) {
  const std::string record = folder_ + "/record";
  WriteSettings(settings_, {{"POKOPOKO", "App1", "AppName", "記録"},
                            {"POKOPOKO", "App1", "ExeName", kRecorder},
                            {"POKOPOKO", "App1", "SizeFlag", "0"}});
  setenv("POKO_RECORD", record.c_str(), 1);
  const Running run = StartDrawn();
  unsetenv("POKO_RECORD");
  ASSERT_NE(run.window, 0u);
  const XWindow icon = AwaitTrayIcon(run.program);
  ASSERT_NE(icon, 0u) << "no icon in the notification area";

  const XWindow menu = OpenMenu(icon, run);
  ASSERT_NE(menu, 0u) << "the right button showed no menu";
  desktop_.TypeKey("Down");
  desktop_.TypeKey("Return");
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(record); }, kStartTimeout))
      << "the menu's first item started nothing";
  EXPECT_TRUE(WaitUntil([&] { return !desktop_.Viewable(menu); }, kDrawTimeout));

  // The orderly end writes the recent-use list: the menu's start is not in it.
  ExitThroughTheButton(run.program, run.window);
  EXPECT_EQ(Value(ReadSettings(settings_), "New1", "Name"), "");
}

TEST_F(SystemTrayTest, TheMenusExitEndsAtOnceWithoutTheFinalWrites) {
  WriteSettings(settings_, {{"POKOPOKO", "App1", "AppName", "記録"}});
  const Running run = StartDrawn();
  ASSERT_NE(run.window, 0u);
  const XWindow icon = AwaitTrayIcon(run.program);
  ASSERT_NE(icon, 0u) << "no icon in the notification area";
  const XWindow menu = OpenMenu(icon, run);
  ASSERT_NE(menu, 0u) << "the right button showed no menu";
  // From the top upwards: "ｷｬﾝｾﾙ", then "ぽこ終了".
  desktop_.TypeKey("Up");
  desktop_.TypeKey("Up");
  desktop_.TypeKey("Return");
  const std::optional<int> status = run.program.AwaitEnd(kEndTimeout);
  ASSERT_TRUE(status.has_value()) << "the exit item did not end the program";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
  const std::vector<Row> rows = ReadSettings(settings_);
  EXPECT_EQ(Value(rows, "FormSettei", "Top"), std::nullopt) << "the orderly end's writes ran";
  EXPECT_EQ(Value(rows, "New1", "Page"), std::nullopt) << "the orderly end's writes ran";
}

// The mascot window is the program's own business: no notification area.
class SystemMascotTest : public ProgramTest {
 protected:
  XWindow AwaitWindowOfSize(const Program& program, Point size) const {
    return desktop_.AwaitWindow(
        program.pid(), [&](XWindow w) { return desktop_.Size(w) == size; }, kStartTimeout);
  }
};

TEST_F(SystemMascotTest, DraggedWithTheRightButtonItOpensThereNextTime) {
  // At (300, 200) pixels.
  WriteSettings(settings_, {{"POKOPOKO", "CheckValue", "Manbo", "1"},
                            {"POKOPOKO", "FormManbo", "Left", "4500"},
                            {"POKOPOKO", "FormManbo", "Top", "3000"}});
  Program& first = Start();
  const XWindow mascot = AwaitWindowOfSize(first, kMascotSize);
  ASSERT_NE(mascot, 0u) << "no mascot window";
  ASSERT_TRUE(WaitUntil(
      [&] {
        return desktop_.Origin(mascot) == Point{300, 200};
      },
      kDrawTimeout))
      << "the mascot is at " << desktop_.Origin(mascot);

  // Dragged by (+60, +40) in small steps, as a hand moves.
  Point pointer{305, 206};
  desktop_.MovePointer(pointer);
  desktop_.Button(3, true);
  for (int step = 1; step <= 10; ++step) {
    pointer = {305 + 6 * step, 206 + 4 * step};
    desktop_.MovePointer(pointer);
    const Point wanted{300 + 6 * step, 200 + 4 * step};
    ASSERT_TRUE(WaitUntil([&] { return desktop_.Origin(mascot) == wanted; }, kDrawTimeout))
        << "step " << step << ": the mascot is at " << desktop_.Origin(mascot);
  }
  desktop_.Button(3, false);
  ASSERT_TRUE(WaitUntil(
      [&] { return Value(ReadSettings(settings_), "FormManbo", "Left") == "5400"; }, kDrawTimeout))
      << "the place was not stored";
  EXPECT_EQ(Value(ReadSettings(settings_), "FormManbo", "Top"), "3600");
  EndAndExpectNothingLeft(first);

  Program& second = Start();
  const XWindow again = AwaitWindowOfSize(second, kMascotSize);
  ASSERT_NE(again, 0u) << "no mascot window at the next start";
  EXPECT_TRUE(WaitUntil(
      [&] {
        return desktop_.Origin(again) == Point{360, 240};
      },
      kDrawTimeout))
      << "the mascot reopened at " << desktop_.Origin(again);
}

TEST_F(SystemMascotTest, ItStaysAboveTheMainWindowWhenThatComesForward) {
  // Over the main bar of the main window at (0, 0): at (200, 40) pixels.
  WriteSettings(settings_, {{"POKOPOKO", "CheckValue", "Manbo", "1"},
                            {"POKOPOKO", "FormManbo", "Left", "3000"},
                            {"POKOPOKO", "FormManbo", "Top", "600"}});
  Program& program = Start();
  const XWindow mascot = AwaitWindowOfSize(program, kMascotSize);
  ASSERT_NE(mascot, 0u) << "no mascot window";
  const XWindow main_window = AwaitWindowOfSize(program, {kWindowWidth, kWindowHeight});
  ASSERT_NE(main_window, 0u);
  ASSERT_TRUE(WaitUntil([&] { return desktop_.Origin(mascot) == Point{200, 40}; }, kDrawTimeout));
  ASSERT_TRUE(Focus(main_window));
  // The fish is blue; nothing of the main bar is.
  const auto blue_shown = [&] {
    const Shot shot = desktop_.Grab({200, 40}, kMascotSize.x, kMascotSize.y);
    int blue = 0;
    for (int y = 0; y < kMascotSize.y; ++y) {
      for (int x = 0; x < kMascotSize.x; ++x) {
        const std::uint32_t pixel = shot.at(x, y);
        blue += static_cast<int>(pixel & 0xFF) > static_cast<int>(pixel >> 16 & 0xFF) + 40;
      }
    }
    return blue > 20;
  };
  EXPECT_TRUE(WaitUntil(blue_shown, kDrawTimeout)) << "the main window covers the mascot";
}

}  // namespace
