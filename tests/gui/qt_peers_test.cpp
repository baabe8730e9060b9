// The Qt back end on a real X server with a window manager (run through
// tests/harness/with_display.sh), driven by real pointer and key events.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "linux/launch_support.h"
#include "peer_test.h"
#include "platform/controls.h"
#include "platform/qt/qt_application.h"

// POSIX leaves the declaration of environ to the program; passing it on gives the child the
// environment as it stands at the call, DISPLAY included.
extern char** environ;

namespace poko {
namespace {

constexpr int kTwips = 15;  // twips per pixel at Xvfb's 96 DPI

// Runs a program (argv, no shell) to its end; what it wrote to standard
// output. A program that cannot start or fails is a test failure.
std::string RunProgram(const std::vector<std::string>& argv) {
  // posix_spawnp wants a null-terminated array of non-const pointers. They point into argv's own
  // strings, which outlive the call.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  int pipe_ends[2];
  // O_CLOEXEC closes both original pipe ends in the child. The copy that adddup2 makes on standard
  // output does not carry the flag and stays open.
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipe";
    return "";
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[1]);
  std::string output;
  char buffer[4096];
  ssize_t got = 0;
  // read reports the end only when no write end is left open, which is why the parent closed its
  // own above; otherwise this loop would never finish. It is skipped when nothing was started.
  while (failed == 0 && (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0) {
    output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe_ends[0]);
  int status = 0;
  // waitpid is reached only after a successful spawn, so pid is valid there. A program killed by a
  // signal fails WIFEXITED and counts as a failure, like a nonzero status.
  if (failed != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << argv[0] << " failed";
  }
  return output;
}

// A frameless window at (100, 50), 200 x 100 pixels, with a picture box
// holding a text box, a text box, a list box, a timer and a second picture
// box (empty until a test places it).
class TestForm : public Form {
 public:
  // The form's own place is in twips whatever the scale: 100 * 15 = 1500 means pixel 100. The
  // controls' numbers are in the scale given, so a test with a kTwips form has to place the
  // controls it checks again, in twips.
  explicit TestForm(Scale scale = Scale::kPixels) : Form("TestForm") {
    SetScale(scale);
    SetFramed(false);
    Move(100 * kTwips, 50 * kTwips, 200 * kTwips, 100 * kTwips);
    box.Move(10, 5, 40, 20);
    number.Move(2, 1, 20, 18);
    text.Move(60, 5, 80, 18);
  }

  // Members are built in the order of declaration, so the box is complete when number is given it
  // as its container.
  PictureBox box{*this, "Box"};
  TextBox number{*this, "Number", &box};
  TextBox text{*this, "Text"};
  ListBox list{*this, "List"};
  Timer timer{*this, "Timer"};
  PictureBox cover{*this, "Cover"};
};

// Adds to the shared fixture the pointer moves and window properties that go through xdotool and
// xprop, so that input arrives by way of the X server and states are read from there, not from
// Qt's own idea of them.
class QtPeers : public peer_test::PeerTest {
 protected:
  // The QImage only wraps the surface's memory, and copy() makes the result independent of later
  // drawing. The format is the one OnScreen converts to, because images of different formats do
  // not compare equal.
  static QImage Pixels(const Surface& surface) {
    return QImage(reinterpret_cast<const uchar*>(surface.data()), surface.width(), surface.height(),
                  surface.width() * 4, QImage::Format_RGB32)
        .copy();
  }

  // x and y count from the widget's corner. With --sync xdotool waits until the pointer has moved,
  // so a click sent next lands there. RunProgram blocks without running the event loop; Qt handles
  // the resulting events in the wait that follows.
  static void PointAt(const QWidget& widget, int x, int y) {
    const QPoint at = widget.mapToGlobal(QPoint(x, y));
    RunProgram({"xdotool", "mousemove", "--sync", std::to_string(at.x()), std::to_string(at.y())});
  }

  // Lets a double click's interval pass, so that the next press stands alone.
  static void AfterDoubleClickTime() {
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
  }

