/*
 * Each test builds its own TestApp, optionally seeds the stored settings or swaps a fake's state,
 * and then calls Start, which runs the launcher's start-up against fakes. Seeding has to come
 * before Start, since start-up reads the stored values into the form and the shared state. The
 * checks then look at the form, at the shared state, and at what the fakes recorded: message
 * boxes, beeps, window placement and call order. The exit tests drive AppExit or the session-end
 * callback after a start and read the settings back from the store. Where nothing may be written,
 * two text dumps of the database are compared.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <utility>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TestApp;

// Sorting by the first three columns makes the text depend on the rows alone and not on the order
// they were inserted, so equal dumps mean equal settings. The read-only open keeps the check from
// creating the file: with no file or no table, the result is an empty string both before and
// after.
std::string Dump(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::string rows;
  sqlite3_exec(
      db, "SELECT app, section, key, value FROM settings ORDER BY 1, 2, 3",
      [](void* out, int columns, char** values, char**) {
        // The lambda captures nothing, because sqlite3_exec takes a plain function pointer; the
        // string to append to arrives through the void pointer instead. Each value is followed by
        // a bar, so neighbouring columns cannot run together.
        for (int i = 0; i < columns; ++i) *static_cast<std::string*>(out) += std::string(values[i]) + "|";
        *static_cast<std::string*>(out) += "\n";
        // Zero tells sqlite3_exec to go on with the next row; another value would stop the query.
        return 0;
      },
      &rows, nullptr);
  sqlite3_close(db);
  return rows;
}

TEST(Startup, FirstRunWithAnEmptyStore) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  FormApp& form = t.form();
  EXPECT_TRUE(form.visible());
  EXPECT_EQ(form.left(), 0);
  EXPECT_EQ(form.top(), 0);
  // Form sizes are in twips, here 15 to the pixel: 446 * 15 = 6690 wide and 101 * 15 = 1515 high.
  // The window call checked further down gets the same size as 446 by 101 pixels.
  EXPECT_EQ(form.width(), 446 * 15);
  EXPECT_EQ(form.height(), 101 * 15);
  EXPECT_EQ(form.back_color(), kGrey);  // the dark scheme
  EXPECT_TRUE(form.ImTopB.visible());
  EXPECT_FALSE(form.ImTopH.visible());
  // Only the scheme shown has its picture read.
  EXPECT_EQ(form.ImTopB.surface().background().at(0, 0), 0xFF808080u);
  EXPECT_TRUE(form.ImTopH.surface().background().empty());
  EXPECT_EQ(form.PageText, "1");
  EXPECT_EQ(form.ClockShow, -1);
  EXPECT_TRUE(form.TMdatetime.enabled());
  EXPECT_EQ(t.shared().PageTop, 1);
  EXPECT_EQ(t.shared().FocusFree, -1);
  EXPECT_EQ(t.shared().Task, 1);
  EXPECT_TRUE(t.fakes.runtime.boxes.empty());
  EXPECT_TRUE(t.fakes.runtime.calls.empty()) << "alone, it brings nothing forward";
  EXPECT_EQ(t.fakes.runtime.help_file, "/opt/pokopoko95/help/pok95.html");
  EXPECT_EQ(t.fakes.runtime.events_run, 1);
  // Not on top: released at its place in pixels.
  ASSERT_EQ(t.fakes.user.window_pos.size(), 1u);
  const auto& pos = t.fakes.user.window_pos[0];
  EXPECT_EQ(pos.insert_after, HWND_NOTOPMOST);
  EXPECT_EQ(pos.flags, SWP_SHOWWINDOW);
  // Comparing tuples checks the four numbers at once, and a failure prints them together.
  EXPECT_EQ(std::make_tuple(pos.x, pos.y, pos.cx, pos.cy), std::make_tuple(0, 0, 446, 101));
  // The bars' layout.
  EXPECT_EQ(std::make_tuple(form.Picture2.left(), form.Picture2.top()), std::make_tuple(8.0, 8.0));
  EXPECT_EQ(std::make_tuple(form.MainBar.left(), form.MainBar.top()), std::make_tuple(11.0, 32.0));
  EXPECT_EQ(std::make_tuple(form.MenuBar.left(), form.MenuBar.top()), std::make_tuple(393.0, 32.0));
  EXPECT_EQ(std::make_tuple(form.ToolBar.left(), form.ToolBar.top()), std::make_tuple(11.0, 72.0));
  // The backgrounds went behind everything, dark first.
  EXPECT_EQ(t.fakes.toolkit.lowered, (std::vector<std::string>{"ImTopB", "ImTopH"}));
}

TEST(Startup, StoredPositionSchemeAndOptions) {
  TestApp t;
  // Values are stored as text and in twips. Top and Left differ, so that a mix-up of the two would
  // show in every check below.
  t.store().Save("FormApp", "Top", "1500");
  t.store().Save("FormApp", "Left", "3000");
  t.store().Save("CheckValue", "FormColor", "H");
  t.store().Save("CheckValue", "Temae", "1");
  ASSERT_TRUE(t.Start());
  FormApp& form = t.form();
  EXPECT_EQ(form.left(), 3000);
  EXPECT_EQ(form.top(), 1500);
  EXPECT_EQ(form.back_color(), kLightGrey);
  EXPECT_TRUE(form.ImTopH.visible());
  EXPECT_EQ(form.ImTopH.surface().background().at(0, 0), 0xFFC0C0C0u);
  EXPECT_TRUE(form.ImTopB.surface().background().empty());
  EXPECT_EQ(t.shared().HomeTop, 1500);
  EXPECT_EQ(t.shared().HomeLeft, 3000);
  ASSERT_EQ(t.fakes.user.window_pos.size(), 1u);
  const auto& pos = t.fakes.user.window_pos[0];
  // With Temae stored as 1 the window is placed topmost, where the first run, with nothing stored,
  // gave HWND_NOTOPMOST.
  EXPECT_EQ(pos.insert_after, HWND_TOPMOST);
  // The window call takes pixels: 3000 / 15 = 200 across and 1500 / 15 = 100 down.
  EXPECT_EQ(std::make_tuple(pos.x, pos.y, pos.cx, pos.cy), std::make_tuple(200, 100, 446, 101));
}

// The light scheme needs the exact text "H". A lower-case letter or a doubled "HH" falls back to
// dark, so the comparison neither ignores case nor looks at the first letter only. Each value gets
// a fresh TestApp, so no scheme carries over from the round before.
TEST(Startup, AnySchemeOtherThanCapitalHIsDark) {
  for (const char* stored : {"B", "b", "h", "", "HH"}) {
    TestApp t;
    t.store().Save("CheckValue", "FormColor", stored);
    ASSERT_TRUE(t.Start());
    EXPECT_EQ(t.form().back_color(), kGrey) << '"' << stored << '"';
    EXPECT_TRUE(t.form().ImTopB.visible());
  }
}

TEST(Startup, LargeFontsKeepThePixelSizeAndScaleTheStripFont) {
  TestApp t;
  // The fields are the screen's width and height in twips, then the twips per pixel in each
  // direction. At 12 per pixel the form is 446 * 12 = 5352 twips wide instead of 6690, yet still
  // 446 pixels.
  t.fakes.toolkit.screen = {1280 * 12.0, 1024 * 12.0, 12, 12};
  ASSERT_TRUE(t.Start());
  EXPECT_EQ(t.shared().TwipsX, 12);
  EXPECT_EQ(t.form().width(), 446 * 12);
  EXPECT_EQ(t.form().height(), 101 * 12);
  EXPECT_DOUBLE_EQ(t.form().Picture2.font().size, 7.2);
  // The work area is counted in pixels, 56 less than the screen each way: 1224 by 968.
  EXPECT_FLOAT_EQ(t.form().WorkW, 1280 - 56);
  EXPECT_FLOAT_EQ(t.form().WorkH, 1024 - 56);
}

// A 4K screen is 57600 twips wide: positions beyond 16 bits are kept whole,
// with no overflow at start-up.
TEST(Startup, PositionsOnAWideScreenAreKeptWhole) {
  TestApp t;
  t.fakes.toolkit.screen = {3840 * 15.0, 2160 * 15.0, 15, 15};
  // This one still fits a signed 16-bit number, whose largest value is 32767; the three positions
  // after it do not.
  t.store().Save("FormApp", "Top", "31500");
  t.store().Save("FormApp", "Left", "50000");
  t.store().Save("FormManbo", "Left", "57000");
  t.store().Save("FormAlarmSet", "Top", "40000");
  ASSERT_TRUE(t.Start());
  // An overflow while reading would appear as a box, as the next test shows with a value that does
  // overflow.
  EXPECT_TRUE(t.fakes.runtime.boxes.empty());
  EXPECT_EQ(std::make_tuple(t.shared().HomeLeft, t.shared().HomeTop), std::make_tuple(50000, 31500));
  EXPECT_EQ(t.shared().ManboLeft, 57000);
  EXPECT_EQ(t.shared().AlarmSetTop, 40000);
}

TEST(Startup, AFailingOptionIsReportedAndStartUpGoesOn) {
  TestApp t;
  t.store().Save("CheckValue", "IconKa", "99999");
  t.store().Save("CheckValue", "Temae", "1");
  ASSERT_TRUE(t.Start());
  ASSERT_EQ(t.fakes.runtime.boxes.size(), 1u);
  EXPECT_EQ(t.fakes.runtime.boxes[0].prompt, "オーバーフローしました。");
  EXPECT_EQ(t.fakes.runtime.boxes[0].style, 16);
  EXPECT_EQ(t.fakes.runtime.boxes[0].title, "ぽこぽこ95");
  // Temae still gets its stored 1, while Task stays 0 instead of the 1 that a full start gives.
  // The failure therefore ends the reading of the options but not the start-up, which goes on to
  // set the page text and enable the timer.
  EXPECT_EQ(t.shared().Temae, 1);
  EXPECT_EQ(t.shared().Task, 0);  // after the failing key
  EXPECT_EQ(t.form().PageText, "1");
  EXPECT_TRUE(t.form().TMdatetime.enabled());
}

TEST(Startup, ASecondInstanceSaysSoBringsTheFirstForwardAndEndsWithoutWriting) {
  TestApp t;
  t.store().Save("New1", "Page", "004");
  // The dump is taken before Start, so it also covers anything start-up itself might write.
  const std::string before = Dump(t.dir.file("settings.db"));
  t.fakes.runtime.other_instance = true;
  EXPECT_FALSE(t.Start());
  // 0x30 is 48, the same number as the box's style below, so sound and icon match.
  EXPECT_EQ(t.fakes.user.beeps, (std::vector<std::uint32_t>{0x30}));
  ASSERT_EQ(t.fakes.runtime.boxes.size(), 1u);
  EXPECT_EQ(t.fakes.runtime.boxes[0].prompt, "ぽこぽこ95は、既に起動されてます！！");
  EXPECT_EQ(t.fakes.runtime.boxes[0].style, 48);
  EXPECT_EQ(t.fakes.runtime.boxes[0].title, "ぽこぽこ95");
  // The running launcher comes forward once the box is answered, then this one ends.
  EXPECT_EQ(t.fakes.runtime.calls,
            (std::vector<std::string>{"MsgBox", "ActivatePrevInstance", "End"}));
  EXPECT_TRUE(t.form().visible());  // shown for a moment
  // The timer, enabled in a normal start, is still off: start-up stopped before reaching it.
  EXPECT_FALSE(t.form().TMdatetime.enabled());
  EXPECT_EQ(Dump(t.dir.file("settings.db")), before);
}

TEST(AppExit, CancelChangesNothing) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  // Memory now differs from the store, so a write despite the cancel would change the dump.
  t.shared().SetteiTop = 600;
  t.shared().NewList(1).Page = "002";
  const std::string before = Dump(t.dir.file("settings.db"));
  t.fakes.runtime.answers = {vbCancel};
  t.form().AppExit();
  EXPECT_EQ(t.fakes.user.beeps, (std::vector<std::uint32_t>{0x20}));
  ASSERT_EQ(t.fakes.runtime.boxes.size(), 1u);
  EXPECT_EQ(t.fakes.runtime.boxes[0].prompt, "<ぽこぽこ95> を終了しますか？");
  // 33 is 32 for the question icon plus 1 for the OK and Cancel buttons; the beep's 0x20 is the
  // same 32.
  EXPECT_EQ(t.fakes.runtime.boxes[0].style, 33);
  EXPECT_EQ(Dump(t.dir.file("settings.db")), before);
}

TEST(AppExit, OkWritesTheEditorPositionsAndTheRecentListThenEnds) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  t.shared().SetteiTop = 600;
  t.shared().SetteiLeft = -45;
  t.shared().AlarmSetTop = 30;
  t.shared().NewList(1).Page = "002";
  t.shared().NewList(1).No = "07";
  t.shared().NewList(1).Name = "電卓";
  t.form().Move(4500, 750);
  // No answer is queued here, and the exit goes ahead as after OK. The fake end of the program is
  // an exception, which lets the test carry on and inspect the store.
  EXPECT_THROW(t.form().AppExit(), testing::ProgramEnded);
  auto store = t.Reopen();
  EXPECT_EQ(store->Get("FormSettei", "Top"), "600");
  EXPECT_EQ(store->Get("FormSettei", "Left"), "-45");
  EXPECT_EQ(store->Get("FormAlarmSet", "Top"), "30");
  // Only Top was set for this window; Left is written all the same, with its starting value.
  EXPECT_EQ(store->Get("FormAlarmSet", "Left"), "0");
  EXPECT_EQ(store->Get("New1", "Page"), "002");
  EXPECT_EQ(store->Get("New1", "No"), "07");
  EXPECT_EQ(store->Get("New1", "Name"), "電卓");
  // Unused places in the recent list are written too, as three spaces, so the default "missing"
  // does not come back.
  EXPECT_EQ(store->Get("New2", "Page", "missing"), "   ");
  // The main window's own position is not written here.
  EXPECT_EQ(store->Get("FormApp", "Left", "missing"), "missing");
}

TEST(AppExit, AFailedSaveAsksWhetherToEndWithoutSaving) {
  for (const int answer : {vbYes, vbNo}) {
    TestApp t;
    ASSERT_TRUE(t.Start());
    t.shared().NewList(1).Page = "002";
    t.store().Save("New1", "Page", "001");  // the file exists from the first save on
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(t.dir.file("settings.db").c_str(), &other), SQLITE_OK);
    // A trigger is part of the database, so it also acts on the launcher's own connection and
    // makes its inserts fail. It can only be created once the settings table exists, which the
    // save above sees to.
    sqlite3_exec(other,
                 "CREATE TRIGGER refuse BEFORE INSERT ON settings"
                 " BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The answers go to the boxes in order: the question whether to quit, the error message, then
    // the question whether to end unsaved. Only the last one varies.
    t.fakes.runtime.answers = {vbOK, vbOK, answer};
    bool ended = false;
    try {
      t.form().AppExit();
    } catch (const testing::ProgramEnded&) {
      ended = true;
    }
    EXPECT_EQ(ended, answer == vbYes);
    ASSERT_EQ(t.fakes.runtime.boxes.size(), 3u);
    EXPECT_EQ(t.fakes.runtime.boxes[1].style, 16);
    EXPECT_NE(t.fakes.runtime.boxes[1].prompt.find("設定を保存できません"), std::string::npos);
    EXPECT_EQ(t.fakes.runtime.boxes[2].prompt, "設定を保存できませんでした。保存せずに終了しますか？");
    EXPECT_EQ(t.fakes.runtime.boxes[2].style, vbYesNo | vbQuestion);
  }
}

TEST(SessionEnd, WritesWhatTheOrderlyEndWritesWithoutAQuestion) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  t.shared().SetteiLeft = 900;
  t.shared().NewList(1).Page = "003";
  t.shared().NewList(1).No = "04";
  t.shared().NewList(1).Name = "端末";
  // Start leaves this callback with the fake runtime; the assertion stops the test before an empty
  // one could be called.
  ASSERT_TRUE(t.fakes.runtime.session_end);
  t.fakes.runtime.session_end();
  EXPECT_TRUE(t.fakes.runtime.boxes.empty());
  auto store = t.Reopen();
  EXPECT_EQ(store->Get("FormSettei", "Left"), "900");
  EXPECT_EQ(store->Get("New1", "Page"), "003");
  EXPECT_EQ(store->Get("New1", "No"), "04");
  EXPECT_EQ(store->Get("New1", "Name"), "端末");
}

TEST(SessionEnd, DuringStartUpWritesNothingOverWhatIsNotReadYet) {
  TestApp t;
  t.store().Save("New1", "Page", "004");
  t.store().Save("FormSettei", "Top", "750");
  const std::string before = Dump(t.dir.file("settings.db"));
  // The session ends while start-up lets pending events run, before the
  // recent-use list and the positions are read.
  t.fakes.runtime.on_events = [&t] {
    // The exchange clears the callback before calling it, so a later round of events cannot end
    // the session a second time.
    if (t.fakes.runtime.session_end) std::exchange(t.fakes.runtime.session_end, nullptr)();
  };
  ASSERT_TRUE(t.Start());
  EXPECT_EQ(Dump(t.dir.file("settings.db")), before);
}

}  // namespace
}  // namespace poko
