#include "platform/qt/list_box_peer.h"

namespace poko::qt {

ListBoxPeer::ListBoxPeer(ListBox& box, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(box, new QListWidget(parent), scale) {}

void ListBoxPeer::Sync() {
  QListWidget* list = widget();
  if (!list) return;
  SyncPlace();
  SyncColors(control_, *list);
  list->setFont(scale_.ToQFont(control_.font()));
}

}  // namespace poko::qt
