#include "platform/linux/x11_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/linux/x_display.h"

namespace poko::host {

namespace {

constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;
// The source of a request: state changes come as from the window's own
// program; moving another program's window is a direct user action, as a
// pager's is.
constexpr long kSourceApplication = 1;
constexpr long kSourcePager = 2;
// _NET_MOVERESIZE_WINDOW flags: x, y, width and height are all given.
constexpr long kMoveResizeAll = 0xF00;
// A window manager that estimates frames answers within a few round trips;
// one that stays silent must not hold up the window for long.
constexpr std::chrono::milliseconds kFrameEstimateTime{250};

struct XFreeData {
  void operator()(unsigned char* data) const noexcept { XFree(data); }
};

// A 32-bit property as the longs Xlib hands back; empty when absent.
std::vector<unsigned long> ReadProperty(Display* display, Window window, Atom property, Atom type) {
  Atom actual_type = 0;
  int actual_format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* raw = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual_type,
                         &actual_format, &count, &remaining, &raw) != Success) {
    return {};
  }
  const std::unique_ptr<unsigned char, XFreeData> data(raw);
  if (!data || actual_type != type || actual_format != 32) return {};
  const auto* values = reinterpret_cast<const unsigned long*>(data.get());
  return {values, values + count};
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string utf8;
  for (const char letter : text) {
    const auto code = static_cast<unsigned char>(letter);
    if (code < 0x80) {
      utf8 += letter;
    } else {
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

// A text property in UTF-8: UTF8_STRING as it is, Latin-1 (STRING)
// converted, compound text through Xlib where the locale can read it;
// nothing when the window has no such property.
std::optional<std::string> ReadText(Display* display, Window window, Atom property,
                                    Atom utf8_string) {
  XTextProperty text{};
  if (XGetTextProperty(display, window, &text, property) == 0) return std::nullopt;
  const std::unique_ptr<unsigned char, XFreeData> data(text.value);
  if (text.format != 8) return std::nullopt;
  const std::string_view bytes(reinterpret_cast<const char*>(data.get()), data ? text.nitems : 0);
  if (text.encoding == XA_STRING) return Latin1ToUtf8(bytes);
  if (text.encoding == utf8_string) return std::string(bytes);
  char** list = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(display, &text, &list, &count) < Success || list == nullptr) {
    return std::string(bytes);
  }
  std::string converted = count > 0 && list[0] != nullptr ? list[0] : "";
  XFreeStringList(list);
  return converted;
}

}  // namespace

struct X11Desktop::Connection {
  enum AtomName {
    kWmState,
    kState,
    kAbove,
    kSkipTaskbar,
    kSkipPager,
    kMoveResize,
    kFrameExtents,
    kRequestFrameExtents,
    kSupported,
    kClientList,
    kClientListStacking,
    kPid,
    kChangeState,
    kMaximizedVert,
    kMaximizedHorz,
    kHidden,
    kActiveWindow,
    kCloseWindow,
    kName,
    kUtf8String,
    kProtocols,
    kDeleteWindow,
    kAtomCount
  };

  explicit Connection(DisplayHandle opened) : display(std::move(opened)) {
    char* names[kAtomCount] = {
        const_cast<char*>("WM_STATE"),
        const_cast<char*>("_NET_WM_STATE"),
        const_cast<char*>("_NET_WM_STATE_ABOVE"),
        const_cast<char*>("_NET_WM_STATE_SKIP_TASKBAR"),
        const_cast<char*>("_NET_WM_STATE_SKIP_PAGER"),
        const_cast<char*>("_NET_MOVERESIZE_WINDOW"),
        const_cast<char*>("_NET_FRAME_EXTENTS"),
        const_cast<char*>("_NET_REQUEST_FRAME_EXTENTS"),
        const_cast<char*>("_NET_SUPPORTED"),
        const_cast<char*>("_NET_CLIENT_LIST"),
        const_cast<char*>("_NET_CLIENT_LIST_STACKING"),
        const_cast<char*>("_NET_WM_PID"),
        const_cast<char*>("WM_CHANGE_STATE"),
        const_cast<char*>("_NET_WM_STATE_MAXIMIZED_VERT"),
        const_cast<char*>("_NET_WM_STATE_MAXIMIZED_HORZ"),
        const_cast<char*>("_NET_WM_STATE_HIDDEN"),
        const_cast<char*>("_NET_ACTIVE_WINDOW"),
        const_cast<char*>("_NET_CLOSE_WINDOW"),
        const_cast<char*>("_NET_WM_NAME"),
        const_cast<char*>("UTF8_STRING"),
        const_cast<char*>("WM_PROTOCOLS"),
        const_cast<char*>("WM_DELETE_WINDOW"),
    };
    XInternAtoms(display.get(), names, kAtomCount, False, atoms);
  }

