// The peers of a pop-up menu (a QMenu) and of its items (its actions).
#pragma once

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "platform/menu.h"
#include "platform/qt/display_scale.h"
#include "platform/qt/qt_owned.h"

namespace poko::qt {

class MenuPeer : public PopupPeer {
 public:
  MenuPeer(Menu& menu, QWidget* parent, const DisplayScale& scale);
  ~MenuPeer() override;

  void Sync() override;
  void Popup() override;
  // The parent of the items' actions.
  QMenu* widget() const { return menu_.get(); }

 private:
  Menu& control_;
  const DisplayScale& scale_;
  Owned<QMenu> menu_;
};

// An action of its menu's QMenu, in the order the items were made.
class MenuItemPeer : public Peer {
 public:
  // parent is the QMenu of the item's menu.
  MenuItemPeer(MenuItem& item, QWidget* parent, const DisplayScale& scale);
  ~MenuItemPeer() override;

  void Sync() override;
  QWidget* widget() const { return nullptr; }

 private:
  MenuItem& item_;
  Owned<QAction> action_;
};

}  // namespace poko::qt
