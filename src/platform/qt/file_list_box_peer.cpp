/*
 * Shows a file list box as a PickList. Clicks, double clicks and presses on the list go to the
 * box, and Sync copies the box's place, colours, font, files and selected row back to the list.
 */
#include "platform/qt/file_list_box_peer.h"

#include "platform/qt/drag_and_drop.h"
#include "platform/qt/list_items.h"
#include "platform/qt/mouse_events.h"

namespace poko::qt {

FileListBoxPeer::FileListBoxPeer(FileListBox& box, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(box, new PickList(parent), scale), box_(box) {
  widget()->on_click = [&box](int row) { box.ClickFile(row); };
  widget()->on_double_click = [&box](int row) { box.DoubleClickFile(row); };
  widget()->on_press = [this](const QMouseEvent& event) { FireMouseDown(box_, event, scale_); };
}

FileListBoxPeer::~FileListBoxPeer() {
  if (widget()) widget()->Detach();
}

void FileListBoxPeer::Drag() {
  PickList* list = widget();
  const std::string name = box_.file_name();
  if (!list || name.empty()) return;
  // The root already ends in a slash, so it counts as empty here: "/" and "a.txt" give "/a.txt",
  // not "//a.txt".
  const std::string folder = box_.path() == "/" ? "" : box_.path();
  list->ArmDrag([list, &box = box_, path = folder + "/" + name] { RunDrag(*list, box, path); });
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
