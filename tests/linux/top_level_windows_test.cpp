// Finding, activating and closing top-level windows on a real desktop: a
// real calculator by its designed title and class, windows by their own
// titles, and the program manager at the end of the walk only while the
// session's dialog can be opened.
#include "platform/linux/top_level_windows.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launch_support.h"
#include "openbox_test.h"
#include "platform/linux/desktop_tools.h"
#include "platform/linux/program_launcher.h"
#include "platform/linux/session_end_dialog.h"
#include "platform/linux/x11_desktop.h"

// After gtest: Xlib defines None.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using poko::host::DesktopTools;
using poko::host::ProgramLauncher;
using poko::host::SessionEndDialog;
using poko::host::TopLevelWindows;
using poko::host::X11Desktop;
using poko::test::AwaitRecord;
using poko::test::Eventually;
using poko::test::OwnDesktop;
using poko::test::TempFolder;
using poko::test::XServer;

constexpr int kNormal = 1;
constexpr char kCalculator[] = "/usr/bin/xcalc";

// Lets unique_ptr own an X connection. unique_ptr does not call its deleter on null, so a failed
// XOpenDisplay never reaches XCloseDisplay.
struct Closer {
  void operator()(Display* display) const noexcept { XCloseDisplay(display); }
};

// Works over two connections: display_ makes windows and reads raw properties, while desktop_ and
// windows_ are what is tested. mapped_ lists the windows made here, which is how TearDown tells
// them from those of a started program.
class TopLevelWindowsTest : public poko::test::OpenboxTest {
 protected:
  void SetUp() override {
    OpenboxTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be looked
    // for here before server_ is used.
    if (HasFatalFailure()) return;
    display_.reset(XOpenDisplay(server_->display().c_str()));
    ASSERT_NE(display_, nullptr);
    ASSERT_EQ(own_desktop_.error(), "");
    if (const char* path = std::getenv("PATH")) path_ = path;
    // The tools and dialogs found are those of this folder only.
    setenv("PATH", bin_.path().c_str(), 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    desktop_ = std::make_unique<X11Desktop>();
    // Built from *desktop_, so desktop_ has to exist first. As the last member declared, windows_
    // is also destroyed before everything it was given.
    windows_ = std::make_unique<TopLevelWindows>(*desktop_, tools_, session_end_);
  }

  // Every window still there goes; another program's with its program (the
  // calculator, when the test failed before it closed).
  void TearDown() override {
    setenv("PATH", path_.c_str(), 1);
    if (!display_) return;
    for (const std::uint64_t window : desktop_->StackingTopFirst()) {
      // XKillClient cuts off the whole client that made a window. Used on a window from mapped_ it
      // would close display_ itself, so those are left out here and destroyed one by one below.
      if (std::find(mapped_.begin(), mapped_.end(), window) == mapped_.end()) {
        XKillClient(display_.get(), window);
      }
    }
    for (const Window window : mapped_) XDestroyWindow(display_.get(), window);
    XSync(display_.get(), False);
    // Waits for an empty list because tests compare the whole stacking list, where a leftover
    // window would show up as an extra entry.
    EXPECT_TRUE(Eventually([&] { return desktop_->StackingTopFirst().empty(); }));
  }

  // A mapped window of the test's own with that class and title:
  // _NET_WM_NAME in UTF-8, or only WM_NAME in Latin-1 when latin1 is set.
  Window Map(const char* window_class, const std::string& title, bool latin1 = false) {
    Display* d = display_.get();
    const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 100, 100, 0, 0, 0);
    // WM_CLASS is a pair, instance and class. The instance is the same for each window made here,
    // so only the class tells them apart. The casts are needed because XClassHint holds plain char
    // pointers.
    XClassHint hint{const_cast<char*>("poko"), const_cast<char*>(window_class)};
    XSetClassHint(d, window, &hint);
    if (latin1) {
      // XStoreName writes the bytes as they are with type STRING, which means Latin-1, so the
      // title must already be in that encoding.
      XStoreName(d, window, title.c_str());
    } else {
      // With format 8 the length counts bytes, not characters, so title.size() is right for
      // multi-byte UTF-8 text too.
      XChangeProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False),
                      XInternAtom(d, "UTF8_STRING", False), 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(title.data()),
                      static_cast<int>(title.size()));
    }
    XMapWindow(d, window);
    XSync(d, False);
    mapped_.push_back(window);
    // Waiting for each window in turn fixes the stacking order: tests rely on the window mapped
    // later being on top of the earlier one.
    EXPECT_TRUE(Eventually([&] { return Listed(window); }))
        << "the window manager did not take the window in";
    return window;
  }

  bool Listed(std::uint64_t window) {
    const std::vector<std::uint64_t> listed = desktop_->StackingTopFirst();
    return std::find(listed.begin(), listed.end(), window) != listed.end();
  }

  // Collects the ids in the order First and Next give them; 0 ends the walk and is not collected.
  std::vector<std::uint64_t> Walk() {
    std::vector<std::uint64_t> walked;
    for (std::uint64_t window = windows_->First(); window != 0; window = windows_->Next(window)) {
      walked.push_back(window);
    }
    return walked;
  }

  // Reads one window id from a root property, or 0 when it is absent, empty or of another type
  // than WINDOW.
  unsigned long RootProperty(const char* name) {
    Display* d = display_.get();
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, name, False), 0, 1, False, XA_WINDOW,
                       &type, &format, &count, &remaining, &data);
    // Xlib hands out 32-bit items as longs, 8 bytes each on 64-bit Linux, hence the cast. It can
    // also return a buffer with no items in it, so a non-null pointer is not enough and count is
    // checked as well.
    const unsigned long value =
        data != nullptr && count == 1 ? *reinterpret_cast<unsigned long*>(data) : 0;
    if (data != nullptr) XFree(data);
    return value;
  }
  std::uint64_t ActiveWindow() { return RootProperty("_NET_ACTIVE_WINDOW"); }

  // WM_STATE has its own name as its type and starts with the state, followed by the icon window.
  // A window without the property counts as not iconic.
  bool Iconic(std::uint64_t window) {
    Display* d = display_.get();
    const Atom wm_state = XInternAtom(d, "WM_STATE", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(d, window, wm_state, 0, 2, False, wm_state, &type, &format, &count,
                       &remaining, &data);
    const bool iconic =
        data != nullptr && count >= 1 && *reinterpret_cast<long*>(data) == IconicState;
    if (data != nullptr) XFree(data);
    return iconic;
  }

  std::unique_ptr<Display, Closer> display_;
  std::vector<Window> mapped_;
  std::string path_;
  TempFolder bin_;
  OwnDesktop own_desktop_{{}, {}, true};
  ProgramLauncher launcher_;
  // Takes launcher_, so it must stay declared after it: members are initialised in the order of
  // declaration.
  DesktopTools tools_{launcher_};
  SessionEndDialog session_end_;
  std::unique_ptr<X11Desktop> desktop_;
  std::unique_ptr<TopLevelWindows> windows_;
};

