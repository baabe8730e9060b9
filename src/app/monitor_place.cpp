/*
 * Works out window places against the monitor layout, with plain arithmetic on twips and no change
 * to a window. OnNearestMonitor treats the two axes separately through Gap, Overlaps and Within,
 * then joins them; DesktopArea folds the monitors into one rectangle.
 */
#include "app/monitor_place.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace poko {

namespace {

// How far a span [start, start + length) lies from [from, from + size); 0
// when they overlap.
double Gap(double start, double length, double from, double size) {
  if (start + length <= from) return from - (start + length);
  if (start >= from + size) return start - (from + size);
  return 0;
}

// Strict on both sides: a window starting exactly at a monitor's right edge does not overlap it,
// though its Gap is 0, so it still gets moved.
bool Overlaps(double start, double length, double from, double size) {
  return start < from + size && start + length > from;
}

// Inside [from, from + size) as far as the length allows, at its start otherwise.
double Within(double start, double length, double from, double size) {
  // With a monitor from 0 to 28800, a length of 6000 at 30000 goes to 22800. A length of 30000
  // would give -1200, and the outer max brings it back to 0, keeping the window's start in view.
  return std::max(from, std::min(start, from + size - length));
}

}  // namespace

WindowPlace OnNearestMonitor(double left, double top, double width, double height,
                             const std::vector<MonitorArea>& monitors) {
  const MonitorArea* nearest = nullptr;
  double nearest_gap = std::numeric_limits<double>::infinity();
  for (const MonitorArea& monitor : monitors) {
    if (Overlaps(left, width, monitor.left, monitor.width) &&
        Overlaps(top, height, monitor.top, monitor.height)) {
      return {left, top};
    }
    const double gap = std::hypot(Gap(left, width, monitor.left, monitor.width),
                                  Gap(top, height, monitor.top, monitor.height));
    // On equal gaps the monitor earlier in the list wins.
    if (!nearest || gap < nearest_gap) {
      nearest = &monitor;
      nearest_gap = gap;
    }
  }
  if (!nearest) return {left, top};
  return {Within(left, width, nearest->left, nearest->width),
          Within(top, height, nearest->top, nearest->height)};
}

MonitorArea DesktopArea(const ScreenMetrics& screen) {
  if (screen.monitors.empty()) return {0, 0, screen.width, screen.height};
  // Starts from the first monitor rather than from 0, since a layout need not begin at the origin
  // and may reach into negative coordinates.
  double left = screen.monitors.front().left, top = screen.monitors.front().top;
  double right = left + screen.monitors.front().width;
  double bottom = top + screen.monitors.front().height;
  for (const MonitorArea& monitor : screen.monitors) {
    left = std::min(left, monitor.left);
    top = std::min(top, monitor.top);
    right = std::max(right, monitor.left + monitor.width);
    bottom = std::max(bottom, monitor.top + monitor.height);
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace poko
