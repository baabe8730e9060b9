// Where the small dialogs of the menu bar open: under the main window,
// right-aligned with it, kept on the screen.
#pragma once

#include "platform/controls.h"

namespace poko {

struct App;

// Moves dialog (its size set) under the main window, right-aligned with it,
// by the frames the screen shows; a side that would leave the screen is
// pulled back to 100 twips from its edge. Raises the overflow failure for a
// place outside 16 bits.
void PlaceUnderMainWindow(App& app, Form& dialog);

}  // namespace poko
