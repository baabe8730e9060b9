// Pages of ten slots: loading the page shown, and turning pages.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace poko {

struct App;

class Pages {
 public:
  explicit Pages(App& app) : app_(app) {}

  // Reads the ten entries from slot number first on into PageSlots and,
  // while Task is 1, into the tray menu.
  void LoadPageSlots(std::int16_t first);
  // One page back; nothing on page 1.
  void PagePrev();
  // One page on; nothing on the last page, so no slot number passes 32767.
  void PageNext();

  // Draws the page of PageTop: its label, its entries, their icons.
  void ShowPage();
  // After the entries of these global slot numbers changed in the store:
  // when the bar shows a page that holds one, its entries are read again and
  // redrawn, so that nothing stale is written back. The label stays.
  void ReloadIfShown(std::initializer_list<int> slot_numbers);

  // The page label for PageTop: its page number in decimal.
  static std::string PageLabel(std::int16_t page_top);

 private:
  App& app_;
};

}  // namespace poko
