#include <gtest/gtest.h>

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
  EXPECT_EQ(t.form().Picture2.surface().pixel(348, 17), kNavy.Pixel());

  // The same text again on the next tick: redrawn all the same.
  const auto count = t.fakes.user.texts.size();
  t.app().clock.Tick();
  EXPECT_EQ(t.fakes.user.texts.size(), count + 1);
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
  for (int tick = 1; tick < 30; ++tick) t.app().clock.Tick();
  EXPECT_TRUE(box.visible());
  t.app().clock.Tick();
  EXPECT_FALSE(box.visible());
}

}  // namespace
}  // namespace poko
