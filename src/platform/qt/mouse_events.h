// Qt mouse events as the controls' mouse events.
#pragma once

#include <QMouseEvent>

#include "platform/controls.h"
#include "platform/qt/display_scale.h"

namespace poko::qt {

// Buttons as bits: 1 left, 2 right, 4 middle; other buttons count as none.
std::int16_t ButtonBits(Qt::MouseButtons buttons);
// The event with the given buttons, its shift bits and its place in the
// receiving widget, in pixels.
MouseEvent ToMouseEvent(const QMouseEvent& event, std::int16_t button);
// Fires the control's MouseDown for the press, its place in the control's
// scale (twips unless the control lies in pixels).
void FireMouseDown(Control& control, const QMouseEvent& event, const DisplayScale& scale);

}  // namespace poko::qt
