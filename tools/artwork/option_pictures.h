// The pictures of the options dialog: the alarm button's clock, the mascot
// and the tray icon beside their boxes, and the three hide-mode actions
// shown on the position buttons and in their legend.
#pragma once

#include <vector>

#include "add_in_pictures.h"

namespace artwork {

std::vector<NamedPicture> DrawOptionPictures();

}  // namespace artwork
