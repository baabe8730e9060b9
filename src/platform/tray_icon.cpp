/*
 * Keeps a tray icon's picture and tool tip, hidden at first, and calls Changed() after either is
 * set.
 */
#include "platform/tray_icon.h"

namespace poko {

TrayIcon::TrayIcon(Form& form, std::string name) : Control(form, std::move(name)) {
  SetVisible(false);
}

void TrayIcon::SetPicture(Picture picture) {
  picture_ = std::move(picture);
  Changed();
}

void TrayIcon::SetToolTip(const std::string& text) {
  tool_tip_ = text;
  Changed();
}

}  // namespace poko
