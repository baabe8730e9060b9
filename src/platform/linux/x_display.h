// Our own Xlib connections (private to the Linux back end: Xlib's macros
// must not reach the rest of the program).
#pragma once

#include <X11/Xlib.h>

#include <memory>

namespace poko::host {

struct CloseDisplay {
  void operator()(Display* display) const noexcept { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, CloseDisplay>;

// A connection to $DISPLAY, null without one. A request that fails on it (a
// window that has gone away meanwhile) fails alone: Xlib's default handling
// would end the program.
DisplayHandle OpenDisplay();

}  // namespace poko::host
