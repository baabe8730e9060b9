#include "app/pages.h"

#include "app/app.h"

namespace poko {

void Pages::LoadPageSlots(std::int16_t first) {
  SettingsStore& store = app_.store;
  for (int i = 1; i <= kSlotsPerPage; ++i) {
    const std::string section = EntrySection(first + i - 1);
    AppSlot& slot = app_.shared.PageSlots(i);
    slot.AppName = store.Get(section, "AppName");
    slot.ExeName = store.Get(section, "ExeName");
    slot.SorceDir = store.Get(section, "SorceDir");
    slot.SorceKaku = store.Get(section, "SorceKaku");
    slot.WorkDir = store.Get(section, "WorkDir");
    slot.HinaDir = store.Get(section, "HinaDir");
    slot.SizeFlag = store.Get(section, "SizeFlag");
    slot.IconFile = store.Get(section, "IconFile");
    slot.IconNo = store.Get(section, "IconNo");
  }
}

std::string Pages::PageLabel(std::int16_t page_top) { return std::to_string((page_top - 1) / 10 + 1); }

void Pages::ShowPage() {
  app_.title_strip.ShowPageNo(PageLabel(app_.shared.PageTop));
  LoadPageSlots(app_.shared.PageTop);
  app_.slot_bar.DrawSlotIcons();
}

void Pages::PagePrev() {
  if (app_.shared.PageTop == 1) return;
  app_.shared.PageTop = static_cast<std::int16_t>(app_.shared.PageTop - kSlotsPerPage);
  ShowPage();
}

void Pages::PageNext() {
  if (app_.shared.PageTop >= (kLastPage - 1) * kSlotsPerPage + 1) return;
  app_.shared.PageTop = static_cast<std::int16_t>(app_.shared.PageTop + kSlotsPerPage);
  ShowPage();
}

}  // namespace poko
