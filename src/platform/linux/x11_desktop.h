// Window manager requests on any top-level window, ours or another program's,
// through EWMH on a display connection of our own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace poko::host {

// Every call is a no-op without a display, and for a window that has gone
// away. Each request is flushed, so it takes effect at once. Used on the
// thread that made it.
class X11Desktop {
 public:
  // Connects to $DISPLAY on a thread of its own, so that the maker goes on
  // meanwhile; the first call waits for the connection.
  X11Desktop();
  ~X11Desktop();
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;

  bool connected() { return connection() != nullptr; }

  // The widths of the frame the window manager puts around a top-level
  // window, in pixels; all 0 around a window it does not frame.
  struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const FrameExtents&) const = default;
  };
  // The frame the window has now (_NET_FRAME_EXTENTS).
  FrameExtents Frame(std::uint64_t window);
  // The frame a window not yet mapped will get: the window manager's
  // estimate (_NET_REQUEST_FRAME_EXTENTS), waited for a moment at most.
  // Whatever shapes the frame (type, decorations, size hints) must be set
  // before. For a mapped window, and without a window manager that
  // estimates, the frame it has now.
  FrameExtents ExpectedFrame(std::uint64_t window);

  // Keeps the window above others (_NET_WM_STATE_ABOVE) or releases it.
  void SetAbove(std::uint64_t window, bool above);
  // Keeps the window off the taskbar and the pager.
  void SkipTaskbar(std::uint64_t window);
  // Moves and sizes a top-level window: (x, y) is the top-left corner of its
  // frame, width and height its outer size with the frame, as the window
  // code measures windows. Through the window manager (_NET_MOVERESIZE_WINDOW)
  // where it offers that, else directly.
  void MoveResize(std::uint64_t window, int x, int y, int width, int height);

  // The top-level client windows the window manager keeps, top first
  // (_NET_CLIENT_LIST_STACKING); empty without a window manager.
  std::vector<std::uint64_t> StackingTopFirst();
  // The client windows of process pid (_NET_WM_PID), in the order the window
  // manager took them in (_NET_CLIENT_LIST).
  std::vector<std::uint64_t> WindowsOfProcess(std::int64_t pid);
  // The class (res_class) and instance (res_name) parts of WM_CLASS; "" when
  // the window has none.
  std::string WindowClass(std::uint64_t window);
  std::string WindowInstance(std::uint64_t window);
  // The window's title in UTF-8: _NET_WM_NAME, else WM_NAME; "" when it has
  // neither.
  std::string WindowTitle(std::uint64_t window);
  // Requests for a window the window manager has taken in: iconify it
  // (WM_CHANGE_STATE), or maximise it both ways.
  void Minimize(std::uint64_t window);
  void Maximize(std::uint64_t window);
  // Asks the window manager to activate the window as a pager does
  // (_NET_ACTIVE_WINDOW): restored when minimised, raised, given the focus.
  void Activate(std::uint64_t window);
  // Activate, and the hidden state taken off for window managers that keep
  // it apart from minimising.
  void Restore(std::uint64_t window);
  // Asks the window's program to close it, as its close button does
  // (_NET_CLOSE_WINDOW; without it, WM_DELETE_WINDOW where the window takes
  // that). A window that takes neither is left alone: never killed.
  void Close(std::uint64_t window);

 private:
  struct Connection;
  static std::unique_ptr<Connection> Connect();
  // Null without a display.
  Connection* connection();

  std::unique_ptr<Connection> connection_;
  std::thread connecting_;  // last: it sets connection_
};

}  // namespace poko::host
