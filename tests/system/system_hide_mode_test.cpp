// Hide mode on the real program: a real pointer pushed against the corners
// and edges of a 4K screen makes the launcher appear beside them, jump home
// or hide, once per visit, also after the window manager minimised it. Run
// through tests/harness/with_display.sh with a 3840 x 2160 screen.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "harness/program_test.h"
#include "harness/settings_file.h"
#include "harness/x_client.h"
#include "platform/linux/x11_desktop.h"

namespace {

using namespace std::chrono_literals;
using namespace poko::test;

constexpr int kScreenWidth = 3840, kScreenHeight = 2160;
constexpr int kMargin = 29;
// Home, in pixels: beyond what 16-bit twips reach.
constexpr Point kHome{3000, 1500};
// A point off every edge and away from every place the window goes.
constexpr Point kInside{1900, 1000};

class HideModeTest : public ProgramTest {
 protected:
  // Where the launcher shows, once it shows at at.
  bool AwaitShownAt(XWindow window, Point at) const {
    return WaitUntil([&] { return desktop_.Viewable(window) && desktop_.Origin(window) == at; },
                     kDrawTimeout);
  }

  bool AwaitHidden(XWindow window) const {
    return WaitUntil([&] { return !desktop_.Viewable(window); }, kDrawTimeout);
  }

  // Waits until the clock in the title strip has moved on twice: the tick
  // that drew the first change may have looked at the pointer before it
  // moved, the one that drew the second, a second later, looked after.
  bool AwaitTicks(XWindow window) const {
    return AwaitClockChange(window) && AwaitClockChange(window);
  }

  bool AwaitClockChange(XWindow window) const {
    const Shot before = GrabWindow(window);
    return WaitUntil(
        [&] {
          const Shot now = GrabWindow(window);
          for (int y = kStripY + 1; y < kStripY + 17; ++y) {
            for (int x = kStripX + 89; x < kStripX + 348; ++x) {
              if (now.at(x, y) != before.at(x, y)) return true;
            }
          }
          return false;
        },
        3s);
  }

  // Rests the pointer off the edges long enough for several ticks to see
  // it, while the launcher is hidden and its clock cannot tell.
  void RestInsideUnseen() const {
    desktop_.MovePointer(kInside);
    std::this_thread::sleep_for(1s);
  }
};

TEST_F(HideModeTest, ThePointerOnTheBorderMovesShowsAndHidesTheLauncher) {
  WriteSettings(settings_, {
                               {"POKOPOKO", "CheckValue", "Kakurenbo", "1"},
                               {"POKOPOKO", "CheckValue", "Task", "0"},
                               {"POKOPOKO", "FormApp", "Left", std::to_string(kHome.x * 15)},
                               {"POKOPOKO", "FormApp", "Top", std::to_string(kHome.y * 15)},
                               {"POKOPOKO", "Kakurenbo", "K0", "1"},  // top-left: beside it
                               {"POKOPOKO", "Kakurenbo", "K1", "1"},  // top edge: beside it
                               {"POKOPOKO", "Kakurenbo", "K4", "3"},  // right edge: hide
                               {"POKOPOKO", "Kakurenbo", "K7", "2"},  // bottom-right: home
                           });
  desktop_.MovePointer(kInside);
  const Running launcher = StartDrawn();
  const XWindow window = launcher.window;
  ASSERT_NE(window, 0u);
  ASSERT_EQ(desktop_.Origin(window), kHome);

  desktop_.MovePointer({0, 0});
  EXPECT_TRUE(AwaitShownAt(window, {kMargin, kMargin})) << "at " << desktop_.Origin(window);

  desktop_.MovePointer(kInside);
  ASSERT_TRUE(AwaitTicks(window));
  desktop_.MovePointer({2000, 0});
  EXPECT_TRUE(AwaitShownAt(window, {2000, kMargin})) << "at " << desktop_.Origin(window);

  // Along the same edge: the same visit, so the window stays.
  desktop_.MovePointer({3000, 0});
  ASSERT_TRUE(AwaitTicks(window));
  EXPECT_EQ(desktop_.Origin(window), (Point{2000, kMargin}));

  // Off the edge and back: a new visit. Near the right end the window keeps
  // the margin to the screen's right edge.
  desktop_.MovePointer({3600, 10});
  ASSERT_TRUE(AwaitTicks(window));
  desktop_.MovePointer({3600, 0});
  const Point right_end{kScreenWidth - kWindowWidth - kMargin, kMargin};
  EXPECT_TRUE(AwaitShownAt(window, right_end)) << "at " << desktop_.Origin(window);

  desktop_.MovePointer(kInside);
  ASSERT_TRUE(AwaitTicks(window));
  desktop_.MovePointer({kScreenWidth - 1, 1000});
  EXPECT_TRUE(AwaitHidden(window)) << "the right edge did not hide the launcher";

  RestInsideUnseen();
  desktop_.MovePointer({kScreenWidth - 1, kScreenHeight - 1});
  EXPECT_TRUE(AwaitShownAt(window, kHome)) << "at " << desktop_.Origin(window);

  // Minimised by the window manager: restored, then moved.
  desktop_.MovePointer(kInside);
  ASSERT_TRUE(AwaitTicks(window));
  poko::host::X11Desktop window_manager;
  window_manager.Minimize(window);
  ASSERT_TRUE(AwaitHidden(window)) << "the window manager did not minimise the launcher";
  RestInsideUnseen();  // and the program learns of it
  desktop_.MovePointer({0, 0});
  EXPECT_TRUE(AwaitShownAt(window, {kMargin, kMargin})) << "at " << desktop_.Origin(window);

  EndAndExpectNothingLeft(launcher.program);
}

}  // namespace
