// Launching an entry: the click on a slot, the shared launch routine, the
// association lookup, placing a new folder window, and the typed launch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/types.h"

namespace poko {

struct App;

class Launcher {
 public:
  explicit Launcher(App& app) : app_(app) {}

  // The release of a mouse button on the main bar.
  void Click(const MouseEvent& event);
  // Opens file with parameter through the shell; -1 when the shell reports
  // success, 0 otherwise (failures are shown to the user).
  std::int16_t LaunchFile(HWND owner, const std::string& file, const std::string& parameter,
                          std::int16_t show);
  // The program the desktop associates with file, or "".
  std::string FindAssoc(const std::string& file);
  // Launches the entry whose global number stands in TxtAppNo.
  void LaunchByNumber();

  // Up to three characters after the first "." of the file's own name.
  static std::string GetExt(const std::string& name);
  static std::string CutAtNul(const std::string& text);

  // Starts an entry's program, or opens its document or folder with the
  // associated program (a beep when there is none), after making its
  // working folder current; place_folder puts a new folder window under
  // the clicked slot.
  void LaunchSlot(const std::string& exe_name, const std::string& work_dir,
                  std::int16_t show, bool place_folder);

 private:
  // Puts the file manager's new window under the clicked slot, once there
  // are no longer count_before folder windows.
  void PlaceFolderWindow(std::size_t count_before);

  App& app_;
};

}  // namespace poko
