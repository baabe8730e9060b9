/*
 * Sends window requests through X11Desktop and checks what became of them over a second connection
 * to the same X server. Screen owns that second connection: it makes the windows, and reads back
 * their properties and geometry. The two connections are not ordered against each other, so a
 * window is synced to the server before X11Desktop is given its id, and results are mostly polled
 * with Eventually. The fixture's tests run under openbox and share one Screen, while the last two
 * do without a window manager or without a display.
 */
#include "platform/linux/x11_desktop.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "launch_support.h"
#include "openbox_test.h"

// After gtest: Xlib defines None.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using poko::host::X11Desktop;
using poko::test::Eventually;
using poko::test::XServer;

// Position and size in root coordinates, compared as a whole, so that one polled condition covers
// all four numbers.
struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Lets a failed expectation show the rectangle: {100, 120, 300, 200} prints as 100,120 300x200.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

// The test's own view of the server: it makes the windows and reads back
// what the window manager made of the requests.
class Screen {
 public:
  // Opening may fail and leave display_ null, which the fixture's SetUp checks through get(). The
  // other methods need an open display.
  explicit Screen(const std::string& name) : display_(XOpenDisplay(name.c_str())) {}
  ~Screen() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  Display* get() const { return display_; }

  // With map set this returns only after the window manager has taken the window in, so a server
  // without one needs map false. The sync at the end covers both ways: another connection may use
  // the id right after the return.
  Window CreateWindow(bool map) {
    const Window window =
        XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 100, 100, 0, 0, 0);
    if (map) {
      XMapWindow(display_, window);
      EXPECT_TRUE(Managed(window)) << "the window manager did not take the window in";
    }
    XSync(display_, False);
    return window;
  }

  // Maps the window and waits until the window manager has taken it in.
  bool Map(Window window) {
    XMapWindow(display_, window);
    return Managed(window);
  }

  // Returns the items of a 32-bit property, or nothing when it is absent, of another type or of
  // another format. The length of 1024 counts 32-bit units, so up to 1024 items are read.
  std::vector<unsigned long> Property(Window window, const char* name, Atom type) {
    XSync(display_, False);
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display_, window, XInternAtom(display_, name, False), 0, 1024, False, type,
                       &actual, &format, &count, &remaining, &data);
    std::vector<unsigned long> values;
    if (data != nullptr && format == 32) {
      // Format 32 data comes from Xlib as an array of longs whatever their size, so it must not be
      // read as 32-bit integers.
      const auto* longs = reinterpret_cast<unsigned long*>(data);
      values.assign(longs, longs + count);
    }
    if (data != nullptr) XFree(data);
    return values;
  }

  // _NET_WM_STATE is one list of atoms for all states, so a state is set when its atom is among
  // them.
  bool HasState(Window window, const char* state) {
    const auto states = Property(window, "_NET_WM_STATE", XA_ATOM);
    return std::find(states.begin(), states.end(), XInternAtom(display_, state, False)) !=
           states.end();
  }

  // Has the window manager write the window's states afresh from what it
  // keeps, by shading the window: states it was not told of drop out.
  bool RewriteStates(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // add
    event.xclient.data.l[1] =
        static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_SHADED", False));
    // Names an ordinary application as the source of the request. data.l[2] stays 0, as there is
    // no second state to change.
    event.xclient.data.l[3] = 1;
    // State changes of a managed window are asked for by a message to the root window; these masks
    // deliver it to the window manager, which listens there.
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // The shaded state doubles as the sign that the list was rewritten. That works only on a
    // window not shaded before, so call this once for each window.
    return Eventually([&] { return HasState(window, "_NET_WM_STATE_SHADED"); });
  }

  // The outer rectangle of the window with its frame.
  Rect Outer(Window window) {
    XSync(display_, False);
    int x = 0, y = 0;
    Window child = 0;
    // Under a window manager the window sits inside a frame, and XGetGeometry gives its position
    // relative to that. Translating its origin to the root gives the place on the screen.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    Window root = 0;
    int ignored_x = 0, ignored_y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display_, window, &root, &ignored_x, &ignored_y, &width, &height, &border, &depth);
    auto extents = Property(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    // The extents come as left, right, top, bottom. With 1, 1, 20, 5, a client of 298x175 at
    // 101,140 gives 100,120 300x200. Without the property they become zeros, and the result is the
    // bare window.
    extents.resize(4, 0);
    return {x - static_cast<int>(extents[0]), y - static_cast<int>(extents[2]),
            static_cast<int>(width + extents[0] + extents[1]),
            static_cast<int>(height + extents[2] + extents[3])};
  }

 private:
  // The window manager writes WM_STATE when it takes a window over, so NormalState there shows
  // more than that the window was mapped.
  bool Managed(Window window) {
    return Eventually([&] {
      const auto state = Property(window, "WM_STATE", XInternAtom(display_, "WM_STATE", False));
      return !state.empty() && state[0] == NormalState;
    });
  }

  Display* display_;
};

