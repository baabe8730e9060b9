/*
 * Presents the window manager's client windows, plus one made-up entry for the session's log-out
 * dialog, as a single list to walk, search and act on. Each walk step or search reads the stacking
 * order afresh, so nothing is cached between calls. Searches first ask whether the text names a
 * designed tool; if so, windows are matched by the chosen tool, otherwise by their literal class
 * or title. The made-up entry has no X window behind it, so methods that may receive it test for
 * it before they turn to the desktop.
 */
#include "platform/linux/top_level_windows.h"

#include <algorithm>

#include "platform/failure.h"
#include "platform/linux/session_end_dialog.h"
#include "platform/linux/x11_desktop.h"

namespace poko::host {

namespace {

constexpr std::string_view kProgramManagerClass = "Progman";

}  // namespace

TopLevelWindows::TopLevelWindows(X11Desktop& desktop, DesktopTools& tools,
                                 SessionEndDialog& session_end)
    : desktop_(desktop), tools_(tools), session_end_(session_end) {}

std::uint64_t TopLevelWindows::First() {
  const std::vector<std::uint64_t> windows = desktop_.StackingTopFirst();
  if (!windows.empty()) return windows.front();
  return session_end_.Available() ? kProgramManager : 0;
}

std::uint64_t TopLevelWindows::Next(std::uint64_t window) {
  // The program manager is the last entry, so the walk ends here.
  if (window == kProgramManager) return 0;
  const std::vector<std::uint64_t> windows = desktop_.StackingTopFirst();
  const auto at = std::find(windows.begin(), windows.end(), window);
  // A window that closed since the previous step has no place in the fresh list, which ends the
  // walk early.
  if (at == windows.end()) return 0;
  if (at + 1 != windows.end()) return *(at + 1);
  return session_end_.Available() ? kProgramManager : 0;
}

std::string TopLevelWindows::ClassOf(std::uint64_t window) {
  if (window == kProgramManager) return std::string(kProgramManagerClass);
  return desktop_.WindowClass(window);
}

std::optional<ChosenTool> TopLevelWindows::ToolPlaying(int tool) {
  // Turns the failure into an empty result, so callers treat a tool that cannot be found as no
  // match.
  try {
    return tools_.Choose(tool);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

bool TopLevelWindows::Shows(const ChosenTool& tool, std::uint64_t window) {
  return tool.Shows(desktop_.WindowClass(window), desktop_.WindowInstance(window),
                    desktop_.WindowTitle(window));
}

std::uint64_t TopLevelWindows::Find(std::string_view window_class, std::string_view title) {
  std::optional<ChosenTool> class_tool, title_tool;
  // A tool number of 0 means an ordinary class, which the loop compares literally.
  if (const int tool = DesktopTools::ToolOfClass(window_class)) {
    class_tool = ToolPlaying(tool);
    // No fallback to the literal class: without the tool, nothing can match.
    if (!class_tool) return 0;
  }
  if (const int tool = DesktopTools::ToolOfTitle(title)) {
    title_tool = ToolPlaying(tool);
    if (!title_tool) return 0;
  }
  for (const std::uint64_t window : desktop_.StackingTopFirst()) {
    // Class and title must both pass. With an empty class and the title "Notes", every window
    // passes here and the title test decides.
    if (class_tool ? !Shows(*class_tool, window)
                   : !window_class.empty() &&
                         !SameAsciiLetters(desktop_.WindowClass(window), window_class)) {
      continue;
    }
    if (title_tool ? !Shows(*title_tool, window)
                   : !title.empty() && desktop_.WindowTitle(window) != title) {
      continue;
    }
    return window;
  }
  // Reached only when no real window matched, so a client window with this class wins over the
  // dialog.
  if (SameAsciiLetters(window_class, kProgramManagerClass) && title.empty() &&
      session_end_.Available()) {
    return kProgramManager;
  }
  return 0;
}

bool TopLevelWindows::Activate(std::string_view title) {
  const std::vector<std::uint64_t> windows = desktop_.StackingTopFirst();
  std::uint64_t found = 0;
  if (const int tool = DesktopTools::ToolOfTitle(title)) {
    if (const auto playing = ToolPlaying(tool)) {
      const auto shown = std::find_if(windows.begin(), windows.end(), [&](std::uint64_t window) {
        return Shows(*playing, window);
      });
      if (shown != windows.end()) found = *shown;
    }
  } else {
    // Keeps the topmost prefix match while the search for an exact one goes on. For "Notes" with
    // "Notes - a" above "Notes", the lower window wins; without it, "Notes - a" is taken.
    std::uint64_t beginning = 0;
    for (const std::uint64_t window : windows) {
      const std::string shown = desktop_.WindowTitle(window);
      if (shown == title) {
        found = window;
        break;
      }
      if (beginning == 0 && shown.starts_with(title)) beginning = window;
    }
    if (found == 0) found = beginning;
  }
  if (found == 0) return false;
  desktop_.Restore(found);
  return true;
}

void TopLevelWindows::Restore(std::uint64_t window) {
  if (window != kProgramManager) desktop_.Restore(window);
}

bool TopLevelWindows::Close(std::uint64_t window) {
  if (window == kProgramManager) return session_end_.Open();
  if (window == 0) return false;
  // True means the request was passed on, not that the window has closed: its program may still
  // refuse.
  desktop_.Close(window);
  return true;
}

}  // namespace poko::host
