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

}  // namespace poko::qt
