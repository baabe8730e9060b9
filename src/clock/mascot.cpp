/*
 * Turns the mascot window's stored twips into whole pixels and hands them to SetWindowPos.
 */
#include "clock/mascot.h"

#include "app/app.h"

namespace poko {

Mascot::Mascot(App& app) : app_(app), window_(app, app.platform.toolkit) {}

void Mascot::ShowTopmost() {
  FormManbo& form = window_();
  const Shared& shared = app_.shared;
  app_.platform.user.SetWindowPos(form.hwnd(), HWND_TOPMOST, ToInt32(form.left() / shared.TwipsX),
                                  ToInt32(form.top() / shared.TwipsY),
                                  ToInt32(form.width() / shared.TwipsX),
                                  ToInt32(form.height() / shared.TwipsY), SWP_SHOWWINDOW);
}

void Mascot::Close() {
  // Calling window_() on a closed slot would load the window just to unload it.
  if (window_.loaded()) window_().Unload();
}

}  // namespace poko
