// What the peers of visible controls share: place, visibility, enabled
// state, stacking and focus.
#pragma once

#include <QWidget>
#include <exception>

#include "platform/controls.h"
#include "platform/qt/display_scale.h"
#include "platform/qt/qt_owned.h"

namespace poko::qt {

// Mirrors the control's place (in its container's scale), visibility and
// enabled state on the widget.
void SyncPlace(const Control& control, QWidget& widget, const DisplayScale& scale);
// The control's colours as the widget's base and text colours.
void SyncColors(const Control& control, QWidget& widget);
// The control's colours as the widget's face (window and button) and the
// text on it, for controls that draw on their own background.
void SyncFaceColors(const Control& control, QWidget& widget);
// Gives the widget the classic 3D shades (white light, grey dark, black
// shadow) whatever its face colour, for the bevels it draws.
void UseClassicShades(QWidget& widget);
// Gives the widget the keyboard focus, activating its window as a control's
// SetFocus does.
void FocusWidget(QWidget& widget);

// The horizontal part of a text alignment.
Qt::Alignment Across(Alignment alignment);

// Throws the failure again from an event of its own, where it meets the
// safety net that catches failures escaping event handlers.
void RethrowFromEvent(std::exception_ptr failure);

// Runs a call into a control (and so into the application's handlers) from a
// Qt signal. Qt's signal code must not be unwound by an exception, so a
// failure escaping the call is handed on to RethrowFromEvent.
template <typename Call>
void FromSignal(Call&& call) {
  try {
    call();
  } catch (...) {
    RethrowFromEvent(std::current_exception());
  }
}

template <typename W>
class WidgetPeer : public Peer {
 public:
  void SetFocus() override {
    if (widget_) FocusWidget(*widget_);
  }
  void ZOrder(int position) override {
    if (!widget_) return;
    if (position == 0) {
      widget_->raise();
    } else {
      widget_->lower();
    }
  }
  void Refresh() override {
    if (widget_) widget_->repaint();
  }

  W* widget() const { return widget_.get(); }

 protected:
  // Takes the widget, named after the control for finding it in tests.
  WidgetPeer(Control& control, W* widget, const DisplayScale& scale)
      : control_(control), scale_(scale), widget_(widget) {
    widget->setObjectName(QString::fromStdString(control.name()));
  }

  void SyncPlace() {
    if (widget_) poko::qt::SyncPlace(control_, *widget_, scale_);
  }
  // For buttons and boxes with a caption: place, face colours, font and
  // the caption (set only when it changed, which would lay it out anew).
  void SyncCaptionedFace(const std::string& caption) {
    if (!widget_) return;
    SyncPlace();
    SyncFaceColors(control_, *widget_);
    widget_->setFont(scale_.ToQFont(control_.font()));
    const QString text = QString::fromStdString(caption);
    if (widget_->text() != text) widget_->setText(text);
  }

  Control& control_;
  const DisplayScale& scale_;
  Owned<W> widget_;
};

}  // namespace poko::qt