  // xprop prints the property as text, and callers search it for names. A window without the
  // property gives a text that lacks them, which reads as a state that is not set.
  static std::string Property(WId window, const char* name) {
    return RunProgram({"xprop", "-id", std::to_string(window), name});
  }
  // The text starts with the property's own name, so searching for _NET_WM_STATE alone would tell
  // nothing; pass the full name of a state, such as _NET_WM_STATE_ABOVE.
  static bool HasState(WId window, const char* state) {
    return Property(window, "_NET_WM_STATE").find(state) != std::string::npos;
  }
};

TEST_F(QtPeers, ScreenIsMeasuredInTwips) {
  const ScreenMetrics screen = platform().toolkit.Screen();
  EXPECT_EQ(screen.twips_per_pixel_x, kTwips);
  EXPECT_EQ(screen.twips_per_pixel_y, kTwips);
  // 1280 pixels are 19200 twips and 1024 pixels are 15360.
  EXPECT_EQ(screen.width, 1280 * kTwips);
  EXPECT_EQ(screen.height, 1024 * kTwips);
}

TEST_F(QtPeers, FormsAreToolWindowsPlacedInTwipsWithoutTaskbarButton) {
  TestForm form;
  Attach(form);
  ShowAndWait(form);
  QWidget* window = WindowOf(form);
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  // Qt's window types share bits: Qt::Tool contains those of Popup and Dialog. Only the masked
  // value compared as a whole tells a tool window from those.
  EXPECT_EQ(window->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  // The window manager places the window in its own time, hence the wait.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->geometry() == QRect(100, 50, 200, 100); }));
  // Qt knows where the window is (pop-ups and pointer places depend on it).
  EXPECT_EQ(window->mapToGlobal(QPoint(0, 0)), QPoint(100, 50));
  EXPECT_TRUE(HasState(window->winId(), "_NET_WM_STATE_SKIP_TASKBAR"));
}

TEST_F(QtPeers, ControlsArePlacedInTheirContainersScale) {
  TestForm pixels;
  TestForm twips(Form::Scale::kTwips);
  // Both lists are meant for the same pixels: 10 on a form in pixels is 10 * 15 = 150 on a form in
  // twips. They are placed before Attach, so the widgets have to take over places set earlier.
  twips.list.Move(10 * kTwips, 20 * kTwips, 100 * kTwips, 50 * kTwips);
  pixels.list.Move(10, 20, 100, 50);
  Attach(pixels);
  Attach(twips);
  EXPECT_EQ(WidgetOf(pixels.list)->geometry(), QRect(10, 20, 100, 50));
  EXPECT_EQ(WidgetOf(twips.list)->geometry(), QRect(10, 20, 100, 50));
  // A control inside a picture box sits in the box, in pixels.
  EXPECT_EQ(WidgetOf(pixels.number)->parentWidget(), WidgetOf(pixels.box));
  EXPECT_EQ(WidgetOf(pixels.number)->geometry(), QRect(2, 1, 20, 18));
}

TEST_F(QtPeers, MovesByOthersReachTheFormAndItsOwnMovesStay) {
  TestForm form;
  Attach(form);
  ShowAndWait(form);
  QWidget* window = WindowOf(form);
  // This move comes from another program through the X server, so the form can learn of it only
  // from an event.
  RunProgram({"xdotool", "windowmove", std::to_string(window->winId()), "300", "200"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.left() == 300 * kTwips; }));
  EXPECT_EQ(form.top(), 200 * kTwips);

  // Dragged by the program in small steps: the late echoes of earlier steps
  // must not pull the form back.
  for (int step = 0; step < 20; ++step) {
    // Twenty steps of one pixel lead from 300 to 320 and from 200 to 220. Each step starts from
    // form.left() and form.top(), so an old echo that set them back would make the sum fall short.
    // Handling events between the steps lets such echoes in midway.
    form.Move(form.left() + kTwips, form.top() + kTwips);
    QCoreApplication::processEvents();
  }
  // Leaves time for the last echoes, after which the form and its window must still agree on the
  // place.
  QTest::qWait(300);
  EXPECT_EQ(form.left(), 320 * kTwips);
  EXPECT_EQ(form.top(), 220 * kTwips);
  EXPECT_EQ(window->pos(), QPoint(320, 220));
}

TEST_F(QtPeers, SetWindowPosMovesShowsAndKeepsOurFormOnTop) {
  TestForm form;
  Attach(form);
  User& user = platform().user;
  // SetWindowPos takes pixels while the form reports twips: 120 becomes 1800 and 80 becomes 1200.
  // The form has not been shown yet, so SWP_SHOWWINDOW has to do that as well.
  ASSERT_TRUE(user.SetWindowPos(form.hwnd(), HWND_TOPMOST, 120, 80, 200, 100, SWP_SHOWWINDOW));
  EXPECT_TRUE(form.visible());
  EXPECT_EQ(form.left(), 120 * kTwips);
  EXPECT_EQ(form.top(), 80 * kTwips);
  QWidget* window = WindowOf(form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->pos() == QPoint(120, 80); }));
  EXPECT_TRUE(HasState(window->winId(), "_NET_WM_STATE_ABOVE"));

  // The window manager forgets the states of a hidden window; they come back with it.
  form.Hide();
  // Waits until the window manager has let the window go. Shown again any sooner, the window might
  // simply have kept its old states, and the checks below would prove nothing.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Property(window->winId(), "WM_STATE").find("Normal") == std::string::npos; }));
  ShowAndWait(form);
  EXPECT_TRUE(QTest::qWaitFor([&] { return HasState(window->winId(), "_NET_WM_STATE_ABOVE"); }));
  EXPECT_TRUE(HasState(window->winId(), "_NET_WM_STATE_SKIP_TASKBAR"));

  // Place and size stay as they were, so the topmost order is the only thing that changes.
  ASSERT_TRUE(user.SetWindowPos(form.hwnd(), HWND_NOTOPMOST, 120, 80, 200, 100, SWP_SHOWWINDOW));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !HasState(window->winId(), "_NET_WM_STATE_ABOVE"); }));
}

TEST_F(QtPeers, SetWindowPosKeepsAnotherProgramsWindowOnTop) {
  struct Disconnect {
    void operator()(xcb_connection_t* c) const noexcept { xcb_disconnect(c); }
  };
  // A connection of its own makes this the window of another X client, for which no form exists.
  // The deleter disconnects even when an assertion leaves the test early, and the X server then
  // destroys the window.
  const std::unique_ptr<xcb_connection_t, Disconnect> other(xcb_connect(nullptr, nullptr));
  xcb_connection_t* c = other.get();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 100, 100, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  xcb_map_window(c, window);
  // xcb buffers its requests; without the flush the server might not see the window while the test
  // waits for it.
  xcb_flush(c);
  // The window manager sets WM_STATE when it takes a window over, and only from then on can it be
  // expected to keep that window on top.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Property(window, "WM_STATE").find("Normal") != std::string::npos; }));

  EXPECT_TRUE(platform().user.SetWindowPos(HWND{window}, HWND_TOPMOST, 30, 40, 150, 120, 0));
  EXPECT_TRUE(QTest::qWaitFor([&] { return HasState(window, "_NET_WM_STATE_ABOVE"); }));
}

