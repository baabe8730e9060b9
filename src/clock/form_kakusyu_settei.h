// The options dialog: every option of the program in one window, each
// stored and in effect the moment it is clicked; "OK" stores the rest and
// closes it.
#pragma once

#include <cstdint>

#include "platform/check_box.h"
#include "platform/control_array.h"
#include "platform/controls.h"
#include "platform/line.h"
#include "platform/shape.h"

namespace poko {

struct App;

class FormKakusyuSettei : public Form {
 public:
  explicit FormKakusyuSettei(App& app);
  // Steps the main window back (Temae), widens the dialog, sets every
  // control from the options (the check boxes run their click handling)
  // and centres the dialog on the screen.
  void Load();

  // The hide-mode action a stored value stands for: a value outside 0..3 (a
  // hand-edited store) acts as 0, no action.
  static std::int16_t HideAction(std::int16_t stored);

  // The left column: alarms, the file manager's windows, launching.
  ControlArray<Panel> PD{*this, "PD", {0, 1}};
  CommandButton CmdBtn{*this, "CmdBtn", CommandButton::Look::kRaised, &PD(0)};
  ControlArray<Label> Label3{*this, "Label3", {0, 4}, &PD(0)};
  CheckBox ChkAlarmOff{*this, "ChkAlarmOff", &PD(0)};
  CheckBox ChkAlarmOtoOff{*this, "ChkAlarmOtoOff", &PD(0)};
  ControlArray<Line> Line1{*this, "Line1", {0, 1, 2, 3}, &PD(0)};
  ComboBox CmbEx{*this, "CmbEx", ComboBox::Style::kList, &PD(0)};
  CheckBox ChkFolder{*this, "ChkFolder", &PD(0)};
  CheckBox ChkButton{*this, "ChkButton", &PD(0)};
  CheckBox Check{*this, "Check", &PD(0)};
  CheckBox ChkDD{*this, "ChkDD", &PD(0)};
  CheckBox ChkLtSetFocus{*this, "ChkLtSetFocus", &PD(0)};

  // The right column: on top, the mascot, hide mode, the tray icon.
  CheckBox ChkTemae{*this, "ChkTemae"};
  CommandButton Command1{*this, "Command1"};
  CheckBox ChkManbo{*this, "ChkManbo"};
  ControlArray<Image> Image2{*this, "Image2", {0, 1}};
  Label Label1{*this, "Label1"};
  CheckBox ChkKakure{*this, "ChkKakure"};
  // In PD(1): the eight places of the screen's border and the legend.
  ControlArray<CommandButton> CmdKakure{
      *this, "CmdKakure", {0, 1, 2, 3, 4, 5, 6, 7}, CommandButton::Look::kRaised, &PD(1)};
  Image ImOn{*this, "ImOn", &PD(1)};
  Image ImHome{*this, "ImHome", &PD(1)};
  Image ImOff{*this, "ImOff", &PD(1)};
  ControlArray<Label> Legend{*this, "Label3", {1, 2, 3}, &PD(1)};
  CheckBox ChkTask{*this, "ChkTask"};
  CheckBox ChkSwim{*this, "ChkSwim"};

  // The bottom row.
  CommandButton CmdBack{*this, "CmdBack"};
  Shape ShBack{*this, "ShBack"};
  CommandButton CmdItiSave{*this, "CmdItiSave"};
  CommandButton CmdCancel{*this, "CmdCancel"};

 private:
  void Layout();
  void WireCheckBoxes();
  void StoreOption(const char* key, std::int16_t value);
  void TemaeClick();
  void ManboClick();
  void KakureClick();
  void TaskClick();
  void SwimClick();
  void KakurePlaceClick(int place);
  // The picture of a hide-mode action on its place's button.
  void ShowAction(int place, std::int16_t action);
  void AlarmsClick();
  void BackClick();
  // Draws the main window anew in its new scheme's backgrounds.
  void RedrawMainWindow(const PictureBox& scheme);
  void ItiSaveClick();
  void OkClick();

  App& app_;
};

}  // namespace poko
