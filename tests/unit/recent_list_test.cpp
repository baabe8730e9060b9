/*
 * Checks the list of recently used entries and the view that shows it in place of a page.
 * NoteRecentUse turns a slot of the current page into a page and slot number at the head of
 * NewList; the view draws that list on the same bar while PageTop keeps the page underneath.
 * Clicking the menu cell opens and closes the view, and so do starting an entry from it and
 * turning the page close it.
 */
#include <gtest/gtest.h>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::SolidPicture;
using testing::TestApp;

MouseEvent At(float x, float y) { return MouseEvent{1, 0, x, y}; }

// A click on the menu cell of the recent-use view.
void ClickRecentCell(TestApp& t) {
  MenuCells& cells = t.app().menu_cells;
  // Press and release share one point. The same click opens the view when it is closed and closes
  // it when it is open.
  cells.MouseDown(MouseEvent{1, 0, 30, 30});
  cells.MouseUp(MouseEvent{1, 0, 30, 30});
}

// Joins the used positions in list order, seven characters each, such as "002/03 ". A position
// without a name is skipped, so an unused list gives an empty string.
std::string Positions(const Shared& shared) {
  std::string list;
  for (int i = 1; i <= 10; ++i) {
    const NewEntry& entry = shared.NewList(i);
    if (!entry.Name.empty()) list += entry.Page.str() + "/" + entry.No.str() + " ";
  }
  return list;
}

TEST(RecentList, NewestFirstWithoutDuplicatesAndTenAtMost) {
  TestApp t;
  // Entries 11 to 30 fill pages 2 and 3. Each needs a name, because Positions leaves out the
  // nameless.
  for (int n = 11; n <= 30; ++n) t.store().Save(EntrySection(n), "AppName", "e" + std::to_string(n));
  ASSERT_TRUE(t.Start());
  t.app().pages.PageNext();  // page 2
  RecentList& recent = t.app().recent;
  recent.NoteRecentUse(3);
  EXPECT_EQ(t.shared().NewList(1).Page.str(), "002");
  EXPECT_EQ(t.shared().NewList(1).No.str(), "03");
  EXPECT_EQ(t.shared().NewList(1).Name, "e13");
  recent.NoteRecentUse(3);
  EXPECT_EQ(Positions(t.shared()), "002/03 ");
  recent.NoteRecentUse(5);
  // Using slot 3 again moves it from second place to the front instead of adding it twice.
  recent.NoteRecentUse(3);
  EXPECT_EQ(Positions(t.shared()), "002/03 002/05 ");

  t.app().pages.PageNext();  // page 3: ten more slots
  // Nine uses on top of the two already listed make eleven, so 002/05 drops out and 002/03 is left
  // in tenth place.
  for (std::int16_t slot = 1; slot <= 9; ++slot) recent.NoteRecentUse(slot);
  EXPECT_EQ(Positions(t.shared()),
            "003/09 003/08 003/07 003/06 003/05 003/04 003/03 003/02 003/01 002/03 ");
  recent.NoteRecentUse(10);  // the eleventh: the oldest goes
  EXPECT_EQ(Positions(t.shared()).substr(0, 7), "003/10 ");
  EXPECT_EQ(Positions(t.shared()).find("002/"), std::string::npos);
}

TEST(RecentList, PagesAboveTheListsThreeDigitsAreNotRecorded) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  t.shared().PageTop = 9991;  // page 1000
  t.app().pages.ShowPage();
  t.app().recent.NoteRecentUse(1);
  EXPECT_EQ(Positions(t.shared()), "");
}

