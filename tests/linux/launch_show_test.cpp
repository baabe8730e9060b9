// Show commands reach the started program's first window through the window
// manager, without the launcher waiting for it.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "launch_support.h"
#include "platform/linux/program_launcher.h"
#include "platform/linux/x11_desktop.h"
#include "openbox_test.h"

// After gtest: Xlib defines None.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using poko::host::ProgramLauncher;
using poko::host::X11Desktop;
using poko::test::Eventually;
using poko::test::TempFolder;
using poko::test::WriteFile;

// Passed as the show argument of both ways to start a program; the test also picks its check of
// the window by them.
constexpr int kMinimized = 2;
constexpr int kMaximized = 3;

// Lets a unique_ptr close the connection, as Xlib wants XCloseDisplay and not delete.
struct Closer {
  void operator()(Display* display) const noexcept { XCloseDisplay(display); }
};

class LaunchShowTest : public poko::test::OpenboxTest {
 protected:
  void SetUp() override {
    OpenboxTest::SetUp();
    // A fatal failure in the base returns only from the base's own SetUp, so without this check
    // the code below would go on without a working server.
    if (HasFatalFailure()) return;
    setenv("POKO_RECORD", (folder_ / "record").c_str(), 1);
    // A connection of the test's own, so that window states are read from the X server and not
    // through the code under test.
    display_.reset(XOpenDisplay(server_->display().c_str()));
    ASSERT_NE(display_, nullptr);
    desktop_ = std::make_unique<X11Desktop>();
  }

  // The recorder's window, 0 while there is none.
  Window RecorderWindow() {
    // Goes from the top of the stack down, so with several recorder windows the topmost would be
    // returned.
    for (const std::uint64_t window : desktop_->StackingTopFirst()) {
      if (desktop_->WindowClass(window) == "PokoRecorder") return window;
    }
    return 0;
  }

  // Returns an empty list when the property is missing, has another type or does not hold 32-bit
  // items, so callers must check before taking the first value.
  std::vector<unsigned long> Property(Window window, const char* name, Atom type) {
    Display* d = display_.get();
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // The limit of 64 counts 32-bit units, and anything beyond it is left unread.
    XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, 64, False, type, &actual, &format,
                       &count, &remaining, &data);
    std::vector<unsigned long> values;
    if (data != nullptr && format == 32) {
      // Xlib hands out 32-bit items as an array of long, which has 8 bytes each on 64-bit Linux.
      // Reading them as 32-bit integers would mix up the values.
      const auto* longs = reinterpret_cast<const unsigned long*>(data);
      values.assign(longs, longs + count);
    }
    if (data != nullptr) XFree(data);
    return values;
  }

  bool Maximized(Window window) {
    const auto states = Property(window, "_NET_WM_STATE", XA_ATOM);
    const auto has = [&](const char* state) {
      const Atom atom = XInternAtom(display_.get(), state, False);
      return std::find(states.begin(), states.end(), atom) != states.end();
    };
    // Both states are needed, as a window with just one of them is stretched in one direction
    // only.
    return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
  }

  bool Iconic(Window window) {
    // The WM_STATE property has a type of the same name, so one atom serves for both. Its first
    // value is the state.
    const Atom wm_state = XInternAtom(display_.get(), "WM_STATE", False);
    const auto state = Property(window, "WM_STATE", wm_state);
    return !state.empty() && state[0] == IconicState;
  }

  // Ends the recorder that owns the window, and waits until its window goes.
  void EndRecorder(Window window) {
    const auto pid = Property(window, "_NET_WM_PID", XA_CARDINAL);
    ASSERT_FALSE(pid.empty());
    kill(static_cast<pid_t>(pid[0]), SIGTERM);
    EXPECT_TRUE(Eventually([&] { return RecorderWindow() == 0; }));
  }

  TempFolder folder_;
  std::unique_ptr<Display, Closer> display_;
  std::unique_ptr<X11Desktop> desktop_;
  ProgramLauncher launcher_;
};


// Starts the recorder in each of the supported ways, holds its window back until the start has
// returned, then waits for the window manager to report the state asked for.
TEST_F(LaunchShowTest, TheFirstWindowIsShownAsAskedOnceItAppears) {
  using Start = std::function<void(ProgramLauncher&, const std::string& gate, int show)>;
  // Declared outside the cases because the desktop entry case keeps a reference to it.
  const std::string entry = folder_ / "windowed.desktop";
  struct Case {
    const char* label;
    Start start;
    int show;
  };
  const Case cases[] = {
      {"program, maximised",
       [](ProgramLauncher& l, const std::string& gate, int show) {
         EXPECT_EQ(l.ShellExecute("Open", poko::test::kRecorder, {"--window", gate}, "", show),
                   ProgramLauncher::kSuccess);
       },
       kMaximized},
      {"program, minimised",
       [](ProgramLauncher& l, const std::string& gate, int show) {
         EXPECT_EQ(l.ShellExecute("Open", poko::test::kRecorder, {"--window", gate}, "", show),
                   ProgramLauncher::kSuccess);
       },
       kMinimized},
      {"command line, maximised",
       [](ProgramLauncher& l, const std::string& gate, int show) {
         // The gate is part of one string here, and the quotes keep its path a single argument.
         l.StartCommandLine(poko::test::kRecorder + " --window \"" + gate + "\"", show);
       },
       kMaximized},
      {"desktop entry, minimised",
       [&](ProgramLauncher& l, const std::string& gate, int show) {
         // Written at the start of the case and not before, as the Exec line has to name this
         // case's gate.
         WriteFile(entry, "[Desktop Entry]\nType=Application\nName=Windowed\nExec=" +
                              poko::test::kRecorder + " --window " + gate + "\n");
         EXPECT_EQ(l.ShellExecute("Open", entry, {}, "", show), ProgramLauncher::kSuccess);
       },
       kMinimized},
  };
  // Numbers the gates, gate-1 for the first case and so on. A gate used before already exists and
  // would let the window appear at once.
  int started = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The recorder maps its window only once the gate exists, and the gate
    // opens only after the start has returned: a start that waited for the
    // window would have given up by then.
    const std::string gate = folder_ / ("gate-" + std::to_string(++started));
    c.start(launcher_, gate, c.show);
    // An empty file will do, as only its existence counts.
    WriteFile(gate, "");
    Window window = 0;
    // The condition also stores the window it finds, which the checks below then use.
    ASSERT_TRUE(Eventually([&] { return (window = RecorderWindow()) != 0; }));
    const auto shown = [&] { return c.show == kMaximized ? Maximized(window) : Iconic(window); };
    // Polled, because the window can be found before the window manager has finished changing its
    // state.
    EXPECT_TRUE(Eventually(shown));
    // Clears the screen for the next case, which looks for its window by class alone.
    EndRecorder(window);
  }
}

}  // namespace
