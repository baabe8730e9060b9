// The pictures of the tray icon and of the mascot: an ocean sunfish. The
// tray icon swims with two pictures, its fins beating back and forth; the
// mascot window shows only the upper-left 20 x 22 pixels of its picture,
// so the fish sits there.
#pragma once

#include <vector>

#include "add_in_pictures.h"

namespace artwork {

std::vector<NamedPicture> DrawTrayMascotPictures();

}  // namespace artwork
