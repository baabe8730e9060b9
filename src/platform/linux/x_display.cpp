#include "platform/linux/x_display.h"

#include <X11/Xlibint.h>

namespace poko::host {

namespace {

// Returning False drops the error before it reaches the global handler.
Bool DropError(Display*, XErrorEvent*, xError*) { return False; }

}  // namespace

DisplayHandle OpenDisplay() {
  DisplayHandle display(XOpenDisplay(nullptr));
  if (!display) return display;
  // Xlib converts each error through the connection's own table before its
  // process-wide handler; dropping core errors there keeps the handling to
  // this connection, and a call waiting for a reply then reports failure.
  for (int code = BadRequest; code <= BadImplementation; ++code) {
    XESetWireToError(display.get(), code, DropError);
  }
  return display;
}

}  // namespace poko::host
