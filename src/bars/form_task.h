// The tray window: never shown itself, it owns the tray icon, the icon's two
// swimming pictures with their timer, and the pop-up menu of the page.
#pragma once

#include <cstdint>
#include <string>

#include "platform/control_array.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/tray_icon.h"

namespace poko {

struct App;
struct AppSlot;

class FormTask : public Form {
 public:
  static constexpr const char* kToolTip = "ぽこぽこ９５";
  static constexpr int kExitItem = 12, kCancelItem = 14;

  explicit FormTask(App& app);
  // Puts the icon into the tray with the first picture, sets the slot items
  // from PageSlots and lets the icon swim when Swim is on.
  void Load();

  // What item i of the menu says for an entry: its title, "?" for an
  // entry without one, nothing for an empty slot.
  static std::string SlotCaption(const AppSlot& entry);

  // The icon, its callbacks and TrayData in one.
  TrayIcon Tray{*this, "Tray"};
  Image Image1{*this, "Image1"};
  Image Image2{*this, "Image2"};
  Timer Timer1{*this, "Timer1"};
  Menu a{*this, "a"};
  ControlArray<MenuItem> M{*this, "M", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, &a};

  std::int16_t SwimPhase = 0;  // -1 while Image2 is shown

 private:
  void IconMouseDown(const MouseEvent& event);
  void Swim();
  void LaunchSlot(int slot);
  // Ends the program at once: no question and none of the final writes.
  void EndAtOnce();

  App& app_;
};

}  // namespace poko
