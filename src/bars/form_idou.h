// The entry exchange and copy dialog: swaps the entries of two global slot
// numbers, or copies one onto an empty slot, in the settings store only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/control_array.h"
#include "platform/controls.h"

namespace poko {

struct App;

class FormIdou : public Form {
 public:
  explicit FormIdou(App& app);
  void Load();

  TextBox Txt1{*this, "Txt1"};
  TextBox Txt2{*this, "Txt2"};
  ControlArray<Label> Lb{*this, "Lb", {0, 1, 2}};
  ControlArray<Label> Label2{*this, "Label2", {0}};
  CommandButton CmdOk{*this, "CmdOk"};
  CommandButton CmdCan{*this, "CmdCan"};
  CommandButton CmdMode{*this, "CmdMode"};
  Image Image1{*this, "Image1"};

  bool copy_mode() const { return copy_mode_; }

 private:
  void ShowMode(bool copy);
  void Ok();
  // The number in box when it names a slot (1 to 999); otherwise beeps,
  // gives the box the focus and returns 0.
  std::int16_t SlotNumber(TextBox& box);

  App& app_;
  bool copy_mode_ = false;
};

}  // namespace poko
