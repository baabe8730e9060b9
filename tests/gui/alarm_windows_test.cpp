// The alarm editor and the alarm's notification on the Qt back end, under
// real pointer events: the editor's rows, colours, option buttons and
// pictures as laid out; the notification centred above the other windows,
// never taking the keyboard focus, and its shrinking close.
#include <QRadioButton>
#include <QTemporaryDir>

#include "clock/form_alarm2.h"
#include "clock/form_alarm_set.h"
#include "app/app.h"
#include "dialog_peers.h"

namespace poko::dialog_test {
namespace {

constexpr std::uint32_t kCyanRow = 0x80FFFF, kGreenRow = 0x80FF80, kYellowRow = 0xFFFF80,
                        kPinkRow = 0xFF80FF;

class AlarmWindows : public DialogPeers {
 protected:
  AlarmWindows() : store_(folder_.filePath("settings.db").toStdString()), app_(platform(), store_) {
    Attach(app_.form_app);
  }

  // The colour of a label's face, away from its frame and caption.
  static std::uint32_t FaceOf(const QWidget& label) {
    return Rgb(OnScreen(label), label.width() - 4, label.height() / 2);
  }

  QTemporaryDir folder_;
  SettingsStore store_;
  App app_;
};

TEST_F(AlarmWindows, TheEditorShowsItsRowsAndTakesRealClicks) {
  app_.shared.AlarmList(1) = {"07:30", "起床"};
  app_.shared.AlarmList(2) = {"7:5", ""};
  FormAlarmSet& editor = app_.forms.alarm_set();
  ShowAndWait(editor);
  QWidget& window = *WindowOf(editor);
  EXPECT_EQ(window.windowTitle().toStdString(), "アラーム設定");
  // 5600 x 3500 twips less the designed frame.
  EXPECT_EQ(window.size(), QSize(367, 208));
  EXPECT_EQ(WidgetOf<QLabel>(editor.LbJikoku(1))->text().toStdString(), "07:30");
  EXPECT_EQ(WidgetOf<QLabel>(editor.LbMessage(1))->text().toStdString(), "起床");
  EXPECT_EQ(WidgetOf<QLabel>(editor.LbJikoku(2))->text().toStdString(), "7:5");
  const struct {
    int row;
    std::uint32_t face;
  } rows[] = {{1, kCyanRow},   {2, kGreenRow}, {5, kCyanRow},
              {6, kYellowRow}, {7, kPinkRow},  {10, kYellowRow}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.row);
    const QWidget& time = *WidgetOf(editor.LbJikoku(row.row));
    EXPECT_EQ(time.geometry(), QRect(172, 4 + 20 * (row.row - 1), 41, 17));
    ASSERT_TRUE(QTest::qWaitFor([&] { return FaceOf(time) == row.face; }));
    EXPECT_EQ(FaceOf(*WidgetOf(editor.LbMessage(row.row))), row.face);
    // A thin sunken frame: dark along the top.
    EXPECT_EQ(Rgb(OnScreen(time), time.width() / 2, 0), kGreyPixel);
  }

  // The message option shows the text box; the sound option hides it.
  auto& message = *WidgetOf<QRadioButton>(editor.Op(1));
  auto& sound = *WidgetOf<QRadioButton>(editor.Op(0));
  EXPECT_TRUE(sound.isChecked());
  Click(message, QPoint(8, message.height() / 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor.Op(1).value(); }));
  EXPECT_TRUE(message.isChecked());
  EXPECT_FALSE(sound.isChecked());
  EXPECT_TRUE(WidgetOf(editor.Txt)->isVisible());
  // A click on the chosen one keeps it chosen.
  Click(message, QPoint(8, message.height() / 2));
  QTest::qWait(200);
  EXPECT_TRUE(message.isChecked());

