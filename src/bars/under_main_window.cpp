#include "bars/under_main_window.h"

#include "app/app.h"

namespace poko {

void PlaceUnderMainWindow(App& app, Form& dialog) {
  const FormApp& main = app.form_app;
  Toolkit& toolkit = app.platform.toolkit;
  const ScreenMetrics screen = toolkit.Screen();
  // The window manager's frame, not the designed one, is what lines up.
  const WindowSize main_size = toolkit.SizeOnScreen(main);
  const WindowSize size = toolkit.SizeOnScreen(dialog);
  double top = ToInt32(main.top() + main_size.height);
  if (top + size.height > screen.height) top = screen.height - size.height - 100;
  double left = ToInt32(main.left() + main_size.width - size.width);
  if (left + size.width > screen.width) left = screen.width - size.width - 100;
  dialog.Move(left, top);
}

}  // namespace poko
