// A tray icon: a picture with a tool tip in the desktop's notification area,
// there while the control is visible. Without a notification area nothing
// shows and nothing fails; one that appears later takes the icon in.
#pragma once

#include <string>

#include "platform/controls.h"

namespace poko {

// It has no place of its own: the notification area puts it. A press of a
// button on it arrives as on_mouse_down with the button alone (1 left,
// 2 right, 4 middle); where it lies is the notification area's business.
// Hidden until made visible.
class TrayIcon : public Control {
 public:
  TrayIcon(Form& form, std::string name);

  const Picture& picture() const { return picture_; }
  void SetPicture(Picture picture);
  const std::string& tool_tip() const { return tool_tip_; }
  void SetToolTip(const std::string& text);

 private:
  Picture picture_;
  std::string tool_tip_;
};

}  // namespace poko
