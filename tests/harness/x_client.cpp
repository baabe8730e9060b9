/*
 * Wraps one Xlib connection for tests: queries walk the window tree from the root and read
 * properties, while input goes out as fake XTest events. The window searches all end in Collect,
 * which tests each window through PidOf, Viewable and the caller's condition. A window may
 * disappear between two calls, so X errors are swallowed and queries answer with an empty, zero or
 * false result instead. Methods that send input or requests finish with XSync, so the server has
 * processed them on return, though the receiving program may not have reacted yet; WaitUntil is
 * there for that.
 */
#include "harness/x_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <strings.h>

#include <limits>
#include <thread>

namespace poko::test {

namespace {

// Windows vanish while we look at them; their errors are expected, and a
// failed call reports itself through its result.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

struct DestroyImage {
  // Frees the pixel data along with the structure.
  void operator()(XImage* image) const noexcept { XDestroyImage(image); }
};

}  // namespace

std::ostream& operator<<(std::ostream& out, const Point& point) {
  return out << "(" << point.x << ", " << point.y << ")";
}

std::ostream& operator<<(std::ostream& out, const Frame& frame) {
  return out << frame.size.x << "x" << frame.size.y << " at " << frame.origin;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The condition is tested before the clock, so it runs at least once even with a zero timeout,
    // and once more after the last sleep. A call can therefore outlast the timeout by a sleep and
    // the time done() takes.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void XClient::CloseDisplay::operator()(_XDisplay* display) const noexcept {
  XCloseDisplay(display);
}

XClient::XClient() : display_(XOpenDisplay(nullptr)) {
  // The handler holds for the whole process, not just this connection. Xlib's default one would
  // end the test program at the first request for a vanished window.
  XSetErrorHandler(IgnoreErrors);
  if (display_) root_ = DefaultRootWindow(display_.get());
}

XClient::~XClient() = default;

std::vector<long> XClient::Property(XWindow window, const char* name, unsigned long type) const {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  // The length is in 32-bit units, so at most 64 values are read. A property of another type than
  // asked for yields no items, and thus an empty result.
  if (XGetWindowProperty(display_.get(), window, XInternAtom(display_.get(), name, False), 0, 64,
                         False, type, &actual, &format, &count, &remaining, &data) == Success &&
      data && format == 32) {
    // Xlib delivers format 32 items as C longs, which take 8 bytes each on 64-bit Linux, so they
    // must not be read as 32-bit integers.
    const auto* items = reinterpret_cast<const long*>(data);
    values.assign(items, items + count);
  }
  if (data) XFree(data);
  return values;
}

// Top-level windows are children of the root, or of a window manager's frame.
void XClient::Collect(XWindow parent, int depth, int max_depth,
                      const std::function<bool(XWindow)>& wanted,
                      std::vector<XWindow>& found) const {
  Window root = None, parent_of = None, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_.get(), parent, &root, &parent_of, &children, &count)) return;
  // Copied so that Xlib's list can be freed before the recursion.
  const std::vector<Window> bottom_to_top(children, children + count);
  if (children) XFree(children);
  // XQueryTree lists the bottom window first; going backwards puts the topmost first in found. A
  // window also comes before its own descendants.
  for (auto it = bottom_to_top.rbegin(); it != bottom_to_top.rend(); ++it) {
    // A window without a process id is not offered to wanted, but its children are still searched:
    // a window manager's frame may be such a window.
    if (PidOf(*it) != 0 && Viewable(*it) && wanted(*it)) found.push_back(*it);
    if (depth < max_depth) Collect(*it, depth + 1, max_depth, wanted, found);
  }
}

std::vector<XWindow> XClient::WindowsOf(pid_t pid,
                                        const std::function<bool(XWindow)>& wanted) const {
  return Windows([&](XWindow window) { return PidOf(window) == pid && wanted(window); });
}

