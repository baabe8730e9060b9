// The peer of a file list box: the names of the files it lists.
#pragma once

#include "platform/file_list_boxes.h"
#include "platform/qt/pick_list.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

class FileListBoxPeer : public WidgetPeer<PickList> {
 public:
  FileListBoxPeer(FileListBox& box, QWidget* parent, const DisplayScale& scale);
  ~FileListBoxPeer() override;

  void Sync() override;
  void Drag() override;

 private:
  FileListBox& box_;
};

}  // namespace poko::qt