TEST_F(QtPeers, WindowStateMinimisesAndRestores) {
  TestForm form;
  Attach(form);
  ShowAndWait(form);
  QWidget* window = WindowOf(form);
  // WM_STATE is written by the window manager, so Iconic and Normal show that it really followed
  // the request, not only that the form noted its new state.
  form.SetWindowState(WindowState::kMinimized);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return Property(window->winId(), "WM_STATE").find("Iconic") != std::string::npos; }));
  form.SetWindowState(WindowState::kNormal);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return Property(window->winId(), "WM_STATE").find("Normal") != std::string::npos; }));
}

TEST_F(QtPeers, PictureBoxShowsItsSurfaceOnScreen) {
  TestForm form;
  Attach(form);
  Surface& surface = form.box.surface();
  // The text box lies on the box; hidden, it leaves the whole box to be compared with its surface.
  form.number.SetVisible(false);
  surface.FillBox(0, 0, 39, 19, Color{0x000000FF});
  surface.FillBox(5, 5, 9, 9, kNavy);
  ShowAndWait(form);
  const QWidget& box = *WidgetOf(form.box);
  EXPECT_TRUE(QTest::qWaitFor([&] { return OnScreen(box) == Pixels(surface); }));

  // Invert takes a corner and a size, so this is the upper left quarter of the 40 x 20 box. No
  // repaint is asked for: the drawing itself has to bring it about.
  surface.Invert(0, 0, 20, 10);
  EXPECT_TRUE(QTest::qWaitFor([&] { return OnScreen(box) == Pixels(surface); }));
}

TEST_F(QtPeers, ZOrderBringsToTheFrontOrSendsToTheBack) {
  TestForm form;
  Attach(form);
  form.number.SetVisible(false);
  form.cover.Move(10, 5, 40, 20);  // exactly over the box, and above it
  form.box.surface().FillBox(0, 0, 39, 19, Color{0x000000FF});
  form.cover.surface().FillBox(0, 0, 39, 19, kNavy);
  ShowAndWait(form);
  // OnScreen grabs the screen at the widget's place, not the widget, so grabbing at the box shows
  // whichever of the two picture boxes is on top.
  const QWidget& place = *WidgetOf(form.box);
  EXPECT_TRUE(QTest::qWaitFor([&] { return OnScreen(place) == Pixels(form.cover.surface()); }));
  // 0 brings the control to the front and 1 sends it to the back.
  form.box.ZOrder(0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return OnScreen(place) == Pixels(form.box.surface()); }));
  form.box.ZOrder(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return OnScreen(place) == Pixels(form.cover.surface()); }));
}

TEST_F(QtPeers, PictureBoxRepaintsWhatItsDrawingTouched) {
  // Notes the region of each paint event and returns false, so that the widget goes on to paint
  // itself as usual.
  struct PaintLog : QObject {
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
      if (event->type() == QEvent::Paint)
        regions.push_back(static_cast<QPaintEvent*>(event)->region());
      return false;
    }
    std::vector<QRegion> regions;
  };
  TestForm form;
  Attach(form);
  form.number.SetVisible(false);
  Surface& surface = form.box.surface();
  surface.FillBox(0, 0, 39, 19, kGreen);
  ShowAndWait(form);
  QWidget& box = *WidgetOf(form.box);
  ASSERT_TRUE(QTest::qWaitFor([&] { return OnScreen(box) == Pixels(surface); }));
  // The filter goes in only after the box has shown its surface, which keeps the paints of the
  // first showing out of the log.
  PaintLog log;
  box.installEventFilter(&log);

  QTest::qWait(100);
  EXPECT_TRUE(log.regions.empty()) << "painted with nothing drawn";

  // Two drawings before the next paint: one paint of both places, nothing more.
  surface.FillBox(30, 12, 30, 12, kYellow);
  // FillBox takes two corners, both included, so (30, 12, 30, 12) is a single pixel. Invert takes
  // a corner and a size, so (2, 3, 4, 5) covers x 2 to 5 and y 3 to 7. No events are handled
  // between the two calls.
  surface.Invert(2, 3, 4, 5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !log.regions.empty(); }));
  // The first paint must hold exactly both places. One paint for each drawing would fail here, and
  // so would the rectangle around both, which is 29 x 10 pixels.
  EXPECT_EQ(log.regions.front(), QRegion(30, 12, 1, 1) + QRegion(2, 3, 4, 5));
  EXPECT_TRUE(QTest::qWaitFor([&] { return OnScreen(box) == Pixels(surface); }));
}

