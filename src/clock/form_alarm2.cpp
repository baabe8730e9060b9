/*
 * Shows one alarm message on a frameless topmost strip and closes it by a button or a timer.
 * PassNo must be set before Load, which reads the message from that entry of the alarm list, fits
 * it, centres the strip and sets the closing interval. Both ways of closing end in CloseAtOnce;
 * CloseShrinking only puts a narrowing animation before it.
 */
#include "clock/form_alarm2.h"

#include "app/app.h"
#include "app/dialog_style.h"
#include "settings/values.h"

namespace poko {

namespace {

constexpr double kDesignedWidth = 4830, kDesignedHeight = 930;
constexpr double kPanelHeight = 810;
constexpr double kButtonGap = 120;
// Room between the message and each button.
constexpr double kMessageGap = 60;
constexpr const char* kEllipsis = "…";

}  // namespace

FormAlarm2::FormAlarm2(App& app) : Form("FormAlarm2"), app_(app) {
  SetCaption("ぽこぽこアラーム");
  SetFramed(false);
  SetControlBox(false);
  SetTopmostNoActivate(true);
  SetBackColor(kLightGrey);
  SetFont(kDialogFont);
  Move(left(), top(), kDesignedWidth, kDesignedHeight);
  PD.Move(0, 0, kDesignedWidth, kPanelHeight);
  PD.SetCaptionMiddle(true);
  Cmd.Move(4140, 120, 570, 570);
  Cmd.SetPicture(app_.OwnPicture("alarmshrink.png"));
  CmdExit.Move(120, 120, 570, 570);
  CmdExit.SetPicture(app_.OwnPicture("alarmexit.png"));
  for (Control* control : controls()) control->SetFont(kDialogFont);

  Cmd.on_click = [this] { CloseShrinking(); };
  CmdExit.on_click = [this] { CloseAtOnce(); };
  ExitTimer.on_timer = [this] { CloseAtOnce(); };
}

void FormAlarm2::Load() {
  Move(left(), top(), width(), kPanelHeight);
  // Done before the message is fitted, because FittedMessage measures the room up to Cmd's left
  // edge.
  Cmd.Move(PD.width() - kButtonGap - Cmd.width(), Cmd.top());
  PD.SetCaption(FittedMessage(app_.shared.AlarmList(app_.shared.PassNo).Message));
  const ScreenMetrics screen = app_.platform.toolkit.Screen();
  Move((screen.width - width()) / 2, (screen.height - height()) / 2);
  ExitTimer.SetInterval(kExitMs);
}

std::string FormAlarm2::FittedMessage(const std::string& message) {
  Toolkit& toolkit = app_.platform.toolkit;
  // With the designed places: 4140 - (120 + 570) - 2 * 60 = 3330 twips.
  const double room = Cmd.left() - (CmdExit.left() + CmdExit.width()) - 2 * kMessageGap;
  if (toolkit.TextWidth(PD.font(), message) <= room) return message;
  int characters = 0;
  Utf8PrefixBytes(message, static_cast<int>(message.size()), &characters);
  // Counts characters rather than bytes, so that a cut does not split a UTF-8 sequence. The
  // longest prefix is tried first; if not even one character fits beside the ellipsis, the
  // ellipsis stands alone.
  for (int kept = characters - 1; kept > 0; --kept) {
    const std::string cut = message.substr(0, Utf8PrefixBytes(message, kept, nullptr)) + kEllipsis;
    if (toolkit.TextWidth(PD.font(), cut) <= room) return cut;
  }
  return kEllipsis;
}

void FormAlarm2::CloseAtOnce() {
  ExitTimer.SetEnabled(false);
  Unload();
}

void FormAlarm2::CloseShrinking() {
  // Narrower by 100 twips a step around the centre, with no events between
  // the steps: 48 steps from the designed width.
  do {
    // Moving right by 50 while losing 100 keeps the centre in place; the last step goes from 130
    // to 30 and ends the loop.
    Move(left() + 50, top(), width() - 100, height());
    PD.Move(0, 0, width(), PD.height());
    Refresh();
  } while (width() > 100);
  CloseAtOnce();
}

}  // namespace poko
