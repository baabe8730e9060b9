/*
 * Passes Popup on to the menu's peer and a pick on to its item's handler; with no popup peer or
 * handler, nothing happens.
 */
#include "platform/menu.h"

namespace poko {

Menu::Menu(Form& form, std::string name) : Control(form, std::move(name)) {}

void Menu::Popup() {
  if (auto* popup = dynamic_cast<PopupPeer*>(peer())) popup->Popup();
}

MenuItem::MenuItem(Form& form, std::string name, Menu* menu)
    : Control(form, std::move(name), menu) {}

void MenuItem::SetCaption(const std::string& caption) {
  caption_ = caption;
  Changed();
}

void MenuItem::Click() {
  if (on_click) on_click();
}

}  // namespace poko
