#include "bars/desktop_windows.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"

namespace poko {

namespace {

// The arrangement area's margin on each side of the screen, in pixels.
constexpr double kMargin = 28;
// A file manager maps its new window some hundred milliseconds after it
// starts: each count waits this long first, two seconds in all at most.
constexpr int kFolderWindowCounts = 10;
constexpr int kFolderWindowWaitMs = 200;
// Readings of the windows' order at most, for two that agree.
constexpr int kOrderReadings = 5;

struct Placement {
  double left, top, width, height;
};

// Where n windows go in the area at (28, 28) of work_w x work_h pixels, in
// walking order; nothing for a mode that is none of the three. Values are
// exact quotients: each is made a whole number only when it is placed.
std::vector<Placement> Arrangement(std::int16_t mode, std::size_t n, double work_w, double work_h) {
  std::vector<Placement> places;
  const double count = static_cast<double>(n);
  switch (mode) {
    case 1:
      for (std::size_t j = 0; j < n; ++j) {
        places.push_back(
            {kMargin + static_cast<double>(j) * work_w / count, kMargin, work_w / count, work_h});
      }
      break;
    case 2:
      for (std::size_t j = 0; j < n; ++j) {
        places.push_back(
            {kMargin, kMargin + static_cast<double>(j) * work_h / count, work_w, work_h / count});
      }
      break;
    case 3: {
      const double root = std::sqrt(count);
      const double whole = std::floor(root);
      double columns = whole, rows = whole;
      if (root != whole) {
        columns = whole + 1;
        rows = root - whole >= 0.5 ? whole + 1 : whole;
      }
      for (double r = 0; r < rows && places.size() < n; ++r) {
        for (double c = 0; c < columns && places.size() < n; ++c) {
          places.push_back({kMargin + c * work_w / columns, kMargin + r * work_h / rows,
                            work_w / columns, work_h / rows});
        }
      }
      break;
    }
    default:
      break;
  }
  return places;
}

}  // namespace

std::string DesktopWindows::ClassNameOf(HWND window) {
  std::string name(256, '\0');
  app_.platform.user.GetClassNameA(window, name, 255);
  return Launcher::CutAtNul(name);
}

bool DesktopWindows::IsFolderWindow(HWND window) {
  const std::string found = UCase(ClassNameOf(window));
  if (found.empty()) return false;
  for (const std::string& folder_class : app_.shared.FolderWindowClasses) {
    if (UCase(folder_class) == found) return true;
  }
  return false;
}

std::vector<HWND> DesktopWindows::ReadOrder() {
  User& user = app_.platform.user;
  std::vector<HWND> order;
  for (HWND window = user.GetWindow(user.GetDesktopWindow(), GW_CHILD); window;
       window = user.GetWindow(window, GW_HWNDNEXT)) {
    // Met again: the order changed under the steps.
    if (std::find(order.begin(), order.end(), window) != order.end()) break;
    order.push_back(window);
  }
  return order;
}

// Every window is tested, the one on top too: a file manager's new window
// comes up on top of all others, where a walk that passed over it would
// never see it. The order is read before the tests and their pauses, until
// two readings agree: the window manager restacks the windows of an
// arrangement just made in its own time, and a window raised past the steps
// of a reading is met twice or not at all.
std::vector<HWND> DesktopWindows::Walk(const std::function<bool(HWND)>& wanted, bool with_pauses) {
  std::vector<HWND> order = ReadOrder();
  for (int readings = 1; readings < kOrderReadings; ++readings) {
    std::vector<HWND> again = ReadOrder();
    if (again == order) break;
    order = std::move(again);
  }
  std::vector<HWND> found;
  for (const HWND window : order) {
    if (with_pauses) app_.platform.runtime.DoEvents();
    if (wanted(window)) found.push_back(window);
  }
  return found;
}

void DesktopWindows::AwaitFolderWindow(std::size_t count_before) {
  for (int counts = 1; counts <= kFolderWindowCounts; ++counts) {
    app_.platform.runtime.WaitEvents(kFolderWindowWaitMs);
    if (FolderWindows(true).size() != count_before) return;
  }
}

void DesktopWindows::ArrangeExplorers(std::int16_t mode) {
  const std::vector<HWND> windows = FolderWindows(true);
  if (windows.empty()) return;
  const FormApp& form = app_.form_app;
  const std::vector<Placement> places = Arrangement(mode, windows.size(), form.WorkW, form.WorkH);
  User& user = app_.platform.user;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const int x = ToInt32(places[i].left), y = ToInt32(places[i].top);
    const int cx = ToInt32(places[i].width), cy = ToInt32(places[i].height);
    // To the front, without staying above the others.
    user.SetWindowPos(windows[i], HWND_TOPMOST, x, y, cx, cy, SWP_SHOWWINDOW);
    user.SetWindowPos(windows[i], HWND_NOTOPMOST, x, y, cx, cy, SWP_SHOWWINDOW);
  }
}

void DesktopWindows::CloseExplorers() {
  for (const HWND window : FolderWindows(false)) {
    app_.platform.user.PostMessageA(window, WM_CLOSE, 0, 0);
  }
}

void DesktopWindows::EndWindows() {
  const std::vector<HWND> managers =
      Walk([this](HWND window) { return ClassNameOf(window) == "Progman"; }, false);
  if (!managers.empty()) app_.platform.user.PostMessageA(managers.front(), WM_CLOSE, 0, 0);
}

}  // namespace poko
