/*
 * Checks how pages of ten entries map to the stored sections and how turning pages moves through
 * them. PageTop holds the number of the first entry on the page, 10 * (page - 1) + 1; loading
 * fills PageSlots from the store, and PageNext and PagePrev move PageTop and the page label
 * together.
 */
#include <gtest/gtest.h>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TestApp;

TEST(Pages, LoadPageSlotsReadsTheTenSectionsOfThePage) {
  TestApp t;
  t.store().Save("App11", "ExeName", "/usr/bin/first");
  t.store().Save("App13", "AppName", "三番");
  t.store().Save("App13", "ExeName", "/usr/bin/third");
  t.store().Save("App13", "IconNo", "4");
  t.store().Save("App20", "WorkDir", "/tmp");
  t.store().Save("App21", "ExeName", "/usr/bin/next-page");
  t.app().pages.LoadPageSlots(11);
  // This is a reference, so the checks after the second load see the reloaded slots.
  const auto& slots = t.shared().PageSlots;
  EXPECT_EQ(slots(1).ExeName, "/usr/bin/first");
  EXPECT_EQ(slots(3).AppName, "三番");
  EXPECT_EQ(slots(3).ExeName, "/usr/bin/third");
  EXPECT_EQ(slots(3).IconNo, "4");
  EXPECT_EQ(slots(10).WorkDir, "/tmp");
  EXPECT_EQ(slots(2).ExeName, "");
  // Loading again has to clear slot 3, which still holds the values of the first load.
  t.store().DeleteSection("App13");
  t.app().pages.LoadPageSlots(11);
  EXPECT_EQ(slots(3).ExeName, "");
  EXPECT_EQ(slots(3).AppName, "");
}

TEST(Pages, TurningPagesWithinOneTo3276) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  t.store().Save("App11", "AppName", "page two");
  Pages& pages = t.app().pages;
  const auto drawn = t.fakes.user.texts.size();
  pages.PagePrev();  // on page 1: nothing, not even a redraw
  EXPECT_EQ(t.shared().PageTop, 1);
  EXPECT_EQ(t.fakes.user.texts.size(), drawn);

  pages.PageNext();
  EXPECT_EQ(t.shared().PageTop, 11);
  EXPECT_EQ(t.form().PageText, "2");
  EXPECT_EQ(t.fakes.user.texts.back().text, "2");
  EXPECT_EQ(t.shared().PageSlots(1).AppName, "page two");
  pages.PagePrev();
  EXPECT_EQ(t.shared().PageTop, 1);
  EXPECT_EQ(t.form().PageText, "1");

  t.shared().PageTop = 32741;  // page 3275
  pages.PageNext();
  // Page 3276 holds entries 32751 to 32760. A further page would run to 32770, past 32767, the
  // largest signed 16-bit number.
  EXPECT_EQ(t.shared().PageTop, 32751);
  EXPECT_EQ(t.form().PageText, "3276");
  pages.PageNext();  // the last page stays
  EXPECT_EQ(t.shared().PageTop, 32751);
  EXPECT_EQ(t.form().PageText, "3276");
}

TEST(Pages, SectionNumbers) {
  const struct {
    int page, slot;
    const char* section;
  } cases[] = {{1, 10, "App10"}, {2, 1, "App11"}, {2, 3, "App13"}, {3276, 7, "App32757"}};
  // For page 3276 and slot 7 this is 10 * 3275 + 7 = 32757.
  for (const auto& c : cases) EXPECT_EQ(EntrySection(10 * (c.page - 1) + c.slot), c.section);
}

}  // namespace
}  // namespace poko
