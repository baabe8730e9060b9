// The alarm's notification: a grey strip in the middle of the screen with
// the message of alarm PassNo, above other windows and without taking the
// keyboard focus; it closes by either button or by itself after a minute.
#pragma once

#include <string>

#include "platform/controls.h"

namespace poko {

struct App;

class FormAlarm2 : public Form {
 public:
  static constexpr int kExitMs = 60000;

  explicit FormAlarm2(App& app);
  // Takes the message of AlarmList(PassNo) and centres the strip.
  void Load();

  Panel PD{*this, "PD"};
  CommandButton Cmd{*this, "Cmd", CommandButton::Look::kRaised, &PD};
  CommandButton CmdExit{*this, "CmdExit", CommandButton::Look::kRaised, &PD};
  Timer ExitTimer{*this, "ExitTimer"};

 private:
  // The message as the strip shows it: cut with "…" where it would run
  // under the buttons.
  std::string FittedMessage(const std::string& message);
  void CloseAtOnce();
  void CloseShrinking();

  App& app_;
};

}  // namespace poko
