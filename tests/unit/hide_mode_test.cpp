#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TestApp;
using testing::WindowPosCall;

using testing::kTwips;
using testing::MonitorAt;
using testing::ScreenOf;

struct Pixels {
  int left = 0, top = 0;
  friend bool operator==(const Pixels&, const Pixels&) = default;
};

std::ostream& operator<<(std::ostream& out, const Pixels& at) {
  return out << "(" << at.left << ", " << at.top << ")";
}

Pixels PlaceOf(const Form& form) {
  return {static_cast<int>(form.left() / kTwips), static_cast<int>(form.top() / kTwips)};
}

// Started on screen in hide mode, the home position at home (pixels).
void StartInHideMode(TestApp& t, const ScreenMetrics& screen, Pixels home) {
  t.fakes.toolkit.screen = screen;
  t.store().Save("CheckValue", "Kakurenbo", "1");
  t.store().Save("FormApp", "Left", std::to_string(home.left * 15));
  t.store().Save("FormApp", "Top", std::to_string(home.top * 15));
  ASSERT_TRUE(t.Start());
}

// The pointer pushed onto a place with the given action: one tick.
void Push(TestApp& t, BorderPlace place, std::int16_t action, POINT pointer) {
  t.shared().KakurenboK[static_cast<std::size_t>(place)] = action;
  t.fakes.user.cursor = pointer;
  t.app().clock.Tick();
}

// The raise that follows every appearance: on top, then released, both
// showing the window at its place in pixels.
void ExpectRaisedAt(TestApp& t, std::size_t calls_before, Pixels at, int width, int height) {
  const std::vector<WindowPosCall>& calls = t.fakes.user.window_pos;
  ASSERT_EQ(calls.size(), calls_before + 2);
  for (std::size_t i = calls_before; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].hwnd, t.form().hwnd());
    EXPECT_EQ(calls[i].insert_after, i == calls_before ? HWND_TOPMOST : HWND_NOTOPMOST);
    EXPECT_EQ((Pixels{calls[i].x, calls[i].y}), at);
    EXPECT_EQ(calls[i].cx, width);
    EXPECT_EQ(calls[i].cy, height);
    EXPECT_EQ(calls[i].flags, SWP_SHOWWINDOW);
  }
}

TEST(HideMode, EachPlaceDoesWhatItsValueSays) {
  // An 800 x 600 screen and a window of 446 x 100 pixels: appearing beside
  // the top edge at x = 700 puts it at left 325, at x = 100 at left 100;
  // beside the bottom edge, at top 471.
  const Pixels home{200, 150};
  const struct {
    BorderPlace place;
    POINT pointer;
    Pixels near;
  } places[] = {
      {BorderPlace::kTopLeft, {0, 0}, {29, 29}},
      {BorderPlace::kTop, {700, 0}, {325, 29}},
      {BorderPlace::kTop, {100, 0}, {100, 29}},
      {BorderPlace::kTopRight, {799, 0}, {325, 29}},
      {BorderPlace::kLeft, {0, 300}, {29, 300}},
      {BorderPlace::kLeft, {0, 550}, {29, 471}},
      {BorderPlace::kRight, {799, 100}, {325, 100}},
      {BorderPlace::kRight, {799, 560}, {325, 471}},
      {BorderPlace::kBottomLeft, {0, 599}, {29, 471}},
      {BorderPlace::kBottom, {100, 599}, {100, 471}},
      {BorderPlace::kBottom, {700, 599}, {325, 471}},
      {BorderPlace::kBottomRight, {799, 599}, {325, 471}},
  };
  const Pixels dragged{60, 400};
  for (const auto& p : places) {
    for (const std::int16_t action : {0, 1, 2, 3, 4, -1}) {
      for (const bool shown : {true, false}) {
        SCOPED_TRACE("place " + std::to_string(static_cast<int>(p.place)) + " at " +
                     std::to_string(p.pointer.x) + "," + std::to_string(p.pointer.y) + ", action " +
                     std::to_string(action) + (shown ? ", shown" : ", hidden"));
        TestApp t;
        StartInHideMode(t, ScreenOf(800, 600), home);
        // The designed example's window, dragged away from home.
        t.form().Move(dragged.left * kTwips, dragged.top * kTwips, 446 * kTwips, 100 * kTwips);
        if (!shown) t.form().Hide();
        const std::size_t calls = t.fakes.user.window_pos.size();
        Push(t, p.place, action, p.pointer);
        switch (action) {
          case 1:
          case 2: {
            const Pixels at = action == 1 ? p.near : home;
            EXPECT_TRUE(t.form().visible());
            EXPECT_EQ(PlaceOf(t.form()), at);
            ExpectRaisedAt(t, calls, at, 446, 100);
            break;
          }
          case 3:
            EXPECT_FALSE(t.form().visible());
            EXPECT_EQ(PlaceOf(t.form()), dragged);
            EXPECT_EQ(t.fakes.user.window_pos.size(), calls);
            break;
          default:  // nothing, also for a hidden window
            EXPECT_EQ(t.form().visible(), shown);
            EXPECT_EQ(PlaceOf(t.form()), dragged);
            EXPECT_EQ(t.fakes.user.window_pos.size(), calls);
        }
      }
    }
  }
}

