#include "clock/hide_mode.h"

#include <algorithm>
#include <array>

#include "app/app.h"
#include "app/monitor_place.h"

namespace poko {

namespace {

// Where appearing near a place puts one side of the window: the margin
// inside the border's near side, at the pointer, or the margin inside its
// far side.
enum class Side { kNear, kPointer, kFar };

struct Sides {
  Side across, down;
};

// By place, as BorderPlace numbers them.
constexpr std::array<Sides, 8> kSidesNear = {{
    {Side::kNear, Side::kNear},     // top-left corner
    {Side::kPointer, Side::kNear},  // top edge
    {Side::kFar, Side::kNear},      // top-right corner
    {Side::kNear, Side::kPointer},  // left edge
    {Side::kFar, Side::kPointer},   // right edge
    {Side::kNear, Side::kFar},      // bottom-left corner
    {Side::kPointer, Side::kFar},   // bottom edge
    {Side::kFar, Side::kFar},       // bottom-right corner
}};

// One direction, all in twips but the pointer (pixels); the sums in 64
// bits, so that no desktop's size can overflow them.
double SideAt(Side side, double desktop_start, double desktop_size, double window_size,
              std::int32_t pointer, std::int16_t twips_per_pixel, std::int16_t margin) {
  const std::int64_t margin_twips = std::int64_t{margin} * twips_per_pixel;
  const std::int64_t start = ToInt32(desktop_start);
  const std::int64_t far = start + ToInt32(desktop_size) - ToInt32(window_size) - margin_twips;
  switch (side) {
    case Side::kNear:
      return static_cast<double>(start + margin_twips);
    case Side::kPointer:
      // Only the far side needs a limit: an edge's place begins the margin
      // away from each corner.
      return static_cast<double>(std::min(std::int64_t{pointer} * twips_per_pixel, far));
    case Side::kFar:
      break;
  }
  return static_cast<double>(far);
}

}  // namespace

HideMode::HideMode(App& app) : app_(app) {}

void HideMode::Run(BorderPlace place, std::int16_t margin) {
  switch (app_.shared.KakurenboK[static_cast<std::size_t>(place)]) {
    case kAppearNear:
      AppearNear(place, margin);
      break;
    case kAppearHome:
      Appear(app_.shared.HomeLeft, app_.shared.HomeTop);
      break;
    case kHide:
      app_.form_app.Hide();
      break;
    default:
      break;
  }
}

void HideMode::AppearNear(BorderPlace place, std::int16_t margin) {
  const Shared& shared = app_.shared;
  const FormApp& form = app_.form_app;
  const MonitorArea desktop = DesktopArea(app_.platform.toolkit.Screen());
  const POINT pointer = app_.cursor_watch.CursorPos;
  const Sides sides = kSidesNear[static_cast<std::size_t>(place)];
  Appear(SideAt(sides.across, desktop.left, desktop.width, form.width(), pointer.x, shared.TwipsX,
                margin),
         SideAt(sides.down, desktop.top, desktop.height, form.height(), pointer.y, shared.TwipsY,
                margin));
}

void HideMode::Appear(double left, double top) {
  FormApp& form = app_.form_app;
  // Hide mode never minimises the window, but the window manager may have.
  form.SetWindowState(WindowState::kNormal);
  const WindowPlace place = OnNearestMonitor(left, top, form.width(), form.height(),
                                             app_.platform.toolkit.Screen().monitors);
  form.Move(place.left, place.top);
  form.Show();
  // In front of every other window, and then an ordinary window again.
  form.AppTopmostOn();
  form.AppTopmostOff();
}

}  // namespace poko
