// A pop-up menu and its items. The items of a menu are the menu items made
// with it as their container, in the order they were made.
#pragma once

#include <string>

#include "platform/controls.h"

namespace poko {

// The back end's side of a menu: what shows it.
class PopupPeer : public Peer {
 public:
  // Shows the menu at the pointer and returns at once.
  virtual void Popup() = 0;
};

// Not on a menu bar: shown only by Popup.
class Menu : public Control {
 public:
  Menu(Form& form, std::string name);
  // Shows the menu at the pointer and returns at once; the item the user
  // picks then fires its on_click. Nothing shows without a peer.
  void Popup();
};

class MenuItem : public Control {
 public:
  static constexpr const char* kSeparator = "-";

  MenuItem(Form& form, std::string name, Menu* menu);

  // The caption "-" makes the item a separator line, which cannot be picked.
  const std::string& caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool separator() const { return caption_ == kSeparator; }
  // Fires on_click, as the user's pick does.
  void Click();

 private:
  std::string caption_;
};

}  // namespace poko
