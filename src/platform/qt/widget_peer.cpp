/*
 * What the peers share: carrying a control's place, state and colours to its widget, giving a
 * widget the focus, and getting an exception out of an event. The Sync functions read the control
 * afresh at each call and keep nothing between calls.
 */
#include "platform/qt/widget_peer.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPalette>
#include <cmath>

namespace poko::qt {

namespace {

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

void SyncPlace(const Control& control, QWidget& widget, const DisplayScale& scale) {
  // A control measured in pixels is only rounded; the units of others go through the display
  // scale, across and down separately.
  const QRect place = control.in_pixels()
                          ? QRect(Round(control.left()), Round(control.top()),
                                  Round(control.width()), Round(control.height()))
                          : QRect(scale.PixelsX(control.left()), scale.PixelsY(control.top()),
                                  scale.PixelsX(control.width()), scale.PixelsY(control.height()));
  if (widget.geometry() != place) widget.setGeometry(place);
  widget.setEnabled(control.enabled());
  widget.setVisible(control.visible());
}

void SyncColors(const Control& control, QWidget& widget) {
  // Starting from the widget's own palette leaves the roles not set here as they were.
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Base, QColor::fromRgb(control.back_color().Pixel()));
  palette.setColor(QPalette::Text, QColor::fromRgb(control.fore_color().Pixel()));
  widget.setPalette(palette);
}

void SyncFaceColors(const Control& control, QWidget& widget) {
  const QColor face = QColor::fromRgb(control.back_color().Pixel());
  const QColor text = QColor::fromRgb(control.fore_color().Pixel());
  QPalette palette = widget.palette();
  // Window and Button get the same face, and their two text roles the same colour, so the result
  // does not depend on which pair a widget paints with.
  palette.setColor(QPalette::Window, face);
  palette.setColor(QPalette::Button, face);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::ButtonText, text);
  widget.setPalette(palette);
}

void UseClassicShades(QWidget& widget) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Light, QColor(0xFF, 0xFF, 0xFF));
  palette.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
  palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
  widget.setPalette(palette);
}

Qt::Alignment Across(Alignment alignment) {
  switch (alignment) {
    case Alignment::kLeft:
      return Qt::AlignLeft;
    case Alignment::kRight:
      return Qt::AlignRight;
    case Alignment::kCenter:
      return Qt::AlignHCenter;
  }
  // Reached only by a value outside the enumerators.
  return Qt::AlignLeft;
}

// Throws the failure again from a queued call, once control is back in the event loop, not from
// the handler it arose in. The lambda's copy of the pointer keeps the exception alive until then.
void RethrowFromEvent(std::exception_ptr failure) {
  // The application object outlives every window the failure came from.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [failure] { std::rethrow_exception(failure); },
      Qt::QueuedConnection);
}

void FocusWidget(QWidget& widget) {
  // Handlers give the focus on every pointer move; asking again for what is
  // already so would cost a round trip to the window manager each time.
  QWidget* window = widget.window();
  // The window and the widget are checked apart: a widget may hold the focus of its window while
  // another window is active.
  if (!window->isActiveWindow()) window->activateWindow();
  if (!widget.hasFocus()) widget.setFocus(Qt::OtherFocusReason);
}

}  // namespace poko::qt
