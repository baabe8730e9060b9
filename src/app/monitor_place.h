// Keeping windows where a person can see them.
#pragma once

#include <vector>

#include "platform/toolkit.h"

namespace poko {

struct WindowPlace {
  double left = 0, top = 0;  // twips
};

// Where a window of this size at (left, top) goes: where it is when any of it
// shows on a monitor, else inside the monitor nearest to it (a stored place
// from another screen layout, or edited by hand). All in twips.
WindowPlace OnNearestMonitor(double left, double top, double width, double height,
                             const std::vector<MonitorArea>& monitors);

// The whole desktop: the smallest rectangle around every monitor (the X
// screen), in twips; the screen's own size when no monitor is known.
MonitorArea DesktopArea(const ScreenMetrics& screen);

}  // namespace poko
