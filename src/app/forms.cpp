/*
 * Builds the slots of the secondary windows and shows dialogs modally over the main window.
 * Building a slot loads no window; that waits for the first call on it. Both ShowModal forms pass
 * through WithoutFocus, which holds Shared::FocusFree at 0 while the dialog runs.
 */
#include "app/forms.h"

#include "app/app.h"

namespace poko {

Forms::Forms(App& app)
    : settei(app, app.platform.toolkit),
      jump(app, app.platform.toolkit),
      idou(app, app.platform.toolkit),
      adin(app, app.platform.toolkit),
      dir_sentaku(app, app.platform.toolkit),
      filer(app, app.platform.toolkit),
      file_dialog(app, app.platform.toolkit),
      hina_input(app, app.platform.toolkit),
      alarm_set(app, app.platform.toolkit),
      alarm2(app, app.platform.toolkit),
      kakusyu_settei(app, app.platform.toolkit),
      app_(app) {}

void Forms::ShowModal(Form& dialog) {
  WithoutFocus([&] { ShowModalWindow(dialog); });
}

void Forms::ShowModalWindow(Form& dialog) { app_.platform.toolkit.ShowModal(dialog); }

void Forms::WithoutFocus(const std::function<void()>& body) {
  Shared& shared = app_.shared;
  shared.FocusFree = 0;
  try {
    body();
  } catch (...) {
    // Put back on this way out too: a window whose load throws would otherwise leave the flag at
    // 0.
    shared.FocusFree = -1;
    throw;
  }
  shared.FocusFree = -1;
}

}  // namespace poko
