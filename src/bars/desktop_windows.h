// Other programs' top-level windows: the file manager's folder windows,
// found, counted, waited for, laid out and closed, and the session's end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace poko {

struct App;

class DesktopWindows {
 public:
  explicit DesktopWindows(App& app) : app_(app) {}

  // The window's class name; "" for the null window.
  std::string ClassNameOf(HWND window);
  // A folder window: its class is one of Shared::FolderWindowClasses.
  bool IsFolderWindow(HWND window);
  // The top-level windows that wanted picks, top first. With pauses,
  // pending events run before each step of the walk.
  std::vector<HWND> Walk(const std::function<bool(HWND)>& wanted, bool with_pauses);
  std::vector<HWND> FolderWindows(bool with_pauses) {
    return Walk([this](HWND window) { return IsFolderWindow(window); }, with_pauses);
  }
  // After a start of the file manager: lets events run until there are no
  // longer count_before folder windows, two seconds at most.
  void AwaitFolderWindow(std::size_t count_before);

  // Lays the folder windows out in the area WorkW x WorkH at (28, 28):
  // mode 1 side by side, 2 one above the other, 3 in a grid.
  void ArrangeExplorers(std::int16_t mode);
  // Asks every folder window to close.
  void CloseExplorers();
  // Opens the desktop session's own dialog for logging out or shutting
  // down, by closing the window that plays the program manager.
  void EndWindows();

 private:
  // The top-level windows, top first, as one run of GetWindow steps meets them.
  std::vector<HWND> ReadOrder();

  App& app_;
};

}  // namespace poko