std::vector<XWindow> XClient::Windows(const std::function<bool(XWindow)>& wanted) const {
  std::vector<XWindow> found;
  // Depth 0 is the root's children, so a limit of 2 searches three levels: children, grandchildren
  // and great-grandchildren.
  Collect(root_, 0, 2, wanted, found);
  return found;
}

std::vector<XWindow> XClient::NestedWindowsOf(pid_t pid,
                                              const std::function<bool(XWindow)>& wanted) const {
  std::vector<XWindow> found;
  Collect(
      root_, 0, std::numeric_limits<int>::max(),
      [&](XWindow window) { return PidOf(window) == pid && wanted(window); }, found);
  return found;
}

XWindow XClient::AwaitWindow(pid_t pid, const std::function<bool(XWindow)>& wanted,
                             std::chrono::milliseconds timeout) const {
  XWindow window = 0;
  WaitUntil(
      [&] {
        const std::vector<XWindow> windows = WindowsOf(pid, wanted);
        // The topmost match is taken when several are there at the same poll.
        if (!windows.empty()) window = windows.front();
        return window != 0;
      },
      timeout);
  return window;
}

bool XClient::HasClass(XWindow window, const std::string& name) const {
  XClassHint hint{};
  if (!XGetClassHint(display_.get(), window, &hint)) return false;
  // Either string of the hint may be null, which matches nothing.
  auto same = [&](const char* text) { return text && strcasecmp(text, name.c_str()) == 0; };
  const bool found = same(hint.res_name) || same(hint.res_class);
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return found;
}

bool XClient::IsDialog(XWindow window) const {
  const Atom dialog = XInternAtom(display_.get(), "_NET_WM_WINDOW_TYPE_DIALOG", False);
  // The property may list several types in order of preference; dialog counts at any place in the
  // list.
  for (long type : Property(window, "_NET_WM_WINDOW_TYPE", XA_ATOM)) {
    if (static_cast<Atom>(type) == dialog) return true;
  }
  return false;
}

pid_t XClient::PidOf(XWindow window) const {
  const std::vector<long> owner = Property(window, "_NET_WM_PID", XA_CARDINAL);
  // Collect relies on 0 standing for a window that names no process.
  return owner.empty() ? 0 : static_cast<pid_t>(owner.front());
}

std::string XClient::Title(XWindow window) const {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::string title;
  // The length 1024 counts 32-bit units, so up to 4096 bytes of title are read. A window that sets
  // only the older WM_NAME gets an empty title.
  if (XGetWindowProperty(display_.get(), window, XInternAtom(display_.get(), "_NET_WM_NAME", False),
                         0, 1024, False, XInternAtom(display_.get(), "UTF8_STRING", False), &actual,
                         &format, &count, &remaining, &data) == Success &&
      data && format == 8) {
    title.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data) XFree(data);
  return title;
}

bool XClient::Viewable(XWindow window) const {
  XWindowAttributes attributes{};
  // IsViewable needs every ancestor mapped too; a mapped window inside an unmapped one does not
  // count.
  return XGetWindowAttributes(display_.get(), window, &attributes) &&
         attributes.map_state == IsViewable;
}

Point XClient::Size(XWindow window) const {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display_.get(), window, &attributes)) return {};
  return {attributes.width, attributes.height};
}

Point XClient::Origin(XWindow window) const {
  int x = 0, y = 0;
  Window child = None;
  XTranslateCoordinates(display_.get(), window, root_, 0, 0, &x, &y, &child);
  return {x, y};
}

