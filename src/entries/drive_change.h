// A drive list's change, followed by its folder list.
#pragma once

#include "platform/file_list_boxes.h"
#include "platform/platform.h"

namespace poko {

// Shows the chosen drive's folders. A drive without a disk asks to retry;
// on any other failure, or a cancel, both lists stay where they were.
void FollowDriveChange(Platform& platform, DriveListBox& drives, DirListBox& folders);

}  // namespace poko
