/*
 * Moves the ten-slot window over the global slot numbers. PageTop is the one piece of state that
 * says which page is shown; turning a page changes it first, and ShowPage then draws label,
 * entries and icons from it.
 */
#include "app/pages.h"

#include "app/app.h"

namespace poko {

void Pages::LoadPageSlots(std::int16_t first) {
  for (int i = 1; i <= kSlotsPerPage; ++i) {
    app_.shared.PageSlots(i) = ReadEntry(app_.store, first + i - 1);
    // The tray menu follows the page; setting it makes the tray window.
    if (app_.shared.Task == 1) app_.tray.SetCaption(i, app_.shared.PageSlots(i));
  }
}

// A page top of 21 gives 20 / 10 + 1, page 3.
std::string Pages::PageLabel(std::int16_t page_top) { return std::to_string((page_top - 1) / 10 + 1); }

void Pages::ShowPage() {
  app_.title_strip.ShowPageNo(PageLabel(app_.shared.PageTop));
  LoadPageSlots(app_.shared.PageTop);
  app_.slot_bar.DrawSlotIcons();
}

void Pages::ReloadIfShown(std::initializer_list<int> slot_numbers) {
  if (app_.form_app.RecentView != 0) return;  // the page is read again when the view closes
  const int first = app_.shared.PageTop;
  for (const int number : slot_numbers) {
    if (number >= first && number < first + kSlotsPerPage) {
      LoadPageSlots(app_.shared.PageTop);
      app_.slot_bar.DrawSlotIcons();
      // One reload covers the whole page, so the first number found on it is enough.
      return;
    }
  }
}

void Pages::PagePrev() {
  // Comes before the page test, so the recent view closes even when there is no page to turn to.
  app_.recent.CloseView();
  if (app_.shared.PageTop == 1) return;
  app_.shared.PageTop = static_cast<std::int16_t>(app_.shared.PageTop - kSlotsPerPage);
  ShowPage();
}

void Pages::PageNext() {
  app_.recent.CloseView();
  // The last page starts at 3275 * 10 + 1 = 32751 and ends at 32760; one more would reach 32770,
  // too large for 16 bits.
  if (app_.shared.PageTop >= (kLastPage - 1) * kSlotsPerPage + 1) return;
  app_.shared.PageTop = static_cast<std::int16_t>(app_.shared.PageTop + kSlotsPerPage);
  ShowPage();
}

}  // namespace poko
