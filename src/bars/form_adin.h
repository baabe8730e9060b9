// The version and add-in window: the program's version picture, the help
// button and the four add-in buttons, whose choice goes back in PassNo.
#pragma once

#include <string>

#include "platform/control_array.h"
#include "platform/controls.h"
#include "platform/shape.h"

namespace poko {

struct App;

class FormAdin : public Form {
 public:
  static constexpr const char* kAddInsText = "ぽこあどいんユーティリティー";

  explicit FormAdin(App& app);
  // Centres the window on the screen.
  void Load();

  // What LbAdin says while the pointer is over CmdAdon(i).
  static std::string AddInText(int i);

  Panel SSPanel1{*this, "SSPanel1"};
  ControlArray<Shape> Shape1{*this, "Shape1", {0, 1}, &SSPanel1};
  ControlArray<Image> Image2{*this, "Image2", {0}, &SSPanel1};
  ControlArray<Image> Image3{*this, "Image3", {1}, &SSPanel1};
  CommandButton CmdBtn{*this, "CmdBtn", CommandButton::Look::kRaised, &SSPanel1};
  Label LbAdin{*this, "LbAdin"};
  ControlArray<CommandButton> CmdAdon{*this, "CmdAdon", {0, 1, 2, 3}, CommandButton::Look::kRaised};

 private:
  App& app_;
};

}  // namespace poko
