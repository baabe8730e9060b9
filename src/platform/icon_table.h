// Extracted icons by handle, shared by ExtractIconA, DrawIcon and DestroyIcon.
#pragma once

#include <map>

#include "platform/graphics.h"
#include "platform/types.h"

namespace poko {

class IconTable {
 public:
  // Icons are drawn at this size.
  static constexpr int kIconSize = 32;

  HICON Add(Picture icon);
  bool Draw(HDC hdc, int x, int y, HICON icon) const;
  bool Destroy(HICON icon);
  std::size_t size() const { return icons_.size(); }

 private:
  std::map<std::int32_t, Picture> icons_;
  std::int32_t next_ = 1;
};

}  // namespace poko
