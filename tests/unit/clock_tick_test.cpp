/*
 * Checks what one clock tick does to the title strip and to the entry-number box. The tests set a
 * fake date and time, call Tick themselves and read the recorded texts and the strip's pixels. A
 * tick draws the clock only if the strip does not already show it, and not at all while ClockShow
 * is 0. The box is timed by counting ticks, so the number of calls stands for the time gone by.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TestApp;

TEST(ClockTick, DrawsDateAndTimeInCyanWhileTheClockShows) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  t.fakes.runtime.date = "2026/12/20";
  t.fakes.runtime.time = "23:05:09";
  t.app().clock.Tick();
  const auto& drawn = t.fakes.user.texts.back();
  EXPECT_EQ(drawn.text, "2026/12/20   23:05:09");
  EXPECT_EQ(drawn.color, kCyan);
  EXPECT_EQ(drawn.rect, (RECT{89, 1, 348, 17}));
  EXPECT_EQ(t.form().Picture2.surface().pixel(89, 1), kNavy.Pixel());
  // The fill takes in the right and bottom lines of the box, which a RECT normally leaves out.
  EXPECT_EQ(t.form().Picture2.surface().pixel(348, 17), kNavy.Pixel());
}

TEST(ClockTick, RedrawsOnlyWhatNoLongerShowsTheClock) {
  const struct {
    const char* between_ticks;
    std::function<void(TestApp&)> happen;
    bool redrawn;
  } cases[] = {
      {"nothing", [](TestApp&) {}, false},
      {"the next second", [](TestApp& t) { t.fakes.runtime.time = "23:05:10"; }, true},
      {"the next day", [](TestApp& t) { t.fakes.runtime.date = "2026/12/21"; }, true},
      {"a hover text, then the pointer over the strip",
       [](TestApp& t) {
         t.app().title_strip.DrawStripText("3: Entry", kYellow);
         t.form().ClockShow = 0;
         // Moving over the strip has to bring the clock back, as nothing is drawn while ClockShow
         // is 0.
         t.form().Picture2.on_mouse_move(MouseEvent{0, 0, 50, 10});
       },
       true},
      {"the strip cleared", [](TestApp& t) { t.form().Picture2.Cls(); }, true},
      {"the page label drawn", [](TestApp& t) { t.app().title_strip.ShowPageNo("2"); }, true},
      {"the strip's font changed",
       [](TestApp& t) {
         t.form().Picture2.SetFont(Font{"ＭＳ Ｐゴシック", 12, true});
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.between_ticks);
    TestApp t;
    ASSERT_TRUE(t.Start());
    t.fakes.runtime.date = "2026/12/20";
    t.fakes.runtime.time = "23:05:09";
    t.app().clock.Tick();
    c.happen(t);
    const Surface& strip = t.form().Picture2.surface();
    // Counted after the change, because some of the changes may draw texts themselves.
    const auto drawn = t.fakes.user.texts.size();
    const auto changes = strip.changes();
    t.app().clock.Tick();
    EXPECT_EQ(t.fakes.user.texts.size(), drawn + (c.redrawn ? 1 : 0));
    if (c.redrawn) {
      EXPECT_EQ(t.fakes.user.texts.back().text,
                t.fakes.runtime.date + "   " + t.fakes.runtime.time);
      EXPECT_EQ(t.fakes.user.texts.back().color, kCyan);
    } else {
      EXPECT_EQ(strip.changes(), changes);  // not even the box refilled
    }
    // Once redrawn, the same clock again draws nothing.
    const auto after = t.fakes.user.texts.size();
    t.app().clock.Tick();
    EXPECT_EQ(t.fakes.user.texts.size(), after);
  }
}

TEST(ClockTick, LeavesAHoverTextAlone) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  t.form().ClockShow = 0;
  const auto count = t.fakes.user.texts.size();
  t.app().clock.Tick();
  EXPECT_EQ(t.fakes.user.texts.size(), count);
}

TEST(ClockTick, TheEntryNumberBoxGoesThirtyTicksAfterItFirstGotText) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  TextBox& box = t.form().TxtAppNo;
  box.SetVisible(true);
  box.SetText("1");
  // 29 ticks leave the box up and the 30th, after the loop, hides and empties it.
  for (int tick = 1; tick < 30; ++tick) {
    if (tick == 10) box.SetText("12");  // more digits do not restart the count
    t.app().clock.Tick();
    ASSERT_TRUE(box.visible()) << tick;
  }
  t.app().clock.Tick();
  EXPECT_FALSE(box.visible());
  EXPECT_EQ(box.text(), "");

  // The count falls back once the box is empty, so new text gets its full time.
  t.app().clock.Tick();
  box.SetVisible(true);
  box.SetText("3");
  // 29 ticks again, so a count that had gone on from before would have hidden the box in this
  // loop.
  for (int tick = 1; tick < 30; ++tick) t.app().clock.Tick();
  EXPECT_TRUE(box.visible());
  t.app().clock.Tick();
  EXPECT_FALSE(box.visible());
}

}  // namespace
}  // namespace poko
