// The peer of a list box.
#pragma once

#include <QFrame>

#include "platform/controls.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

// A list box is never given items: the main window keeps one outside its
// visible area only to hold the focus. Its widget is an empty, sunken white
// box that takes the focus, without a list view's machinery.
class ListBoxPeer : public WidgetPeer<QFrame> {
 public:
  ListBoxPeer(ListBox& box, QWidget* parent, const DisplayScale& scale);

  void Sync() override;
};

}  // namespace poko::qt