Frame XClient::FrameOf(XWindow window) const {
  std::vector<long> extents = Property(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  // Without a frame property all four become 0, and the frame equals the window itself. With
  // extents 1, 1, 24, 1, a window of 800x600 at (101, 124) gives 802x625 at (100, 100).
  extents.resize(4, 0);  // left, right, top, bottom
  const Point origin = Origin(window), size = Size(window);
  return {{origin.x - static_cast<int>(extents[0]), origin.y - static_cast<int>(extents[2])},
          {size.x + static_cast<int>(extents[0] + extents[1]),
           size.y + static_cast<int>(extents[2] + extents[3])}};
}

Shot XClient::Grab(Point origin, int width, int height) const {
  const std::unique_ptr<XImage, DestroyImage> image(
      XGetImage(display_.get(), root_, origin.x, origin.y, width, height, AllPlanes, ZPixmap));
  // A rectangle reaching outside the root window is an X error, which ends up here as an empty
  // shot.
  if (!image) return {};
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The mask drops everything above 24 bits, so no pixel can equal Shot::kOutside.
      pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image.get(), x, y) & 0xFFFFFF));
    }
  }
  return Shot(width, height, std::move(pixels));
}

bool XClient::Receives(XWindow window, Point at) const {
  // Down the window tree, through the topmost child that holds the point.
  Window below = root_;
  while (below != None) {
    if (below == window) return true;
    int x = 0, y = 0;
    Window child = None;
    // With the root as source and below as destination, the server reports the mapped child of
    // below that holds the point, or None when there is none, which ends the descent.
    if (!XTranslateCoordinates(display_.get(), root_, below, at.x, at.y, &x, &y, &child)) {
      return false;
    }
    below = child;
  }
  return false;
}

void XClient::MovePointer(Point to) const {
  // Screen -1 means the one the pointer is on.
  XTestFakeMotionEvent(display_.get(), -1, to.x, to.y, CurrentTime);
  XSync(display_.get(), False);
}

void XClient::Button(unsigned button, bool press) const {
  XTestFakeButtonEvent(display_.get(), button, press ? True : False, CurrentTime);
  XSync(display_.get(), False);
}

void XClient::TypeKey(const char* keysym_name) const {
  Key(keysym_name, true);
  Key(keysym_name, false);
}

void XClient::Key(const char* keysym_name, bool press) const {
  // A keycode names a physical key without its shift state: "A" and "a" give the same key, so the
  // caller has to hold Shift.
  const KeyCode code = XKeysymToKeycode(display_.get(), XStringToKeysym(keysym_name));
  XTestFakeKeyEvent(display_.get(), code, press ? True : False, CurrentTime);
  XSync(display_.get(), False);
}

void XClient::TypeText(const std::string& text) const {
  for (const char c : text) {
    const bool upper = c >= 'A' && c <= 'Z';
    // Letters and digits are their own keysym names; punctuation needs the spelled-out name.
    const std::string name = c == '/' ? "slash" : c == '.' ? "period" : c == '-' ? "minus"
                             : c == '_' ? "underscore" : c == ' ' ? "space"
                             : c == ';' ? "semicolon" : std::string(1, c);
    // Capitals and the underscore are typed with Shift held, and it is released after each one.
    // "A_" thus presses Shift twice. The underscore is taken to be the shifted character of its
    // key, as on a US keyboard.
    if (upper || c == '_') Key("Shift_L", true);
    TypeKey(name.c_str());
    if (upper || c == '_') Key("Shift_L", false);
  }
}

void XClient::Activate(XWindow window) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_.get(), "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // the request comes from a pager
  event.xclient.data.l[1] = CurrentTime;
  // The message goes to the root, not to the window: the window manager listens there with these
  // masks.
  XSendEvent(display_.get(), root_, False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  XSync(display_.get(), False);
}

bool XClient::Focused(XWindow window) const {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display_.get(), &focus, &revert);
  // Goes up from the focused window to its ancestors, so focus on a child counts for the window.
  // None and PointerRoot are special values, not windows, and the root itself never counts as
  // focused.
  while (focus != None && focus != PointerRoot && focus != root_) {
    if (focus == window) return true;
    Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_.get(), focus, &root, &parent, &children, &count)) return false;
    // Only the parent is wanted, but the list of children is allocated all the same and has to be
    // freed.
    if (children) XFree(children);
    focus = parent;
  }
  return false;
}

}  // namespace poko::test
