/*
 * Opens the page jump and the exchange dialog from menu cell 12 and plays a user's part inside
 * them. The dialogs are modal, so a test queues its steps with InDialog and then clicks the cell;
 * the steps run during that click, and the results are checked once it returns. Button 1 opens
 * FormJump and button 2 opens FormIdou. The outcome is read from the shared page state, the entry
 * store and the calls the fakes record.
 */
#include <gtest/gtest.h>

#include "bars/form_idou.h"
#include "bars/form_jump.h"
#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TestApp;

MouseEvent At(float x, float y, std::int16_t button) { return MouseEvent{button, 0, x, y}; }

// A press and release on menu cell 12 with the given button.
void ClickCell12(TestApp& t, std::int16_t button) {
  t.app().menu_cells.MouseDown(At(5, 25, button));
  t.app().menu_cells.MouseUp(At(5, 25, button));
}

// F has to be named by the caller, since it can't be deduced from a lambda. If another form opens
// than the one expected, the cast to a reference throws. Anything the steps capture by reference
// must live until the click that opens the dialog.
template <typename F>
void InDialog(TestApp& t, std::function<void(F&)> play) {
  t.fakes.toolkit.modal_steps.push_back(
      [play = std::move(play)](Form& form) { play(dynamic_cast<F&>(form)); });
}

// Returns the key as the handler left it: unchanged when it is accepted, 0 when it is swallowed.
std::int16_t Type(TextBox& box, char key) {
  std::int16_t key_ascii = key;
  box.on_key_press(key_ascii);
  return key_ascii;
}

// The number typed is a page, so 007 leads to slot 10 * 6 + 1 = 61 while the label keeps its
// zeros. An empty box or a 0 goes to page 1, and there the label shows 1 instead of the typed
// text.
TEST(FormJump, TypedPageTurnsThePageAndTheLabelShowsItAsTyped) {
  const struct {
    const char* typed;
    std::int16_t page_top;
    const char* label;
  } cases[] = {{"007", 61, "007"}, {"5", 41, "5"}, {"999", 9981, "999"}, {"0", 1, "1"}, {"", 1, "1"}};
  for (const auto& c : cases) {
    TestApp t;
    t.store().Save("App41", "ExeName", "/usr/bin/tool");
    ASSERT_TRUE(t.Start());
    // 1 is neither of the two values expected below, so a dialog that never opened would be
    // noticed.
    std::int16_t focus_free_inside = 1;
    InDialog<FormJump>(t, [&](FormJump& jump) {
      focus_free_inside = t.shared().FocusFree;
      EXPECT_EQ(jump.caption(), "ページ ジャンプ");
      EXPECT_EQ(jump.Txt1.text(), "");
      EXPECT_EQ(jump.HS.value(), 1);
      jump.Txt1.SetText(c.typed);
      jump.CmdOk.Click();
    });
    ClickCell12(t, 1);
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(t.fakes.toolkit.modals, (std::vector<std::string>{"FormJump"}));
    EXPECT_EQ(focus_free_inside, 0);
    EXPECT_EQ(t.shared().FocusFree, -1);
    EXPECT_EQ(t.shared().PageTop, c.page_top);
    EXPECT_EQ(t.form().PageText, c.label);
    EXPECT_TRUE(t.shared().PassText.empty());
    // Slot 41 is the first on page 5, which shows that the entries were loaded along with the page
    // number.
    EXPECT_EQ(t.shared().PageSlots(1).ExeName, c.page_top == 41 ? "/usr/bin/tool" : "");
  }
}

// Digits and backspace pass, while letters and the minus sign are swallowed. Enter is swallowed
// too, but moves the focus to the OK button. Moving the scroll bar fills the box, and cancelling
// drops all of it.
TEST(FormJump, CancelKeepsThePageAndTheKeysTakeDigitsOnly) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  InDialog<FormJump>(t, [&](FormJump& jump) {
    EXPECT_EQ(Type(jump.Txt1, '7'), '7');
    EXPECT_EQ(Type(jump.Txt1, 'a'), 0);
    EXPECT_EQ(Type(jump.Txt1, '-'), 0);
    EXPECT_EQ(Type(jump.Txt1, 8), 8);
    EXPECT_EQ(Type(jump.Txt1, 13), 0);
    EXPECT_EQ(t.fakes.toolkit.focused.back(), "CmdOk");
    EXPECT_EQ(jump.Txt1.max_length(), 3);
    jump.HS.SetValue(999);
    EXPECT_EQ(jump.Txt1.text(), "999");
    jump.Txt1.SetText("12");
    EXPECT_EQ(jump.HS.value(), 999) << "the scroll bar does not follow typing";
    jump.CmdCan.Click();
  });
  ClickCell12(t, 1);
  EXPECT_EQ(t.shared().PageTop, 1);
  EXPECT_TRUE(t.shared().PassText.empty());
}

