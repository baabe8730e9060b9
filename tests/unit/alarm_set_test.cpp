/*
 * Exercises the form that edits the ten alarms and can also set the clock. Opening fills ten rows
 * from AlarmList, the copy in memory. A click on a row's time changes that row by the current
 * mode, adding or deleting, and writes it to the store at once, while AlarmList waits until CmdOk
 * closes the form. A click on the clock picture turns the same controls over to setting the clock,
 * which lasts until the form closes. Each opening starts afresh in add mode, so the tests ask for
 * the form again after a close.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "clock/form_alarm_set.h"
#include "platform/time_of_day.h"
#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TestApp;

// The editor opened over a started main window whose alarm list holds what
// is stored.
class AlarmSetTest : public ::testing::Test {
 protected:
  FormAlarmSet& Open() {
    EXPECT_TRUE(t_.Start());
    // Start-up may beep and place windows too; clearing the records leaves only what the editor
    // does.
    t_.fakes.user.beeps.clear();
    t_.fakes.user.window_pos.clear();
    return t_.app().forms.alarm_set();
  }
  std::pair<std::string, std::string> StoredRow(int i) {
    const std::string number = std::to_string(i);
    // The default tells a key that was never written from one stored as an empty text.
    return {t_.store().Get("Alarm", "Jikoku" + number, "(none)"),
            t_.store().Get("Alarm", "Message" + number, "(none)")};
  }
  static std::pair<std::string, std::string> Row(FormAlarmSet& editor, int i) {
    return {editor.LbJikoku(i).caption(), editor.LbMessage(i).caption()};
  }

  TestApp t_;
};

TEST_F(AlarmSetTest, OpensInAddModeWithTheRowsOfTheAlarmList) {
  const std::string hundred = std::string(60, 'a') + std::string(40, 'b');
  t_.store().Save("Alarm", "Jikoku1", "07:30");
  t_.store().Save("Alarm", "Message1", "起床");
  t_.store().Save("Alarm", "Jikoku2", "7:5");
  t_.store().Save("Alarm", "Jikoku3", "25:00");
  t_.store().Save("Alarm", "Message3", hundred);
  t_.store().Save("Alarm", "Message4", "時刻なし");
  t_.store().Save("FormAlarmSet", "Left", "1500");
  t_.store().Save("FormAlarmSet", "Top", "900");
  FormAlarmSet& editor = Open();
  EXPECT_EQ(editor.caption(), "アラーム設定");
  EXPECT_FALSE(editor.control_box());
  EXPECT_EQ(std::make_pair(editor.left(), editor.top()), std::make_pair(1500.0, 900.0));
  EXPECT_EQ(std::make_pair(editor.width(), editor.height()), std::make_pair(5600.0, 3500.0));
  // Hand-edited rows show as stored.
  EXPECT_EQ(Row(editor, 1), std::make_pair(std::string("07:30"), std::string("起床")));
  EXPECT_EQ(Row(editor, 2), std::make_pair(std::string("7:5"), std::string()));
  EXPECT_EQ(Row(editor, 3), std::make_pair(std::string("25:00"), hundred));
  EXPECT_EQ(Row(editor, 4), std::make_pair(std::string(), std::string("時刻なし")));
  EXPECT_EQ(Row(editor, 10), std::make_pair(std::string(), std::string()));

  EXPECT_EQ(editor.CmdTuiSaku.caption(), "ﾓｰﾄﾞ変更：追加ﾓｰﾄﾞ");
  EXPECT_EQ(editor.HS.value(), 0);
  // The bar counts minutes of the day: 1439 is 23:59, the small step a minute and the large one an
  // hour.
  EXPECT_EQ(std::make_pair(editor.HS.min(), editor.HS.max()), std::make_pair(0, 1439));
  EXPECT_EQ(std::make_pair(editor.HS.small_change(), editor.HS.large_change()),
            std::make_pair(1, 60));
  // Blank though the bar stands at 0: no time counts as chosen until the bar changes, and a click
  // on a row in add mode then does nothing.
  EXPECT_EQ(editor.LbSetJikoku.caption(), "");
  for (const Image* picture : {&editor.ImYonaka, &editor.ImAsa, &editor.ImHiru, &editor.ImYoru}) {
    EXPECT_FALSE(picture->visible()) << picture->name();
  }
  EXPECT_TRUE(editor.Op(0).value());
  EXPECT_FALSE(editor.Op(1).value());
  EXPECT_FALSE(editor.Txt.visible());
  EXPECT_EQ(editor.Txt.max_length(), 20);
  EXPECT_EQ(editor.CmdOk.caption(), "戻る");
}

TEST_F(AlarmSetTest, RowsTakeTheirColoursAndPlaces) {
  constexpr Color kCyanRow{0x00FFFF80}, kGreenRow{0x0080FF80}, kYellowRow{0x0080FFFF},
      kPinkRow{0x00FF80FF};
  // Rows 1 to 5 alternate cyan and green, rows 6 to 10 yellow and pink. Rows count from 1 and the
  // array from 0, hence the i - 1 below.
  const std::array<Color, 10> expected = {kCyanRow,   kGreenRow, kCyanRow,   kGreenRow, kCyanRow,
                                          kYellowRow, kPinkRow,  kYellowRow, kPinkRow,  kYellowRow};
  FormAlarmSet& editor = Open();
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const Label& time = editor.LbJikoku(i);
    const Label& message = editor.LbMessage(i);
    EXPECT_EQ(time.back_color(), expected[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(message.back_color(), expected[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(time.top(), 60 + 300 * (i - 1));
    EXPECT_EQ(message.top(), time.top());
    EXPECT_EQ(std::make_pair(time.left(), time.width()), std::make_pair(2580.0, 615.0));
    EXPECT_EQ(std::make_pair(message.left(), message.width()), std::make_pair(3240.0, 2175.0));
    EXPECT_TRUE(time.framed());
    EXPECT_TRUE(message.framed());
    EXPECT_EQ(time.alignment(), Alignment::kCenter);
  }
}

TEST_F(AlarmSetTest, TheScrollBarPicksATimeAndItsPicture) {
  // The values lie on both sides of each change of picture: 360 is 6 x 60, so 06:00, and 359 is
  // still night. 0 comes last, when the bar stands at 1439, so setting it is a real change.
  const struct {
    int value;
    const char* time;
    int picture;  // 0 night, 1 morning, 2 noon, 3 evening
  } cases[] = {{1, "00:01", 0},    {359, "05:59", 0},  {360, "06:00", 1},
               {719, "11:59", 1},  {720, "12:00", 2},  {1079, "17:59", 2},
               {1080, "18:00", 3}, {1439, "23:59", 3}, {0, "00:00", 0}};
  FormAlarmSet& editor = Open();
  const std::array<const Image*, 4> pictures = {&editor.ImYonaka, &editor.ImAsa, &editor.ImHiru,
                                                &editor.ImYoru};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    editor.HS.SetValue(c.value);
    EXPECT_EQ(editor.LbSetJikoku.caption(), c.time);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(pictures[k]->visible(), k == c.picture) << k;
  }
}

TEST_F(AlarmSetTest, AClickOnATimeChangesItsRowByTheModeAndStoresIt) {
  const struct {
    const char* name;
    // A plain function pointer, so the lambdas below can capture nothing and get all they need
    // from the form.
    void (*act)(FormAlarmSet&);
    std::pair<std::string, std::string> row;
  } cases[] = {
      {"add before any time is chosen: unchanged", [](FormAlarmSet&) {}, {"7:5", "前の"}},
      {"add with the sound", [](FormAlarmSet& e) { e.HS.SetValue(600); }, {"10:00", ""}},
      {"add with a message",
       [](FormAlarmSet& e) {
         e.HS.SetValue(615);
         e.Op(1).SetValue(true);
         e.Txt.SetText("会議");
       },
       {"10:15", "会議"}},
      {"add with the message chosen and empty",
       [](FormAlarmSet& e) {
         e.HS.SetValue(1439);
         e.Op(1).SetValue(true);
       },
       {"23:59", ""}},
      {"add with a message typed, then the sound chosen",
       [](FormAlarmSet& e) {
         e.HS.SetValue(60);
         e.Op(1).SetValue(true);
         // Text typed earlier does not count once the sound is chosen: the row's message comes out
         // empty.
         e.Txt.SetText("使わない");
         e.Op(0).SetValue(true);
       },
       {"01:00", ""}},
      {"delete",
       [](FormAlarmSet& e) {
         // The chosen time plays no part in delete mode; both halves of the row go blank.
         e.HS.SetValue(600);
         e.CmdTuiSaku.Click();
       },
       {"", ""}},
      {"add again after delete",
       [](FormAlarmSet& e) {
         e.HS.SetValue(600);
         e.CmdTuiSaku.Click();
         // The second click returns to add mode with the time still chosen, so 600 gives 10:00.
         e.CmdTuiSaku.Click();
       },
       {"10:00", ""}},
      {"clock setting: unchanged",
       [](FormAlarmSet& e) { e.ImTimeSet.on_click(); },
       {"7:5", "前の"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp t;
    // Stored as 7:5, not 07:05, so a case that should change nothing would also show a time being
    // tidied up.
    t.store().Save("Alarm", "Jikoku4", "7:5");
    t.store().Save("Alarm", "Message4", "前の");
    ASSERT_TRUE(t.Start());
    FormAlarmSet& editor = t.app().forms.alarm_set();
    c.act(editor);
    // Only this click applies mode, time and message to the row; act merely prepares them.
    editor.LbJikoku(4).on_click();
    EXPECT_EQ(Row(editor, 4), c.row);
    EXPECT_EQ(t.store().Get("Alarm", "Jikoku4"), c.row.first);
    EXPECT_EQ(t.store().Get("Alarm", "Message4"), c.row.second);
    // Only that row; the list in memory waits for the close.
    EXPECT_EQ(t.store().Get("Alarm", "Jikoku5", "(none)"), "(none)");
    EXPECT_EQ(t.shared().AlarmList(4).Jikoku, "7:5");
  }
}

TEST_F(AlarmSetTest, ClosingHandsTheRowsToTheCheckAndKeepsThePlace) {
  // With this setting the first placement recorded is HWND_NOTOPMOST when the editor opens, and
  // closing must add HWND_TOPMOST to undo it.
  t_.store().Save("CheckValue", "Temae", "1");
  t_.store().Save("Alarm", "Jikoku1", "09:42");
  t_.store().Save("Alarm", "Message1", "会議");
  t_.store().Save("Alarm", "Jikoku2", "12:00");
  ASSERT_TRUE(t_.Start());
  // Alarm 1 has fired in this run: an empty row, though the store holds it.
  t_.fakes.runtime.time = "09:42:00";
  t_.app().clock.Tick();
  t_.app().forms.alarm2().CmdExit.Click();
  t_.fakes.user.window_pos.clear();
  FormAlarmSet& editor = t_.app().forms.alarm_set();
  ASSERT_EQ(t_.fakes.user.window_pos.size(), 1u);
  EXPECT_EQ(t_.fakes.user.window_pos[0].insert_after, HWND_NOTOPMOST);
  EXPECT_EQ(Row(editor, 1), std::make_pair(std::string(), std::string()));
  // 1000 minutes are 16 x 60 + 40, so 16:40.
  editor.HS.SetValue(1000);
  editor.LbJikoku(3).on_click();
  // Fractions round to the nearest whole number: 4321.4 is kept as 4321 and 1234.6 as 1235.
  editor.NotifyMoved(4321.4, 1234.6);
  editor.CmdOk.Click();

  EXPECT_TRUE(editor.unloaded());
  ASSERT_EQ(t_.fakes.user.window_pos.size(), 2u);
  EXPECT_EQ(t_.fakes.user.window_pos[1].insert_after, HWND_TOPMOST);
  EXPECT_EQ(t_.shared().AlarmList(1).Jikoku, "");  // disarmed for the rest of the run
  // Only clicked rows are written to the store, so the blank row 1 has not wiped out the alarm,
  // which a new day can arm again.
  EXPECT_EQ(StoredRow(1), std::make_pair(std::string("09:42"), std::string("会議")));
  EXPECT_EQ(t_.shared().AlarmList(2).Jikoku, "12:00");
  EXPECT_EQ(t_.shared().AlarmList(3).Jikoku, "16:40");
  EXPECT_EQ(t_.shared().AlarmSetLeft, 4321);
  EXPECT_EQ(t_.shared().AlarmSetTop, 1235);

  // The next opening starts afresh, at the kept place.
  FormAlarmSet& again = t_.app().forms.alarm_set();
  EXPECT_EQ(again.LbSetJikoku.caption(), "");
  EXPECT_EQ(std::make_pair(again.left(), again.top()), std::make_pair(4321.0, 1235.0));
  EXPECT_EQ(Row(again, 3), std::make_pair(std::string("16:40"), std::string()));
}

TEST_F(AlarmSetTest, TheClockPictureEntersClockSettingUntilTheEditorCloses) {
  FormAlarmSet& editor = Open();
  t_.fakes.runtime.time = "14:03:27";
  editor.ImTimeSet.on_click();
  EXPECT_EQ(editor.Txt.text(), "14:03:27");
  EXPECT_EQ(editor.Op(1).caption(), "時刻を入力して下さい");
  EXPECT_TRUE(editor.Op(1).value());
  EXPECT_FALSE(editor.Op(0).value());
  EXPECT_TRUE(editor.Txt.visible());
  EXPECT_EQ(editor.CmdTuiSaku.caption(), "時刻セット");
  // The casts give the list one element type, which the loop needs to deduce it from controls of
  // different classes.
  for (const Control* hidden :
       {static_cast<const Control*>(&editor.Label1),
        static_cast<const Control*>(&editor.LbSetJikoku), static_cast<const Control*>(&editor.HS),
        static_cast<const Control*>(&editor.Op(0))}) {
    EXPECT_FALSE(hidden->visible()) << hidden->name();
  }
  // In this mode the button no longer switches between add and delete but sets the clock from the
  // text.
  editor.CmdTuiSaku.Click();
  EXPECT_EQ(t_.fakes.runtime.clock_settings, std::vector<std::string>{"14:03:27"});
  EXPECT_EQ(editor.CmdTuiSaku.caption(), "時刻セット");
  editor.CmdOk.Click();
  EXPECT_EQ(t_.app().forms.alarm_set().CmdTuiSaku.caption(), "ﾓｰﾄﾞ変更：追加ﾓｰﾄﾞ");
}

TEST_F(AlarmSetTest, OnlyATimeOfDaySetsTheClock) {
  // The hour takes one or two digits, minutes and seconds exactly two, and the seconds may be left
  // out: 9:05 is 9 x 3600 + 5 x 60 = 32700, while 12:5 is refused. Spaces, signs, full-width
  // digits and a suffix such as pm are refused as well.
  const struct {
    const char* text;
    std::optional<int> second;
  } cases[] = {
      {"9:05", 9 * 3600 + 5 * 60},
      {"09:05", 9 * 3600 + 5 * 60},
      {"0:00", 0},
      {"23:59:59", 86399},
      {"14:03:27", 14 * 3600 + 3 * 60 + 27},
      {"24:00", std::nullopt},
      {"25:00", std::nullopt},
      {"12:60", std::nullopt},
      {"12:00:60", std::nullopt},
      {"12:5", std::nullopt},
      {"123:00", std::nullopt},
      {"12", std::nullopt},
      {"12:00:00:00", std::nullopt},
      {":30", std::nullopt},
      {" 9:00", std::nullopt},
      {"9:00 ", std::nullopt},
      {"-1:00", std::nullopt},
      {"１２:００", std::nullopt},
      {"9:00pm", std::nullopt},
      {"", std::nullopt},
  };
  FormAlarmSet& editor = Open();
  editor.ImTimeSet.on_click();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SecondOfDay(c.text), c.second);
    // One editor serves all the cases, so each must begin with empty records.
    t_.fakes.runtime.boxes.clear();
    t_.fakes.runtime.clock_settings.clear();
    t_.fakes.user.beeps.clear();
    editor.Txt.SetText(c.text);
    editor.CmdTuiSaku.Click();
    if (c.second) {
      EXPECT_EQ(t_.fakes.runtime.clock_settings, std::vector<std::string>{c.text});
      EXPECT_TRUE(t_.fakes.runtime.boxes.empty());
      EXPECT_TRUE(t_.fakes.user.beeps.empty());
    } else {
      EXPECT_TRUE(t_.fakes.runtime.clock_settings.empty());
      EXPECT_EQ(t_.fakes.user.beeps, std::vector<std::uint32_t>{MB_ICONWARNING});
      // Asserted, since the lines below read boxes[0], which an empty list does not have.
      ASSERT_EQ(t_.fakes.runtime.boxes.size(), 1u);
      EXPECT_EQ(t_.fakes.runtime.boxes[0].prompt, "時刻が間違っています!!");
      EXPECT_EQ(t_.fakes.runtime.boxes[0].style, vbOKOnly | vbExclamation);
      EXPECT_EQ(t_.fakes.runtime.boxes[0].title, "ぽこぽこ95");
    }
    // The text stays for correction, in clock-setting mode.
    EXPECT_EQ(editor.Txt.text(), c.text);
    EXPECT_EQ(editor.CmdTuiSaku.caption(), "時刻セット");
  }
}

TEST_F(AlarmSetTest, HelpSendsF1) {
  FormAlarmSet& editor = Open();
  editor.CmdHelp.Click();
  // The key goes out in SendKeys notation, as if F1 had been pressed.
  EXPECT_EQ(t_.fakes.runtime.sent_keys, std::vector<std::string>{"{F1}"});
}

}  // namespace
}  // namespace poko
