/*
 * Keeps the ten latest started slots in shared state and switches the main bar between a page and
 * that list. NoteRecentUse stores page and slot as zero-padded text; PlaceOf turns such text back
 * into numbers, from which ToggleRecentView finds an entry's icon and name in the store.
 * RecentView has to be flipped before ToggleRecentView runs, as CloseView does.
 */
#include "launcher/recent_list.h"

#include "app/app.h"
#include "app/error_handling.h"

namespace poko {

std::optional<RecentList::Place> RecentList::PlaceOf(const NewEntry& entry) {
  const auto page = ValIn(entry.Page.str(), 1, kLastRecordedPage);
  const auto slot = ValIn(entry.No.str(), 1, kSlotsPerPage);
  if (!page || !slot) return std::nullopt;
  return Place{*page, *slot};
}

void RecentList::NoteRecentUse(std::int16_t slot) {
  Shared& shared = app_.shared;
  // A page text outside 1 to 999, such as "0", records nothing.
  const auto shown = ValIn(app_.form_app.PageText, 1, kLastRecordedPage);
  if (!shown) return;
  const int page = *shown;
  const FixedText<3> page_text(ZeroPadded(page, 3));
  const FixedText<2> slot_text(ZeroPadded(slot, 2));
  int found = 0;
  for (int i = 1; i <= 10 && found == 0; ++i) {
    if (shared.NewList(i).Page == page_text && shared.NewList(i).No == slot_text) found = i;
  }
  NewEntry head;
  if (found != 0) {
    head = shared.NewList(found);
  } else {
    // A new entry takes position 10, so the shift below drops the oldest.
    found = 10;
    head = NewEntry{page_text, slot_text, shared.PageSlots(slot).AppName};
  }
  // Runs downwards so that an entry is copied before it is overwritten: with found = 4, 3 goes to
  // 4, 2 to 3 and 1 to 2, while 5 to 10 stay.
  for (int i = found; i > 1; --i) shared.NewList(i) = shared.NewList(i - 1);
  shared.NewList(1) = head;
}

void RecentList::ToggleRecentView() {
  FormApp& form = app_.form_app;
  Shared& shared = app_.shared;
  if (form.RecentView == 0) {
    // Turns a page into its first slot number: page 3 gives 10 * 2 + 1 = 21.
    PassOverSilently([&] { shared.PageTop = ToInt16(10 * (Val(shared.PageBeforeRecent) - 1) + 1); });
    PassOverSilently([&] { app_.title_strip.ShowPageNo(shared.PageBeforeRecent); });
    PassOverSilently([&] { app_.pages.LoadPageSlots(shared.PageTop); });
    PassOverSilently([&] { app_.slot_bar.DrawSlotIcons(); });
    return;
  }
  PassOverSilently([&] { shared.PageBeforeRecent = form.PageText; });
  PassOverSilently([&] { app_.title_strip.ShowPageNo("0"); });
  PassOverSilently([&] { form.MainBar.Cls(); });
  for (int i = 1; i <= 10; ++i) {
    PassOverSilently([&] {
      NewEntry& entry = shared.NewList(i);
      const auto place = PlaceOf(entry);
      // Leaves this entry's lambda, not the loop, so the later entries are still drawn.
      if (!place) return;
      const std::string section = EntrySection(place->slot_number());
      const std::string icon_file = app_.store.Get(section, "IconFile");
      const std::string icon_no = app_.store.Get(section, "IconNo");
      entry.Name = app_.store.Get(section, "AppName");
      if (!icon_file.empty()) app_.slot_bar.DrawIconAt(i, icon_file, icon_no);
    });
  }
}

void RecentList::CloseView() {
  FormApp& form = app_.form_app;
  if (form.RecentView != -1) return;
  form.RecentView = 0;
  ToggleRecentView();
  form.PaintMenuCell(22, false);
}

}  // namespace poko