TEST(MenuDialogs, OpenUnderTheMainWindowRightAlignedAndStayOnTheScreen) {
  // Screen 1280 x 1024 pixels at 15 twips; the main window is 446 x 101.
  // The dialog is 2520 x 1095 inside the designed frame of 6 x 25 pixels;
  // the window manager's frame is 2 x 21, and that is what lines up.
  constexpr double kWidth = 2520 + 90, kHeight = 1095 + 375;
  // Two frame pixels across are 30 twips and 21 down are 315. Against the designed 90 and 375 both
  // differ by 60, which is the -60 given to the toolkit below.
  constexpr double kOuterWidth = 2520 + 30, kOuterHeight = 1095 + 315;
  // At 300, 200 the dialog's right edge meets the window's at 11190, so it starts at 11190 - 2550
  // = 8640. At top 960 the window's lower edge is at 1061 pixels, past the screen, and the dialog
  // is set 100 twips above the bottom. At left 1100 it keeps the same 100 twips from the right.
  const struct {
    int main_left, main_top;
    double left, top;
  } cases[] = {
      {300, 200, (300 + 446) * 15.0 - kOuterWidth, (200 + 101) * 15.0},
      {300, 960, (300 + 446) * 15.0 - kOuterWidth, 1024 * 15.0 - kOuterHeight - 100},
      {1100, 200, 1280 * 15.0 - kOuterWidth - 100, (200 + 101) * 15.0},
  };
  for (const auto& c : cases) {
    TestApp t;
    t.fakes.toolkit.frame_difference = {-60, -60};
    t.store().Save("FormApp", "Left", std::to_string(c.main_left * 15));
    t.store().Save("FormApp", "Top", std::to_string(c.main_top * 15));
    ASSERT_TRUE(t.Start());
    // Gives the place once more, so that the expected numbers don't depend on how Start treats a
    // stored one.
    t.form().Move(c.main_left * 15.0, c.main_top * 15.0);
    InDialog<FormJump>(t, [&](FormJump& jump) {
      EXPECT_EQ(jump.left(), c.left) << c.main_left << "," << c.main_top;
      EXPECT_EQ(jump.top(), c.top) << c.main_left << "," << c.main_top;
      EXPECT_EQ(jump.width(), kWidth);
      EXPECT_EQ(jump.height(), kHeight);
      jump.CmdCan.Click();
    });
    ClickCell12(t, 1);
  }
}

// With Temae at 1 the main window is topmost. It gives that up while the dialog is open and takes
// it back after closing, so the last window call is read once inside the dialog and once after it.
TEST(MenuDialogs, TheRightButtonExchangesTheMiddleOnlyGivesTheFocus) {
  TestApp t;
  t.store().Save("CheckValue", "Temae", "1");
  ASSERT_TRUE(t.Start());
  ClickCell12(t, 4);
  EXPECT_TRUE(t.fakes.toolkit.modals.empty());
  EXPECT_EQ(t.fakes.toolkit.focused.back(), "LT");
  const std::size_t calls_before = t.fakes.user.window_pos.size();
  InDialog<FormIdou>(t, [&](FormIdou& idou) {
    EXPECT_EQ(t.fakes.user.window_pos.back().insert_after, HWND_NOTOPMOST);
    EXPECT_EQ(idou.caption(), "アプリケーション移動");
    idou.CmdCan.Click();
  });
  ClickCell12(t, 2);
  EXPECT_EQ(t.fakes.toolkit.modals, (std::vector<std::string>{"FormIdou"}));
  EXPECT_GT(t.fakes.user.window_pos.size(), calls_before);
  EXPECT_EQ(t.fakes.user.window_pos.back().insert_after, HWND_TOPMOST);
}

