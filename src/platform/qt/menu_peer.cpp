/*
 * Mirrors a menu and its items as a QMenu and its actions. The menu's peer has to exist first,
 * since each item adds its action to that QMenu. Sync copies properties over, and a triggered
 * action calls the item's Click.
 */
#include "platform/qt/menu_peer.h"

#include <QCursor>
#include <stdexcept>

#include "platform/qt/widget_peer.h"

namespace poko::qt {

MenuPeer::MenuPeer(Menu& menu, QWidget* parent, const DisplayScale& scale)
    : control_(menu), scale_(scale), menu_(new QMenu(parent)) {
  menu_->setObjectName(QString::fromStdString(menu.name()));
}

MenuPeer::~MenuPeer() {
  if (menu_) menu_->close();
}

void MenuPeer::Sync() {
  if (!menu_) return;
  menu_->setFont(scale_.ToQFont(control_.form().font()));
  menu_->setEnabled(control_.enabled());
}

void MenuPeer::Popup() {
  // popup returns at once, without waiting for a pick.
  if (menu_) menu_->popup(QCursor::pos());
}

MenuItemPeer::MenuItemPeer(MenuItem& item, QWidget* parent, const DisplayScale& /*scale*/)
    : item_(item), action_(new QAction(parent)) {
  auto* menu = qobject_cast<QMenu*>(parent);
  // The cast gives null for a missing parent as well as for a widget that is no menu.
  if (menu == nullptr) throw std::logic_error("menu item " + item.name() + " is in no menu");
  action_->setObjectName(QString::fromStdString(item.name()));
  menu->addAction(action_.get());
  // Qt hides the menu before it reports the pick.
  action_.Connect(action_.get(), &QAction::triggered,
                  [&item] { FromSignal([&] { item.Click(); }); });
}

MenuItemPeer::~MenuItemPeer() = default;

void MenuItemPeer::Sync() {
  if (!action_) return;
  action_->setSeparator(item_.separator());
  // A separator gets no caption, because some styles draw a separator's text as a section title.
  if (!item_.separator()) action_->setText(QString::fromStdString(item_.caption()));
  action_->setVisible(item_.visible());
  action_->setEnabled(item_.enabled());
}

}  // namespace poko::qt
