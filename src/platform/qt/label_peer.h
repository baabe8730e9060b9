// The peer of a label: its caption on the label's own background.
#pragma once

#include <QLabel>

#include "platform/controls.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

class LabelPeer : public WidgetPeer<QLabel> {
 public:
  LabelPeer(Label& label, QWidget* parent, const DisplayScale& scale);

  void Sync() override;

 private:
  Label& label_;
};

}  // namespace poko::qt
