// A client of the X server that with_display.sh started: finds a program's
// windows, reads their place and their pixels off the screen, and drives the
// pointer and the keyboard through XTest, as a person would.
//
// X11's headers stay inside x_client.cpp: their macros (None, Bool, Status)
// break GoogleTest's and Qt's headers.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct _XDisplay;

namespace poko::test {

// An X window id; 0 is none.
using XWindow = unsigned long;

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Point& point);

// A window's outer rectangle on the screen, frame included.
struct Frame {
  Point origin, size;
  bool operator==(const Frame&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Frame& frame);

// Polls until done() holds or the time is up; whether it held.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// A rectangle of screen pixels as 0xRRGGBB, addressed from its top-left.
class Shot {
 public:
  static constexpr std::uint32_t kOutside = 0xFF000000u;  // no colour is this

  Shot() = default;
  Shot(int width, int height, std::vector<std::uint32_t> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}

  bool empty() const { return pixels_.empty(); }
  std::uint32_t at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kOutside;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
  }
  friend bool operator==(const Shot&, const Shot&) = default;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

class XClient {
 public:
  // Connects to $DISPLAY; connected() says whether that worked.
  XClient();
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool connected() const { return display_ != nullptr; }

  // The viewable top-level windows of the process (by _NET_WM_PID) that
  // satisfy wanted, topmost first.
  std::vector<XWindow> WindowsOf(pid_t pid, const std::function<bool(XWindow)>& wanted) const;
  // The same, of any process that names itself in _NET_WM_PID.
  std::vector<XWindow> Windows(const std::function<bool(XWindow)>& wanted) const;
  // The viewable windows of the process at any depth of the window tree:
  // those embedded in another program's window (an icon in a notification
  // area) too.
  std::vector<XWindow> NestedWindowsOf(pid_t pid, const std::function<bool(XWindow)>& wanted) const;
  // The first such window to appear within the timeout, or 0.
  XWindow AwaitWindow(pid_t pid, const std::function<bool(XWindow)>& wanted,
                      std::chrono::milliseconds timeout) const;

  // WM_CLASS names it (instance or class, either case).
  bool HasClass(XWindow window, const std::string& name) const;
  // _NET_WM_WINDOW_TYPE says dialog.
  bool IsDialog(XWindow window) const;
  // _NET_WM_PID, or 0.
  pid_t PidOf(XWindow window) const;
  // _NET_WM_NAME.
  std::string Title(XWindow window) const;
  bool Viewable(XWindow window) const;
  Point Size(XWindow window) const;
  // The top-left corner on the screen.
  Point Origin(XWindow window) const;
  // Origin and size with the frame the window manager puts around the window
  // (_NET_FRAME_EXTENTS).
  Frame FrameOf(XWindow window) const;
  // Screen pixels, whatever window shows them.
  Shot Grab(Point origin, int width, int height) const;
  // A press at the screen point would reach the window: it, or a window
  // inside it, is the topmost window there.
  bool Receives(XWindow window, Point at) const;

  void MovePointer(Point to) const;
  void Button(unsigned button, bool press) const;
  // Presses and releases the key of an X keysym name ("Return", "Escape").
  void TypeKey(const char* keysym_name) const;
  // Presses or releases the key of a keysym name ("Shift_L").
  void Key(const char* keysym_name, bool press) const;
  // Types plain ASCII letters, digits and "/._-; " into the focused window.
  void TypeText(const std::string& text) const;

  // Asks the window manager to activate the window, as a pager does.
  void Activate(XWindow window) const;
  // The keyboard focus is on the window or inside it.
  bool Focused(XWindow window) const;

 private:
  struct CloseDisplay {
    void operator()(_XDisplay* display) const noexcept;
  };

  std::vector<long> Property(XWindow window, const char* name, unsigned long type) const;
  void Collect(XWindow parent, int depth, int max_depth, const std::function<bool(XWindow)>& wanted,
               std::vector<XWindow>& found) const;

  std::unique_ptr<_XDisplay, CloseDisplay> display_;
  XWindow root_ = 0;
};

}  // namespace poko::test
