/*
 * Drives the alarm check through a started application whose clock, store and beeper are fakes. A
 * test stores its alarms, starts the window, sets the fake time and calls Tick itself, so no real
 * time passes. What fired shows in the recorded beeps, in the notification form and in the
 * in-memory AlarmList, where a fired row goes blank while the store keeps it. Alarms have to be
 * stored before Start, and date and time set before the Tick that is to see them.
 */
#include "clock/alarm_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TestApp;

// The stored alarms as Jikoku/Message pairs by number.
using StoredAlarms = std::map<int, std::pair<std::string, std::string>>;

// A main window started with these alarms stored, its clock at 2026/12/20
// 09:41:59 and no beep heard yet.
class AlarmRun {
 public:
  void Start(const StoredAlarms& alarms) {
    for (const auto& [i, alarm] : alarms) {
      const std::string number = std::to_string(i);
      // An empty half is not written at all, so the store then lacks the key rather than holding
      // an empty text.
      if (!alarm.first.empty()) t_.store().Save("Alarm", "Jikoku" + number, alarm.first);
      if (!alarm.second.empty()) t_.store().Save("Alarm", "Message" + number, alarm.second);
    }
    ASSERT_TRUE(t_.Start());
    At("09:41:59");
    Tick();
    // Dropping whatever start-up and the first tick recorded lets Beeps count from zero.
    t_.fakes.user.beeps.clear();
  }
  void At(const std::string& time) { t_.fakes.runtime.time = time; }
  void Tick() { t_.app().clock.Tick(); }
  int Beeps() const {
    for (const std::uint32_t beep : t_.fakes.user.beeps) EXPECT_EQ(beep, MB_ICONWARNING);
    return static_cast<int>(t_.fakes.user.beeps.size());
  }
  bool WindowOpen() { return t_.app().forms.alarm2.loaded(); }
  // Asking for the form loads it if it is not open, so check WindowOpen first or the question
  // itself opens one.
  std::string WindowMessage() { return t_.app().forms.alarm2().PD.caption(); }

  TestApp t_;
};

class AlarmCheckTest : public ::testing::Test, public AlarmRun {};

TEST_F(AlarmCheckTest, AnAlarmFiresOnceOnTheFirstTickOfItsMinuteAndIsThenDisarmed) {
  Start({{1, {"09:42", "会議"}}});
  Tick();
  EXPECT_EQ(Beeps(), 0);
  EXPECT_FALSE(WindowOpen());

  At("09:42:00");
  Tick();
  EXPECT_EQ(Beeps(), 1);
  ASSERT_TRUE(WindowOpen());
  EXPECT_TRUE(t_.app().forms.alarm2().visible());
  EXPECT_EQ(WindowMessage(), "会議");
  EXPECT_EQ(t_.shared().PassNo, 1);
  EXPECT_EQ(t_.shared().AlarmList(1).Jikoku, "");
  EXPECT_EQ(t_.shared().AlarmList(1).Message, "");

  // The rest of the minute, the same second included, finds row 1 blank, so the count stays at 1.
  for (const char* later : {"09:42:00", "09:42:01", "09:42:59"}) {
    At(later);
    Tick();
  }
  EXPECT_EQ(Beeps(), 1);
  // Disarmed in memory only.
  EXPECT_EQ(t_.store().Get("Alarm", "Jikoku1"), "09:42");
  EXPECT_EQ(t_.store().Get("Alarm", "Message1"), "会議");
}

