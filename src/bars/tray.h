// The tray icon as the rest of the program switches it: its window FormTask
// is loaded exactly while the option Task is 1.
#pragma once

#include "app/form_slot.h"
#include "bars/form_task.h"

namespace poko {

struct App;
struct AppSlot;

class Tray {
 public:
  explicit Tray(App& app);

  // Loads the tray window, which puts the icon into the tray; nothing more
  // when it is loaded.
  void Load();
  // Unloads the tray window, which takes the icon away; nothing when it is
  // not loaded.
  void Unload();
  bool loaded() const { return window_.loaded(); }
  // The icon alternates its pictures every second, or stops where it is;
  // nothing while the window is not loaded.
  void SetSwim(bool swim);
  // The menu item of slot (1 to 10) names entry, loading the window first.
  void SetCaption(int slot, const AppSlot& entry);

  // The window, loaded first when it is not.
  FormTask& window() { return window_(); }

 private:
  FormSlot<FormTask> window_;
};

}  // namespace poko
