#include "bars/under_main_window.h"

#include "app/app.h"

namespace poko {

void PlaceUnderMainWindow(App& app, Form& dialog) {
  const FormApp& main = app.form_app;
  const ScreenMetrics screen = app.platform.toolkit.Screen();
  double top = ToInt16(main.top() + main.height());
  if (top + dialog.height() > screen.height) top = screen.height - dialog.height() - 100;
  double left = ToInt16(main.left() + main.width() - dialog.width());
  if (left + dialog.width() > screen.width) left = screen.width - dialog.width() - 100;
  dialog.Move(left, top);
}

}  // namespace poko
