/*
 * Runs the whole program on fakes with the mascot window on, and checks where the window sits, how
 * it answers the mouse and what is kept of its place. Each test saves settings before the start-up
 * that reads them, then calls the handlers of ImManbo directly. The place lives in three spots:
 * the window, ManboLeft and ManboTop in the shared state, and the store. Letting go of a
 * right-button drag writes the store, while closing the window updates only the shared fields.
 */
#include "clock/form_manbo.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::ProgramEnded;
using testing::TestApp;

// One run of the program with the mascot on.
struct MascotRun {
  // Starts with the mascot on, stored at (left, top) twips when given.
  void Start(std::optional<std::pair<const char*, const char*>> left_top = std::nullopt) {
    t.store().Save("CheckValue", "Manbo", "1");
    if (left_top) {
      t.store().Save("FormManbo", "Left", left_top->first);
      t.store().Save("FormManbo", "Top", left_top->second);
    }
    ASSERT_TRUE(t.Start());
  }
  FormManbo& Mascot() { return t.app().mascot.window(); }

  TestApp t;
};

// Tests with a single run use the inherited t and Start; table tests build a new MascotRun for
// each row, so that no window, setting or recorded call carries over from the row before.
struct MascotTest : ::testing::Test, MascotRun {};

TEST_F(MascotTest, StartUpShowsItOnTopWhereItWasStoredInItsShownSize) {
  struct Case {
    const char* name;
    double twips_per_pixel;
    std::optional<std::pair<const char*, const char*>> stored;
    double left, top;
    testing::WindowPosCall call;
  };
  const HWND any{};
  // Places are in twips and calls in pixels, so each row divides: 3000 / 15 = 200 and 330 / 15 =
  // 22. In the last row 40000 / 15 = 2666.67 becomes 2667, which shows rounding rather than
  // cutting off.
  const std::vector<Case> cases = {
      {"stored",
       15,
       {{"3000", "4215"}},
       3000,
       4215,
       {any, HWND_TOPMOST, 200, 281, 20, 22, SWP_SHOWWINDOW}},
      {"nothing stored: the screen's corner",
       15,
       std::nullopt,
       0,
       0,
       {any, HWND_TOPMOST, 0, 0, 20, 22, SWP_SHOWWINDOW}},
      // 330 / 12 = 27.5 pixels: a half goes to the even neighbour.
      {"large fonts",
       12,
       {{"3000", "1200"}},
       3000,
       1200,
       {any, HWND_TOPMOST, 250, 100, 25, 28, SWP_SHOWWINDOW}},
      {"beyond 16 bits",
       15,
       {{"57000", "40000"}},
       57000,
       40000,
       {any, HWND_TOPMOST, 3800, 2667, 20, 22, SWP_SHOWWINDOW}},
  };
  for (const Case& c : cases) {
    MascotRun run;
    // The scale has to be set before Start, because the window is placed in pixels during
    // start-up.
    run.t.fakes.toolkit.screen.twips_per_pixel_x = c.twips_per_pixel;
    run.t.fakes.toolkit.screen.twips_per_pixel_y = c.twips_per_pixel;
    run.Start(c.stored);
    ASSERT_TRUE(run.t.app().mascot.open()) << c.name;
    FormManbo& mascot = run.Mascot();
    EXPECT_EQ(mascot.left(), c.left) << c.name;
    EXPECT_EQ(mascot.top(), c.top) << c.name;
    EXPECT_EQ(mascot.width(), 300) << c.name;
    EXPECT_EQ(mascot.height(), 330) << c.name;
    EXPECT_FALSE(mascot.framed()) << c.name;
    const testing::WindowPosCall& call = run.t.fakes.user.window_pos.back();
    EXPECT_EQ(call.insert_after, c.call.insert_after) << c.name;
    EXPECT_EQ(std::vector<int>({call.x, call.y, call.cx, call.cy}),
              std::vector<int>({c.call.x, c.call.y, c.call.cx, c.call.cy}))
        << c.name;
    EXPECT_EQ(call.flags, SWP_SHOWWINDOW) << c.name;
  }
}

TEST_F(MascotTest, WithTheOptionOffThereIsNoMascot) {
  ASSERT_TRUE(t.Start());
  EXPECT_FALSE(t.app().mascot.open());
}

