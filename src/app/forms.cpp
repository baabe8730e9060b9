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
      app_(app) {}

void Forms::ShowModal(Form& dialog) {
  Shared& shared = app_.shared;
  shared.FocusFree = 0;
  try {
    app_.platform.toolkit.ShowModal(dialog);
  } catch (...) {
    shared.FocusFree = -1;
    throw;
  }
  shared.FocusFree = -1;
}

}  // namespace poko