TEST_F(QtPeers, PictureBoxUnderControlsPaintsAroundThemWithoutExtraThreads) {
  // Qt's pool threads, which blending through a clip of many rectangles starts.
  auto pooled_threads = [] {
    // Each thread of the process has a folder under /proc/self/task whose comm file holds its
    // name. The thread ids are collected, not a count, so a pool thread that replaced another
    // would show too. The name searched for has 15 characters, the most that comm keeps.
    std::vector<std::string> threads;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
      std::ifstream comm(task.path() / "comm");
      std::string name;
      std::getline(comm, name);
      if (name == "Thread (pooled)") threads.push_back(task.path().filename());
    }
    return threads;
  };
  // Earlier tests may have left pool threads behind, so the list at the end is compared with this
  // one and not with an empty one.
  const std::vector<std::string> before = pooled_threads();
  TestForm form;
  // Large enough for Qt to share the work out.
  form.Move(100 * kTwips, 50 * kTwips, 400 * kTwips, 200 * kTwips);
  form.box.Move(0, 0, 400, 200);
  form.cover.Move(100, 50, 200, 100);  // opaque: painted apart from the box
  Attach(form);
  Picture backdrop{400, 200, {}};
  // The multiplication wraps at 32 bits and scatters the values, so neighbouring pixels differ and
  // a part painted at the wrong place shows up. The shift leaves 24 bits of colour below the
  // opaque alpha: i = 1 gives 0xFF9E3779.
  for (int i = 0; i < 400 * 200; ++i)
    backdrop.pixels.push_back(0xFF000000u | (i * 2654435761u >> 8));
  form.box.SetPicture(backdrop);
  Surface& surface = form.box.surface();
  // The fill reaches from (250, 120) to (350, 180) and the cover from (100, 50) to (299, 149), so
  // they share x 250 to 299 and y 120 to 149.
  surface.FillBox(250, 120, 350, 180, kNavy);  // partly under the cover
  ShowAndWait(form);
  const QWidget& box = *WidgetOf(form.box);
  // The controls over the box blanked out.
  auto around_the_controls = [&](QImage image) {
    // Works on a copy of the image and is applied to both sides of the comparison. The controls
    // have different parents, number the box and the others the form, so each place is mapped
    // through the screen into the box.
    QPainter painter(&image);
    for (const QWidget* control :
         {WidgetOf(form.number), WidgetOf(form.text), WidgetOf(form.cover)}) {
      painter.fillRect(
          QRect(box.mapFromGlobal(control->mapToGlobal(QPoint(0, 0))), control->size()), Qt::black);
    }
    return image;
  };
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return around_the_controls(OnScreen(box)) == around_the_controls(Pixels(surface)); }));
  // Checked only after the box has been painted, because painting is what could have started pool
  // threads.
  EXPECT_EQ(pooled_threads(), before);
}

TEST_F(QtPeers, PointerEventsReachThePictureBox) {
  struct Press {
    const char* button;    // as xdotool names it
    const char* modifier;  // key held, or null
    std::int16_t bits;
    std::int16_t shift;
    int clicks;
  };
  // X numbers the middle button 2 and the right one 3, while the handlers get bits: 1 left, 2
  // right, 4 middle. The shift value is 1 for Shift and 2 for Ctrl. Only the left button counts as
  // a click.
  const Press presses[] = {
      {"1", nullptr, 1, 0, 1},
      {"3", "ctrl", 2, 2, 0},
      {"2", "shift", 4, 1, 0},
  };
  TestForm form;
  Attach(form);
  form.number.SetVisible(false);
  std::vector<std::pair<char, MouseEvent>> events;
  int clicks = 0;
  form.box.on_mouse_down = [&](const MouseEvent& e) { events.emplace_back('d', e); };
  form.box.on_mouse_up = [&](const MouseEvent& e) { events.emplace_back('u', e); };
  form.box.on_mouse_move = [&](const MouseEvent& e) { events.emplace_back('m', e); };
  form.box.on_click = [&] { ++clicks; };
  ShowAndWait(form);
  const QWidget& box = *WidgetOf(form.box);

  for (const Press& press : presses) {
    SCOPED_TRACE(press.button);
    AfterDoubleClickTime();
    // Qt drops a move to where the pointer last was: come from elsewhere.
    for (const QPoint at : {QPoint(1, 1), QPoint(7, 4)}) {
      events.clear();
      PointAt(box, at.x(), at.y());
      // Waits for the move that names this very point, so that late moves from elsewhere are not
      // taken for it.
      ASSERT_TRUE(QTest::qWaitFor([&] {
        return !events.empty() && events.back().first == 'm' && events.back().second.x == at.x() &&
               events.back().second.y == at.y();
      }));
    }
    EXPECT_EQ(events.back().second.button, 0);  // moves without a button held come too
    events.clear();
    clicks = 0;
    // One xdotool run holds the key, clicks and lets go, as in "keydown ctrl click 3 keyup ctrl",
    // so the modifier is down for both the press and the release.
    std::vector<std::string> xdotool{"xdotool"};
    if (press.modifier) xdotool.insert(xdotool.end(), {"keydown", press.modifier});
    xdotool.insert(xdotool.end(), {"click", press.button});
    if (press.modifier) xdotool.insert(xdotool.end(), {"keyup", press.modifier});
    RunProgram(xdotool);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() >= 2; }));
    // Gives a surplus event time to arrive, which the exact count below would then catch.
    QTest::qWait(50);
    ASSERT_EQ(events.size(), 2u);
    for (const auto& [kind, event] : events) {
      EXPECT_EQ(event.button, press.bits) << kind;
      EXPECT_EQ(event.shift, press.shift) << kind;
      EXPECT_EQ(event.x, 7) << kind;
      EXPECT_EQ(event.y, 4) << kind;
    }
    EXPECT_EQ(events[0].first, 'd');
    EXPECT_EQ(events[1].first, 'u');
    EXPECT_EQ(clicks, press.clicks);
  }
}

