// The peer of a list box.
#pragma once

#include <QListWidget>

#include "platform/controls.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

class ListBoxPeer : public WidgetPeer<QListWidget> {
 public:
  ListBoxPeer(ListBox& box, QWidget* parent, const DisplayScale& scale);

  void Sync() override;
};

}  // namespace poko::qt