// Neither name looked for is the window's own: its class is XCalc and its title Calculator, yet
// SciCalc and 電卓 must both lead to it. The test then minimises it behind another window, brings it
// back and closes it.
TEST_F(TopLevelWindowsTest, ACalculatorIsBroughtBackByItsDesignedTitleAndClosed) {
  if (!fs::exists(kCalculator)) GTEST_SKIP() << kCalculator << " is not installed (x11-apps)";
  // PATH holds only bin_, so the program has to be linked there before tools_ can find it by name.
  fs::create_symlink(kCalculator, bin_ / "xcalc");
  // Before it runs the designed title finds nothing.
  EXPECT_FALSE(windows_->Activate("電卓"));
  EXPECT_EQ(windows_->Find("SciCalc", ""), 0u);

  const Window other = Map("PokoOther", "another program");
  tools_.Start(8, {}, kNormal);
  std::uint64_t calculator = 0;
  // The lambda stores each answer, so once the wait succeeds calculator holds the id that ended
  // it.
  ASSERT_TRUE(Eventually([&] { return (calculator = windows_->Find("SciCalc", "")) != 0; }));
  EXPECT_EQ(desktop_->WindowClass(calculator), "XCalc");
  EXPECT_EQ(windows_->Find("scicalc", ""), calculator);  // the class in any case
  EXPECT_EQ(windows_->Find("", "電卓"), calculator);
  EXPECT_EQ(windows_->Find("SciCalc", "Calculator"), calculator);  // its own title
  // Class and title must fit the same window: this title exists, but on the window of class
  // PokoOther.
  EXPECT_EQ(windows_->Find("SciCalc", "another program"), 0u);

  // Puts the calculator in the worst starting place, iconic and with another window active. Each
  // step is awaited, so that a late effect of one cannot be taken for the result of Activate.
  desktop_->Minimize(calculator);
  ASSERT_TRUE(Eventually([&] { return Iconic(calculator); }));
  desktop_->Activate(other);
  ASSERT_TRUE(Eventually([&] { return ActiveWindow() == other; }));

  EXPECT_TRUE(windows_->Activate("電卓"));
  // The state and the active window are separate properties that may change at different moments,
  // so both are read in one polled condition.
  EXPECT_TRUE(Eventually([&] { return !Iconic(calculator) && ActiveWindow() == calculator; }));

  // WM_CLOSE: the calculator closes itself, as by its close button.
  EXPECT_TRUE(windows_->Close(calculator));
  EXPECT_TRUE(Eventually([&] { return !Listed(calculator); }));
  EXPECT_FALSE(windows_->Activate("電卓"));
}

