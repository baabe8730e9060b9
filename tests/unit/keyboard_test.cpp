/*
 * Drives the main window through its key handlers and checks the page shown, the recent view and
 * the number box. Key codes go to on_key_down and turn pages or open the recent view, while
 * characters go to on_key_press and build up an entry number in TxtAppNo. Enter hands that number
 * on to a launch, which the fake shell records. Each case starts its own TestApp, and stored
 * entries are saved before Start.
 */
#include <gtest/gtest.h>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TestApp;

void KeyDown(TestApp& t, std::int16_t code) {
  std::int16_t key = code;
  t.form().on_key_down(key, 0);
}

void Type(TestApp& t, const std::string& keys) {
  for (char c : keys) {
    std::int16_t key = static_cast<std::int16_t>(c);
    t.form().on_key_press(key);
  }
}

// Keys 33 and 34 move ten pages back and on, 37 and 38 one back, 39 and 40 one on. Moves stop at
// pages 1 and 3276: 3270 + 10 ends at 3276. Key 65 does nothing.
TEST(Keyboard, PageKeys) {
  const struct {
    int page_before;
    std::int16_t key;
    int page_after;
  } cases[] = {
      {5, 33, 1},     {15, 33, 5},      {1, 34, 11},    {3270, 34, 3276}, {1, 37, 1},
      {1, 38, 1},     {4, 37, 3},       {4, 39, 5},     {4, 40, 5},       {3276, 39, 3276},
      {7, 65, 7},
  };
  for (const auto& c : cases) {
    TestApp t;
    ASSERT_TRUE(t.Start());
    // PageTop is the number of the page's first slot: page 5 gives 41, and page 3276 gives 32751,
    // which still fits in 16 bits.
    t.shared().PageTop = static_cast<std::int16_t>(10 * (c.page_before - 1) + 1);
    t.app().pages.ShowPage();
    KeyDown(t, c.key);
    EXPECT_EQ(t.shared().PageTop, 10 * (c.page_after - 1) + 1) << c.page_before << " key " << c.key;
    EXPECT_EQ(t.form().PageText, std::to_string(c.page_after));
  }
}

TEST(Keyboard, HomeOpensAndClosesTheRecentView) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  KeyDown(t, 36);
  EXPECT_EQ(t.form().RecentView, -1);
  EXPECT_EQ(t.form().PageText, "0");
  KeyDown(t, 36);
  EXPECT_EQ(t.form().RecentView, 0);
  EXPECT_EQ(t.form().PageText, "1");
}

TEST(Keyboard, TypedDigitsAndEnterStartAnEntryByNumber) {
  TestApp t;
  t.store().Save("App13", "ExeName", "/usr/bin/thirteen");
  t.fakes.shell.programs = {"/usr/bin/thirteen"};
  ASSERT_TRUE(t.Start());
  TextBox& box = t.form().TxtAppNo;
  Type(t, "1x3");  // other characters do nothing
  EXPECT_TRUE(box.visible());
  EXPECT_EQ(box.text(), "13");
  Type(t, "\r");
  EXPECT_FALSE(box.visible());
  EXPECT_EQ(box.text(), "");
  ASSERT_EQ(t.fakes.shell.launched.size(), 1u);
  EXPECT_EQ(t.fakes.shell.launched[0].file, "/usr/bin/thirteen");
  // Slot 13 is on the second page, yet the launch leaves the first one showing.
  EXPECT_EQ(t.form().PageText, "1");
}

// The box stays visible while a digit is left and hides when the last one goes. One more backspace
// on the empty text must do no harm.
TEST(Keyboard, BackspaceEditsAndHidesTheEmptyBox) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  TextBox& box = t.form().TxtAppNo;
  Type(t, "12\b");
  EXPECT_EQ(box.text(), "1");
  EXPECT_TRUE(box.visible());
  Type(t, "\b");
  EXPECT_FALSE(box.visible());
  Type(t, "\b");  // nothing left to remove
  EXPECT_EQ(box.text(), "");
}

}  // namespace
}  // namespace poko
