/*
 * Points the folder list at the newly chosen drive and loops for as long as the user answers a
 * missing disk with retry.
 */
#include "entries/drive_change.h"

#include "app/shared.h"
#include "platform/failure.h"

namespace poko {

void FollowDriveChange(Platform& platform, DriveListBox& drives, DirListBox& folders) {
  for (;;) {
    try {
      // A failing SetPath throws before the return, so leaving here means the folder list has
      // followed.
      folders.SetPath(drives.drive());
      return;
    } catch (const Failure& failure) {
      platform.user.MessageBeep(MB_ICONWARNING);
      const bool no_disk = failure.kind() == FailureKind::kDeviceUnavailable ||
                           failure.kind() == FailureKind::kDiskNotReady;
      // The box appears for the two no-disk kinds alone; other failures just beep and fall through
      // to the reset.
      if (no_disk && platform.runtime.MsgBox("ディスクがセットされていません",
                                             vbRetryCancel | vbExclamation, kAppTitle) == vbRetry) {
        continue;
      }
      // The folder list stays where it was; so does the drive shown.
      drives.SetDriveQuietly(drives.DriveOf(folders.path()));
      return;
    }
  }
}

}  // namespace poko
