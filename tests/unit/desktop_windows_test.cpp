#include "bars/desktop_windows.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::FakeWindow;
using testing::TestApp;

struct Rect {
  int x, y, cx, cy;
  friend bool operator==(const Rect&, const Rect&) = default;
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.x << ", " << r.y << ") " << r.cx << " x " << r.cy;
}

// n folder windows 101, 102, ... of the file manager, top first, under an
// ordinary window on top.
std::vector<FakeWindow> FolderWindows(int n) {
  std::vector<FakeWindow> windows = {{HWND{100}, "xterm"}};
  for (int i = 1; i <= n; ++i) windows.push_back({HWND{100 + i}, i % 2 ? "pcmanfm" : "Thunar"});
  return windows;
}

// A started main window on a screen of the given pixels.
void StartOn(TestApp& t, int width, int height) {
  t.fakes.toolkit.screen = {width * 15.0, height * 15.0, 15, 15};
  ASSERT_TRUE(t.Start());
  t.fakes.user.window_pos.clear();
}

// The rectangles each window was put at, checking that every placement is
// the pair that brings the window forward without leaving it on top.
std::vector<Rect> Placed(const TestApp& t) {
  const auto& calls = t.fakes.user.window_pos;
  std::vector<Rect> rects;
  for (std::size_t i = 0; i + 1 < calls.size(); i += 2) {
    const auto& first = calls[i];
    const auto& second = calls[i + 1];
    EXPECT_EQ(first.hwnd, second.hwnd);
    EXPECT_EQ(first.hwnd, HWND{static_cast<std::int64_t>(101 + i / 2)}) << "not in walking order";
    EXPECT_EQ(first.insert_after, HWND_TOPMOST);
    EXPECT_EQ(second.insert_after, HWND_NOTOPMOST);
    EXPECT_EQ(first.flags, SWP_SHOWWINDOW);
    EXPECT_EQ(second.flags, SWP_SHOWWINDOW);
    EXPECT_EQ(std::tie(first.x, first.y, first.cx, first.cy),
              std::tie(second.x, second.y, second.cx, second.cy));
    rects.push_back({first.x, first.y, first.cx, first.cy});
  }
  EXPECT_EQ(calls.size() % 2, 0u);
  return rects;
}

TEST(DesktopWindows, ArrangementOnAnEightHundredBySixHundredScreen) {
  const struct {
    int windows;
    std::int16_t mode;
    std::vector<Rect> rects;
  } cases[] = {
      {2, 1, {{28, 28, 372, 544}, {400, 28, 372, 544}}},
      // 544 / 3 = 181.33: each value is rounded by itself.
      {3, 2, {{28, 28, 744, 181}, {28, 209, 744, 181}, {28, 391, 744, 181}}},
      {4, 3, {{28, 28, 372, 272}, {400, 28, 372, 272}, {28, 300, 372, 272}, {400, 300, 372, 272}}},
      // The root of 5 is 2.24: three columns, two rows.
      {5,
       3,
       {{28, 28, 248, 272},
        {276, 28, 248, 272},
        {524, 28, 248, 272},
        {28, 300, 248, 272},
        {276, 300, 248, 272}}},
      // The root of 7 is 2.65: three columns, three rows, the last holding one.
      {7,
       3,
       {{28, 28, 248, 181},
        {276, 28, 248, 181},
        {524, 28, 248, 181},
        {28, 209, 248, 181},
        {276, 209, 248, 181},
        {524, 209, 248, 181},
        {28, 391, 248, 181}}},
      {1, 3, {{28, 28, 744, 544}}},
      {3, 0, {}},
      {3, 4, {}},
  };
  for (const auto& c : cases) {
    TestApp t;
    t.fakes.user.windows = FolderWindows(c.windows);
    StartOn(t, 800, 600);
    ASSERT_EQ(t.form().WorkW, 744);
    ASSERT_EQ(t.form().WorkH, 544);
    t.app().desktop_windows.ArrangeExplorers(c.mode);
    EXPECT_EQ(Placed(t), c.rects) << c.windows << " windows, mode " << c.mode;
  }
}

TEST(DesktopWindows, AHalfPixelGoesToTheEvenNeighbour) {
  TestApp t;
  t.fakes.user.windows = FolderWindows(2);
  StartOn(t, 805, 601);  // 749 x 545 to arrange
  t.app().desktop_windows.ArrangeExplorers(1);
  // 749 / 2 = 374.5 wide, the second at 28 + 374.5 = 402.5.
  EXPECT_EQ(Placed(t), (std::vector<Rect>{{28, 28, 374, 545}, {402, 28, 374, 545}}));
  t.fakes.user.window_pos.clear();
  t.app().desktop_windows.ArrangeExplorers(2);
  // 545 / 2 = 272.5 high, the second at 300.5.
  EXPECT_EQ(Placed(t), (std::vector<Rect>{{28, 28, 749, 272}, {28, 300, 749, 272}}));
}

