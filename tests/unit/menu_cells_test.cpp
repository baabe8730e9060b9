/*
 * Presses, drags and releases the pointer over the menu bar's cells and checks the look, the
 * action and the help text of each. Cells are named by a two-digit number, column first and row
 * second, and the helpers turn that number into bar positions. A test that checks looks first
 * swaps in pictures of two plain colours, so that one pixel tells a raised cell from a pressed
 * one. The results are read from PageTop, HinaMode and the texts the fakes record.
 */
#include <gtest/gtest.h>

#include "tests/support/fakes.h"
#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TestApp;

constexpr std::uint32_t kRaised = 0xFF000001, kPressed = 0xFF000002;

MouseEvent At(float x, float y, std::int16_t button = 1) { return MouseEvent{button, 0, x, y}; }

// Where cell c shows, in bar pixels.
float CellX(int cell) { return 20.0f * (cell / 10 - 1) + 10; }
// The units digit is the row, so cell 23 is in column 2 and row 3, with its middle at x = 30 and y
// = 50.
float CellY(int cell) { return 20.0f * (cell % 10 - 1) + 10; }

// The menu pictures: raised images in one colour, pressed ones in another.
void DistinctLooks(TestApp& t) {
  Picture source = testing::SolidPicture(72, 54, kRaised);
  for (int y = 0; y < 54; ++y) {
    // The right half of the 72 pixel wide sheet, from x = 36, holds the pressed images.
    for (int x = 36; x < 72; ++x) source.pixels[static_cast<std::size_t>(y) * 72 + x] = kPressed;
  }
  t.form().MenuBarSource.SetPicture(source);
}

std::uint32_t Look(TestApp& t, int cell) {
  // Cell images start at 1, 21 and 41, and the pixel read lies 5 further in: cell 23 is read at
  // (26, 46).
  return t.form().MenuBar.surface().pixel(20 * (cell / 10) - 19 + 5, 20 * (cell % 10) - 19 + 5);
}

// Cells are 20 pixels on a side, so 19 still belongs to the first and 20 begins the next.
TEST(MenuCells, CellNumbersByPlace) {
  const struct {
    float x, y;
    int cell;
  } cases[] = {{0, 0, 11}, {19, 19, 11}, {5, 25, 12}, {5, 59, 13}, {20, 0, 21}, {39, 30, 22},
               {25, 45, 23}};
  for (const auto& c : cases) EXPECT_EQ(MenuCells::CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
}

// A pressed cell follows the pointer: it rises when the pointer leaves and sinks again when it
// comes back with the button down. What counts is where the button is released. Cell 23 then turns
// one page on, from slot 1 to 11, and cell 13 one page back.
TEST(MenuCells, APushCellRunsOnReleaseOverItOnly) {
  TestApp t;
  DistinctLooks(t);
  ASSERT_TRUE(t.Start());
  MenuCells& cells = t.app().menu_cells;
  cells.MouseDown(At(CellX(23), CellY(23)));
  EXPECT_EQ(Look(t, 23), kPressed);
  cells.MouseMove(At(CellX(13), CellY(13)));
  EXPECT_EQ(Look(t, 23), kRaised);
  cells.MouseUp(At(CellX(13), CellY(13)));  // released on another cell: no page turned
  EXPECT_EQ(t.shared().PageTop, 1);

  cells.MouseDown(At(CellX(23), CellY(23)));
  cells.MouseMove(At(CellX(13), CellY(13)));
  cells.MouseMove(At(CellX(23), CellY(23)));
  EXPECT_EQ(Look(t, 23), kPressed);
  cells.MouseUp(At(CellX(23), CellY(23)));
  EXPECT_EQ(t.shared().PageTop, 11);
  EXPECT_EQ(Look(t, 23), kRaised);

  cells.MouseDown(At(CellX(13), CellY(13)));
  cells.MouseUp(At(CellX(13), CellY(13)));
  EXPECT_EQ(t.shared().PageTop, 1);
}

// The look changes on the press, to the state that is coming, and HinaMode follows by the release.
// Unlike a push cell, this one stays down until it is pressed again.
TEST(MenuCells, TemplateModeCellShowsItsState) {
  TestApp t;
  DistinctLooks(t);
  ASSERT_TRUE(t.Start());
  MenuCells& cells = t.app().menu_cells;
  cells.MouseDown(At(CellX(11), CellY(11)));
  EXPECT_EQ(Look(t, 11), kPressed);
  cells.MouseUp(At(CellX(11), CellY(11)));
  EXPECT_EQ(Look(t, 11), kPressed);
  EXPECT_EQ(t.shared().HinaMode, -1);
  cells.MouseDown(At(CellX(11), CellY(11)));
  EXPECT_EQ(Look(t, 11), kRaised);
  cells.MouseUp(At(CellX(11), CellY(11)));
  EXPECT_EQ(Look(t, 11), kRaised);
  EXPECT_EQ(t.shared().HinaMode, 0);
}

TEST(MenuCells, HelpTextsAndWhichCellsTakeTheFocus) {
  const struct {
    int cell;
    const char* text;
    bool focus;
  } cases[] = {
      {11, "ひな形モード OFF", false},
      {12, "(L)ﾍﾟｰｼﾞｼﾞｬﾝﾌﾟ  (R)ｱﾌﾟﾘ移動･ｺﾋﾟｰ", false},
      {13, "メニュー左", true},
      {21, "Windows終了", true},
      {22, "最近使用アプリ", true},
      {23, "メニュー右", true},
  };
  for (const auto& c : cases) {
    TestApp t;
    ASSERT_TRUE(t.Start());
    // Starting may already have moved the focus or drawn texts, so the focus list is cleared and
    // the texts are counted from here.
    t.fakes.toolkit.focused.clear();
    const auto before = t.fakes.user.texts.size();
    t.app().menu_cells.MouseMove(At(CellX(c.cell), CellY(c.cell)));
    t.app().menu_cells.MouseMove(At(CellX(c.cell) + 1, CellY(c.cell)));  // redrawn at every move
    ASSERT_EQ(t.fakes.user.texts.size(), before + 2) << c.cell;
    EXPECT_EQ(t.fakes.user.texts.back().text, c.text);
    EXPECT_EQ(t.fakes.user.texts.back().color, kYellow);
    EXPECT_EQ(t.form().ClockShow, 0);
    EXPECT_EQ(!t.fakes.toolkit.focused.empty(), c.focus) << c.cell;
  }
  TestApp t;
  ASSERT_TRUE(t.Start());
  t.shared().HinaMode = -1;
  t.app().menu_cells.MouseMove(At(CellX(11), CellY(11)));
  EXPECT_EQ(t.fakes.user.texts.back().text, "ひな形モード ON");
}

}  // namespace
}  // namespace poko
