// Opening the entry editor for the slot a click chose.
#pragma once

namespace poko {

struct App;

class EntryEditor {
 public:
  explicit EntryEditor(App& app) : app_(app) {}

  // Fills the editor from PageSlots(SelSlot) and shows it modally; then the
  // tray menu names the slot as it now is.
  void OpenEntryEditor();

 private:
  App& app_;
};

}  // namespace poko
