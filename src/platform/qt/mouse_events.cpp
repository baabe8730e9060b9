/*
 * Turns a Qt press into the controls' own event, with button and modifiers as bits. FireMouseDown
 * stops early when the button has no bit or no handler is set.
 */
#include "platform/qt/mouse_events.h"

#include "platform/qt/key_events.h"

namespace poko::qt {

std::int16_t ButtonBits(Qt::MouseButtons buttons) {
  std::int16_t bits = 0;
  if (buttons & Qt::LeftButton) bits |= 1;
  if (buttons & Qt::RightButton) bits |= 2;
  if (buttons & Qt::MiddleButton) bits |= 4;
  return bits;
}

MouseEvent ToMouseEvent(const QMouseEvent& event, std::int16_t button) {
  const QPointF place = event.position();
  return MouseEvent{button, ShiftBits(event.modifiers()), static_cast<float>(place.x()), static_cast<float>(place.y())};
}

void FireMouseDown(Control& control, const QMouseEvent& event, const DisplayScale& scale) {
  const std::int16_t button = ButtonBits(event.button());
  if (button == 0 || !control.on_mouse_down) return;
  MouseEvent down = ToMouseEvent(event, button);
  if (!control.in_pixels()) {
    // The place arrives in pixels; at 15 twips per pixel, x = 10 becomes 150.
    down.x = static_cast<float>(down.x * scale.twips_per_pixel_x());
    down.y = static_cast<float>(down.y * scale.twips_per_pixel_y());
  }
  control.on_mouse_down(down);
}

}  // namespace poko::qt
