// The mascot as the rest of the program switches it: shown while the option
// Manbo is 1 (from start-up, and from the options dialog's OK), closed when
// it is switched off, when hide mode comes on and at the program's end.
#pragma once

#include "app/form_slot.h"
#include "clock/form_manbo.h"

namespace poko {

struct App;

class Mascot {
 public:
  explicit Mascot(App& app);

  // Shows the mascot window above all others, where it was last, in its
  // shown size; loads it first when it is not open.
  void ShowTopmost();
  // Closes the mascot window, which keeps its place for this run; nothing
  // when it is not open.
  void Close();
  bool open() const { return window_.loaded(); }

  // The window, loaded first when it is not.
  FormManbo& window() { return window_(); }

 private:
  App& app_;
  FormSlot<FormManbo> window_;
};

}  // namespace poko