  Display* get() const { return display.get(); }
  Window root() const { return DefaultRootWindow(display.get()); }

  // The window manager has taken the window in (it is shown or iconic): from
  // then on it owns the state property and takes changes as requests only.
  bool Managed(Window window) const {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(get(), window, &attributes) == 0) return false;
    if (attributes.map_state != IsUnmapped) return true;
    const auto wm_state = ReadProperty(get(), window, atoms[kWmState], atoms[kWmState]);
    return !wm_state.empty() && (wm_state[0] == NormalState || wm_state[0] == IconicState);
  }

  void SendToRoot(Window window, Atom message, const long (&data)[5]) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = message;
    event.xclient.format = 32;
    std::copy(std::begin(data), std::end(data), event.xclient.data.l);
    XSendEvent(get(), root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  }

  // Adds or removes up to two states (0 for none).
  void ChangeState(Window window, long action, Atom first, Atom second) const {
    if (window == 0) return;
    if (Managed(window)) {
      SendToRoot(
          window, atoms[kState],
          {action, static_cast<long>(first), static_cast<long>(second), kSourceApplication, 0});
    } else {
      // Not mapped yet: the window manager reads the property when it maps.
      auto states = ReadProperty(get(), window, atoms[kState], XA_ATOM);
      for (const Atom atom : {first, second}) {
        if (atom == 0) continue;
        const auto found = std::find(states.begin(), states.end(), atom);
        if (action == kStateAdd && found == states.end()) states.push_back(atom);
        if (action == kStateRemove && found != states.end()) states.erase(found);
      }
      XChangeProperty(get(), window, atoms[kState], XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(states.data()),
                      static_cast<int>(states.size()));
      // Qt rewrites the property on its own connection when it maps the
      // window: ours must have reached the server by then.
      XSync(get(), False);
      return;
    }
    XFlush(get());
  }

  // The res_name and res_class parts of WM_CLASS.
  std::pair<std::string, std::string> ClassHint(Window window) const {
    XClassHint hint{};
    if (window == 0 || XGetClassHint(get(), window, &hint) == 0) return {};
    std::pair<std::string, std::string> parts(hint.res_name ? hint.res_name : "",
                                              hint.res_class ? hint.res_class : "");
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return parts;
  }

  bool WindowManagerSupports(Atom feature) const {
    const auto supported = ReadProperty(get(), root(), atoms[kSupported], XA_ATOM);
    return std::find(supported.begin(), supported.end(), feature) != supported.end();
  }

  FrameExtents ReadFrame(Window window) const {
    auto extents = ReadProperty(get(), window, atoms[kFrameExtents], XA_CARDINAL);
    extents.resize(4, 0);  // left, right, top, bottom
    return {static_cast<int>(extents[0]), static_cast<int>(extents[1]),
            static_cast<int>(extents[2]), static_cast<int>(extents[3])};
  }

