/*
 * Runs the title strip inside a started application and checks the page label, the areas that
 * react to a press, dragging and the entry number box. Mouse events go to the handlers of Picture2
 * and key presses to that of TxtAppNo, as the form would receive them. Results are read from the
 * form and from what the fakes recorded. Tests that need settings save them before Start.
 */
#include <gtest/gtest.h>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TestApp;

MouseEvent At(float x, float y, std::int16_t button = 1) { return MouseEvent{button, 0, x, y}; }

TEST(TitleStrip, PageLabelIsGreenOnNavyInThePageBox) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  t.app().title_strip.ShowPageNo("12");
  const auto& drawn = t.fakes.user.texts.back();
  EXPECT_EQ(drawn.text, "12");
  EXPECT_EQ(drawn.color, kGreen);
  // Laid out in the whole box, its last column and row included.
  EXPECT_EQ(drawn.rect, (RECT{362, 6, 391, 15}));
  EXPECT_EQ(drawn.surface, &t.form().Picture2.surface());
  // 10 pixels at 15 twips per pixel, where the strip's own texts are 12.
  EXPECT_EQ(drawn.font, (Font{"ＭＳ Ｐゴシック", 7.5, true}));
  // 12 pixels x 15 twips / 20 twips per point is 9 points, so drawing the label must not leave its
  // 7.5 point font behind in the box.
  EXPECT_EQ(t.form().Picture2.font(), (Font{"ＭＳ Ｐゴシック", 9, true}));
  EXPECT_EQ(t.form().PageText, "12");
  const Surface& strip = t.form().Picture2.surface();
  // The rectangle's right and bottom are exclusive, so 390, 14 is the last navy pixel, and columns
  // 361 and 391 lie just outside.
  for (auto [x, y] : {std::pair{362, 6}, {390, 14}, {376, 10}}) EXPECT_EQ(strip.pixel(x, y), kNavy.Pixel());
  EXPECT_NE(strip.pixel(361, 6), kNavy.Pixel());
  EXPECT_NE(strip.pixel(391, 14), kNavy.Pixel());
}

TEST(TitleStrip, PressesByPlace) {
  enum Outcome { kNothing, kDrag, kMinimise, kExitAsked };
  // The points sit on the edges of the areas: x 393 to 406 minimises and 409 to 422 asks to exit,
  // both for y 3 to 15, while 407 falls in the gap between them. Other mouse buttons work too.
  const struct {
    float x, y;
    std::int16_t button;
    Outcome outcome;
  } cases[] = {
      {400, 2, 1, kNothing},   {400, 16, 1, kNothing},  {407, 10, 1, kNothing},
      {392, 10, 1, kDrag},     {10, 2, 2, kDrag},       {393, 3, 1, kMinimise},
      {406, 15, 2, kMinimise}, {409, 3, 1, kExitAsked}, {422, 15, 4, kExitAsked},
      {423, 10, 1, kNothing},
  };
  for (const auto& c : cases) {
    TestApp t;
    ASSERT_TRUE(t.Start());
    // Cancelling the exit question keeps the application running, so the state can still be
    // checked.
    t.fakes.runtime.answers = {vbCancel};
    t.form().Picture2.on_mouse_down(At(c.x, c.y, c.button));
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(t.form().StripDrag, c.outcome == kDrag ? 1 : 0);
    EXPECT_EQ(t.form().window_state(),
              c.outcome == kMinimise ? WindowState::kMinimized : WindowState::kNormal);
    EXPECT_EQ(t.fakes.runtime.boxes.size(), c.outcome == kExitAsked ? 1u : 0u);
  }
}

TEST(TitleStrip, InHideModeTheMinimiseButtonHides) {
  TestApp t;
  t.store().Save("CheckValue", "Kakurenbo", "1");
  ASSERT_TRUE(t.Start());
  t.form().Picture2.on_mouse_down(At(400, 10));
  EXPECT_FALSE(t.form().visible());
  EXPECT_EQ(t.form().window_state(), WindowState::kNormal);
}

TEST(TitleStrip, DraggingMovesTheWindowByThePointerOffset) {
  TestApp t;
  t.store().Save("FormApp", "Left", "1500");
  t.store().Save("FormApp", "Top", "750");
  ASSERT_TRUE(t.Start());
  FormApp& form = t.form();
  form.ClockShow = 0;
  form.Picture2.on_mouse_move(At(50, 10));  // no drag yet
  EXPECT_EQ(form.left(), 1500);
  EXPECT_EQ(form.ClockShow, -1);

  form.Picture2.on_mouse_down(At(50, 10));
  form.Picture2.on_mouse_move(At(60, 7));
  EXPECT_EQ(form.left(), 1500 + 10 * 15);
  // The pointer went from 50, 10 to 60, 7: 10 pixels right and 3 up, or 150 and -45 twips, which
  // gives 1650 and 705.
  EXPECT_EQ(form.top(), 750 - 3 * 15);
  form.Picture2.on_mouse_up(At(60, 7));
  form.Picture2.on_mouse_move(At(80, 7));
  EXPECT_EQ(form.left(), 1500 + 10 * 15);
}

TEST(TitleStrip, KeysTypedIntoTheEntryNumberBoxAreDiscarded) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  for (std::int16_t key : {std::int16_t{'5'}, std::int16_t{'a'}, std::int16_t{13}, std::int16_t{8}}) {
    std::int16_t typed = key;
    // The handler takes the key by reference, and setting it to 0 swallows it. Enter (13) and
    // Backspace (8) are swallowed as well.
    t.form().TxtAppNo.on_key_press(typed);
    EXPECT_EQ(typed, 0);
  }
}

}  // namespace
}  // namespace poko