TEST_F(QtPeers, DoubleClickGivesOneMouseDownAndOneClick) {
  TestForm form;
  Attach(form);
  form.number.SetVisible(false);
  int downs = 0, ups = 0, clicks = 0;
  form.box.on_mouse_down = [&](const MouseEvent&) { ++downs; };
  form.box.on_mouse_up = [&](const MouseEvent&) { ++ups; };
  form.box.on_click = [&] { ++clicks; };
  ShowAndWait(form);
  // A press from an earlier test could otherwise pair with the first one here, and the count of
  // presses would be off.
  AfterDoubleClickTime();
  PointAt(*WidgetOf(form.box), 5, 5);
  // The presses come 80 ms apart, close enough for a double click. The second release marks the
  // end of the sequence: both releases are reported, but the second press brings neither a mouse
  // down nor a click.
  RunProgram({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ups == 2; }));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(QtPeers, HandlerMayUnloadTheFormWhoseWidgetDeliversTheEvent) {
  auto form = std::make_unique<TestForm>();
  Attach(*form);
  form->number.SetVisible(false);
  // The handler lives outside the form it destroys.
  std::function<void(const MouseEvent&)> unload = [&](const MouseEvent&) { form.reset(); };
  // std::ref stores only a reference. A copy of the lambda kept in the box would be destroyed
  // together with the form while it is still running.
  form->box.on_mouse_down = std::ref(unload);
  ShowAndWait(*form);
  // QPointer turns null when the widget is deleted. That may happen later than the form's own end,
  // so the wait below runs events until it does.
  const QPointer<QWidget> window = WindowOf(*form);
  AfterDoubleClickTime();
  PointAt(*WidgetOf(form->box), 5, 5);
  RunProgram({"xdotool", "click", "1"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
  EXPECT_EQ(form, nullptr);
}

// Whoever watches a widget (the accessibility cache, for one) hears of its
// end when its form goes; otherwise each opening of a window leaves entries.
TEST_F(QtPeers, AFormThatGoesTellsThoseWhoWatchItsWidgets) {
  auto form = std::make_unique<TestForm>();
  Attach(*form);
  ShowAndWait(*form);
  int told = 0;
  for (QObject* watched :
       {static_cast<QObject*>(WindowOf(*form)), static_cast<QObject*>(WidgetOf(form->box))}) {
    QObject::connect(watched, &QObject::destroyed, [&told] { ++told; });
  }
  // Both the window and the box inside it have to emit destroyed. The deletion may be left to the
  // event loop, so the count is waited for.
  form.reset();
  EXPECT_TRUE(QTest::qWaitFor([&] { return told == 2; })) << told << " of 2 told";
}

TEST_F(QtPeers, TimerTicksWhileEnabledWithAnInterval) {
  TestForm form;
  int ticks = 0;
  form.timer.on_timer = [&] { ++ticks; };
  // Interval and handler are set before Attach and the form is never shown, so attaching alone has
  // to start the timer.
  form.timer.SetInterval(10);
  Attach(form);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }));

  form.timer.SetEnabled(false);
  // Read right after switching off, with no events handled in between, so a tick that was already
  // due would still be noticed.
  const int stopped_at = ticks;
  QTest::qWait(100);
  EXPECT_EQ(ticks, stopped_at);

  // Enabled with interval 0 has to mean silence, whereas a QTimer with interval 0 would fire
  // whenever the event loop is idle.
  form.timer.SetInterval(0);
  form.timer.SetEnabled(true);
  QTest::qWait(100);
  EXPECT_EQ(ticks, stopped_at);
}

// Images go to the X server over the connection, a choice Qt reads when it
// connects; the programs the launcher starts inherit the environment as it
// was (the test run's has no such choice).
// The clock shows a Japanese date whatever the session's language (the test
// run's is C); the alarms read the time's hours and minutes.
TEST_F(QtPeers, TheDateIsJapaneseAndTheTimeHasHoursMinutesAndSeconds) {
  const QDate today = QDate::currentDate();
  const std::string date = platform().runtime.DateText();
  const std::string time = platform().runtime.TimeText();
  // The day is read before and after the texts are fetched. If it changed, the date text could
  // belong to either day, and the comparison would be a matter of luck.
  if (QDate::currentDate() != today) GTEST_SKIP() << "midnight passed meanwhile";
  EXPECT_EQ(date, today.toString(QStringLiteral("yyyy/MM/dd")).toStdString());
  // Two digits for each part and two colons make 8 characters, with the colons at 2 and 5. The
  // size is asserted first because the next line indexes the string.
  ASSERT_EQ(time.size(), 8u) << time;
  EXPECT_EQ(std::make_tuple(time[2], time[5]), std::make_tuple(':', ':')) << time;
}

TEST_F(QtPeers, TheChoiceOfImagesIsNotPassedOnToStartedPrograms) {
  platform();
  // The application was made before the first test, so Qt has long been connected and the variable
  // must no longer be in the environment.
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"));
}

