/*
 * Shows the drives in a drop-down list, sends the user's pick to the control and lets Sync show
 * the control's drive again.
 */
#include "platform/qt/drive_list_box_peer.h"

#include <algorithm>

#include "platform/qt/list_items.h"

namespace poko::qt {

DriveListBoxPeer::DriveListBoxPeer(DriveListBox& box, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(box, new QComboBox(parent), scale), box_(box) {
  widget_.Connect(widget(), &QComboBox::activated, [&box](int index) {
    FromSignal([&box, index] {
      // A copy, so the name holds even if SetDrive changes the list; at() throws on an index
      // outside it.
      const std::string drive = box.drives().at(static_cast<std::size_t>(index));
      box.SetDrive(drive);
    });
  });
}

void DriveListBoxPeer::Sync() {
  QComboBox* combo = widget();
  if (!combo) return;
  SyncPlace();
  SyncColors(box_, *combo);
  combo->setFont(scale_.ToQFont(box_.font()));
  const std::vector<std::string>& drives = box_.drives();
  ShowItems(*combo, drives);
  const auto found = std::find(drives.begin(), drives.end(), box_.drive());
  // A drive that is not in the list gives -1, which leaves the combo box with nothing selected.
  const int index = found == drives.end() ? -1 : static_cast<int>(found - drives.begin());
  if (combo->currentIndex() != index) combo->setCurrentIndex(index);
}

}  // namespace poko::qt