  editor.HS.SetValue(1100);
  const QWidget& evening = *WidgetOf(editor.ImYoru);
  EXPECT_TRUE(evening.isVisible());
  EXPECT_EQ(evening.geometry(), QRect(120, 56, 32, 32));
  EXPECT_FALSE(WidgetOf(editor.ImHiru)->isVisible());
  editor.Txt.SetText("夕食");
  Click(*WidgetOf(editor.LbJikoku(3)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor.LbJikoku(3).caption() == "18:20"; }));
  EXPECT_EQ(WidgetOf<QLabel>(editor.LbMessage(3))->text().toStdString(), "夕食");
  EXPECT_EQ(store_.Get("Alarm", "Jikoku3"), "18:20");

  Click(*WidgetOf(editor.ImTimeSet));
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor.CmdTuiSaku.caption() == "時刻セット"; }));
  EXPECT_FALSE(WidgetOf(editor.HS)->isVisible());
  EXPECT_FALSE(sound.isVisible());
  EXPECT_EQ(message.text().toStdString(), "時刻を入力して下さい");

  Click(*WidgetOf(editor.CmdOk));
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor.unloaded(); }));
  EXPECT_EQ(app_.shared.AlarmList(3).Jikoku, "18:20");
  EXPECT_EQ(app_.shared.AlarmList(3).Message, "夕食");
}

TEST_F(AlarmWindows, TheNotificationShowsAboveWithoutTakingTheFocusAndShrinksAway) {
  // The user's work: a window whose text box has the keyboard focus.
  Dialog work("Work", 100);
  Attach(work);
  ShowAndWait(work);
  FocusAndWait(work.text);
  const auto work_window = static_cast<test::XWindow>(WindowOf(work)->winId());

  // The alarm check opens it at the alarm's minute.
  for (int attempt = 0; attempt < 3 && !app_.forms.alarm2.loaded(); ++attempt) {
    const std::string now = platform().runtime.TimeText().substr(0, 5);
    app_.shared.AlarmList(4) = {now, "会議の時間です"};
    app_.alarms.CheckAlarms();
  }
  ASSERT_TRUE(app_.forms.alarm2.loaded());
  FormAlarm2& notice = app_.forms.alarm2();
  QWidget& strip = *WindowOf(notice);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
  EXPECT_TRUE(strip.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(strip.windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return HasAtom(strip.winId(), "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"); }));
  // 4830 x 810 twips in the middle of the 1280 x 1024 screen.
  EXPECT_EQ(strip.geometry(), QRect((1280 - 322) / 2, (1024 - 54) / 2, 322, 54));
  const QWidget& close_now = *WidgetOf(notice.CmdExit);
  const QWidget& shrink = *WidgetOf(notice.Cmd);
  EXPECT_EQ(close_now.geometry(), QRect(8, 8, 38, 38));
  EXPECT_EQ(shrink.geometry(), QRect(276, 8, 38, 38));
  // The message lies between the buttons, in the middle of the strip: dark
  // letters on the grey panel.
  int dark = 0, rows = 0;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    const QImage panel = OnScreen(*WidgetOf(notice.PD));
    dark = rows = 0;
    for (int y = 2; y < panel.height() - 2; ++y) {
      for (int x = 50; x < 270; ++x) {
        if (Rgb(panel, x, y) != kBlackPixel) continue;
        ++dark;
        rows += y;
      }
    }
    return dark > 20;
  })) << "no message on the strip";
  EXPECT_NEAR(static_cast<double>(rows) / dark, 54 / 2.0, 4) << "the message is not in the middle";
  QTest::qWait(300);
  EXPECT_TRUE(x_.Focused(work_window)) << "the notification took the focus";
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf(work.text));

  // A second alarm leaves it as it is.
  app_.shared.AlarmList(5) = {app_.shared.AlarmList(4).Jikoku, "二番目"};
  app_.shared.AlarmList(5).Jikoku = platform().runtime.TimeText().substr(0, 5);
  app_.alarms.CheckAlarms();
  EXPECT_EQ(&app_.forms.alarm2(), &notice);
  EXPECT_EQ(notice.PD.caption(), "会議の時間です");

  // Clicked, it shrinks round its centre and goes, the focus left where it was.
  Click(shrink);
  ASSERT_TRUE(QTest::qWaitFor([&] { return notice.unloaded(); }));
  EXPECT_LE(notice.width(), 100);
  EXPECT_EQ(notice.left() + notice.width() / 2, (1280 * 15 - 4830) / 2.0 + 4830 / 2.0);
  EXPECT_FALSE(strip.isVisible());
  QTest::qWait(200);
  EXPECT_TRUE(x_.Focused(work_window));
}

}  // namespace
}  // namespace poko::dialog_test