TEST_F(AlarmCheckTest, OneTickFiresEveryAlarmOfItsMinute) {
  const struct {
    const char* name;
    StoredAlarms stored;
    std::int16_t sound_off;
    // Beeps count per alarm, not per tick: three alarms at 09:42 give 3, though only one window
    // opens.
    int beeps;
    const char* message;  // the window's, nullptr for none
    std::vector<int> disarmed;
  } cases[] = {
      {"an empty message beeps without a window", {{4, {"09:42", ""}}}, 0, 1, nullptr, {4}},
      {"the lower-numbered message of several",
       {{2, {"09:42", ""}}, {5, {"09:42", "五"}}, {7, {"09:42", "七"}}, {8, {"09:43", "八"}}},
       0,
       3,
       "五",
       {2, 5, 7}},
      {"alarm sound off: the window alone", {{3, {"09:42", "静か"}}}, 1, 0, "静か", {3}},
      {"alarm sound off and no message: nothing to notice",
       {{3, {"09:42", ""}}},
       1,
       0,
       nullptr,
       {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AlarmRun run;
    run.t_.store().Save("CheckValue", "AlarmOtoOff", std::to_string(c.sound_off));
    run.Start(c.stored);
    run.At("09:42:00");
    run.Tick();
    EXPECT_EQ(run.Beeps(), c.beeps);
    EXPECT_EQ(run.WindowOpen(), c.message != nullptr);
    if (c.message != nullptr) {
      EXPECT_EQ(run.WindowMessage(), c.message);
    }
    for (const int i : c.disarmed) EXPECT_EQ(run.t_.shared().AlarmList(i).Jikoku, "") << i;
    for (const auto& [i, alarm] : c.stored) {
      if (alarm.first != "09:42") {
        EXPECT_EQ(run.t_.shared().AlarmList(i).Jikoku, alarm.first) << i;
      }
    }
  }
}

TEST_F(AlarmCheckTest, AnOpenWindowKeepsItsMessageWhenTheNextAlarmFires) {
  Start({{1, {"09:42", "一番目"}}, {2, {"09:43", "二番目"}}});
  At("09:42:00");
  Tick();
  FormAlarm2& window = t_.app().forms.alarm2();
  ASSERT_EQ(window.PD.caption(), "一番目");
  At("09:43:00");
  Tick();
  EXPECT_EQ(Beeps(), 2);
  // The same address means the open form was kept, not replaced; the second alarm still beeps and
  // is disarmed.
  EXPECT_EQ(&t_.app().forms.alarm2(), &window);
  EXPECT_EQ(window.PD.caption(), "一番目");
  EXPECT_EQ(t_.shared().AlarmList(2).Jikoku, "");
}

TEST_F(AlarmCheckTest, HandEditedAlarmsNeverFireWrongly) {
  Start({{1, {"7:5", "短い"}},
         {2, {"25:00", "ありえない"}},
         {3, {"9:42", "ゼロなし"}},
         {4, {"", "時刻なし"}},
         {5, {"09:42:30", "長い時刻"}},
         {6, {"09:4", "欠けた分"}},
         {7, {"１０:００", "全角"}}});
  EXPECT_EQ(t_.shared().AlarmList(5).Jikoku, "09:42");  // the first five characters
  // Five characters but 13 bytes, so the cut to five counts characters; a cut by bytes would split
  // the second digit.
  EXPECT_EQ(t_.shared().AlarmList(7).Jikoku, "１０:００");
  // Times that a loose reading of the rows could match: 07:05 for 7:5, 01:00 for 25:00 wrapped
  // round a day, 09:04 for 09:4, 10:00 for the full-width digits, 00:00 for the blank.
  for (const char* time :
       {"07:05:00", "7:05:00", "01:00:00", "09:04:00", "10:00:00", "00:00:00", "", "garbage"}) {
    At(time);
    Tick();
  }
  EXPECT_EQ(Beeps(), 0);
  EXPECT_FALSE(WindowOpen());
  // The one whose first five characters are a time fires at that time.
  At("09:42:00");
  Tick();
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(WindowMessage(), "長い時刻");
  // Firing blanks the message as well as the time, so a message still there shows that the row
  // never fired; at 09:42 that includes 9:42 without its zero.
  for (const int i : {1, 2, 3, 4, 6, 7}) EXPECT_NE(t_.shared().AlarmList(i).Message, "") << i;
}

TEST_F(AlarmCheckTest, AlarmsOffLeavesThemArmed) {
  t_.store().Save("CheckValue", "AlarmOff", "1");
  Start({{1, {"09:42", "会議"}}});
  At("09:42:00");
  Tick();
  EXPECT_EQ(Beeps(), 0);
  EXPECT_FALSE(WindowOpen());
  EXPECT_EQ(t_.shared().AlarmList(1).Jikoku, "09:42");
  // Switched on again within the minute, it fires.
  t_.shared().AlarmOff = 0;
  Tick();
  EXPECT_EQ(Beeps(), 1);
  EXPECT_TRUE(WindowOpen());
}

TEST_F(AlarmCheckTest, EveryAlarmIsArmedAgainOnANewDay) {
  Start({{1, {"09:42", "毎朝"}}, {2, {"00:00", "真夜中"}}});
  At("09:42:00");
  Tick();
  // Closed so that the next alarm gets a new window; an open one would go on showing this message.
  t_.app().forms.alarm2().CmdExit.Click();
  ASSERT_EQ(t_.shared().AlarmList(1).Jikoku, "");
  // The same day comes round no more.
  At("23:59:59");
  Tick();
  EXPECT_EQ(t_.shared().AlarmList(1).Jikoku, "");
  EXPECT_EQ(Beeps(), 1);

  // The first tick of the new day arms them all and fires midnight's.
  t_.fakes.runtime.date = "2026/12/21";
  At("00:00:00");
  Tick();
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(WindowMessage(), "真夜中");
  EXPECT_EQ(t_.shared().AlarmList(1).Jikoku, "09:42");
  t_.app().forms.alarm2().CmdExit.Click();
  At("09:42:00");
  Tick();
  EXPECT_EQ(Beeps(), 3);
  EXPECT_EQ(WindowMessage(), "毎朝");
}

TEST_F(AlarmCheckTest, AnEditorOpenAtTheNewDayHandsBackTheAlarmsArmed) {
  Start({{1, {"09:42", "毎朝"}}, {2, {"10:00", "十時"}}});
  At("09:42:00");
  Tick();
  t_.app().forms.alarm2().CmdExit.Click();
  FormAlarmSet& editor = t_.app().forms.alarm_set();
  ASSERT_EQ(editor.LbJikoku(1).caption(), "");
  // A row changed in the editor is stored at once, and so kept.
  editor.CmdTuiSaku.Click();
  // One click on CmdTuiSaku switched from adding to deleting, so this click blanks row 2 on the
  // form and in the store.
  editor.LbJikoku(2).on_click();
  t_.fakes.runtime.date = "2026/12/21";
  At("00:00:00");
  Tick();
  EXPECT_EQ(editor.LbJikoku(1).caption(), "09:42");
  EXPECT_EQ(editor.LbMessage(1).caption(), "毎朝");
  EXPECT_EQ(editor.LbJikoku(2).caption(), "");
  // Closing copies the editor's rows over AlarmList. Had row 1 stayed blank on the form, this
  // would disarm the alarm the new day had just armed.
  editor.CmdOk.Click();
  EXPECT_EQ(t_.shared().AlarmList(1).Jikoku, "09:42");
  EXPECT_EQ(t_.shared().AlarmList(2).Jikoku, "");
}

}  // namespace
}  // namespace poko
