// The top-level windows as the window code walks, finds, activates and
// closes them: the window manager's client windows, the designed tools'
// windows by their designed titles and classes, and the program manager,
// which the session's log-out dialog plays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/linux/desktop_tools.h"

namespace poko::host {

class SessionEndDialog;
class X11Desktop;

class TopLevelWindows {
 public:
  // X window ids have 29 bits: no window has this one.
  static constexpr std::uint64_t kProgramManager = std::uint64_t{1} << 32;

  TopLevelWindows(X11Desktop& desktop, DesktopTools& tools, SessionEndDialog& session_end);

  // The walk, top first: the client windows in stacking order, then the
  // program manager while the session's dialog is available. 0 after the
  // last, and after a window no longer there.
  std::uint64_t First();
  std::uint64_t Next(std::uint64_t window);
  // WM_CLASS's class part; "Progman" for the program manager.
  std::string ClassOf(std::uint64_t window);

  // The window on top with that class (without regard to ASCII case) and
  // exactly that title, "" meaning any. A designed tool's class or title
  // finds that tool's windows as its designed title does (Activate). 0 for
  // none.
  std::uint64_t Find(std::string_view window_class, std::string_view title);
  // Restores (from minimised or hidden), raises and focuses the window with
  // exactly that title, else one whose title begins with it; a designed
  // tool's title finds a window of the tool that plays it (for an editor,
  // one with no document yet). The top one among several. False when there
  // is none.
  bool Activate(std::string_view title);
  void Restore(std::uint64_t window);
  // Asks the window's program to close it; for the program manager, opens
  // the session's dialog. False when nothing was asked.
  bool Close(std::uint64_t window);

 private:
  // The tool that plays a designed one; none when it cannot be found.
  std::optional<ChosenTool> ToolPlaying(int tool);
  bool Shows(const ChosenTool& tool, std::uint64_t window);

  X11Desktop& desktop_;
  DesktopTools& tools_;
  SessionEndDialog& session_end_;
};

}  // namespace poko::host
