// The pictures of the alarm windows: the editor's four times of day and
// its clock-setting picture, and the notification's two closing buttons.
#pragma once

#include <vector>

#include "add_in_pictures.h"

namespace artwork {

std::vector<NamedPicture> DrawAlarmPictures();

}  // namespace artwork
