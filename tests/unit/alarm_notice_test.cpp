/*
 * Checks the borderless strip that announces an alarm: its layout, how it shortens a long message,
 * and the three ways it closes. On loading, the form takes its text from the AlarmList row whose
 * number is in PassNo, so both must be set before forms.alarm2() is first called. Timer and
 * buttons are fired by hand, and a hook on the fake toolkit's refresh watches the strip as it
 * narrows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock/form_alarm2.h"
#include "settings/values.h"
#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TestApp;

// The notification of alarm 2 with the message, over a started main window
// on a 1280 x 1024 screen.
class AlarmNoticeTest : public ::testing::Test {
 protected:
  FormAlarm2& Open(const std::string& message) {
    t_.fakes.toolkit.pictures["alarmshrink.png"] = testing::SolidPicture(28, 28, 0xFF1565C0);
    t_.fakes.toolkit.pictures["alarmexit.png"] = testing::SolidPicture(27, 27, 0xFFC62828);
    EXPECT_TRUE(t_.Start());
    t_.shared().AlarmList(2).Message = message;
    t_.shared().PassNo = 2;
    FormAlarm2& notice = t_.app().forms.alarm2();
    notice.Show();
    return notice;
  }

  TestApp t_;
};

int Characters(const std::string& text) {
  int counted = 0;
  // The byte count is never below the character count, so as a limit it takes in the whole text,
  // and counted ends as its number of characters.
  Utf8PrefixBytes(text, static_cast<int>(text.size()), &counted);
  return counted;
}

TEST_F(AlarmNoticeTest, AStripInTheMiddleOfTheScreenAboveTheOthers) {
  FormAlarm2& notice = Open("会議の時間です");
  EXPECT_FALSE(notice.framed());
  EXPECT_TRUE(notice.topmost_no_activate());
  EXPECT_EQ(notice.back_color(), kLightGrey);
  EXPECT_EQ(notice.caption(), "ぽこぽこアラーム");
  EXPECT_EQ(notice.PD.caption(), "会議の時間です");
  EXPECT_TRUE(notice.PD.caption_middle());
  EXPECT_EQ(std::make_pair(notice.width(), notice.height()), std::make_pair(4830.0, 810.0));
  // Centred in twips, 15 to a pixel: (19200 - 4830) / 2 = 7185 and (15360 - 810) / 2 = 7275.
  EXPECT_EQ(std::make_pair(notice.left(), notice.top()),
            std::make_pair((1280 * 15 - 4830) / 2.0, (1024 * 15 - 810) / 2.0));
  EXPECT_EQ(notice.PD.width(), 4830);
  EXPECT_EQ(std::make_pair(notice.Cmd.left(), notice.CmdExit.left()),
            std::make_pair(4140.0, 120.0));
  EXPECT_EQ(notice.ExitTimer.interval(), 60000);
  EXPECT_TRUE(notice.ExitTimer.enabled());
  EXPECT_EQ(notice.Cmd.picture().width, 28);
  EXPECT_EQ(notice.CmdExit.picture().width, 27);
}

TEST_F(AlarmNoticeTest, AMessageTooLongForTheStripIsCutWithAnEllipsis) {
  // The fake measures 100 twips a character; between the buttons, less a
  // gap at each, lie 3330 twips.
  const std::string fits(33, 'x');
  // 33 characters take 3300 of the 3330 twips and a 34th would need 3400. Longer texts keep 32, so
  // that the ellipsis makes 33 again.
  const std::string hundred = std::string(60, 'a') + std::string(40, 'b');
  // 35 characters of three bytes each: the cut after 32 falls at byte 96, between characters.
  const std::string japanese =
      "明日の朝九時から第二会議室で四半期の売上についての打ち合わせがあります";
  const struct {
    std::string message;
    std::string shown;
  } cases[] = {
      {"", ""},
      {fits, fits},
      {fits + "y", std::string(32, 'x') + "…"},
      {hundred, std::string(32, 'a') + "…"},
      {japanese, japanese.substr(0, Utf8PrefixBytes(japanese, 32, nullptr)) + "…"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TestApp t;
    ASSERT_TRUE(t.Start());
    t.shared().AlarmList(1).Message = c.message;
    t.shared().PassNo = 1;
    const std::string shown = t.app().forms.alarm2().PD.caption();
    EXPECT_EQ(shown, c.shown);
    EXPECT_LE(Characters(shown), 33);
  }
}

TEST_F(AlarmNoticeTest, LeftAloneItClosesOnceAfterAMinute) {
  FormAlarm2& notice = Open("一分後に閉じる");
  notice.ExitTimer.on_timer();
  EXPECT_TRUE(notice.unloaded());
  EXPECT_FALSE(notice.ExitTimer.enabled());
  EXPECT_FALSE(t_.app().forms.alarm2.loaded());
}

TEST_F(AlarmNoticeTest, TheLeftButtonClosesAtOnce) {
  FormAlarm2& notice = Open("すぐ閉じる");
  notice.CmdExit.Click();
  EXPECT_TRUE(notice.unloaded());
  EXPECT_FALSE(notice.ExitTimer.enabled());
  EXPECT_EQ(notice.width(), 4830);
}

TEST_F(AlarmNoticeTest, TheRightButtonNarrowsTheStripRoundItsCentreWithoutEventsThenCloses) {
  FormAlarm2& notice = Open("縮んで閉じる");
  const double centre = notice.left() + notice.width() / 2;
  std::vector<double> widths;
  t_.fakes.toolkit.on_refresh = [&](const std::string& name) {
    if (name != "FormAlarm2") return;
    widths.push_back(notice.width());
    // Each step takes 100 from the width and must add 50 to left, or the centre, here 9600, would
    // drift.
    EXPECT_EQ(notice.left() + notice.width() / 2, centre);
    EXPECT_EQ(notice.PD.width(), notice.width());
    EXPECT_EQ(notice.height(), 810);
    EXPECT_FALSE(notice.unloaded());
  };
  // Counts from before the click: if they are unchanged afterwards, the narrowing ran no pending
  // events and made no waits through the runtime, so no other click or timer can cut in halfway.
  const int events = t_.fakes.runtime.events_run;
  const auto waits = t_.fakes.runtime.waited.size();
  notice.Cmd.Click();
  // 47 steps leave 130 twips and the 48th leaves 30, the first width not above 100, where the
  // strip closes.
  ASSERT_EQ(widths.size(), 48u);
  for (std::size_t step = 0; step < widths.size(); ++step) {
    EXPECT_EQ(widths[step], 4830 - 100.0 * static_cast<double>(step + 1)) << step;
  }
  EXPECT_LE(widths.back(), 100);
  EXPECT_TRUE(notice.unloaded());
  EXPECT_FALSE(notice.ExitTimer.enabled());
  EXPECT_EQ(t_.fakes.runtime.events_run, events);
  EXPECT_EQ(t_.fakes.runtime.waited.size(), waits);
}

}  // namespace
}  // namespace poko
