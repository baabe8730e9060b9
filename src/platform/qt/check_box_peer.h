// The peer of a check box.
#pragma once

#include <QCheckBox>

#include "platform/check_box.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

// A check box drawn in the classic look: a white 13-pixel square sunk by a
// two-pixel bevel, a black tick, the caption after it; disabled, the square
// turns face-coloured and the tick and the caption grey and etched.
class CheckBoxWidget : public QCheckBox {
 public:
  explicit CheckBoxWidget(QWidget* parent);

  static constexpr int kBoxSize = 13;
  // From the widget's left edge to the caption's.
  static constexpr int kCaptionLeft = kBoxSize + 4;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The whole widget takes the click, caption included.
  bool hitButton(const QPoint& at) const override { return rect().contains(at); }
};

class CheckBoxPeer : public WidgetPeer<CheckBoxWidget> {
 public:
  CheckBoxPeer(CheckBox& box, QWidget* parent, const DisplayScale& scale);

  void Sync() override;

 private:
  CheckBox& box_;
};

}  // namespace poko::qt
