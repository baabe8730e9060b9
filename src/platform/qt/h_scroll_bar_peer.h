// The peer of a horizontal scroll bar.
#pragma once

#include <QScrollBar>

#include "platform/controls.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

// The arrows move the value by the small change, the trough by the large
// one; dragging the thumb changes the value once, where it is let go.
class HScrollBarPeer : public WidgetPeer<QScrollBar> {
 public:
  HScrollBarPeer(HScrollBar& bar, QWidget* parent, const DisplayScale& scale);

  void Sync() override;

 private:
  HScrollBar& bar_;
};

}  // namespace poko::qt
