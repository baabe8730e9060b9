/*
 * Checks how hide mode acts on a pointer at the border of the desktop. Each tick reads the fake
 * pointer, finds which of eight places it is on, if any, and runs the action stored for that
 * place. EdgeLatch is 1 while the pointer stays on places, so the action runs on arrival and again
 * only after a tick that finds the pointer off them all. The helpers set the screen and store the
 * actions before starting, then place the pointer and tick.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TestApp;

using testing::kTwips;
using testing::MonitorAt;
using testing::ScreenOf;

// Hide mode on, the given action on every place; started on that screen.
void StartInHideMode(TestApp& t, const ScreenMetrics& screen, const std::string& action) {
  t.fakes.toolkit.screen = screen;
  t.store().Save("CheckValue", "Kakurenbo", "1");
  for (int place = 0; place < 8; ++place) {
    t.store().Save("Kakurenbo", "K" + std::to_string(place), action);
  }
  ASSERT_TRUE(t.Start());
}

std::string Name(std::optional<BorderPlace> place) {
  // The names are looked up by the enum's value, so their order here must stay that of
  // BorderPlace.
  static const char* const kNames[] = {"top-left", "top",         "top-right", "left",
                                       "right",    "bottom-left", "bottom",    "bottom-right"};
  return place ? kNames[static_cast<int>(*place)] : "none";
}

struct Case {
  POINT pointer;
  std::optional<BorderPlace> place;
};

// Where the pointer is, through the tick: the window hides exactly when the
// pointer is on a place, every place being set to hide; and the place is
// the one PlaceOnBorder names.
void ExpectPlaces(const ScreenMetrics& screen, const BorderLines& border,
                  const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pointer.x) + "," + std::to_string(c.pointer.y) + " " +
                 Name(c.place));
    EXPECT_EQ(Name(PlaceOnBorder(c.pointer, border, CursorWatch::KakureMargin)), Name(c.place));
    // A fresh application for each point, since a window hidden or a latch set by one would spoil
    // the next.
    TestApp t;
    StartInHideMode(t, screen, "3");
    t.fakes.user.cursor = c.pointer;
    t.app().clock.Tick();
    EXPECT_EQ(t.form().visible(), !c.place.has_value());
    EXPECT_EQ(t.app().cursor_watch.EdgeLatch, c.place ? 1 : 0);
  }
}

// Border lines are the last pixels themselves: 640 wide ends at 639. An edge's place keeps 29
// pixels from each end, so the top one runs to 639 - 29 = 610 and the left one to 479 - 29 = 450.
// Between it and the corner lies a stretch that counts as no place.
TEST(CursorWatch, FindsThePlacesOfA640By480Screen) {
  // The left edge's place is y = 29 to 450, the top edge's x = 29 to 610.
  ExpectPlaces(ScreenOf(640, 480), BorderLines{0, 0, 639, 479},
               {
                   {{0, 0}, BorderPlace::kTopLeft},
                   {{639, 0}, BorderPlace::kTopRight},
                   {{0, 479}, BorderPlace::kBottomLeft},
                   {{639, 479}, BorderPlace::kBottomRight},
                   {{0, 29}, BorderPlace::kLeft},
                   {{0, 450}, BorderPlace::kLeft},
                   {{0, 28}, std::nullopt},  // dead zones beside the corners
                   {{0, 451}, std::nullopt},
                   {{0, 10}, std::nullopt},
                   {{29, 0}, BorderPlace::kTop},
                   {{610, 0}, BorderPlace::kTop},
                   {{28, 0}, std::nullopt},
                   {{611, 0}, std::nullopt},
                   {{639, 29}, BorderPlace::kRight},
                   {{639, 450}, BorderPlace::kRight},
                   {{639, 451}, std::nullopt},
                   {{29, 479}, BorderPlace::kBottom},
                   {{610, 479}, BorderPlace::kBottom},
                   {{611, 479}, std::nullopt},
                   {{1, 1}, std::nullopt},  // off the edges
                   {{320, 240}, std::nullopt},
                   {{638, 240}, std::nullopt},
                   {{320, 478}, std::nullopt},
               });
}

// The border joins all monitors: two of 1920 side by side end at 3839, so x = 1919 and 1920 at
// mid-height are inside. In the last layout the second monitor starts at y = 200, giving 200 +
// 1024 - 1 = 1223, and the first one's own bottom line, 1079, is no border.
TEST(CursorWatch, TheBorderIsThatOfTheWholeDesktop) {
  // Two monitors side by side: the edge between them is no border.
  ExpectPlaces(ScreenOf(1920, 1080, {MonitorAt(0, 0, 1920, 1080), MonitorAt(1920, 0, 1920, 1080)}),
               BorderLines{0, 0, 3839, 1079},
               {
                   {{1919, 500}, std::nullopt},
                   {{1920, 500}, std::nullopt},
                   {{1919, 0}, BorderPlace::kTop},
                   {{3839, 500}, BorderPlace::kRight},
                   {{3839, 0}, BorderPlace::kTopRight},
                   {{3839, 1079}, BorderPlace::kBottomRight},
               });
  // A 4K screen, wider than 16-bit twips reach.
  ExpectPlaces(ScreenOf(3840, 2160), BorderLines{0, 0, 3839, 2159},
               {
                   {{3839, 2159}, BorderPlace::kBottomRight},
                   {{3839, 2130}, BorderPlace::kRight},
                   {{3839, 2131}, std::nullopt},
                   {{3810, 2159}, BorderPlace::kBottom},
                   {{2184, 0}, BorderPlace::kTop},
                   {{2183, 2159}, BorderPlace::kBottom},
               });
  // A taller second monitor, lower down: the bottom is the lowest monitor's.
  ExpectPlaces(
      ScreenOf(1920, 1080, {MonitorAt(0, 0, 1920, 1080), MonitorAt(1920, 200, 1280, 1024)}),
      BorderLines{0, 0, 3199, 1223},
      {
          {{2500, 1223}, BorderPlace::kBottom},
          {{1000, 1079}, std::nullopt},
          {{3199, 1223}, BorderPlace::kBottomRight},
      });
}

TEST(CursorWatch, RunsAnActionOncePerVisit) {
  TestApp t;
  StartInHideMode(t, ScreenOf(640, 480), "1");
  // Each run of "appear near" raises the window by a pair of calls.
  auto runs = [&t] { return (t.fakes.user.window_pos.size() - 1) / 2; };
  // The steps share one application and build on each other, so their order matters. runs takes
  // off one call made before the first run: 3 recorded calls are one run, 5 are two.
  const struct {
    POINT pointer;
    std::size_t runs;
    // The latch covers all places together: going from the corner to the left edge between two
    // ticks is no new visit, and only a tick that finds no place clears it.
    std::int16_t latch;
    const char* what;
  } steps[] = {
      {{0, 0}, 1, 1, "onto the top-left corner"},
      {{0, 0}, 1, 1, "resting there"},
      {{1, 1}, 1, 0, "one pixel in"},
      {{0, 0}, 2, 1, "and back"},
      {{0, 100}, 2, 1, "straight on to the left edge, with no look in between"},
      {{0, 10}, 2, 0, "into the dead zone beside the corner"},
      {{0, 100}, 3, 1, "the left edge again"},
      {{0, 200}, 3, 1, "along the same edge"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    t.fakes.user.cursor = step.pointer;
    t.app().clock.Tick();
    EXPECT_EQ(runs(), step.runs);
    EXPECT_EQ(t.app().cursor_watch.EdgeLatch, step.latch);
  }
}

TEST(CursorWatch, OutsideHideModeThePointerIsNeverRead) {
  for (const char* kakurenbo : {"0", "2", "-1"}) {
    SCOPED_TRACE(kakurenbo);
    TestApp t;
    t.store().Save("CheckValue", "Kakurenbo", kakurenbo);
    t.store().Save("Kakurenbo", "K0", "3");
    ASSERT_TRUE(t.Start());
    // Preset so that a change made by a tick would show; the pointer rests on the corner whose
    // action hides the window.
    t.app().cursor_watch.EdgeLatch = 1;
    t.fakes.user.cursor = POINT{0, 0};
    for (int i = 0; i < 20; ++i) t.app().clock.Tick();
    EXPECT_EQ(t.fakes.user.cursor_reads, 0);
    EXPECT_EQ(t.app().cursor_watch.EdgeLatch, 1);
    EXPECT_TRUE(t.form().visible());
  }
  // In hide mode, one read a tick.
  TestApp t;
  StartInHideMode(t, ScreenOf(640, 480), "0");
  for (int i = 0; i < 20; ++i) t.app().clock.Tick();
  EXPECT_EQ(t.fakes.user.cursor_reads, 20);
}

TEST(CursorWatch, AFailedReadKeepsTheLastPlace) {
  TestApp t;
  StartInHideMode(t, ScreenOf(640, 480), "1");
  t.fakes.user.cursor = POINT{0, 0};
  t.app().clock.Tick();
  // A second run would raise the window again, so an unchanged count proves there was none.
  const auto raised = t.fakes.user.window_pos.size();
  t.fakes.user.cursor_fails = true;
  // Moved to the middle, where a successful read would clear the latch; the failed one must leave
  // both CursorPos and the latch alone.
  t.fakes.user.cursor = POINT{320, 240};
  t.app().clock.Tick();
  EXPECT_EQ(t.app().cursor_watch.CursorPos, (POINT{0, 0}));
  EXPECT_EQ(t.app().cursor_watch.EdgeLatch, 1);
  EXPECT_EQ(t.fakes.user.window_pos.size(), raised);
}

TEST(CursorWatch, AChangedScreenCountsAtTheNextTick) {
  TestApp t;
  StartInHideMode(t, ScreenOf(640, 480), "3");
  t.fakes.user.cursor = POINT{799, 599};
  t.app().clock.Tick();
  EXPECT_TRUE(t.form().visible());  // inside a 640 x 480 screen
  // The border is worked out from the screen as it is at each tick: 800 x 600 ends at (799, 599),
  // so the resting pointer is now on a corner.
  t.fakes.toolkit.screen = ScreenOf(800, 600);
  t.app().clock.Tick();
  EXPECT_FALSE(t.form().visible());  // the bottom-right corner of 800 x 600
}

}  // namespace
}  // namespace poko
