// The alarm editor: ten daily alarms, each a time of day and a message,
// each row stored as it is clicked and handed to the alarm check when the
// editor closes; it also sets the computer's clock.
#pragma once

#include <string>

#include "platform/control_array.h"
#include "platform/controls.h"
#include "platform/option_button.h"

namespace poko {

struct App;

class FormAlarmSet : public Form {
 public:
  static constexpr const char* kAddMode = "ﾓｰﾄﾞ変更：追加ﾓｰﾄﾞ";
  static constexpr const char* kDeleteMode = "ﾓｰﾄﾞ変更：削除ﾓｰﾄﾞ";
  static constexpr const char* kClockMode = "時刻セット";

  explicit FormAlarmSet(App& app);
  // Steps the main window back (Temae), places the editor and fills its rows
  // from the alarm list.
  void Load();
  // Fills the rows from the alarm list: a fired alarm shows as an empty row,
  // though the store still holds it.
  void ShowAlarmList();

  Label Label1{*this, "Label1"};
  Label LbSetJikoku{*this, "LbSetJikoku"};
  HScrollBar HS{*this, "HS"};
  Image ImYonaka{*this, "ImYonaka"};
  Image ImAsa{*this, "ImAsa"};
  Image ImHiru{*this, "ImHiru"};
  Image ImYoru{*this, "ImYoru"};
  ControlArray<OptionButton> Op{*this, "Op", {0, 1}};
  TextBox Txt{*this, "Txt"};
  CommandButton CmdTuiSaku{*this, "CmdTuiSaku"};
  CommandButton CmdHelp{*this, "CmdHelp", CommandButton::Look::kRaised};
  PictureBox ImTimeSet{*this, "ImTimeSet"};
  CommandButton CmdOk{*this, "CmdOk"};
  ControlArray<Label> LbJikoku{*this, "LbJikoku", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
  ControlArray<Label> LbMessage{*this, "LbMessage", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};

 private:
  void HSChange();
  void LbJikokuClick(int i);
  void CmdTuiSakuClick();
  void ImTimeSetClick();
  void Unloading();

  App& app_;
};

}  // namespace poko
