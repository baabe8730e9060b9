#include "platform/qt/mouse_events.h"

namespace poko::qt {

std::int16_t ButtonBits(Qt::MouseButtons buttons) {
  std::int16_t bits = 0;
  if (buttons & Qt::LeftButton) bits |= 1;
  if (buttons & Qt::RightButton) bits |= 2;
  if (buttons & Qt::MiddleButton) bits |= 4;
  return bits;
}

MouseEvent ToMouseEvent(const QMouseEvent& event, std::int16_t button) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  std::int16_t shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= 1;
  if (modifiers & Qt::ControlModifier) shift |= 2;
  if (modifiers & Qt::AltModifier) shift |= 4;
  const QPointF place = event.position();
  return MouseEvent{button, shift, static_cast<float>(place.x()), static_cast<float>(place.y())};
}

}  // namespace poko::qt