// Fills every key of slot 3 with a text that names the key, so a value that lands under the wrong
// key is seen. Slot 7 holds just a name and a program, and slot 15 is left without a section.
struct IdouTest : ::testing::Test {
  void SetUp() override {
    for (std::size_t k = 0; k < kEntryKeys.size(); ++k) {
      t.store().Save("App3", kEntryKeys[k], std::string("three-") + kEntryKeys[k]);
    }
    t.store().Save("App7", "ExeName", "/usr/bin/seven");
    t.store().Save("App7", "AppName", "七");
    ASSERT_TRUE(t.Start());
  }
  // Opens the dialog, types the two numbers and presses OK (in copy mode
  // when asked); what the dialog shows afterwards goes to check.
  void Run(const char* first, const char* second, bool copy,
           std::function<void(FormIdou&)> check = nullptr) {
    InDialog<FormIdou>(t, [=](FormIdou& idou) {
      if (copy) idou.CmdMode.Click();
      idou.Txt1.SetText(first);
      idou.Txt2.SetText(second);
      idou.CmdOk.Click();
      if (check) check(idou);
      // A refused number leaves the dialog open, and it has to be closed here for the click in Run
      // to come to its end.
      if (!idou.unloaded()) idou.CmdCan.Click();
    });
    ClickCell12(t, 2);
  }
  // The default text tells a key that was never written from one that holds an empty value.
  std::string Key(int slot, const char* key) { return t.store().Get(EntrySection(slot), key, "(none)"); }

  TestApp t;
};

// Exchanging with an unused slot writes its emptiness back as empty values instead of leaving the
// old ones. Exchanging slot 7 with itself must not lose its entry.
TEST_F(IdouTest, ExchangeSwapsTheSectionsKeyByKey) {
  Run("3", "15", false);
  for (const char* key : kEntryKeys) {
    EXPECT_EQ(Key(15, key), std::string("three-") + key);
    EXPECT_EQ(Key(3, key), "") << "the empty slot's nine keys, empty";
  }
  Run("7", "7", false);
  EXPECT_EQ(Key(7, "AppName"), "七");
  EXPECT_EQ(Key(7, "ExeName"), "/usr/bin/seven");
}

// The bar and PageSlots follow an exchange or copy on the page shown: an
// edit of a slot afterwards writes what the slot now holds.
TEST_F(IdouTest, TheBarShowsWhatTheExchangeLeftOnThePageShown) {
  // The picture is filed under the text SetUp stored as slot 3's IconFile. Page 1 was already
  // drawn by Start, before the picture existed, so it takes a page turn away and back to show it.
  t.fakes.shell.files["three-IconFile"] = {testing::SolidPicture(32, 32, 0xFFFF0000)};
  const Surface& bar = t.form().MainBar.surface();
  const auto red_in_slot = [&](int n) { return bar.pixel(38 * n - 35 + 16, 19) == 0xFFFF0000; };
  t.app().pages.PageNext();
  // Run while page 2 shows, this moves the entry from slot 3 to 1. Position 1 of the page is slot
  // 11 there, so it must stay empty.
  Run("3", "1", false);  // neither is on page 2
  EXPECT_EQ(t.shared().PageSlots(1).ExeName, "");
  t.app().pages.PagePrev();
  ASSERT_TRUE(red_in_slot(1));
  const std::string label = t.form().PageText;

  Run("1", "3", false);
  EXPECT_EQ(t.shared().PageSlots(3).ExeName, "three-ExeName");
  EXPECT_EQ(t.shared().PageSlots(1).ExeName, "");
  EXPECT_TRUE(red_in_slot(3));
  EXPECT_FALSE(red_in_slot(1));
  EXPECT_EQ(t.form().PageText, label);

  Run("3", "25", true);  // a copy from the page shown changes nothing on it
  // Slot 25 is on the third page and serves as the source, so here only the target lies on the
  // page shown.
  Run("25", "5", true);
  EXPECT_EQ(t.shared().PageSlots(5).ExeName, "three-ExeName");
  EXPECT_TRUE(red_in_slot(5));
}

