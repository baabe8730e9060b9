// A hand-edited or foreign store: values no run of the program would write
// never crash it, never show a library's text, and spoil only their own entry.
#include <gtest/gtest.h>

#include "app/error_handling.h"
#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::SolidPicture;
using testing::TestApp;

constexpr std::uint32_t kRed = 0xFFFF0000;

// Each pair sends the recent list's first row to a page or slot number that can't be used: not a
// number, too large for a double, zero, negative, or a slot past the page such as 99. The row is
// then pressed and clicked, and nothing may start or be reported.
TEST(HostileValues, ARecentUsePositionThatPointsNowhereIsPassedOver) {
  const struct {
    const char* page;
    const char* no;
  } cases[] = {{"9e9", "01"}, {"1e400", "01"}, {"-5", "01"}, {"000", "01"},
               {"abc", "01"}, {"001", "99"},   {"001", "0"}, {"001", "-1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.page) + "/" + c.no);
    TestApp t;
    t.store().Save("App1", "ExeName", "/usr/bin/one");
    t.store().Save("New1", "Page", c.page);
    t.store().Save("New1", "No", c.no);
    t.store().Save("New1", "Name", "どこでもない");
    ASSERT_TRUE(t.Start());
    FormApp& form = t.form();
    // The flag is set by hand before the call and is still expected to be -1 at the end, so
    // ToggleRecentView draws the state it finds and doesn't flip it.
    form.RecentView = -1;
    t.app().recent.ToggleRecentView();
    t.app().slot_bar.MouseMove(MouseEvent{0, 0, 19, 19});
    t.app().slot_bar.MouseDown(MouseEvent{1, 0, 19, 19});
    t.app().launcher.Click(MouseEvent{1, 0, 19, 19});
    EXPECT_TRUE(t.fakes.runtime.boxes.empty());
    EXPECT_TRUE(t.fakes.shell.launched.empty());
    EXPECT_EQ(form.RecentView, -1) << "the view stays whole";
    EXPECT_EQ(form.PageText, "0");
    // PageTop still at 1 shows that the stored page number didn't turn the page.
    EXPECT_EQ(t.shared().PageTop, 1);
  }
}

TEST(HostileValues, ABadIconNumberLeavesOnlyItsOwnSlotBlank) {
  TestApp t;
  // The file holds a single picture, so 0 is the one icon number that can be found in it.
  t.fakes.shell.files["/icons/red"] = {SolidPicture(32, 32, kRed)};
  const char* numbers[] = {"0", "9e99", "-1", "0", "1e400", "0"};
  for (int n = 1; n <= 6; ++n) {
    t.store().Save(EntrySection(n), "IconFile", "/icons/red");
    t.store().Save(EntrySection(n), "IconNo", numbers[n - 1]);
  }
  ASSERT_TRUE(t.Start());
  const Surface& bar = t.form().MainBar.surface();
  std::string red;
  // Slot n's icon starts at 38 * n - 35 and 16 more reaches its middle: slot 1 is read at x = 19,
  // slot 2 at x = 57. The letters spell the row, so a failure shows at once which slot is wrong.
  for (int n = 1; n <= 6; ++n) red += bar.pixel(38 * n - 35 + 16, 19) == kRed ? 'R' : '-';
  EXPECT_EQ(red, "R--R-R");
  EXPECT_TRUE(t.fakes.runtime.boxes.empty());
}

// A place is moved only when no part of the window would be seen. For 99999999 the second monitor
// is nearest, and its right edge of 31200 less the width of 6690 gives 24510. At 20000, 9500 the
// left is kept, and the top becomes 9000 - 1515 = 7485.
TEST(HostileValues, AStoredPlaceOffEveryMonitorComesBackToTheNearest) {
  constexpr double kTwips = 15, kWidth = 446 * kTwips, kHeight = 101 * kTwips;
  // The desktop stays within what 16-bit twips can hold.
  const std::vector<MonitorArea> two = {{0, 0, 1280 * kTwips, 1024 * kTwips},
                                        {1280 * kTwips, 0, 800 * kTwips, 600 * kTwips}};
  const struct {
    const char* left;
    const char* top;
    double want_left, want_top;
  } cases[] = {
      {"99999999", "300", 2080 * kTwips - kWidth, 300},
      {"-9e99", "-9e99", 0, 0},
      {"9e999", "9e999", 1280 * kTwips - kWidth, 1024 * kTwips - kHeight},  // the primary
      {"20000", "9500", 20000, 600 * kTwips - kHeight},   // just below the second
      {"-1500", "-300", -1500, -300},                     // partly seen: left alone
      {"21000", "4500", 21000, 4500},                     // on the second monitor
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.left) + ", " + c.top);
    TestApp t;
    // The monitors must be in place before Start, since that is when the stored place is read and
    // corrected.
    t.fakes.toolkit.screen.monitors = two;
    t.store().Save("FormApp", "Left", c.left);
    t.store().Save("FormApp", "Top", c.top);
    ASSERT_TRUE(t.Start());
    EXPECT_EQ(t.form().left(), c.want_left);
    EXPECT_EQ(t.form().top(), c.want_top);
    EXPECT_TRUE(t.fakes.runtime.boxes.empty());
  }
}

TEST(HostileValues, TheEntryEditorOpensOnAMonitorWhateverPlaceWasStored) {
  TestApp t;
  t.store().Save("FormSettei", "Left", "32000");
  t.store().Save("FormSettei", "Top", "-32000");
  ASSERT_TRUE(t.Start());
  // Neither -1 is an expected place, so the checks below also fail if the editor never opens.
  double left = -1, top = -1;
  // The step runs while the editor is open, inside OpenEntryEditor. It has to be queued first, and
  // it copies the place out before it unloads the form.
  t.fakes.toolkit.modal_steps.push_back([&](Form& editor) {
    left = editor.left();
    top = editor.top();
    editor.Unload();
  });
  t.shared().SelSlot = 1;
  t.app().entry_editor.OpenEntryEditor();
  EXPECT_EQ(left, 1280 * 15 - t.app().forms.settei().width());
  EXPECT_EQ(top, 0);
}

// A bad index raises the program's own Failure with its kind, while foreign exceptions are turned
// into fixed texts: out_of_range gets the general application error and bad_alloc the out of
// memory text.
TEST(HostileValues, AnIndexOutsideItsListFailsInWordsOfOurOwn) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  try {
    t.shared().NewList(11);
    // Reached only if NewList didn't throw, which would otherwise pass unnoticed.
    ADD_FAILURE() << "position 11 of ten";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::kSubscriptOutOfRange);
  }
  // Whatever escapes a handler is told in Japanese, never in a library's words.
  ReportFailure(t.fakes.runtime, std::out_of_range("array::at: __n (which is 11) >= _Nm (which is 10)"));
  ReportFailure(t.fakes.runtime, std::bad_alloc());
  ASSERT_EQ(t.fakes.runtime.boxes.size(), 2u);
  EXPECT_EQ(t.fakes.runtime.boxes[0].prompt, "アプリケーション定義またはオブジェクト定義のエラーです。");
  EXPECT_EQ(t.fakes.runtime.boxes[1].prompt, "メモリが不足しています。");
}

}  // namespace
}  // namespace poko
