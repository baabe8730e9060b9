/*
 * Sets up a bare frame that takes the focus by click or Tab and fills its own background; Sync
 * then refreshes only its place and colours.
 */
#include "platform/qt/list_box_peer.h"

namespace poko::qt {

ListBoxPeer::ListBoxPeer(ListBox& box, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(box, new QFrame(parent), scale) {
  QFrame& frame = *widget();
  frame.setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  frame.setFocusPolicy(Qt::StrongFocus);
  frame.setBackgroundRole(QPalette::Base);
  frame.setAutoFillBackground(true);
}

void ListBoxPeer::Sync() {
  QFrame* frame = widget();
  if (!frame) return;
  SyncPlace();
  SyncColors(control_, *frame);
}

}  // namespace poko::qt