TEST_F(QtPeers, AFailureEscapingAHandlerIsReportedAndEventsGoOn) {
  TestForm form;
  std::vector<std::string> reported;
  peer_test::TestApplication().OnUnhandledFailure(
      [&](const std::exception& failure) { reported.push_back(failure.what()); });
  int ticks = 0;
  form.timer.on_timer = [&] {
    // Only the first tick throws. The second and third show that neither the timer nor the event
    // loop stopped, and exactly one failure may be reported.
    if (++ticks == 1) throw std::runtime_error("設定を保存できません");
  };
  form.timer.SetInterval(10);
  Attach(form);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }));
  form.timer.SetEnabled(false);
  // The handler refers to this test's own list and the application outlives the test, so the
  // handler has to be taken away again.
  peer_test::TestApplication().OnUnhandledFailure(nullptr);
  EXPECT_EQ(reported, (std::vector<std::string>{"設定を保存できません"}));
}

TEST_F(QtPeers, AFormWithKeyPreviewSeesEveryKeyBeforeItsFocusedControl) {
  TestForm form;
  form.SetKeyPreview(true);
  Attach(form);
  std::vector<std::string> seen;
  form.on_key_down = [&](std::int16_t& code, std::int16_t shift) {
    seen.push_back("down " + std::to_string(code) + "/" + std::to_string(shift));
  };
  form.on_key_press = [&](std::int16_t& key_ascii) {
    seen.push_back("press " + std::to_string(key_ascii));
  };
  form.text.on_key_press = [&](std::int16_t& key_ascii) {
    seen.push_back("text " + std::to_string(key_ascii));
  };
  ShowAndWait(form);
  FocusAndWait(form.text);

  // The 7 brings a down and a press at the form, then a press at the text box. Prior and Home have
  // no character and give a down only. Shift counts as a key of its own, 16, ahead of Right with
  // shift 1. Return gives three entries like the 7, which makes ten in all.
  RunProgram({"xdotool", "key", "--delay", "30", "7", "Prior", "Home", "shift+Right", "Return"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 10; }));
  QTest::qWait(50);
  EXPECT_EQ(seen, (std::vector<std::string>{"down 55/0", "press 55", "text 55", "down 33/0",
                                            "down 36/0", "down 16/1", "down 39/1", "down 13/0",
                                            "press 13", "text 13"}));
  EXPECT_EQ(form.text.text(), "7");  // the control still got its key
}

// A text box hidden when its form is made (the main window's typed slot
// number) has no edit until it is first shown; then the edit sits in its
// container with the box's text, behind the others if it was sent there,
// and takes the user's keys.
TEST_F(QtPeers, AHiddenTextBoxGetsItsEditWhenFirstShown) {
  TestForm form;
  form.number.SetVisible(false);
  form.number.SetText("4");
  form.text.SetVisible(false);
  Attach(form);
  // Sent to the back before it has an edit, so the order has to be remembered until the edit is
  // made.
  form.text.ZOrder(1);
  ShowAndWait(form);
  EXPECT_EQ(WidgetOf(form.number), nullptr);
  EXPECT_EQ(WidgetOf(form.text), nullptr);
  std::vector<int> keys;
  form.number.on_key_press = [&](std::int16_t& key_ascii) { keys.push_back(key_ascii); };

  form.number.SetVisible(true);
  form.text.SetVisible(true);
  // Fetched without handling events first: making the box visible has to create the edit at once.
  auto* edit = WidgetOf<QLineEdit>(form.number);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->parentWidget(), WidgetOf(form.box));
  EXPECT_EQ(edit->geometry(), QRect(2, 1, 20, 18));
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->text(), "4");
  // Qt keeps a widget's children in stacking order with the lowest first, so the smaller index is
  // the one further back.
  const QObjectList& stack = WindowOf(form)->children();
  EXPECT_LT(stack.indexOf(WidgetOf(form.text)), stack.indexOf(WidgetOf(form.cover)));

  FocusAndWait(form.number);
  RunProgram({"xdotool", "type", "--delay", "30", "2"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return keys.size() == 1; }));
  EXPECT_EQ(keys, std::vector<int>{'2'});
  // The typed 2 goes behind the 4 that was set while the box had no edit.
  EXPECT_EQ(form.number.text(), "42");
}

TEST_F(QtPeers, TextBoxKeyPressSeesEachCharacterFirst) {
  TestForm form;
  Attach(form);
  std::vector<int> keys;
  int changes = 0;
  form.text.on_key_press = [&](std::int16_t& key_ascii) {
    keys.push_back(key_ascii);
    // What the handler leaves in key_ascii is what the box receives: 0 drops the character and
    // another code takes its place. So "a1b" is seen as three keys but leaves "aB".
    if (key_ascii >= '0' && key_ascii <= '9') key_ascii = 0;  // discarded
    if (key_ascii == 'b') key_ascii = 'B';                    // replaced
  };
  form.text.on_change = [&] { ++changes; };
  ShowAndWait(form);
  FocusAndWait(form.text);

  RunProgram({"xdotool", "type", "--delay", "30", "a1b"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return keys.size() == 3; }));
  EXPECT_EQ(form.text.text(), "aB");
  RunProgram({"xdotool", "key", "--delay", "30", "BackSpace", "Return", "Left"});
  // BackSpace and Return arrive as 8 and 13. Left has no character and adds nothing, so the three
  // keys become five, not six.
  ASSERT_TRUE(QTest::qWaitFor([&] { return keys.size() == 5; }));
  QTest::qWait(50);
  EXPECT_EQ(keys, (std::vector<int>{'a', '1', 'b', 8, 13}));
  EXPECT_EQ(form.text.text(), "a");
  // The a, the B and the BackSpace changed the text; the discarded 1, Return and Left did not.
  EXPECT_EQ(changes, 3);

  // Text set by the program shows without echoing back as the user's.
  form.text.SetText("xyz");
  EXPECT_EQ(static_cast<QLineEdit*>(WidgetOf(form.text))->text(), "xyz");
  // Setting the text counts as one change, 3 + 1. An echo from the edit would have made it 5.
  EXPECT_EQ(changes, 4);
}