TEST_F(TopLevelWindowsTest, OtherTitlesFindTheExactTitleBeforeABeginning) {
  const Window report = Map("PokoA", "Report");
  // Being on top, this window comes before "Report" in a walk from the top. Taking the first title
  // that begins with "Report" would give this one, so the first case passes only if an exact title
  // wins.
  const Window longer = Map("PokoB", "Report 2");  // on top
  const Window japanese = Map("PokoC", "ぽこぽこ 文書");
  const Window latin = Map("PokoD", "Caf\xe9 menu", true);
  struct Case {
    std::string title;
    Window want;
  };
  // "Report " with its space equals no title and begins only "Report 2". "Café" is a beginning
  // too: the byte E9 of the Latin-1 title has to become C3 A9 before it can match.
  const Case cases[] = {
      {"Report", report},
      {"Report ", longer},
      {"ぽこぽこ", japanese},
      {"Café", latin},  // WM_NAME in Latin-1, compared in UTF-8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ASSERT_TRUE(windows_->Activate(c.title));
    EXPECT_TRUE(Eventually([&] { return ActiveWindow() == c.want; }));
  }
  EXPECT_FALSE(windows_->Activate("no such window"));
  EXPECT_EQ(windows_->Find("pokoc", ""), japanese);
  EXPECT_EQ(windows_->Find("", "Report"), report);
  EXPECT_EQ(windows_->Find("PokoA", "Report 2"), 0u);
  // With neither class nor title given nothing is ruled out, so the first window of the walk is
  // the answer.
  EXPECT_EQ(windows_->Find("", ""), windows_->First());
}