TEST(DesktopWindows, TheWalkFindsFolderWindowsOfEveryListedClassTopOneIncluded) {
  TestApp t;
  t.fakes.user.windows = {{HWND{101}, "PCManFM"},  // on top: a new window comes up here
                          {HWND{200}, "xterm"},
                          {HWND{102}, "nautilus"},
                          {HWND{201}, ""},
                          {HWND{103}, "thunar"}};
  StartOn(t, 800, 600);
  DesktopWindows& desktop = t.app().desktop_windows;
  EXPECT_EQ(desktop.FolderWindows(false), (std::vector<HWND>{HWND{101}, HWND{102}, HWND{103}}));
  EXPECT_EQ(desktop.ClassNameOf(HWND{200}), "xterm");
  EXPECT_EQ(desktop.ClassNameOf(HWND{}), "");

  // The arrangement lets events run before each step of its walk.
  const int before = t.fakes.runtime.events_run;
  desktop.ArrangeExplorers(1);
  EXPECT_EQ(t.fakes.runtime.events_run - before, 5);
  EXPECT_EQ(Placed(t).size(), 3u);
}

TEST(DesktopWindows, WindowsRestackedDuringTheWalkAreEachLaidOutOnce) {
  TestApp t;
  t.fakes.user.windows = FolderWindows(2);
  StartOn(t, 800, 600);
  // The window manager raises the windows of an arrangement in its own time:
  // here at every pause of the walk.
  t.fakes.runtime.on_events = [&t] { std::swap(t.fakes.user.windows[1], t.fakes.user.windows[2]); };
  t.app().desktop_windows.ArrangeExplorers(1);
  EXPECT_EQ(Placed(t), (std::vector<Rect>{{28, 28, 372, 544}, {400, 28, 372, 544}}));
}

TEST(DesktopWindows, OtherClassesAreNeverArranged) {
  TestApp t;
  t.fakes.user.windows = {{HWND{200}, "xterm"}, {HWND{201}, "Progman"}};
  t.store().Save("Linux", "FolderWindowClasses", "caja");
  t.fakes.user.windows.push_back({HWND{202}, "pcmanfm"});  // not a folder window here
  StartOn(t, 800, 600);
  t.app().desktop_windows.ArrangeExplorers(3);
  t.app().desktop_windows.CloseExplorers();
  EXPECT_TRUE(t.fakes.user.window_pos.empty());
  EXPECT_TRUE(t.fakes.user.posted.empty());
}

TEST(DesktopWindows, CloseAsksEveryFolderWindowInWalkingOrderWithoutPauses) {
  TestApp t;
  t.fakes.user.windows = FolderWindows(3);
  t.fakes.user.windows.push_back({HWND{300}, "Progman"});
  StartOn(t, 800, 600);
  const int before = t.fakes.runtime.events_run;
  t.app().desktop_windows.CloseExplorers();
  ASSERT_EQ(t.fakes.user.posted.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(t.fakes.user.posted[i].hwnd, HWND{static_cast<std::int64_t>(101 + i)});
    EXPECT_EQ(t.fakes.user.posted[i].message, WM_CLOSE);
  }
  EXPECT_EQ(t.fakes.runtime.events_run, before);
}

TEST(DesktopWindows, EndingTheSessionClosesTheProgramManagerOnly) {
  const struct {
    std::vector<FakeWindow> windows;
    std::vector<HWND> posted;
  } cases[] = {
      {{{HWND{100}, "xterm"}, {HWND{101}, "pcmanfm"}, {HWND{102}, "Progman"}}, {HWND{102}}},
      {{{HWND{102}, "Progman"}}, {HWND{102}}},
      {{{HWND{100}, "xterm"}, {HWND{101}, "progman"}}, {}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    TestApp t;
    t.fakes.user.windows = c.windows;
    StartOn(t, 800, 600);
    // Menu cell 21, pressed and released.
    t.app().menu_cells.MouseDown(MouseEvent{1, 0, 30, 10});
    t.app().menu_cells.MouseUp(MouseEvent{1, 0, 30, 10});
    std::vector<HWND> posted;
    for (const auto& message : t.fakes.user.posted) {
      EXPECT_EQ(message.message, WM_CLOSE);
      posted.push_back(message.hwnd);
    }
    EXPECT_EQ(posted, c.posted) << c.windows.size() << " windows";
  }
}

}  // namespace
}  // namespace poko
