/*
 * Clears the other chosen buttons of the same container before setting this one.
 */
#include "platform/option_button.h"

namespace poko {

OptionButton::OptionButton(Form& form, std::string name, Control* container)
    : Control(form, std::move(name), container) {}

void OptionButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  Changed();
}

void OptionButton::SetValue(bool value) {
  if (value) {
    for (Control* control : form().controls()) {
      auto* other = dynamic_cast<OptionButton*>(control);
      if (other == nullptr || other == this || other->container() != container()) continue;
      // The nested call passes false, so it neither searches the group again nor fires on_click.
      if (other->value_) other->SetValue(false);
    }
  }
  value_ = value;
  Changed();
  // Last, so that the handler finds the group settled.
  if (value && on_click) on_click();
}

}  // namespace poko