TEST_F(QtPeers, DesignedFontsMapToTheirStandIns) {
  struct Case {
    const char* designed;
    const char* shown;
  };
  const Case cases[] = {
      {"ＭＳ ゴシック", "IPAGothic"},
      {"ＭＳ Ｐゴシック", "IPAPGothic"},
      {"DejaVu Sans", "DejaVu Sans"},
  };
  TestForm form;
  Attach(form);
  for (const Case& c : cases) {
    // The font is set after Attach, so a widget that already exists has to follow it.
    form.text.SetFont(Font{c.designed, 9, false});
    // QFontInfo tells which font is really used after matching; the widget's QFont would only
    // repeat the one asked for.
    const QFontInfo shown(WidgetOf(form.text)->font());
    EXPECT_EQ(shown.family(), c.shown) << c.designed;
    EXPECT_EQ(shown.pixelSize(), 12) << c.designed;  // 9 points at 96 DPI
  }
}

TEST_F(QtPeers, LoadPictureGivesStraightAlphaPixels) {
  QTemporaryDir folder;
  QImage image(2, 1, QImage::Format_ARGB32);
  // Half-transparent red tells the two kinds of alpha apart: straight it reads 0x80FF0000,
  // premultiplied it would be 0x80800000.
  image.setPixel(0, 0, qRgba(255, 0, 0, 128));
  image.setPixel(1, 0, qRgba(0, 0, 255, 255));
  const QString path = folder.filePath("two.png");
  ASSERT_TRUE(image.save(path));

  const Picture picture = platform().toolkit.LoadPicture(path.toStdString());
  ASSERT_EQ(picture.width, 2);
  ASSERT_EQ(picture.height, 1);
  EXPECT_EQ(picture.at(0, 0), 0x80FF0000u);
  EXPECT_EQ(picture.at(1, 0), 0xFF0000FFu);
  // A file that does not exist gives an empty picture, not an exception.
  EXPECT_TRUE(platform().toolkit.LoadPicture(folder.filePath("none.png").toStdString()).empty());
}

