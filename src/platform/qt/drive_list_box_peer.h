// The peer of a drive list box: a drop-down list of the drives.
#pragma once

#include <QComboBox>

#include "platform/file_list_boxes.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

class DriveListBoxPeer : public WidgetPeer<QComboBox> {
 public:
  DriveListBoxPeer(DriveListBox& box, QWidget* parent, const DisplayScale& scale);

  void Sync() override;

 private:
  DriveListBox& box_;
};

}  // namespace poko::qt
