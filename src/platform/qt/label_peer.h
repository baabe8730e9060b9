// The peer of a label: its caption on the label's own background.
#pragma once

#include <QLabel>

#include "platform/controls.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

// A label that fires its control's click: the left button pressed and
// released over it.
class LabelWidget : public QLabel {
 public:
  LabelWidget(Label& label, QWidget* parent);
  void Detach() { label_ = nullptr; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Label* label_;
  bool click_pending_ = false;
};

class LabelPeer : public WidgetPeer<LabelWidget> {
 public:
  LabelPeer(Label& label, QWidget* parent, const DisplayScale& scale);
  ~LabelPeer() override;

  void Sync() override;

 private:
  Label& label_;
};

}  // namespace poko::qt