TEST_F(QtPeers, MsgBoxAnswersByButtonAndStaysOnTop) {
  struct Case {
    int style;
    const char* keys;  // typed in the box, one after the other
    int answer;
    std::optional<QStyle::StandardPixmap> icon;
    std::vector<QString> buttons;  // left to right
  };
  const std::vector<QString> ok_cancel{"OK", "キャンセル"};
  // Return answers with the first button. Escape answers Cancel where there is one, No for yes and
  // no, and OK when that is the only button. Tab moves one button on, so "Tab Return" with three
  // buttons answers No.
  const Case cases[] = {
      {vbOKCancel | vbQuestion, "Escape", vbCancel, QStyle::SP_MessageBoxQuestion, ok_cancel},
      {vbOKCancel | vbQuestion, "Return", vbOK, QStyle::SP_MessageBoxQuestion, ok_cancel},
      {vbOKOnly | vbExclamation, "Escape", vbOK, QStyle::SP_MessageBoxWarning, {"OK"}},
      {vbOKOnly | vbCritical, "Return", vbOK, QStyle::SP_MessageBoxCritical, {"OK"}},
      {vbYesNo | vbInformation,
       "Escape",
       vbNo,
       QStyle::SP_MessageBoxInformation,
       {"はい", "いいえ"}},
      {vbYesNo, "Return", vbYes, std::nullopt, {"はい", "いいえ"}},
      {vbYesNoCancel, "Escape", vbCancel, std::nullopt, {"はい", "いいえ", "キャンセル"}},
      {vbYesNoCancel, "Tab Return", vbNo, std::nullopt, {"はい", "いいえ", "キャンセル"}},
      {vbRetryCancel | vbExclamation,
       "Return",
       vbRetry,
       QStyle::SP_MessageBoxWarning,
       {"再試行", "キャンセル"}},
      {vbRetryCancel | vbExclamation,
       "Escape",
       vbCancel,
       QStyle::SP_MessageBoxWarning,
       {"再試行", "キャンセル"}},
      {vbRetryCancel | vbExclamation,
       "Tab space",
       vbCancel,
       QStyle::SP_MessageBoxWarning,
       {"再試行", "キャンセル"}},
  };
  // Locale and LANG belong to the whole process, so both are kept here and put back after the
  // loops.
  const QLocale locale_before;
  const char* lang = std::getenv("LANG");
  const std::optional<std::string> lang_before =
      lang ? std::optional<std::string>(lang) : std::nullopt;
  // The expected labels are the same in both rounds: the buttons must not follow the session's
  // language.
  for (const char* locale : {"C", "ja_JP.UTF-8"}) {
    ::setenv("LANG", locale, 1);
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + " " + std::to_string(c.style) + " " + c.keys);
      QString title;
      QImage icon, shown;
      std::vector<QString> buttons;
      QFont font;
      bool on_top = false;
      QTimer user;
      // MsgBox returns only once it is answered, so a timer plays the user from inside its event
      // loop. Every 20 ms it looks for the box and goes away again until the box is the active
      // window, since keys typed earlier would go elsewhere.
      QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr || !box->isActiveWindow()) return;
        // Stopped before anything is typed, so that each box is answered once and no later tick
        // types into the next window.
        user.stop();
        title = box->windowTitle();
        if (const auto* picture = box->findChild<QLabel*>("icon")) {
          icon = picture->pixmap().toImage();
        }
        QList<QPushButton*> row = box->findChildren<QPushButton*>();
        // Qt lists children in its own order, not by place; sorting by x gives the buttons as the
        // user sees them from left to right.
        std::sort(row.begin(), row.end(),
                  [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        for (const QPushButton* button : row) buttons.push_back(button->text());
        if (const auto* prompt = box->findChild<QLabel*>("prompt")) font = prompt->font();
        // Picture and state are taken before the keys are sent, because the box is gone once it
        // has been answered.
        shown = OnScreen(*box);
        on_top = HasState(box->winId(), "_NET_WM_STATE_ABOVE");
        std::vector<std::string> xdotool{"xdotool", "key", "--delay", "50"};
        std::istringstream keys(c.keys);
        // Splits the keys at blanks, so "Tab space" becomes the two xdotool keys Tab and space.
        for (std::string key; keys >> key;) xdotool.push_back(key);
        RunProgram(xdotool);
      });
      user.start(20);
      EXPECT_EQ(platform().runtime.MsgBox("<ぽこぽこ95> を終了しますか？", c.style, "ぽこぽこ95"),
                c.answer);
      EXPECT_EQ(title, "ぽこぽこ95");
      EXPECT_EQ(buttons, c.buttons);
      if (c.icon) {
        // The expected icon comes from the running style at 32 x 32, so the test does not depend
        // on how a particular style draws it.
        EXPECT_EQ(icon, QApplication::style()->standardIcon(*c.icon).pixmap(32, 32).toImage());
      } else {
        EXPECT_TRUE(icon.isNull());
      }
      EXPECT_EQ(QFontInfo(font).family(), "IPAGothic");
      EXPECT_EQ(QFontInfo(font).pixelSize(), 13);  // 9.75 points at 96 DPI
      // The dialogs' grey, around the prompt and between the buttons.
      ASSERT_FALSE(shown.isNull());
      // The mask drops the alpha byte, leaving the colour alone to be compared.
      EXPECT_EQ(shown.pixel(2, 2) & 0xFFFFFF, 0xC0C0C0u);
      EXPECT_EQ(shown.pixel(shown.width() - 3, shown.height() - 3) & 0xFFFFFF, 0xC0C0C0u);
      EXPECT_TRUE(on_top);
    }
  }
  QLocale::setDefault(locale_before);
  if (lang_before) {
    ::setenv("LANG", lang_before->c_str(), 1);
  } else {
    ::unsetenv("LANG");
  }
  // Abort/Retry/Ignore is not offered.
  EXPECT_THROW(platform().runtime.MsgBox("?", 2, "ぽこぽこ95"), std::invalid_argument);
}

TEST_F(QtPeers, F1OpensTheHelpFileFromAnyWindow) {
  peer_test::HelpViewer viewer(platform().runtime);
  TestForm form;
  Attach(form);
  ShowAndWait(form);
  // The text box and the list box take keys in different ways, and F1 has to work from both.
  // AwaitStart removes the record each time, so the second round needs a start of its own.
  for (Control* control : std::initializer_list<Control*>{&form.text, &form.list}) {
    SCOPED_TRACE(control->name());
    FocusAndWait(*control);
    RunProgram({"xdotool", "key", "F1"});
    // The first argument is the recorder's own path; the second is the help file, put in for %f in
    // the desktop entry.
    EXPECT_EQ(viewer.AwaitStart(),
              (std::vector<std::string>{test::kRecorder, peer_test::HelpViewer::kHelpFile}));
  }
}

TEST_F(QtPeers, AppPathIsTheDataFolderBesideTheProgramsFolder) {
  // /proc/self/exe links to the running binary. Going up twice drops the file and its folder:
  // /a/bin/test leads to /a/share/pokopoko95.
  const auto program = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(platform().runtime.AppPath(),
            (program.parent_path().parent_path() / "share" / "pokopoko95").string());
}

TEST_F(QtPeers, DisplayProblemTellsWhyNoWindowCanBeShown) {
  // Copied into a string, since the pointer from getenv need not survive the changes below. The
  // value is put back at the end for the tests that follow.
  const std::string display = std::getenv("DISPLAY");
  EXPECT_EQ(qt::DisplayProblem(), "");
  ::unsetenv("DISPLAY");
  // The application is connected already, so the answer can change only if DisplayProblem reads
  // DISPLAY anew at each call.
  EXPECT_NE(qt::DisplayProblem().find("DISPLAY is not set"), std::string::npos);
  ::setenv("DISPLAY", ":4711", 1);  // no server there
  EXPECT_NE(qt::DisplayProblem().find(":4711 does not answer"), std::string::npos);
  ::setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
}  // namespace poko