TEST(HideMode, FarPlacesOfLargeDesktopsDoNotOverflow) {
  const struct {
    const char* desktop;
    ScreenMetrics screen;
    BorderPlace place;
    POINT pointer;
    Pixels at;
  } cases[] = {
      {"a 4K screen", ScreenOf(3840, 2160), BorderPlace::kBottomRight, {3839, 2159}, {3365, 2030}},
      {"a 4K screen", ScreenOf(3840, 2160), BorderPlace::kBottom, {3000, 2159}, {3000, 2030}},
      {"a 4K screen", ScreenOf(3840, 2160), BorderPlace::kRight, {3839, 2100}, {3365, 2030}},
      {"two monitors side by side",
       ScreenOf(1920, 1080, {MonitorAt(0, 0, 1920, 1080), MonitorAt(1920, 0, 1920, 1080)}),
       BorderPlace::kRight,
       {3839, 500},
       {3365, 500}},
      {"two monitors side by side",
       ScreenOf(1920, 1080, {MonitorAt(0, 0, 1920, 1080), MonitorAt(1920, 0, 1920, 1080)}),
       BorderPlace::kTop,
       {2500, 0},
       {2500, 29}},
      // The corner of the whole desktop lies below the smaller monitor: the
      // window comes onto it rather than into a place no monitor shows.
      {"a smaller second monitor",
       ScreenOf(1920, 1080, {MonitorAt(0, 0, 1920, 1080), MonitorAt(1920, 0, 1280, 720)}),
       BorderPlace::kBottomRight,
       {3199, 1079},
       {2725, 619}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.desktop) + ", place " + std::to_string(static_cast<int>(c.place)));
    TestApp t;
    StartInHideMode(t, c.screen, {100, 100});
    const std::size_t calls = t.fakes.user.window_pos.size();
    Push(t, c.place, HideMode::kAppearNear, c.pointer);
    EXPECT_EQ(PlaceOf(t.form()), c.at);
    ExpectRaisedAt(t, calls, c.at, 446, 101);
  }
}

TEST(HideMode, OneEdgeHidesTheWindowAndTheOtherBringsItBack) {
  TestApp t;
  StartInHideMode(t, ScreenOf(800, 600), {200, 150});
  Push(t, BorderPlace::kLeft, HideMode::kHide, {0, 300});
  EXPECT_FALSE(t.form().visible());
  Push(t, BorderPlace::kRight, HideMode::kAppearNear, {799, 300});
  EXPECT_FALSE(t.form().visible()) << "no look off the edges in between";
  t.fakes.user.cursor = POINT{400, 300};
  t.app().clock.Tick();
  Push(t, BorderPlace::kRight, HideMode::kAppearNear, {799, 300});
  EXPECT_TRUE(t.form().visible());
  EXPECT_EQ(PlaceOf(t.form()), (Pixels{325, 300}));
}