TEST_F(TopLevelWindowsTest, TheProgramManagerEndsTheWalkOnlyWhileADialogIsAvailable) {
  const Window first = Map("PokoFirst", "first");
  const Window second = Map("PokoSecond", "second");
  // Top first, so the window mapped last leads. The wait below asks for exactly these two, which
  // makes the later comparisons of whole walks meaningful.
  const std::vector<std::uint64_t> clients{second, first};
  ASSERT_TRUE(Eventually([&] { return desktop_->StackingTopFirst() == clients; }));

  // Nothing installed: no program manager, and closing it asks nothing.
  EXPECT_EQ(Walk(), clients);
  EXPECT_EQ(windows_->Find("Progman", ""), 0u);
  EXPECT_FALSE(windows_->Close(TopLevelWindows::kProgramManager));

  const std::string record = bin_ / "record";
  // Set before Close, because a started program gets the environment as it is at its start.
  setenv("POKO_RECORD", record.c_str(), 1);
  session_end_.SetCommand(poko::test::kRecorder + " --end-session");
  std::vector<std::uint64_t> with_manager = clients;
  // Expected after the real windows: the walk is second, first, kProgramManager.
  with_manager.push_back(TopLevelWindows::kProgramManager);
  EXPECT_EQ(Walk(), with_manager);
  EXPECT_EQ(windows_->ClassOf(TopLevelWindows::kProgramManager), "Progman");
  EXPECT_EQ(windows_->Find("progman", ""), TopLevelWindows::kProgramManager);
  EXPECT_TRUE(windows_->Close(TopLevelWindows::kProgramManager));
  const auto started = AwaitRecord(record);
  // Comes before the assertion, which would leave the test on failure with the variable still set
  // for later ones.
  unsetenv("POKO_RECORD");
  ASSERT_TRUE(started);
  EXPECT_EQ(started->argv, (std::vector<std::string>{poko::test::kRecorder, "--end-session"}));

  // An installed session manager's dialog plays it too.
  session_end_.SetCommand("");
  EXPECT_EQ(Walk(), clients);
  // Nothing but this link changes between the two walks, so the dialog must be looked up afresh
  // and not remembered as missing.
  fs::create_symlink(poko::test::kRecorder, bin_ / "lxqt-leave");
  EXPECT_EQ(Walk(), with_manager);
}

TEST(TopLevelWindowsWithout, AWindowManagerCloseAsksAWindowThatTakesIt) {
  const XServer server(XServer::WindowManager::kNone);
  ASSERT_TRUE(server.ready()) << server.failure();
  // X11Desktop is given no display name, so the variable must name this server before one is
  // constructed.
  setenv("DISPLAY", server.display().c_str(), 1);
  const std::unique_ptr<Display, Closer> display(XOpenDisplay(server.display().c_str()));
  ASSERT_NE(display, nullptr);
  Display* d = display.get();
  Atom delete_window = XInternAtom(d, "WM_DELETE_WINDOW", False);
  const Window taking = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
  // Only this window announces WM_DELETE_WINDOW; the other sets no protocols at all.
  XSetWMProtocols(d, taking, &delete_window, 1);
  const Window refusing = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
  XMapWindow(d, taking);
  XMapWindow(d, refusing);
  // X11Desktop uses a connection of its own, so the windows and the protocol list must have
  // reached the server before it asks about them.
  XSync(d, False);

  X11Desktop desktop;
  // The refusing window goes first on purpose. One connection's requests are handled in order, so
  // a message wrongly sent to it would arrive first and fail the check of event.xclient.window.
  desktop.Close(refusing);
  desktop.Close(taking);
  // Client messages to a window reach its owner whatever it selected.
  XEvent event{};
  // XCheckTypedEvent returns at once when there is no such event, so it can be polled where
  // XNextEvent would block.
  ASSERT_TRUE(Eventually([&] { return XCheckTypedEvent(d, ClientMessage, &event) == True; }));
  EXPECT_EQ(event.xclient.window, taking);
  EXPECT_EQ(static_cast<Atom>(event.xclient.data.l[0]), delete_window);
  EXPECT_FALSE(XCheckTypedEvent(d, ClientMessage, &event));
  // Never killed: both windows are still there.
  XWindowAttributes attributes;
  EXPECT_NE(XGetWindowAttributes(d, refusing, &attributes), 0);
  EXPECT_NE(XGetWindowAttributes(d, taking, &attributes), 0);
}

}  // namespace
