// The window walk: which client windows there are, in which order, and
// whose they are.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/x11_desktop.h"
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
using Windows = std::vector<std::uint64_t>;

// Lets unique_ptr close the connection, as Xlib hands out a Display that must go back through
// XCloseDisplay, not delete.
struct Closer {
  void operator()(Display* display) const noexcept { XCloseDisplay(display); }
};

// Windows are made through display_, an ordinary client connection, and observed through desktop_,
// which is given no handle to it. What one side does reaches the other only by way of the X server
// and the window manager, so checks on the list of windows have to wait with Eventually.
class X11DesktopWindows : public poko::test::OpenboxTest {
 protected:
  void SetUp() override {
    OpenboxTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before server_ is used.
    if (HasFatalFailure()) return;
    display_.reset(XOpenDisplay(server_->display().c_str()));
    ASSERT_NE(display_, nullptr);
    desktop_ = std::make_unique<X11Desktop>();
  }

  // Each test starts on an empty desktop.
  void TearDown() override {
    // gtest runs TearDown even after a fatal failure in SetUp, when there may be no connection.
    if (!display_) return;
    for (const Window window : mapped_) XDestroyWindow(display_.get(), window);
    // Xlib only queues the destroy requests; the sync makes the server carry them out. The window
    // manager drops the windows from its list in its own time after that, hence the wait that
    // follows.
    XSync(display_.get(), False);
    EXPECT_TRUE(Eventually([&] { return desktop_->StackingTopFirst().empty(); }));
  }

  // A mapped window the window manager has taken in; a null name and class
  // leave WM_CLASS unset, a pid of 0 _NET_WM_PID.
  Window Map(const char* instance, const char* window_class, long pid) {
    Display* d = display_.get();
    const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 100, 100, 0, 0, 0);
    if (instance != nullptr) {
      XClassHint hint{const_cast<char*>(instance), const_cast<char*>(window_class)};
      // The properties are set before mapping, so they are already there when the window manager
      // takes the window in.
      XSetClassHint(d, window, &hint);
    }
    if (pid != 0) {
      // Xlib reads format 32 data as an array of long, even where long has 64 bits. That is why
      // pid is a long and its address can be passed as it is.
      XChangeProperty(d, window, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32,
                      PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    }
    XMapWindow(d, window);
    XSync(d, False);
    // Noted before the wait, so that TearDown destroys the window even when the expectation below
    // fails.
    mapped_.push_back(window);
    EXPECT_TRUE(Eventually([&] {
      const Windows listed = desktop_->StackingTopFirst();
      return std::find(listed.begin(), listed.end(), window) != listed.end();
    })) << "the window manager did not take the window in";
    return window;
  }

  // Asks the window manager to activate (and so raise) the window.
  void Activate(Window window) {
    Display* d = display_.get();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // from a pager
    // Sent to the root window with the substructure masks, the event reaches the window manager,
    // which holds the redirect there; the target window itself is named only inside the message.
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(d, False);
  }

  std::unique_ptr<Display, Closer> display_;
  std::unique_ptr<X11Desktop> desktop_;
  std::vector<Window> mapped_;
};


TEST_F(X11DesktopWindows, StackingListsTheClientWindowsTopFirst) {
  const Window first = Map("first", "PokoFirst", 0);
  const Window second = Map("second", "PokoSecond", 0);
  // Map returns once a window is listed, which says nothing yet about its place, so the order is
  // waited for too.
  EXPECT_TRUE(Eventually([&] { return desktop_->StackingTopFirst() == Windows{second, first}; }));
  Activate(first);
  EXPECT_TRUE(Eventually([&] { return desktop_->StackingTopFirst() == Windows{first, second}; }));
}

TEST_F(X11DesktopWindows, ClassAndInstanceComeFromWmClass) {
  struct Case {
    const char* instance;
    const char* window_class;
    std::string want_instance, want_class;
  };
  // WM_CLASS holds two null-terminated strings in a row, instance first. The second case starts
  // with an empty one, which must not let the class slip into the instance's place.
  const Case cases[] = {
      {"nautilus", "Org.Example.Files", "nautilus", "Org.Example.Files"},
      {"", "OnlyClass", "", "OnlyClass"},
      {nullptr, nullptr, "", ""},
  };
  for (const Case& c : cases) {
    const Window window = Map(c.instance, c.window_class, 0);
    EXPECT_EQ(desktop_->WindowInstance(window), c.want_instance);
    EXPECT_EQ(desktop_->WindowClass(window), c.want_class);
  }
  // A window that does not exist, and no window.
  EXPECT_EQ(desktop_->WindowClass(0x7fffff), "");
  EXPECT_EQ(desktop_->WindowClass(0), "");
}

TEST_F(X11DesktopWindows, WindowsOfAProcessAreFoundByTheirPid) {
  const Window first = Map("a", "A", 4242);
  const Window other = Map("b", "B", 4343);
  const Window second = Map("c", "C", 4242);
  Map("d", "D", 0);
  // Here the order is that of mapping, oldest first, not the stacking order. The pids are plain
  // property values, so no such process has to run.
  EXPECT_EQ(desktop_->WindowsOfProcess(4242), (Windows{first, second}));
  EXPECT_EQ(desktop_->WindowsOfProcess(4343), (Windows{other}));
  EXPECT_EQ(desktop_->WindowsOfProcess(99999), Windows{});
}

TEST(X11DesktopWindowsWithout, AWindowManagerOrADisplayListsNone) {
  {
    // The desktop is declared after the server and so is destroyed first, closing its connection
    // while Xvfb still runs.
    const XServer server(XServer::WindowManager::kNone);
    ASSERT_TRUE(server.ready()) << server.failure();
    // X11Desktop takes no argument and finds its server through DISPLAY; the final 1 replaces a
    // value already set.
    setenv("DISPLAY", server.display().c_str(), 1);
    X11Desktop desktop;
    EXPECT_TRUE(desktop.connected());
    EXPECT_EQ(desktop.StackingTopFirst(), Windows{});
  }
  unsetenv("DISPLAY");
  X11Desktop desktop;
  EXPECT_FALSE(desktop.connected());
  EXPECT_EQ(desktop.StackingTopFirst(), Windows{});
  EXPECT_EQ(desktop.WindowsOfProcess(1), Windows{});
  EXPECT_EQ(desktop.WindowClass(0x400001), "");
  EXPECT_EQ(desktop.WindowInstance(0x400001), "");
  // These return nothing to compare: the test passes when they come back without a display.
  desktop.Minimize(0x400001);
  desktop.Maximize(0x400001);
}

}  // namespace
