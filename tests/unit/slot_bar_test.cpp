/*
 * Checks the bar of ten slots by reading its pixels after starting the app on fakes: where icons
 * come from, what an empty or iconless slot looks like, and how presses and hovering show. Start
 * draws from the icon cache, and the LateIcons timer fills in what was missing, provided the slot
 * still looks as it was left. Pointer events go straight to SlotBar's handlers in the order press,
 * move, release, and the results are read from the form's flags, the drawn texts and the bar
 * surface.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "entries/form_settei.h"
#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::SolidPicture;
using testing::TestApp;

constexpr std::uint32_t kBarBackground = 0xFF808080;  // the dark scheme's fake picture
constexpr std::uint32_t kEmptySlot = 0xFF3366CC;      // the fake empty-slot picture

MouseEvent At(float x, float y, std::int16_t button = 1) { return MouseEvent{button, 0, x, y}; }

// A slot is 38 pixels wide and its icon starts three pixels in, so slot 1 gives 3 and slot 3,
// which starts at 76, gives 79.
int IconLeft(int slot) { return 38 * slot - 35; }

TEST(SlotBar, AnEmptyPageShowsTenEmptySlotPictures) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  const Surface& bar = t.form().MainBar.surface();
  for (int n = 1; n <= 10; ++n) {
    // The picture covers 32 by 32 pixels from row 3 to row 34. Two opposite corners must show it,
    // and the pixels just outside them must still show the background.
    EXPECT_EQ(bar.pixel(IconLeft(n), 3), kEmptySlot) << n;
    EXPECT_EQ(bar.pixel(IconLeft(n) + 31, 34), kEmptySlot) << n;
    EXPECT_EQ(bar.pixel(IconLeft(n) - 1, 3), kBarBackground) << n;
    EXPECT_EQ(bar.pixel(IconLeft(n) + 32, 35), kBarBackground) << n;
  }
}

TEST(SlotBar, IconsComeFromTheirFileByNumberAndAreNotKept) {
  TestApp t;
  // Numbers count from zero: IconNo 1 gives the green picture, a missing IconNo the red one, and 7
  // is past the end and gives none.
  t.fakes.shell.files["/icons/tools"] = {SolidPicture(32, 32, 0xFFFF0000), SolidPicture(32, 32, 0xFF00FF00)};
  t.store().Save("App1", "IconFile", "/icons/tools");
  t.store().Save("App1", "IconNo", "1");
  t.store().Save("App2", "IconFile", "/icons/tools");
  t.store().Save("App3", "IconFile", "/no/such/file");
  t.store().Save("App4", "IconFile", "/icons/tools");
  t.store().Save("App4", "IconNo", "7");
  ASSERT_TRUE(t.Start());
  const Surface& bar = t.form().MainBar.surface();
  EXPECT_EQ(bar.pixel(IconLeft(1) + 5, 8), 0xFF00FF00u);
  EXPECT_EQ(bar.pixel(IconLeft(2) + 5, 8), 0xFFFF0000u);
  EXPECT_EQ(bar.pixel(IconLeft(3) + 5, 8), kBarBackground);  // no icon: the background shows
  EXPECT_EQ(bar.pixel(IconLeft(4) + 5, 8), kBarBackground);
  // Only a slot without an entry gets the empty-slot picture. Slots 3 and 4 name an icon file that
  // yields nothing, so they stay bare.
  EXPECT_EQ(bar.pixel(IconLeft(5) + 5, 8), kEmptySlot);
  EXPECT_EQ(t.fakes.icons.size(), 0u);
}

// At start-up the icons come from the cache alone; those it lacks are left
// blank, never drawn with another picture, until a moment later.
TEST(SlotBar, AtStartTheCachedIconsShowAtOnceAndTheOthersAMomentLater) {
  TestApp t;
  t.fakes.shell.files["/icons/cached"] = {SolidPicture(32, 32, 0xFFFF0000)};
  t.fakes.shell.files["/icons/new"] = {SolidPicture(32, 32, 0xFF0000FF), SolidPicture(32, 32, 0xFF00FF00)};
  // The second path has no pictures at all, so it stays blank even once the file itself is read.
  t.fakes.shell.uncached = {"/icons/new", "/icons/gone"};
  t.store().Save("App1", "IconFile", "/icons/cached");
  t.store().Save("App2", "IconFile", "/icons/new");
  t.store().Save("App2", "IconNo", "1");
  t.store().Save("App3", "IconFile", "/icons/gone");
  ASSERT_TRUE(t.Start());
  const Surface& bar = t.form().MainBar.surface();
  EXPECT_EQ(bar.pixel(IconLeft(1) + 5, 8), 0xFFFF0000u);
  EXPECT_EQ(bar.pixel(IconLeft(2) + 5, 8), kBarBackground);
  EXPECT_EQ(bar.pixel(IconLeft(3) + 5, 8), kBarBackground);
  EXPECT_EQ(bar.pixel(IconLeft(4) + 5, 8), kEmptySlot);
  // Start must not read any icon file itself; it only leaves the timer running for the two it
  // could not show.
  EXPECT_TRUE(t.fakes.shell.extracted.empty());
  Timer& late = t.app().slot_bar.LateIcons;
  ASSERT_TRUE(late.enabled());

  // The test calls the handler itself, so no real time has to pass.
  late.on_timer();
  EXPECT_EQ(bar.pixel(IconLeft(2) + 5, 8), 0xFF00FF00u);
  EXPECT_EQ(bar.pixel(IconLeft(3) + 5, 8), kBarBackground);
  // The late round reads just the two files that were missing, in slot order, and not the cached
  // one.
  EXPECT_EQ(t.fakes.shell.extracted, (std::vector<std::string>{"/icons/new", "/icons/gone"}));
  // One round is enough: the file without an icon is not tried again.
  EXPECT_FALSE(late.enabled());
  EXPECT_EQ(t.fakes.icons.size(), 0u);

  // Every later drawing reads the icons themselves.
  t.fakes.shell.extracted.clear();
  // A drawing after the start reads the cached file as well and leaves nothing for the timer.
  t.app().slot_bar.DrawSlotIcons();
  EXPECT_EQ(t.fakes.shell.extracted,
            (std::vector<std::string>{"/icons/cached", "/icons/new", "/icons/gone"}));
  EXPECT_FALSE(late.enabled());
}

// The start-up puts the slots on screen as soon as their icons are drawn:
// what it does after them (the page label's first font among it) holds them
// back no longer.
TEST(SlotBar, AtStartTheSlotsGoOnScreenBeforeThePageLabelIsDrawn) {
  TestApp t;
  t.fakes.shell.files["/icons/cached"] = {SolidPicture(32, 32, 0xFFFF0000)};
  t.store().Save("App1", "IconFile", "/icons/cached");
  std::optional<std::uint32_t> on_screen;  // the first slot's icon when the bar went on screen
  std::size_t texts_before = 0;
  // The hook has to be in place before Start, because the refresh it waits for happens inside that
  // call.
  t.fakes.toolkit.on_refresh = [&](const std::string& control) {
    // Only the first refresh of the bar counts; a later one would overwrite the values with a
    // state in which the label is already drawn.
    if (control != "MainBar" || on_screen) return;
    on_screen = t.form().MainBar.surface().pixel(IconLeft(1) + 5, 8);
    texts_before = t.fakes.user.texts.size();
  };
  ASSERT_TRUE(t.Start());
  // An optional that was never filled compares unequal to a value, so this also fails if the bar
  // was never refreshed.
  EXPECT_EQ(on_screen, 0xFFFF0000u);
  EXPECT_EQ(texts_before, 0u) << "the page label is drawn after";
  EXPECT_EQ(t.form().PageText, "1");
}

// Whatever happened to a slot left blank before its icon came, the icon goes
// only where the slot still shows its entry as it was left.
TEST(SlotBar, ALateIconGoesOnlyWhereItsSlotIsAsItWasLeft) {
  const struct {
    const char* label;
    // Runs after the start has left slot 2 blank and before the timer's handler is called.
    std::function<void(TestApp&)> meanwhile;
  } cases[] = {
      {"the next page shown", [](TestApp& t) { t.app().pages.PageNext(); }},
      {"the recent list shown",
       [](TestApp& t) {
         t.form().RecentView = -1;
         t.app().recent.ToggleRecentView();
       }},
      {"the entry given another icon", [](TestApp& t) { t.shared().PageSlots(2).IconNo = "0"; }},
      {"the slot painted over",
       [](TestApp& t) {
         // Here the entry is unchanged and only the pixels differ, so comparing entries alone
         // would not keep the late icon away.
         t.form().MainBar.surface().PaintPicture(SolidPicture(32, 32, 0xFFFFFF00), IconLeft(2), 3);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TestApp t;
    t.fakes.shell.files["/icons/new"] = {SolidPicture(32, 32, 0xFF0000FF), SolidPicture(32, 32, 0xFF00FF00)};
    t.fakes.shell.uncached = {"/icons/new"};
    t.store().Save("App2", "IconFile", "/icons/new");
    t.store().Save("App2", "IconNo", "1");
    ASSERT_TRUE(t.Start());
    c.meanwhile(t);
    // Taken after the change and compared over the whole bar, so an icon drawn in the wrong place
    // would show as well. The timer must stop even though nothing was drawn.
    const Picture before = t.form().MainBar.surface().ToPicture();
    t.app().slot_bar.LateIcons.on_timer();
    EXPECT_EQ(t.form().MainBar.surface().ToPicture().pixels, before.pixels);
    EXPECT_FALSE(t.app().slot_bar.LateIcons.enabled());
  }
}

TEST(SlotBar, ALateIconWaitsForTheReleaseOfAButtonHeldOnTheBar) {
  TestApp t;
  t.fakes.shell.files["/icons/new"] = {SolidPicture(32, 32, 0xFF0000FF)};
  t.fakes.shell.uncached = {"/icons/new"};
  t.store().Save("App2", "IconFile", "/icons/new");
  ASSERT_TRUE(t.Start());
  SlotBar& slots = t.app().slot_bar;
  const Surface& bar = t.form().MainBar.surface();
  // x = 48 falls in slot 2, which covers 38 to 75.
  slots.MouseDown(At(38 + 10, 10));  // slot 2, shown pressed
  const Picture pressed = bar.ToPicture();
  slots.LateIcons.on_timer();
  EXPECT_EQ(bar.ToPicture().pixels, pressed.pixels);
  // While the button is held the tick draws nothing, but the timer stays on so that a later tick
  // can bring the icon.
  EXPECT_TRUE(slots.LateIcons.enabled());
  // The release has to come before the second tick, which then draws the icon on a raised slot and
  // ends the timer.
  EXPECT_TRUE(slots.MouseUp(At(38 + 10, 10)));
  slots.LateIcons.on_timer();
  EXPECT_EQ(bar.pixel(IconLeft(2) + 5, 8), 0xFF0000FFu);
  EXPECT_EQ(bar.pixel(38 + 10, 1), kWhite.Pixel());  // raised
  EXPECT_FALSE(slots.LateIcons.enabled());
}

// An entry emptied in the editor, by "削除" or by "設定" with no program, shows
// the empty slot exactly as the next page load draws it, over a bar
// background that differs pixel by pixel and an empty-slot picture that is
// mostly transparent.
TEST(SlotBar, AnEntryEmptiedInTheEditorLooksAsAfterAPageLoad) {
  Picture background = SolidPicture(446, 101, 0);
  for (int y = 0; y < background.height; ++y) {
    for (int x = 0; x < background.width; ++x) {
      // Red follows x and green follows y, so within one 32-pixel slot no two pixels are alike,
      // and a background patch copied from the wrong place cannot pass unnoticed.
      background.pixels[static_cast<std::size_t>(y) * background.width + x] =
          0xFF000000u | static_cast<std::uint32_t>(x % 256) << 16 |
          static_cast<std::uint32_t>(y) << 8;
    }
  }
  Picture empty_slot = SolidPicture(32, 32, 0x00000000);
  for (int i = 0; i < 32; ++i) {
    empty_slot.pixels[static_cast<std::size_t>(i)] = 0xFF3366CC;              // top row
    // i * 33 is row i, column i of a picture 32 wide. These pixels are half transparent, so
    // painting the picture twice without first restoring the background would blend them twice and
    // change their colour.
    empty_slot.pixels[static_cast<std::size_t>(i) * 33 % 1024] = 0x803366CC;  // a faint diagonal
  }
  for (const bool by_delete : {true, false}) {
    SCOPED_TRACE(by_delete ? "削除" : "設定 with no program");
    TestApp t;
    t.form().ImTopB.SetPicture(background);
    t.form().ImMitoroku.SetPicture(empty_slot);
    t.fakes.shell.files["/icons/tool"] = {SolidPicture(32, 32, 0xFFFF0000)};
    t.store().Save("App3", "ExeName", "/usr/bin/tool");
    t.store().Save("App3", "IconFile", "/icons/tool");
    ASSERT_TRUE(t.Start());
    const Surface& bar = t.form().MainBar.surface();
    // The tool's icon must be on the bar first, or the comparison below would not show that
    // anything was cleared away.
    ASSERT_EQ(bar.pixel(IconLeft(3) + 16, 3 + 16), 0xFFFF0000u);
    // The step is queued before the click, because the editor is modal and the test gets control
    // back only after it has closed.
    t.fakes.toolkit.modal_steps.push_back([by_delete](Form& form) {
      auto& editor = dynamic_cast<FormSettei&>(form);
      if (by_delete) {
        editor.CmdSakujo.Click();
      } else {
        editor.TxtJikou.SetText("");
        editor.CmdSetei.Click();
      }
    });
    t.app().slot_bar.MouseMove(At(38 * 2 + 10, 10));
    t.app().slot_bar.MouseDown(MouseEvent{1, 1, 38 * 2 + 10, 10});
    t.app().launcher.Click(MouseEvent{1, 1, 38 * 2 + 10, 12});  // Shift: the editor
    ASSERT_EQ(t.fakes.toolkit.modals.size(), 1u);
    // A copy is needed, since the bar is drawn over again below before the two are compared.
    const Picture emptied = bar.ToPicture().Crop(IconLeft(3), 3, 32, 32);
    // Loads the page afresh from the store and draws it, which gives the look the emptied slot has
    // to match.
    t.app().pages.LoadPageSlots(t.shared().PageTop);
    t.app().slot_bar.DrawSlotIcons();
    const Picture loaded = bar.ToPicture().Crop(IconLeft(3), 3, 32, 32);
    int differing = 0;
    for (std::size_t i = 0; i < loaded.pixels.size(); ++i) {
      // Adding up the differences makes a failure print one number instead of 1024 pixels.
      differing += emptied.pixels[i] != loaded.pixels[i];
    }
    EXPECT_EQ(differing, 0);
  }
}

TEST(SlotBar, PressedLookFollowsThePointerWhileTheButtonIsHeld) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  SlotBar& slots = t.app().slot_bar;
  const Surface& bar = t.form().MainBar.surface();
  const int c = 38 * 2;  // slot 3
  // Read before the press, as the reference for both looks.
  const std::uint32_t icon_before = bar.pixel(c + 3, 3);
  // Pressed means the edge colours have changed places, with grey at the top and left and white at
  // the bottom and right, and the icon is inverted. The mask flips the three colours and leaves
  // the alpha byte, so 0xFF3366CC becomes 0xFFCC9933.
  auto looks_pressed = [&] {
    return bar.pixel(c + 10, 1) == kGrey.Pixel() && bar.pixel(c + 1, 20) == kGrey.Pixel() &&
           bar.pixel(c + 10, 36) == kWhite.Pixel() && bar.pixel(c + 36, 20) == kWhite.Pixel() &&
           bar.pixel(c + 3, 3) == (icon_before ^ 0x00FFFFFFu);
  };
  auto looks_raised = [&] {
    return bar.pixel(c + 10, 1) == kWhite.Pixel() && bar.pixel(c + 1, 20) == kWhite.Pixel() &&
           bar.pixel(c + 10, 36) == kGrey.Pixel() && bar.pixel(c + 36, 20) == kGrey.Pixel() &&
           bar.pixel(c + 3, 3) == icon_before;
  };

  slots.MouseDown(At(c + 20, 20));
  EXPECT_EQ(t.form().PressSlot, 3);
  EXPECT_TRUE(looks_pressed());
  slots.MouseMove(At(38 * 4 + 5, 20));  // slot 5
  EXPECT_TRUE(looks_raised());
  slots.MouseMove(At(c + 5, 20));
  EXPECT_TRUE(looks_pressed());
  // Rows 0 to 37 belong to the bar, so 38 counts as having left the slot, and 37 below presses it
  // again.
  slots.MouseMove(At(c + 5, 38));  // below the bar
  EXPECT_TRUE(looks_raised());
  slots.MouseMove(At(c + 5, 37));
  EXPECT_TRUE(looks_pressed());
  // MouseUp tells whether the release landed on the pressed slot. The hold ends either way.
  EXPECT_FALSE(slots.MouseUp(At(38 * 4 + 5, 20)));  // released on slot 5: cancelled
  EXPECT_TRUE(looks_pressed());  // the look of the last move stays
  EXPECT_EQ(t.form().MainHeld, 0);
}

TEST(SlotBar, ReleaseOnThePressedSlotRestoresTheRaisedLook) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  SlotBar& slots = t.app().slot_bar;
  const Surface& bar = t.form().MainBar.surface();
  const std::uint32_t before = bar.pixel(3, 3);
  // Set to the other value first, so that the -1 checked below can only come from the calls that
  // follow.
  t.form().ClockShow = 0;
  slots.MouseDown(At(10, 10));
  // The release is at another point than the press but still in slot 1, and that is what counts.
  EXPECT_TRUE(slots.MouseUp(At(30, 30)));
  EXPECT_EQ(bar.pixel(3, 3), before);
  EXPECT_EQ(bar.pixel(10, 1), kWhite.Pixel());
  EXPECT_EQ(t.form().ClockShow, -1);
  EXPECT_EQ(t.form().LastHover, -1);
  EXPECT_EQ(t.form().MainHeld, 0);
}

TEST(SlotBar, HoverTextsNameTheSlotUnderThePointer) {
  TestApp t;
  t.store().Save("App14", "AppName", "表計算");
  t.store().Save("App20", "AppName", "十番");
  t.store().Save("App11", "AppName", "一番");
  ASSERT_TRUE(t.Start());
  t.app().pages.PageNext();
  SlotBar& slots = t.app().slot_bar;
  auto& texts = t.fakes.user.texts;

  // x = 115 lies in slot 4, which covers 114 to 151. On page 2 that is entry 14, the number shown
  // before the name.
  slots.MouseMove(At(38 * 3 + 1, 10));  // slot 4 of page 2
  EXPECT_EQ(texts.back().text, "14: 表計算");
  EXPECT_EQ(texts.back().color, kYellow);
  EXPECT_EQ(texts.back().rect, (RECT{89, 1, 348, 17}));
  EXPECT_EQ(t.form().ClockShow, 0);
  EXPECT_EQ(t.shared().OnSlot, 4);
  const auto count = texts.size();
  slots.MouseMove(At(38 * 3 + 30, 20));  // within the same slot: not redrawn
  EXPECT_EQ(texts.size(), count);

  // Positions beyond either end are held to the nearest slot: 500 gives slot 10, entry 20, and -4
  // gives slot 1, entry 11.
  slots.MouseMove(At(500, 10));  // right of the bar counts as slot 10
  EXPECT_EQ(texts.back().text, "20: 十番");
  slots.MouseMove(At(-4, 10));  // left of it as slot 1
  EXPECT_EQ(texts.back().text, "11: 一番");

  slots.MouseMove(At(38 * 1 + 1, 10));  // slot 2 has no title: the clock comes back
  // The two texts are those of entries 20 and 11; the move onto the untitled slot draws none.
  EXPECT_EQ(texts.size(), count + 2);
  EXPECT_EQ(t.form().ClockShow, -1);
}

TEST(SlotBar, InTheRecentViewTheHoverTextIsTheNameAlone) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  t.shared().NewList(2).Name = "メモ帳";
  // A page label of "0" is enough here for the hover text to come from NewList, without the number
  // and colon used on a page.
  t.form().PageText = "0";
  t.app().slot_bar.MouseMove(At(38 + 2, 10));
  EXPECT_EQ(t.fakes.user.texts.back().text, "メモ帳");
}

TEST(SlotBar, PointerMovesTakeTheFocusOnlyWhenAllowed) {
  // Both conditions must hold: the stored option is 1 and FocusFree is -1. The second and third
  // rows each break one of them.
  const struct {
    const char* lt_set_focus;
    std::int16_t focus_free;
    bool focused;
  } cases[] = {{"1", -1, true}, {"0", -1, false}, {"1", 0, false}};
  for (const auto& c : cases) {
    TestApp t;
    t.store().Save("CheckValue", "LtSetFocus", c.lt_set_focus);
    ASSERT_TRUE(t.Start());
    t.shared().FocusFree = c.focus_free;
    // Cleared after the start, so that only the two moves below are counted.
    t.fakes.toolkit.focused.clear();
    t.app().slot_bar.MouseMove(At(5, 5));
    t.form().ImTopB.on_mouse_move(At(5, 5));
    // Two when allowed, one for the move on the bar and one for the move on the background.
    EXPECT_EQ(t.fakes.toolkit.focused.size(), c.focused ? 2u : 0u) << c.lt_set_focus << c.focus_free;
    EXPECT_EQ(t.form().LastHover, -1);  // the background resets it
    EXPECT_EQ(t.form().ClockShow, -1);
  }
}

}  // namespace
}  // namespace poko