TEST_F(MascotTest, ARightButtonDragMovesItWithThePointerAndStoresWhereItWasLetGo) {
  struct Move {
    float x, y;
    // A bit mask of the buttons held: 3 is left and right together, which must not move the
    // window.
    std::int16_t buttons;
  };
  struct Case {
    const char* name;
    double twips_per_pixel;
    std::int16_t button;  // the one that goes down at (5, 6) and comes up
    std::vector<Move> moves;
    double left, top;                                           // after the moves
    std::optional<std::pair<std::string, std::string>> stored;  // Left, Top
  };
  // Pointer positions are relative to the window, which moves along, so each step adds its
  // distance from the press point (5, 6). In the first row (15, 26) adds 10 * 15 and 20 * 15,
  // giving 3150 and 1800; then (10, 4) adds 75 and -30, giving 3225 and 1770.
  const std::vector<Case> cases = {
      {"right drag", 15, 2, {{15, 26, 2}, {10, 4, 2}}, 3225, 1770, {{"3225", "1770"}}},
      {"right drag, large fonts", 12, 2, {{15, 26, 2}}, 3120, 1740, {{"3120", "1740"}}},
      {"a right click stores the place as it is", 15, 2, {}, 3000, 1500, {{"3000", "1500"}}},
      {"the left button does not drag", 15, 1, {{15, 26, 1}}, 3000, 1500, std::nullopt},
      {"another button held besides the right one",
       15,
       2,
       {{15, 26, 3}},
       3000,
       1500,
       {{"3000", "1500"}}},
  };
  for (const Case& c : cases) {
    MascotRun run;
    run.t.fakes.toolkit.screen.twips_per_pixel_x = c.twips_per_pixel;
    run.t.fakes.toolkit.screen.twips_per_pixel_y = c.twips_per_pixel;
    run.Start({{"3000", "1500"}});
    FormManbo& mascot = run.Mascot();
    mascot.ImManbo.on_mouse_down({c.button, 0, 5, 6});
    for (const Move& move : c.moves)
      mascot.ImManbo.on_mouse_move({move.buttons, 0, move.x, move.y});
    EXPECT_EQ(mascot.left(), c.left) << c.name;
    EXPECT_EQ(mascot.top(), c.top) << c.name;
    mascot.ImManbo.on_mouse_up({c.button, 0, 5, 6});
    EXPECT_EQ(mascot.Dragging, 0) << c.name;
    const auto stored = run.t.Reopen();
    // Without a write the store still holds the values Start saved, so those are expected.
    const std::pair<std::string, std::string> expected =
        c.stored.value_or(std::pair<std::string, std::string>{"3000", "1500"});
    EXPECT_EQ(stored->Get("FormManbo", "Left"), expected.first) << c.name;
    EXPECT_EQ(stored->Get("FormManbo", "Top"), expected.second) << c.name;
  }
}

TEST_F(MascotTest, AMoveWithoutAPressOnItMovesNothing) {
  Start({{"3000", "1500"}});
  // The right button is reported as held, but no press came first, so the mask alone must not
  // start a drag.
  Mascot().ImManbo.on_mouse_move({2, 0, 15, 26});
  EXPECT_EQ(Mascot().left(), 3000);
  EXPECT_EQ(Mascot().top(), 1500);
}

TEST_F(MascotTest, TheLeftButtonBringsTheMainWindowBack) {
  Start();
  t.form().SetWindowState(WindowState::kMinimized);
  t.fakes.toolkit.focused.clear();
  Mascot().ImManbo.on_mouse_down({1, 0, 5, 6});
  EXPECT_EQ(t.form().window_state(), WindowState::kNormal);
  EXPECT_TRUE(t.form().visible());
  EXPECT_EQ(t.fakes.toolkit.focused, std::vector<std::string>{"LT"});
}

TEST_F(MascotTest, ClosedAndShownAgainItReopensWhereItWasWithoutAWrite) {
  Start({{"3000", "1500"}});
  // The fraction shows that closing keeps whole twips: 2250.4 becomes 2250. The window later
  // reopens from these shared values, as the store still says 3000.
  Mascot().Move(4500, 2250.4);  // as if the window manager had put it there
  t.app().mascot.Close();
  EXPECT_FALSE(t.app().mascot.open());
  EXPECT_EQ(t.shared().ManboLeft, 4500);
  EXPECT_EQ(t.shared().ManboTop, 2250);
  t.app().mascot.Close();  // a second time: nothing

  t.app().mascot.ShowTopmost();
  ASSERT_TRUE(t.app().mascot.open());
  EXPECT_EQ(Mascot().left(), 4500);
  EXPECT_EQ(Mascot().top(), 2250);
  const testing::WindowPosCall& call = t.fakes.user.window_pos.back();
  EXPECT_EQ(std::vector<int>({call.x, call.y, call.cx, call.cy}),
            std::vector<int>({300, 150, 20, 22}));
  EXPECT_EQ(t.Reopen()->Get("FormManbo", "Left"), "3000");
}

TEST_F(MascotTest, TheOrderlyEndClosesItOnceTheUserConfirms) {
  Start();
  // Only the first question is answered with Cancel; the second AppExit goes through and surfaces
  // as ProgramEnded, after which the program's state can still be read.
  t.fakes.runtime.answers = {vbCancel};
  t.form().AppExit();
  EXPECT_TRUE(t.app().mascot.open());
  Mascot().Move(600, 900);
  EXPECT_THROW(t.form().AppExit(), ProgramEnded);
  EXPECT_FALSE(t.app().mascot.open());
  EXPECT_EQ(t.shared().ManboLeft, 600);
  EXPECT_EQ(t.Reopen()->Get("FormManbo", "Left"), "") << "the end writes no mascot place";
}

}  // namespace
}  // namespace poko
