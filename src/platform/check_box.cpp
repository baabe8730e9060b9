/*
 * Keeps a check box's caption and state; the user's click goes through SetValue too, so code and
 * user fire on_click alike.
 */
#include "platform/check_box.h"

#include "platform/failure.h"

namespace poko {

CheckBox::CheckBox(Form& form, std::string name, Control* container)
    : Control(form, std::move(name), container) {}

void CheckBox::SetCaption(const std::string& caption) {
  caption_ = caption;
  Changed();
}

void CheckBox::SetValue(std::int16_t value) {
  if (value != kUnchecked && value != kChecked) {
    throw Failure(FailureKind::kInvalidPropertyValue);
  }
  // Setting the present value again fires nothing.
  if (value == value_) return;
  value_ = value;
  Changed();
  if (on_click) on_click();
}

void CheckBox::UserClicked() { SetValue(value_ == kChecked ? kUnchecked : kChecked); }

}  // namespace poko
