/*
 * Turns the pointer's position into a hide-mode action. Each watch reads the desktop and the
 * pointer, PlaceOnBorder classifies the pixel, and the place found indexes a table of HideMode
 * methods, so that table must keep BorderPlace's order. EdgeLatch carries over between watches, so
 * a pointer resting on the border runs one action only.
 */
#include "clock/cursor_watch.h"

#include <array>

#include "app/app.h"
#include "app/error_handling.h"
#include "app/monitor_place.h"

namespace poko {

namespace {

// The action of each place, as BorderPlace numbers them.
constexpr std::array<void (HideMode::*)(std::int16_t), 8> kActions = {
    &HideMode::KakureTopLeft, &HideMode::KakureTop,         &HideMode::KakureTopRight,
    &HideMode::KakureLeft,    &HideMode::KakureRight,       &HideMode::KakureBottomLeft,
    &HideMode::KakureBottom,  &HideMode::KakureBottomRight,
};

// The desktop in pixels; edges between two monitors lie inside it.
BorderLines BorderOf(const MonitorArea& desktop, std::int16_t twips_x, std::int16_t twips_y) {
  // The last column and row are inclusive, hence the - 1: a desktop from 0, 9600 twips wide at 15
  // per pixel, has columns 0 to 639.
  return {ToInt32(desktop.left / twips_x), ToInt32(desktop.top / twips_y),
          ToInt32((desktop.left + desktop.width) / twips_x - 1),
          ToInt32((desktop.top + desktop.height) / twips_y - 1)};
}

}  // namespace

std::optional<BorderPlace> PlaceOnBorder(POINT pointer, const BorderLines& border,
                                         std::int32_t margin) {
  const std::int32_t x = pointer.x, y = pointer.y;
  const bool at_left = x == border.left, at_right = x == border.right;
  const bool at_top = y == border.top, at_bottom = y == border.bottom;
  // With left 0, right 639 and margin 29 the edge runs from 29 to 610; x = 10 on the top row is
  // neither edge nor corner.
  const bool along_x = border.left + margin <= x && x <= border.right - margin;
  const bool along_y = border.top + margin <= y && y <= border.bottom - margin;
  if (at_left && along_y) return BorderPlace::kLeft;
  if (at_right && along_y) return BorderPlace::kRight;
  if (along_x && at_top) return BorderPlace::kTop;
  if (along_x && at_bottom) return BorderPlace::kBottom;
  if (at_left && at_top) return BorderPlace::kTopLeft;
  if (at_right && at_top) return BorderPlace::kTopRight;
  if (at_left && at_bottom) return BorderPlace::kBottomLeft;
  if (at_right && at_bottom) return BorderPlace::kBottomRight;
  return std::nullopt;
}

CursorWatch::CursorWatch(App& app) : app_(app) {}

void CursorWatch::Watch() {
  if (app_.shared.Kakurenbo != 1) return;
  PassOverSilently([this] { Look(); });
}

void CursorWatch::Look() {
  const Shared& shared = app_.shared;
  // Read anew each time: a monitor added or a resolution changed counts at once.
  const BorderLines border =
      BorderOf(DesktopArea(app_.platform.toolkit.Screen()), shared.TwipsX, shared.TwipsY);
  app_.platform.user.GetCursorPos(CursorPos);
  const std::optional<BorderPlace> place = PlaceOnBorder(CursorPos, border, KakureMargin);
  if (!place) {
    // Dead-zone pixels re-arm the latch too.
    EdgeLatch = 0;
    return;
  }
  if (EdgeLatch == 1) return;
  // Set before the action runs: Watch passes over a failure, and an unset latch would repeat the
  // action at the next tick.
  EdgeLatch = 1;
  (app_.hide_mode.*kActions[static_cast<std::size_t>(*place)])(KakureMargin);
}

}  // namespace poko
