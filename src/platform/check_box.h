// A check box: a square the user ticks and its caption beside it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/controls.h"

namespace poko {

class CheckBox : public Control {
 public:
  static constexpr std::int16_t kUnchecked = 0;
  static constexpr std::int16_t kChecked = 1;

  CheckBox(Form& form, std::string name, Control* container = nullptr);

  const std::string& caption() const { return caption_; }
  // "&&" shows one ampersand; a single "&" marks the letter after it.
  void SetCaption(const std::string& caption);

  std::int16_t value() const { return value_; }
  // Sets the state and, when it changes, fires on_click, as the user's
  // click does. Raises the invalid-value failure for anything but 0 or 1.
  void SetValue(std::int16_t value);
  // For the peer: the user clicked the box (or pressed Space on it).
  void UserClicked();

  std::function<void()> on_click;

 private:
  std::string caption_;
  std::int16_t value_ = kUnchecked;
};

}  // namespace poko
