#include "platform/qt/file_list_box_peer.h"

#include "platform/qt/list_items.h"

namespace poko::qt {

FileListBoxPeer::FileListBoxPeer(FileListBox& box, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(box, new PickList(parent), scale), box_(box) {
  widget()->on_click = [&box](int row) { box.ClickFile(row); };
}

FileListBoxPeer::~FileListBoxPeer() {
  if (widget()) widget()->Detach();
}

void FileListBoxPeer::Sync() {
  PickList* list = widget();
  if (!list) return;
  SyncPlace();
  SyncColors(box_, *list);
  list->setFont(scale_.ToQFont(box_.font()));
  ShowItems(*list, box_.files());
  list->ShowSelected(box_.list_index());
}

}  // namespace poko::qt
