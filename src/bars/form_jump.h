// The page jump dialog: a page number from 1 to 999, typed or scrolled to,
// handed back to the menu bar in PassText.
#pragma once

#include <cstdint>

#include "platform/control_array.h"
#include "platform/controls.h"

namespace poko {

struct App;

class FormJump : public Form {
 public:
  explicit FormJump(App& app);
  void Load();

  TextBox Txt1{*this, "Txt1"};
  HScrollBar HS{*this, "HS"};
  ControlArray<Label> Label1{*this, "Label1", {0}};
  CommandButton CmdOk{*this, "CmdOk"};
  CommandButton CmdCan{*this, "CmdCan"};

 private:
  void Txt1KeyPress(std::int16_t& key_ascii);

  App& app_;
};

}  // namespace poko
