// The toolkit on Qt Widgets: peers for forms and controls, the screen, pictures.
#pragma once

#include "platform/linux/x11_desktop.h"
#include "platform/qt/display_scale.h"
#include "platform/qt/form_peer.h"
#include "platform/toolkit.h"

namespace poko::qt {

class QtToolkit : public Toolkit {
 public:
  QtToolkit(const DisplayScale& scale, host::X11Desktop& desktop);

  // Throws std::logic_error for a kind of control that has no peer here.
  void Attach(Form& form) override;
  // A nested event loop; timers and other windows' painting go on.
  void ShowModal(Form& form) override;
  ScreenMetrics Screen() override;
  WindowSize SizeOnScreen(const Form& form) override;
  Picture LoadPicture(const std::string& path) override;
  double TextWidth(const Font& font, const std::string& text) override;
  // Qt's own dialog (file_dialog.h).
  std::vector<std::string> GetOpenFileNames(const OpenFileDialog& dialog) override;
  // notification_area.h.
  bool NotificationAreaAvailable() override;

  // The peer of one of our forms by its window; null for other programs' windows.
  static FormPeer* FindForm(HWND hwnd);

 private:
  const DisplayScale& scale_;
  host::X11Desktop& desktop_;
};

}  // namespace poko::qt