  // Asks the window manager to write its estimate of the frame into the
  // unmapped window's _NET_FRAME_EXTENTS, and waits until it has.
  void AwaitFrameEstimate(Window window) const {
    XSelectInput(get(), window, PropertyChangeMask);
    SendToRoot(window, atoms[kRequestFrameExtents], {0, 0, 0, 0, 0});
    XFlush(get());
    const auto deadline = std::chrono::steady_clock::now() + kFrameEstimateTime;
    for (;;) {
      XEvent event;
      if (XCheckTypedWindowEvent(get(), window, PropertyNotify, &event)) {
        if (event.xproperty.atom == atoms[kFrameExtents]) break;
        continue;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd readable{ConnectionNumber(get()), POLLIN, 0};
      poll(&readable, 1, static_cast<int>(left.count()));
    }
    XSelectInput(get(), window, NoEventMask);
    // Nothing else reads this connection's events: drop those still coming.
    XSync(get(), False);
    XEvent stale;
    while (XCheckTypedWindowEvent(get(), window, PropertyNotify, &stale)) {
    }
  }

  DisplayHandle display;
  Atom atoms[kAtomCount] = {};
};

X11Desktop::X11Desktop() {
  try {
    connecting_ = std::thread([this] {
      try {
        connection_ = Connect();
      } catch (const std::bad_alloc&) {  // as without a display
      }
    });
  } catch (const std::system_error&) {  // no thread to be had: connect here
    connection_ = Connect();
  }
}

X11Desktop::~X11Desktop() {
  // A connection still being opened is waited for, then closed.
  if (connecting_.joinable()) connecting_.join();
}

std::unique_ptr<X11Desktop::Connection> X11Desktop::Connect() {
  auto display = OpenDisplay();
  if (!display) return nullptr;
  return std::make_unique<Connection>(std::move(display));
}

X11Desktop::Connection* X11Desktop::connection() {
  if (connecting_.joinable()) connecting_.join();
  return connection_.get();
}

X11Desktop::FrameExtents X11Desktop::Frame(std::uint64_t window) {
  const Connection* c = connection();
  if (!c || window == 0) return {};
  return c->ReadFrame(window);
}

X11Desktop::FrameExtents X11Desktop::ExpectedFrame(std::uint64_t window) {
  const Connection* c = connection();
  if (!c || window == 0) return {};
  if (!c->Managed(window) && c->WindowManagerSupports(c->atoms[Connection::kRequestFrameExtents])) {
    c->AwaitFrameEstimate(window);
  }
  return c->ReadFrame(window);
}

void X11Desktop::SetAbove(std::uint64_t window, bool above) {
  const Connection* c = connection();
  if (!c) return;
  c->ChangeState(window, above ? kStateAdd : kStateRemove, c->atoms[Connection::kAbove], 0);
}

void X11Desktop::SkipTaskbar(std::uint64_t window) {
  const Connection* c = connection();
  if (!c) return;
  c->ChangeState(window, kStateAdd, c->atoms[Connection::kSkipTaskbar],
                 c->atoms[Connection::kSkipPager]);
}

void X11Desktop::MoveResize(std::uint64_t window, int x, int y, int width, int height) {
  const Connection* c = connection();
  if (!c || window == 0) return;
  // The window manager sizes the client part; the frame is ours to subtract.
  const FrameExtents frame = c->ReadFrame(window);
  const long client_width = std::max<long>(1, width - (frame.left + frame.right));
  const long client_height = std::max<long>(1, height - (frame.top + frame.bottom));
  if (c->WindowManagerSupports(c->atoms[Connection::kMoveResize])) {
    // NorthWest gravity: (x, y) is where the frame's top-left corner goes.
    c->SendToRoot(window, c->atoms[Connection::kMoveResize],
                  {NorthWestGravity | kMoveResizeAll | (kSourcePager << 12), x, y, client_width,
                   client_height});
  } else {
    XMoveResizeWindow(c->get(), window, x, y, static_cast<unsigned>(client_width),
                      static_cast<unsigned>(client_height));
  }
  XFlush(c->get());
}

std::vector<std::uint64_t> X11Desktop::StackingTopFirst() {
  const Connection* c = connection();
  if (!c) return {};
  // The window manager lists them bottom first.
  const auto bottom_first =
      ReadProperty(c->get(), c->root(), c->atoms[Connection::kClientListStacking], XA_WINDOW);
  return {bottom_first.rbegin(), bottom_first.rend()};
}

std::vector<std::uint64_t> X11Desktop::WindowsOfProcess(std::int64_t pid) {
  const Connection* c = connection();
  if (!c) return {};
  std::vector<std::uint64_t> windows;
  for (const unsigned long window :
       ReadProperty(c->get(), c->root(), c->atoms[Connection::kClientList], XA_WINDOW)) {
    const auto owner = ReadProperty(c->get(), window, c->atoms[Connection::kPid], XA_CARDINAL);
    if (!owner.empty() && static_cast<std::int64_t>(owner[0]) == pid) windows.push_back(window);
  }
  return windows;
}

std::string X11Desktop::WindowClass(std::uint64_t window) {
  const Connection* c = connection();
  if (!c) return {};
  return c->ClassHint(window).second;
}

std::string X11Desktop::WindowInstance(std::uint64_t window) {
  const Connection* c = connection();
  if (!c) return {};
  return c->ClassHint(window).first;
}

void X11Desktop::Minimize(std::uint64_t window) {
  const Connection* c = connection();
  if (!c || window == 0) return;
  c->SendToRoot(window, c->atoms[Connection::kChangeState], {IconicState, 0, 0, 0, 0});
  XFlush(c->get());
}

void X11Desktop::Maximize(std::uint64_t window) {
  const Connection* c = connection();
  if (!c) return;
  c->ChangeState(window, kStateAdd, c->atoms[Connection::kMaximizedVert],
                 c->atoms[Connection::kMaximizedHorz]);
}

std::string X11Desktop::WindowTitle(std::uint64_t window) {
  const Connection* c = connection();
  if (!c || window == 0) return {};
  const Atom utf8_string = c->atoms[Connection::kUtf8String];
  auto title = ReadText(c->get(), window, c->atoms[Connection::kName], utf8_string);
  if (!title) title = ReadText(c->get(), window, XA_WM_NAME, utf8_string);
  return title.value_or("");
}

void X11Desktop::Activate(std::uint64_t window) {
  const Connection* c = connection();
  if (!c || window == 0) return;
  // No timestamp: a pager's request is the user's own, which no focus
  // stealing prevention holds back.
  c->SendToRoot(window, c->atoms[Connection::kActiveWindow], {kSourcePager, CurrentTime, 0, 0, 0});
  XFlush(c->get());
}

void X11Desktop::Restore(std::uint64_t window) {
  const Connection* c = connection();
  if (!c || window == 0) return;
  // Only as a request: the state of a window the window manager has not
  // taken in is its own program's.
  if (c->Managed(window)) {
    c->SendToRoot(
        window, c->atoms[Connection::kState],
        {kStateRemove, static_cast<long>(c->atoms[Connection::kHidden]), 0, kSourcePager, 0});
  }
  Activate(window);
}

void X11Desktop::Close(std::uint64_t window) {
  const Connection* c = connection();
  if (!c || window == 0) return;
  if (c->WindowManagerSupports(c->atoms[Connection::kCloseWindow])) {
    c->SendToRoot(window, c->atoms[Connection::kCloseWindow], {CurrentTime, kSourcePager, 0, 0, 0});
    XFlush(c->get());
    return;
  }
  Atom* protocols = nullptr;
  int count = 0;
  if (XGetWMProtocols(c->get(), window, &protocols, &count) == 0) return;
  const std::unique_ptr<unsigned char, XFreeData> owned(
      reinterpret_cast<unsigned char*>(protocols));
  const Atom delete_window = c->atoms[Connection::kDeleteWindow];
  if (std::find(protocols, protocols + count, delete_window) == protocols + count) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = c->atoms[Connection::kProtocols];
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(delete_window);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(c->get(), window, False, NoEventMask, &event);
  XFlush(c->get());
}

}  // namespace poko::host