// A slot counts as taken when it already has an entry, like slot 7. The refusal beeps, shows one
// message and closes the dialog, and the entry there stays as it was.
TEST_F(IdouTest, CopyFillsAnEmptySlotAndRefusesAnOccupiedOne) {
  Run("3", "15", true);
  for (const char* key : kEntryKeys) {
    EXPECT_EQ(Key(15, key), std::string("three-") + key);
    EXPECT_EQ(Key(3, key), std::string("three-") + key);
  }
  bool closed = false;
  Run("3", "7", true, [&](FormIdou& idou) { closed = idou.unloaded(); });
  EXPECT_TRUE(closed);
  ASSERT_EQ(t.fakes.runtime.boxes.size(), 1u);
  EXPECT_EQ(t.fakes.runtime.boxes[0].prompt, "コピー先は登録済み!!");
  EXPECT_EQ(t.fakes.runtime.boxes[0].style, vbOKOnly | vbExclamation);
  EXPECT_EQ(t.fakes.runtime.boxes[0].title, "ぽこぽこ95");
  EXPECT_EQ(t.fakes.user.beeps.back(), MB_ICONWARNING);
  EXPECT_EQ(Key(7, "AppName"), "七");
}

// An empty box and a 0 are refused alike, with one beep and the focus on the box at fault. Nothing
// is written, not even a section for slot 0.
TEST_F(IdouTest, NumbersOutsideTheSlotsAreRefusedWithTheDialogLeftOpen) {
  const struct {
    const char* first;
    const char* second;
    const char* focused;
  } cases[] = {{"", "3", "Txt1"}, {"0", "3", "Txt1"}, {"3", "", "Txt2"}, {"3", "0", "Txt2"}};
  for (const auto& c : cases) {
    // All cases share one TestApp, so beeps are counted from here and not from zero.
    const std::size_t beeps = t.fakes.user.beeps.size();
    bool open = false;
    Run(c.first, c.second, false, [&](FormIdou& idou) { open = !idou.unloaded(); });
    EXPECT_TRUE(open) << c.first << "/" << c.second;
    EXPECT_EQ(t.fakes.user.beeps.size(), beeps + 1);
    EXPECT_EQ(t.fakes.toolkit.focused.back(), c.focused);
    EXPECT_EQ(Key(0, "ExeName"), "(none)");
    EXPECT_EQ(Key(3, "ExeName"), "three-ExeName");
  }
}

// The mode button's caption names the mode it leads to, not the present one. Switching puts the
// focus back on the first box, and from there Enter moves on to the second box and then to OK
// without leaving a character.
TEST_F(IdouTest, ModesSwitchTheirTextsAndTheBoxesTakeDigits) {
  InDialog<FormIdou>(t, [&](FormIdou& idou) {
    const auto texts = [&] {
      return std::vector<std::string>{idou.caption(), idou.CmdMode.caption(), idou.Lb(0).caption(),
                                      idou.Lb(1).caption(), idou.Lb(2).caption()};
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"アプリケーション移動", "ｺﾋﾟｰﾓｰﾄﾞへ", "番目と",
                                                 "番目を交換", "交換後、メニューの"}));
    idou.CmdMode.Click();
    EXPECT_EQ(texts(), (std::vector<std::string>{"アプリケーションコピー", "移動ﾓｰﾄﾞへ", "番目を",
                                                 "番目にｺﾋﾟｰ", "ｺﾋﾟｰ後、メニューの"}));
    EXPECT_EQ(t.fakes.toolkit.focused.back(), "Txt1");
    idou.CmdMode.Click();
    EXPECT_EQ(idou.caption(), "アプリケーション移動");
    EXPECT_EQ(idou.Label2(0).caption(), "どちらかをクリック");
    EXPECT_EQ(Type(idou.Txt1, '4'), '4');
    EXPECT_EQ(Type(idou.Txt1, 'x'), 0);
    EXPECT_EQ(Type(idou.Txt1, 13), 0);
    EXPECT_EQ(t.fakes.toolkit.focused.back(), "Txt2");
    EXPECT_EQ(Type(idou.Txt2, 13), 0);
    EXPECT_EQ(t.fakes.toolkit.focused.back(), "CmdOk");
    idou.CmdCan.Click();
  });
  ClickCell12(t, 2);
  // Every opening starts in exchange mode.
  InDialog<FormIdou>(t, [&](FormIdou& idou) {
    EXPECT_FALSE(idou.copy_mode());
    idou.CmdCan.Click();
  });
  ClickCell12(t, 2);
}

}  // namespace
}  // namespace poko
