/*
 * Keeps pictures under handles counted up from 1, so a destroyed handle is not given out again;
 * drawing with an unknown handle or no surface returns false.
 */
#include "platform/icon_table.h"

namespace poko {

HICON IconTable::Add(Picture icon) {
  const HICON handle{next_++};
  icons_.emplace(handle.value, std::move(icon));
  return handle;
}

bool IconTable::Draw(HDC hdc, int x, int y, HICON icon) const {
  const auto found = icons_.find(icon.value);
  if (found == icons_.end() || hdc.surface == nullptr) return false;
  hdc.surface->PaintPicture(found->second, x, y);
  return true;
}

bool IconTable::Destroy(HICON icon) { return icons_.erase(icon.value) > 0; }

}  // namespace poko