TEST(HideMode, AMinimisedWindowIsRestoredBeforeItMoves) {
  for (const std::int16_t action : {HideMode::kAppearNear, HideMode::kAppearHome}) {
    SCOPED_TRACE(action);
    TestApp t;
    StartInHideMode(t, ScreenOf(800, 600), {200, 150});
    t.form().SetWindowState(WindowState::kMinimized);
    Push(t, BorderPlace::kTopLeft, action, {0, 0});
    EXPECT_EQ(t.form().window_state(), WindowState::kNormal);
    EXPECT_TRUE(t.form().visible());
    EXPECT_EQ(PlaceOf(t.form()),
              (action == HideMode::kAppearNear ? Pixels{29, 29} : Pixels{200, 150}));
  }
}

TEST(HideMode, InHideModeTheWindowHidesWhereItWouldMinimise) {
  // The title strip's minimise button; after a launch with IconKa, the same
  // routine (the launch paths test it with their own options).
  TestApp t;
  StartInHideMode(t, ScreenOf(800, 600), {200, 150});
  t.form().Picture2.on_mouse_down(MouseEvent{1, 0, 400, 10});
  EXPECT_FALSE(t.form().visible());
  EXPECT_EQ(t.form().window_state(), WindowState::kNormal);
  Push(t, BorderPlace::kBottomRight, HideMode::kAppearHome, {799, 599});
  EXPECT_TRUE(t.form().visible());
  EXPECT_EQ(PlaceOf(t.form()), (Pixels{200, 150}));
}

TEST(HideMode, HomeIsAlwaysOnAMonitor) {
  // Stored places no monitor shows: the window starts on the screen, and
  // that is its home.
  const struct {
    const char* left;
    const char* top;
    Pixels at;
  } stored[] = {
      {"-99999", "-99999", {0, 0}},
      {"40000", "40000", {800 - 446, 600 - 101}},
      {"ひだり", "うえ", {0, 0}},
      {"-99999", "40000", {0, 600 - 101}},
  };
  for (const auto& s : stored) {
    SCOPED_TRACE(std::string(s.left) + ", " + s.top);
    TestApp t;
    t.fakes.toolkit.screen = ScreenOf(800, 600);
    t.store().Save("CheckValue", "Kakurenbo", "1");
    t.store().Save("FormApp", "Left", s.left);
    t.store().Save("FormApp", "Top", s.top);
    ASSERT_TRUE(t.Start());
    EXPECT_EQ(PlaceOf(t.form()), s.at);
    EXPECT_TRUE(t.fakes.runtime.boxes.empty());
    t.form().Move(300 * kTwips, 300 * kTwips);
    Push(t, BorderPlace::kTopLeft, HideMode::kAppearHome, {0, 0});
    EXPECT_EQ(PlaceOf(t.form()), s.at);
  }
  // A home on a monitor that has gone since: the nearest one that is left.
  TestApp t;
  StartInHideMode(t, ScreenOf(800, 600, {MonitorAt(0, 0, 800, 600), MonitorAt(800, 0, 1920, 1080)}),
                  {2000, 900});
  EXPECT_EQ(t.shared().HomeLeft, 2000 * 15);
  t.fakes.toolkit.screen = ScreenOf(800, 600);
  Push(t, BorderPlace::kTopLeft, HideMode::kAppearHome, {0, 0});
  EXPECT_EQ(PlaceOf(t.form()), (Pixels{800 - 446, 600 - 101}));
}

}  // namespace
}  // namespace poko
