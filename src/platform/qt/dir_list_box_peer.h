// The peer of a folder list box: the folders of its path, then those inside.
#pragma once

#include <QIcon>
#include <vector>

#include "platform/file_list_boxes.h"
#include "platform/qt/pick_list.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

// Each row shows the last part of a folder's path ("/" for the root),
// indented by its level, with an open folder for the folders of the path and
// a closed one for those inside the open folder. A click selects a row, a
// double click opens its folder.
class DirListBoxPeer : public WidgetPeer<PickList> {
 public:
  DirListBoxPeer(DirListBox& box, QWidget* parent, const DisplayScale& scale);
  ~DirListBoxPeer() override;

  void Sync() override;
  void Drag() override;

 private:
  void ShowEntries();

  DirListBox& box_;
  std::vector<FolderEntry> shown_;  // what the rows show
  QIcon open_folder_;
  QIcon closed_folder_;
};

}  // namespace poko::qt
