// An option button: of the option buttons that share a container (or the
// form itself), at most one is chosen.
#pragma once

#include <string>

#include "platform/controls.h"

namespace poko {

class OptionButton : public Control {
 public:
  OptionButton(Form& form, std::string name, Control* container = nullptr);

  const std::string& caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool value() const { return value_; }
  // Chooses the button, clears the others of its group and fires on_click,
  // as the user's click does; false clears it and fires nothing.
  void SetValue(bool value);

 private:
  std::string caption_;
  bool value_ = false;
};

}  // namespace poko