TEST(RecentList, TheViewShowsTheListAndClosingReturnsToThePage) {
  TestApp t;
  t.fakes.shell.files["/icons/one.png"] = {SolidPicture(32, 32, 0xFFFF0000)};
  t.store().Save("App13", "AppName", "新しい名前");
  t.store().Save("App13", "IconFile", "/icons/one.png");
  t.store().Save("App21", "AppName", "二十一");
  t.store().Save("New1", "Page", "002");
  t.store().Save("New1", "No", "03");
  // Position 002/03 is App13, whose stored name has changed since; the view must show the entry's
  // name, not this copy.
  t.store().Save("New1", "Name", "古い名前");
  t.store().Save("New2", "Page", "003");
  t.store().Save("New2", "No", "01");
  t.store().Save("New2", "Name", "二十一");
  ASSERT_TRUE(t.Start());
  t.app().pages.PageNext();
  t.app().pages.PageNext();  // page 3
  const Surface& bar = t.form().MainBar.surface();

  ClickRecentCell(t);
  EXPECT_EQ(t.form().RecentView, -1);
  EXPECT_EQ(t.form().PageText, "0");
  EXPECT_EQ(t.shared().NewList(1).Name, "新しい名前");  // names follow the entries
  // The icon of position 1 starts at x = 38 - 35 = 3, and the pixel read lies four further in, at
  // 7. For position 2 it is 45.
  EXPECT_EQ(bar.pixel(38 - 35 + 4, 8), 0xFFFF0000u);
  EXPECT_EQ(bar.pixel(76 - 35 + 4, 8), 0xFF808080u);  // no icon file: nothing, not the empty picture
  EXPECT_EQ(t.shared().PageTop, 21);                   // the page stays loaded underneath

  ClickRecentCell(t);
  EXPECT_EQ(t.form().RecentView, 0);
  EXPECT_EQ(t.form().PageText, "3");
  EXPECT_EQ(t.shared().PageTop, 21);
  EXPECT_EQ(bar.pixel(38 - 35 + 4, 8), 0xFF3366CCu);  // the empty-slot picture again
}

TEST(RecentList, AClickInTheViewStartsTheEntryOnItsPageAndClosesTheView) {
  TestApp t;
  t.store().Save("App13", "AppName", "十三");
  t.store().Save("App13", "ExeName", "/usr/bin/thirteen");
  t.store().Save("New1", "Page", "002");
  t.store().Save("New1", "No", "03");
  t.store().Save("New1", "Name", "十三");
  t.fakes.shell.programs = {"/usr/bin/thirteen"};
  ASSERT_TRUE(t.Start());
  ClickRecentCell(t);
  SlotBar& slots = t.app().slot_bar;

  // An empty position does nothing: the view stays.
  slots.MouseMove(At(38 * 4 + 5, 10));
  // x = 157 lies in position 5, which the stored list does not fill.
  slots.MouseDown(At(38 * 4 + 5, 10));
  t.app().launcher.Click(At(38 * 4 + 5, 10));
  EXPECT_TRUE(t.fakes.shell.launched.empty());
  EXPECT_EQ(t.form().RecentView, -1);

  slots.MouseMove(At(5, 10));
  slots.MouseDown(At(5, 10));
  t.app().launcher.Click(At(5, 10));
  ASSERT_EQ(t.fakes.shell.launched.size(), 1u);
  // Page 1 is loaded all along, so the program must come from position 002/03, that is App13, and
  // not from slot 1 of the page.
  EXPECT_EQ(t.fakes.shell.launched[0].file, "/usr/bin/thirteen");
  EXPECT_EQ(t.form().RecentView, 0);
  EXPECT_EQ(t.form().PageText, "1");
  EXPECT_EQ(t.shared().PageTop, 1);
  EXPECT_EQ(t.shared().NewList(1).Name, "十三");
  EXPECT_EQ(t.shared().NewList(2).Name, "");
}

TEST(RecentList, PagingWhileTheViewIsShownClosesItFirst) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  t.app().pages.PageNext();  // page 2
  ClickRecentCell(t);
  // One call both closes the view and turns the page, from 2 to 3.
  t.app().pages.PageNext();
  EXPECT_EQ(t.form().RecentView, 0);
  EXPECT_EQ(t.form().PageText, "3");
  EXPECT_EQ(t.shared().PageTop, 21);
}

}  // namespace
}  // namespace poko
