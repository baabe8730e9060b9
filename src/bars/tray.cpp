/*
 * Passes tray requests on to a window that loads on first use.
 */
#include "bars/tray.h"

#include "app/app.h"

namespace poko {

Tray::Tray(App& app) : window_(app, app.platform.toolkit) {}

void Tray::Load() { window_(); }

void Tray::Unload() {
  // Calling window_() would load an unloaded window just to unload it.
  if (window_.loaded()) window_().Unload();
}

void Tray::SetSwim(bool swim) {
  if (window_.loaded()) window_().Timer1.SetEnabled(swim);
}

void Tray::SetCaption(int slot, const AppSlot& entry) {
  window_().M(slot).SetCaption(FormTask::SlotCaption(entry));
}

}  // namespace poko
