#include "platform/qt/widget_peer.h"

#include <QPalette>
#include <cmath>

namespace poko::qt {

namespace {

// A control's geometry is in its container's scale: a picture box's is
// pixels, the form's is the form's own.
bool InPixels(const Control& control) {
  if (dynamic_cast<const PictureBox*>(control.container()) != nullptr) return true;
  return control.form().scale() == Form::Scale::kPixels;
}

int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

void SyncPlace(const Control& control, QWidget& widget, const DisplayScale& scale) {
  const QRect place = InPixels(control)
                          ? QRect(Round(control.left()), Round(control.top()),
                                  Round(control.width()), Round(control.height()))
                          : QRect(scale.PixelsX(control.left()), scale.PixelsY(control.top()),
                                  scale.PixelsX(control.width()), scale.PixelsY(control.height()));
  if (widget.geometry() != place) widget.setGeometry(place);
  widget.setEnabled(control.enabled());
  widget.setVisible(control.visible());
}

void SyncColors(const Control& control, QWidget& widget) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Base, QColor::fromRgb(control.back_color().Pixel()));
  palette.setColor(QPalette::Text, QColor::fromRgb(control.fore_color().Pixel()));
  widget.setPalette(palette);
}

void FocusWidget(QWidget& widget) {
  // Handlers give the focus on every pointer move; asking again for what is
  // already so would cost a round trip to the window manager each time.
  QWidget* window = widget.window();
  if (!window->isActiveWindow()) window->activateWindow();
  if (!widget.hasFocus()) widget.setFocus(Qt::OtherFocusReason);
}

}  // namespace poko::qt