class X11DesktopTest : public poko::test::OpenboxTest {
 protected:
  // One connection for the whole suite: the server hands a new connection
  // the window ids of the one closed before it, and openbox, still letting
  // go of an old window, then writes to the new window of the same id (seen
  // as a frame estimate read back empty).
  static void SetUpTestSuite() {
    OpenboxTest::SetUpTestSuite();
    // Stays null if the server did not come up, so screen_ may be used only once the base SetUp
    // has passed.
    if (server_->ready()) screen_ = std::make_unique<Screen>(server_->display());
  }
  static void TearDownTestSuite() {
    // Closed before the base takes its part down: by default Xlib ends the whole program when it
    // uses a connection whose server has gone.
    screen_.reset();
    OpenboxTest::TearDownTestSuite();
  }

  void SetUp() override {
    OpenboxTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(screen_->get(), nullptr);
    desktop_ = std::make_unique<X11Desktop>();
  }

  static inline std::unique_ptr<Screen> screen_;
  std::unique_ptr<X11Desktop> desktop_;
};


TEST_F(X11DesktopTest, StatesReachTheWindowBeforeAndAfterMapping) {
  struct Case {
    const char* label;
    bool mapped_first;
    std::function<void(X11Desktop&, Window)> request;
    std::vector<const char*> states;
  };
  const Case cases[] = {
      {"above, not yet mapped",
       false,
       [](X11Desktop& d, Window w) { d.SetAbove(w, true); },
       {"_NET_WM_STATE_ABOVE"}},
      {"above, mapped",
       true,
       [](X11Desktop& d, Window w) { d.SetAbove(w, true); },
       {"_NET_WM_STATE_ABOVE"}},
      {"off the taskbar, not yet mapped",
       false,
       [](X11Desktop& d, Window w) { d.SkipTaskbar(w); },
       {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}},
      {"off the taskbar, mapped",
       true,
       [](X11Desktop& d, Window w) { d.SkipTaskbar(w); },
       {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Window window = screen_->CreateWindow(c.mapped_first);
    c.request(*desktop_, window);
    // SkipTaskbar has to set two states, so a case passes only when all of its states are there at
    // once.
    const auto all_set = [&] {
      return std::all_of(c.states.begin(), c.states.end(),
                         [&](const char* state) { return screen_->HasState(window, state); });
    };
    EXPECT_TRUE(Eventually(all_set));
    // Not yet mapped, the window manager takes the states over on mapping.
    if (!c.mapped_first) {
      ASSERT_TRUE(screen_->Map(window));
    }
    // The property alone proves little, since a client can write it without the window manager
    // knowing. States that survive the rewrite are ones the window manager holds itself, and no
    // more polling is needed after it.
    ASSERT_TRUE(screen_->RewriteStates(window));
    EXPECT_TRUE(all_set());
    XDestroyWindow(screen_->get(), window);
  }
}

TEST_F(X11DesktopTest, SetAboveFalseReleasesTheWindow) {
  for (const bool mapped : {false, true}) {
    SCOPED_TRACE(mapped ? "mapped" : "not yet mapped");
    const Window window = screen_->CreateWindow(mapped);
    desktop_->SetAbove(window, true);
    // The state must be seen set first, or its absence later would also be true of a request that
    // had done nothing.
    ASSERT_TRUE(Eventually([&] { return screen_->HasState(window, "_NET_WM_STATE_ABOVE"); }));
    desktop_->SetAbove(window, false);
    EXPECT_TRUE(Eventually([&] { return !screen_->HasState(window, "_NET_WM_STATE_ABOVE"); }));
    if (!mapped) {
      ASSERT_TRUE(screen_->Map(window));
    }
    ASSERT_TRUE(screen_->RewriteStates(window));
    EXPECT_FALSE(screen_->HasState(window, "_NET_WM_STATE_ABOVE"));
    XDestroyWindow(screen_->get(), window);
  }
}

TEST_F(X11DesktopTest, MoveResizePlacesTheFramedWindow) {
  const Window window = screen_->CreateWindow(true);
  // The targets are outer rectangles, frame included. They differ in all four numbers, so the
  // place left by the first cannot pass for the second.
  for (const Rect target : {Rect{100, 120, 300, 200}, Rect{40, 60, 500, 400}}) {
    desktop_->MoveResize(window, target.x, target.y, target.width, target.height);
    EXPECT_TRUE(Eventually([&] { return screen_->Outer(window) == target; }))
        << "at " << screen_->Outer(window) << ", asked " << target;
  }
  XDestroyWindow(screen_->get(), window);
}

TEST_F(X11DesktopTest, TheExpectedFrameIsTheFrameTheWindowGets) {
  // Openbox gives a window that may be resized a grip along its bottom.
  for (const bool fixed_size : {false, true}) {
    SCOPED_TRACE(fixed_size ? "fixed size" : "resizable");
    const Window window = screen_->CreateWindow(false);
    if (fixed_size) {
      XSizeHints hints{};
      hints.flags = PMinSize | PMaxSize;
      // Equal minimum and maximum sizes are how a window says that it cannot be resized.
      hints.min_width = hints.max_width = 100;
      hints.min_height = hints.max_height = 100;
      XSetWMNormalHints(screen_->get(), window, &hints);
      // The estimate is asked for over the other connection, so the hints must be on the server by
      // then.
      XSync(screen_->get(), False);
    }
    const X11Desktop::FrameExtents expected = desktop_->ExpectedFrame(window);
    // Also catches an empty estimate, as 0 is not greater than 0.
    EXPECT_GT(expected.top, expected.bottom) << "no caption in the estimate";
    ASSERT_TRUE(screen_->Map(window));
    EXPECT_EQ(desktop_->Frame(window), expected);
    EXPECT_EQ(desktop_->ExpectedFrame(window), expected) << "a mapped window has its frame";
    XDestroyWindow(screen_->get(), window);
  }
}

TEST_F(X11DesktopTest, AWindowThatHasGoneIsPassedOver) {
  const Window gone = screen_->CreateWindow(true);
  XDestroyWindow(screen_->get(), gone);
  // Without this the requests below, on another connection, could overtake the destruction and
  // find the window alive.
  XSync(screen_->get(), False);
  // Requests for a missing window bring back an X error, and Xlib's default handler ends the
  // program on one. Getting past these calls is therefore part of the test.
  desktop_->SetAbove(gone, true);
  desktop_->SkipTaskbar(gone);
  desktop_->MoveResize(gone, 10, 10, 200, 200);

  // The connection still serves.
  const Window window = screen_->CreateWindow(true);
  desktop_->SetAbove(window, true);
  EXPECT_TRUE(Eventually([&] { return screen_->HasState(window, "_NET_WM_STATE_ABOVE"); }));
  ASSERT_TRUE(screen_->RewriteStates(window));
  EXPECT_TRUE(screen_->HasState(window, "_NET_WM_STATE_ABOVE"));
  XDestroyWindow(screen_->get(), window);
}

TEST(X11DesktopWithoutWindowManager, MoveResizeMovesTheWindowItselfAndThereIsNoFrame) {
  const XServer server(XServer::WindowManager::kNone);
  ASSERT_TRUE(server.ready()) << server.failure();
  setenv("DISPLAY", server.display().c_str(), 1);
  Screen screen(server.display());
  const Window window = screen.CreateWindow(false);
  // Mapped by hand, because CreateWindow(true) would wait for a WM_STATE that nobody writes here.
  XMapWindow(screen.get(), window);
  X11Desktop desktop;
  desktop.MoveResize(window, 30, 40, 250, 150);
  EXPECT_TRUE(Eventually([&] {
    return screen.Outer(window) == Rect{30, 40, 250, 150};
  })) << screen.Outer(window);
  // Nobody frames it, nor answers for a window not yet mapped.
  EXPECT_EQ(desktop.Frame(window), X11Desktop::FrameExtents{});
  // The call has to come back with empty extents even though no answer will arrive.
  EXPECT_EQ(desktop.ExpectedFrame(screen.CreateWindow(false)), X11Desktop::FrameExtents{});
}

TEST(X11DesktopWithoutDisplay, EveryCallIsANoOp) {
  // Removed before the constructor runs, since that is where the display would be taken from. With
  // no connection the window id below is never looked up.
  unsetenv("DISPLAY");
  X11Desktop desktop;
  desktop.SetAbove(0x400001, true);
  desktop.SkipTaskbar(0x400001);
  desktop.MoveResize(0x400001, 0, 0, 100, 100);
  EXPECT_EQ(desktop.ExpectedFrame(0x400001), X11Desktop::FrameExtents{});
}

}  // namespace
