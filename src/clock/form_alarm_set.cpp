/*
 * Edits the ten alarms and, in a separate mode, sets the computer's clock. The caption of
 * CmdTuiSaku is the mode itself: the handlers compare it with kAddMode, kDeleteMode and
 * kClockMode, so those texts must stay distinct. Load copies the shared alarm list into the row
 * labels, a click on a row's time changes the labels and saves them, and Unloading copies the
 * labels back to the shared list. Until then the shared list keeps its old rows.
 */
#include "clock/form_alarm_set.h"

#include <array>
#include <cstdio>

#include "app/app.h"
#include "app/dialog_style.h"
#include "app/error_handling.h"
#include "app/monitor_place.h"
#include "settings/values.h"

namespace poko {

namespace {

constexpr double kWidth = 5600, kHeight = 3500;
// Colours are 0x00BBGGRR: red is the lowest byte.
constexpr Color kRed{0x000000FF};
// Both labels of a row share its colour: rows 1 to 10.
constexpr std::array<Color, 10> kRowColors = {{
    {0x00FFFF80},  // light cyan
    {0x0080FF80},  // light green
    {0x00FFFF80},
    {0x0080FF80},
    {0x00FFFF80},
    {0x0080FFFF},  // light yellow
    {0x00FF80FF},  // pink
    {0x0080FFFF},
    {0x00FF80FF},
    {0x0080FFFF},
}};

// Minutes of the day as "HH:MM".
std::string TimeOfMinute(int minute) {
  char text[16];
  // 754 gives 754 / 60 = 12 and 754 % 60 = 34, so "12:34"; the padding turns 65 into "01:05".
  std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
  return text;
}

}  // namespace

FormAlarmSet::FormAlarmSet(App& app) : Form("FormAlarmSet"), app_(app) {
  Label1.Move(240, 135, 855, 195);
  Label1.SetCaption("設定時刻");
  Label1.SetForeColor(kRed);
  LbSetJikoku.Move(1200, 120, 1095, 255);
  LbSetJikoku.SetFramed(true);
  LbSetJikoku.SetAlignment(Alignment::kCenter);
  HS.Move(120, 480, 2295, 270);
  // One unit is a minute of the day: 0 to 1439 spans 00:00 to 23:59, and the changes of 1 and 60
  // are a minute and an hour.
  HS.SetRange(0, 1439);
  HS.SetChanges(1, 60);
  const std::array<std::pair<Image*, const char*>, 4> times = {{
      {&ImYonaka, "alarmnight.png"},
      {&ImAsa, "alarmmorning.png"},
      {&ImHiru, "alarmnoon.png"},
      {&ImYoru, "alarmevening.png"},
  }};
  for (const auto& [image, file] : times) {
    // The four pictures lie on the same spot, so at most one may be visible; HSChange keeps to
    // that.
    image->Move(1800, 840, 480, 480);
    image->SetPicture(app_.OwnPicture(file));
    image->SetVisible(false);
  }
  Op(0).Move(120, 1020, 495, 270);
  Op(0).SetCaption("音");
  Op(1).Move(120, 1320, 2235, 270);
  Op(1).SetCaption("メッセージ");
  Op(0).SetValue(true);
  Txt.Move(120, 1680, 2295, 405);
  Txt.SetMaxLength(20);
  Txt.SetBackColor(kWhite);
  Txt.SetForeColor(kBlack);
  Txt.SetVisible(false);
  CmdTuiSaku.Move(120, 2160, 2295, 315);
  CmdTuiSaku.SetCaption(kAddMode);
  CmdHelp.Move(120, 2640, 375, 375);
  CmdHelp.SetPicture(app_.OwnPicture("adinhelp.png"));
  ImTimeSet.Move(660, 2640, 375, 375);
  ImTimeSet.SetSurfaceSize(25, 25);
  ImTimeSet.SetPicture(app_.OwnPicture("alarmclockset.png"));
  CmdOk.Move(1740, 2700, 675, 315);
  CmdOk.SetCaption("戻る");
  for (int i = 1; i <= 10; ++i) {
    const double top = 60 + 300 * (i - 1);
    const Color color = kRowColors[static_cast<std::size_t>(i - 1)];
    Label& jikoku = LbJikoku(i);
    jikoku.Move(2580, top, 615, 255);
    jikoku.SetAlignment(Alignment::kCenter);
    Label& message = LbMessage(i);
    message.Move(3240, top, 2175, 255);
    for (Label* label : {&jikoku, &message}) {
      label->SetFramed(true);
      label->SetBackColor(color);
    }
    jikoku.on_click = [this, i] { LbJikokuClick(i); };
  }
  StyleAsDialog(*this, "アラーム設定", kWidth, kHeight);
  // Label1 has no background of its own: the window's shows through.
  Label1.SetBackColor(back_color());

  HS.on_change = [this] { HSChange(); };
  for (int k : {0, 1}) Op(k).on_click = [this] { Txt.SetVisible(Op(1).value()); };
  CmdTuiSaku.on_click = [this] { CmdTuiSakuClick(); };
  ImTimeSet.on_click = [this] { ImTimeSetClick(); };
  CmdHelp.on_click = [this] { app_.platform.runtime.SendKeys("{F1}"); };
  CmdOk.on_click = [this] { Unload(); };
  on_unload = [this] { Unloading(); };
}

void FormAlarmSet::Load() {
  Shared& shared = app_.shared;
  app_.form_app.DialogOpens();
  // The place kept by Unloading is checked against the monitors present now, which may differ from
  // those at the last closing.
  const WindowPlace place = OnNearestMonitor(shared.AlarmSetLeft, shared.AlarmSetTop, kWidth,
                                             kHeight, app_.platform.toolkit.Screen().monitors);
  Move(place.left, place.top, kWidth, kHeight);
  ShowAlarmList();
}

// While the editor is open the labels are the working copy. Code that changes the alarm list
// meanwhile has to call this, or Unloading writes the old rows back over the change.
void FormAlarmSet::ShowAlarmList() {
  const Shared& shared = app_.shared;
  for (int i = 1; i <= 10; ++i) {
    LbJikoku(i).SetCaption(shared.AlarmList(i).Jikoku);
    LbMessage(i).SetCaption(shared.AlarmList(i).Message);
  }
}

void FormAlarmSet::HSChange() {
  const int minute = HS.value();
  LbSetJikoku.SetCaption(TimeOfMinute(minute));
  // The day's quarters begin at 0, 360 (06:00), 720 (12:00) and 1080 (18:00). They neither overlap
  // nor leave a gap, so exactly one picture shows: 754 shows ImHiru.
  ImYonaka.SetVisible(minute < 360);
  ImAsa.SetVisible(minute >= 360 && minute < 720);
  ImHiru.SetVisible(minute >= 720 && minute < 1080);
  ImYoru.SetVisible(minute >= 1080);
}

void FormAlarmSet::LbJikokuClick(int i) {
  const std::string& mode = CmdTuiSaku.caption();
  if (mode == kAddMode) {
    // The time is empty until the slider first changes; an add click before that leaves the row's
    // labels as they are.
    if (!LbSetJikoku.caption().empty()) {
      LbJikoku(i).SetCaption(LbSetJikoku.caption());
      // A sound alarm is kept as a time with an empty message, even if Txt still holds text.
      LbMessage(i).SetCaption(Op(0).value() ? "" : Txt.text());
    }
  } else if (mode == kDeleteMode) {
    LbJikoku(i).SetCaption("");
    LbMessage(i).SetCaption("");
  }
  const std::string number = std::to_string(i);
  // The labels are already changed here, so Unloading hands on the new row whatever becomes of
  // this save.
  ReportAndGoOn(app_.platform.runtime, [&] {
    app_.store.SaveTogether({{"Alarm", "Jikoku" + number, LbJikoku(i).caption()},
                             {"Alarm", "Message" + number, LbMessage(i).caption()}});
  });
}

void FormAlarmSet::CmdTuiSakuClick() {
  // The first two modes alternate. In clock mode the caption stays, so each further click tries to
  // set the clock from Txt again.
  const std::string mode = CmdTuiSaku.caption();
  if (mode == kAddMode) {
    CmdTuiSaku.SetCaption(kDeleteMode);
  } else if (mode == kDeleteMode) {
    CmdTuiSaku.SetCaption(kAddMode);
  } else if (!app_.platform.runtime.SetTime(Txt.text())) {
    // The text stays for correction.
    app_.platform.user.MessageBeep(MB_ICONWARNING);
    app_.platform.runtime.MsgBox("時刻が間違っています!!", vbOKOnly | vbExclamation, kAppTitle);
  }
}

void FormAlarmSet::ImTimeSetClick() {
  Txt.SetText(app_.platform.runtime.TimeText());
  Op(1).SetCaption("時刻を入力して下さい");
  // Txt is shown only by the click handling of Op, so the message option is selected here to bring
  // up the field for the time.
  Op(1).SetValue(true);
  CmdTuiSaku.SetCaption(kClockMode);
  for (Control* control : {static_cast<Control*>(&Label1), static_cast<Control*>(&LbSetJikoku),
                           static_cast<Control*>(&HS), static_cast<Control*>(&Op(0))}) {
    control->SetVisible(false);
  }
}

void FormAlarmSet::Unloading() {
  Shared& shared = app_.shared;
  app_.form_app.DialogCloses();
  for (int i = 1; i <= 10; ++i) {
    shared.AlarmList(i).Jikoku = LbJikoku(i).caption();
    shared.AlarmList(i).Message = LbMessage(i).caption();
  }
  shared.AlarmSetTop = ToInt32(top());
  shared.AlarmSetLeft = ToInt32(left());
}

}  // namespace poko
