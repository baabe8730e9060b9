// Alarms, the clock setting and the options with the real program, the real
// window manager and the real clock (run through
// tests/harness/with_display.sh): an alarm set a minute ahead through the
// options dialog and the alarm editor fires at its minute and its strip
// closes itself; the clock setting reaches a stand-in timedated on a private
// system bus; the options change the store and the main window at once.
//
// No run here may reach the machine's clock: every program starts with
// DBUS_SYSTEM_BUS_ADDRESS naming a dead socket, or the test's own bus.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "harness/program_test.h"
#include "harness/settings_file.h"
#include "harness/x_client.h"
#include "platform/linux/x11_desktop.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace poko::test;

constexpr const char* kNoSystemBus = "unix:path=/nonexistent/poko-no-system-bus";

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The main window at (600, 900) pixels, clear of the dialogs.
constexpr int kMainLeft = 600, kMainTop = 900;
// A point of the main window's own face, outside the bars.
constexpr Point kMainFace{5, 50};
constexpr std::uint32_t kLightGrey = 0xC0C0C0;

// Tool button 19 in the main window: the tool bar at (11, 72), 20 pixels a button.
constexpr Point kOptionsButton{11 + 20 * 18 + 10, 72 + 10};

// The centre of a control at (left, top) twips of a window's inside.
constexpr Point Centre(int left, int top, int width, int height) {
  return {(left + width / 2) / kTwipsPerPixel, (top + height / 2) / kTwipsPerPixel};
}

// The options dialog; its left column PD(0) is a panel at (60, 60).
constexpr const char* kOptionsTitle = "ぽこぽこ設定";
constexpr Point kOptionsInside{340, 301};
constexpr Point kAlarmsButton = Centre(60 + 180, 60 + 180, 324, 324);
constexpr Point kTopmost = Centre(2640, 180, 1692, 264);
constexpr Point kBackground = Centre(60, 4140, 1335, 315);
constexpr Point kBackgroundShape = Centre(1740, 4140, 675, 315);
constexpr Point kOk = Centre(4380, 4140, 495, 315);

// The alarm editor: its inside, 5600 x 3500 twips less the designed frame.
constexpr const char* kEditorTitle = "アラーム設定";
constexpr Point kEditorInside{367, 208};
// The scroll bar's thumb while it stands at 0: right of an 18-pixel arrow.
constexpr Point kScrollThumbAtZero{120 / kTwipsPerPixel + 26, 480 / kTwipsPerPixel + 9};
// The message option's round button, at its left end.
constexpr Point kMessageOption{120 / kTwipsPerPixel + 8, 1320 / kTwipsPerPixel + 9};
constexpr Point kText = Centre(120, 1680, 2295, 405);
constexpr Point kModeButton = Centre(120, 2160, 2295, 315);
constexpr Point kClockPicture = Centre(660, 2640, 375, 375);
constexpr Point kBack = Centre(1740, 2700, 675, 315);
constexpr Point kFirstRowTime = Centre(2580, 60, 615, 255);

// The alarm strip: 4830 x 810 twips, its message between the buttons.
constexpr const char* kStripTitle = "ぽこぽこアラーム";
constexpr Point kStripSize{322, 54};
constexpr int kMessageFromX = 50, kMessageToX = 270;

// From setting the alarm to its minute's first tick, and from there to the
// strip's own end after 60 seconds: both with room to spare.
constexpr std::chrono::milliseconds kAlarmTimeout = 90s;
constexpr std::chrono::milliseconds kSelfCloseTimeout = 90s;

// Darker in every channel than half the strip's light grey: the message's
// letters, smoothed at their edges.
bool Dark(std::uint32_t pixel) {
  return (pixel >> 16 & 0xFF) < 0x60 && (pixel >> 8 & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60;
}

// What a command prints, or "" when it cannot run.
std::string Output(const std::string& command) {
  std::unique_ptr<FILE, decltype(&pclose)> out(popen(command.c_str(), "r"), &pclose);
  if (!out) return "";
  std::string text;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), out.get()) != nullptr) text += buffer.data();
  return text;
}

// The root window's _NET_ACTIVE_WINDOW, as xprop reads it; 0 when none.
XWindow ActiveWindow() {
  const std::string text = Output("xprop -root _NET_ACTIVE_WINDOW");
  const auto hash = text.find("# ");
  return hash == std::string::npos ? 0 : std::stoul(text.substr(hash + 2), nullptr, 16);
}

// _NET_WM_STATE holds _NET_WM_STATE_ABOVE.
bool KeptAbove(XWindow window) {
  return Output("xprop -id " + std::to_string(window) + " _NET_WM_STATE")
             .find("_NET_WM_STATE_ABOVE") != std::string::npos;
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// Today at the time, in microseconds since the epoch, worked out here.
std::int64_t TodayAtLocal(int hours, int minutes, int seconds) {
  std::tm local = LocalNow();
  local.tm_hour = hours;
  local.tm_min = minutes;
  local.tm_sec = seconds;
  local.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&local)) * 1000000;
}

// The lines of a file; none when it is not there.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// One variable of a running process's environment.
std::optional<std::string> EnvironmentOf(pid_t pid, const std::string& name) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
  for (std::string entry; std::getline(file, entry, '\0');) {
    if (entry.starts_with(name + "=")) return entry.substr(name.size() + 1);
  }
  return std::nullopt;
}

class SystemAlarmTest : public ProgramTest {
 protected:
  void SetUp() override {
    // Connected first: it opens its connection on a thread of its own,
    // which reads the environment that SetUp changes.
    window_manager_.StackingTopFirst();
    ProgramTest::SetUp();
    if (HasFatalFailure()) return;
    setenv("DBUS_SYSTEM_BUS_ADDRESS", kNoSystemBus, 1);
    WriteSettings(settings_,
                  {{"POKOPOKO", "FormApp", "Left", std::to_string(kMainLeft * kTwipsPerPixel)},
                   {"POKOPOKO", "FormApp", "Top", std::to_string(kMainTop * kTwipsPerPixel)}});
  }


  XWindow AwaitTitled(const Program& program, const char* title) const {
    return desktop_.AwaitWindow(
        program.pid(), [&](XWindow w) { return desktop_.Title(w) == title; }, kStartTimeout);
  }

  XWindow OpenOptions(const Running& running) const {
    Click(running.window, kOptionsButton);
    const XWindow dialog = AwaitTitled(running.program, kOptionsTitle);
    // Drawn once it has its size.
    if (dialog != 0) {
      WaitUntil([&] { return desktop_.Size(dialog) == kOptionsInside; }, kDrawTimeout);
    }
    return dialog;
  }

  // The alarm editor, opened from the options dialog and given the keyboard.
  XWindow OpenEditor(const Running& running, XWindow options) const {
    ClickSoon(options, kAlarmsButton);
    const XWindow editor = AwaitTitled(running.program, kEditorTitle);
    if (editor == 0) return 0;
    EXPECT_TRUE(WaitUntil([&] { return desktop_.Size(editor) == kEditorInside; }, kDrawTimeout))
        << "the editor's inside is " << desktop_.Size(editor);
    EXPECT_TRUE(Focus(editor)) << "the editor never got the keyboard focus";
    std::this_thread::sleep_for(300ms);
    return editor;
  }

  // Replaces what the editor's text box holds: digits, letters and colons.
  void TypeIntoText(XWindow editor, const std::string& text) const {
    ClickSoon(editor, kText);
    desktop_.TypeKey("End");
    for (int i = 0; i < 20; ++i) desktop_.TypeKey("BackSpace");
    std::string run;
    for (const char c : text + '\n') {
      if (c != ':' && c != '\n') {
        run += c;
        continue;
      }
      desktop_.TypeText(run);
      run.clear();
      if (c == '\n') break;
      desktop_.Key("Shift_L", true);
      desktop_.TypeKey("colon");
      desktop_.Key("Shift_L", false);
    }
  }

  poko::host::X11Desktop window_manager_;
};

TEST_F(SystemAlarmTest, AnAlarmSetAMinuteAheadShowsItsStripWithoutTheFocusAndTheStripClosesItself) {
  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);
  // The user's work: another program's window with the keyboard focus.
  Program& calculator = *programs_.emplace_back(std::make_unique<Program>("/usr/bin/xcalc"));
  XWindow work = 0;
  ASSERT_TRUE(WaitUntil(
      [&] {
        for (const std::uint64_t window : window_manager_.StackingTopFirst()) {
          if (desktop_.HasClass(window, "xcalc") && desktop_.Viewable(window)) {
            work = window;
            break;
          }
        }
        return work != 0;
      },
      kStartTimeout))
      << "the calculator did not come up";
  ASSERT_TRUE(calculator.running());

  const XWindow options = OpenOptions(running);
  ASSERT_NE(options, 0u) << "tool button 19 opened no options dialog";

  // Far enough from the end of the minute to set the alarm within it.
  if (LocalNow().tm_sec > 45) {
    WaitUntil([] { return LocalNow().tm_sec < 5; }, 20s);
  }
  const XWindow editor = OpenEditor(running, options);
  ASSERT_NE(editor, 0u) << "the alarm button opened no editor";
  const std::tm now = LocalNow();
  const int minute = (now.tm_hour * 60 + now.tm_min + 1) % 1440;
  char alarm_time[8];
  std::snprintf(alarm_time, sizeof alarm_time, "%02d:%02d", minute / 60, minute % 60);

  // The scroll bar takes the keyboard from a click on its thumb, which
  // leaves it where it is; then an hour a page and a minute an arrow.
  ClickSoon(editor, kScrollThumbAtZero);
  std::this_thread::sleep_for(200ms);
  for (int hour = 0; hour < minute / 60; ++hour) desktop_.TypeKey("Next");
  for (int step = 0; step < minute % 60; ++step) desktop_.TypeKey("Right");
  ClickSoon(editor, kMessageOption);
  TypeIntoText(editor, "Meeting");
  ClickSoon(editor, kFirstRowTime);
  ASSERT_TRUE(StoredSoon("Alarm", "Jikoku1", alarm_time))
      << "the first row stores " << Stored("Alarm", "Jikoku1") << ", not " << alarm_time;
  EXPECT_EQ(Stored("Alarm", "Message1"), "Meeting");
  ClickSoon(editor, kBack);
  ASSERT_TRUE(WaitUntil([&] { return !desktop_.Viewable(editor); }, kDrawTimeout))
      << "戻る did not close the editor";
  ClickSoon(options, kOk);
  ASSERT_TRUE(WaitUntil([&] { return !desktop_.Viewable(options); }, kDrawTimeout))
      << "OK did not close the options dialog";

  // Back to the user's work, with the pointer away from every window of ours.
  ASSERT_TRUE(Focus(work)) << "the calculator never got the keyboard focus";
  desktop_.MovePointer({kScreenWidth - 20, 20});
  ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() == work; }, kDrawTimeout));

  const XWindow strip = desktop_.AwaitWindow(
      running.program.pid(), [&](XWindow w) { return desktop_.Title(w) == kStripTitle; },
      kAlarmTimeout);
  ASSERT_NE(strip, 0u) << "no alarm strip for " << alarm_time;
  EXPECT_TRUE(WaitUntil([&] { return desktop_.Size(strip) == kStripSize; }, kDrawTimeout))
      << "the strip is " << desktop_.Size(strip);
  // Frameless, in the middle of the screen.
  EXPECT_TRUE(WaitUntil(
      [&] {
        const Frame frame = desktop_.FrameOf(strip);
        const int across = 2 * frame.origin.x + frame.size.x - kScreenWidth;
        const int down = 2 * frame.origin.y + frame.size.y - kScreenHeight;
        return frame.size == kStripSize && across >= -1 && across <= 1 && down >= -1 && down <= 1;
      },
      kDrawTimeout))
      << "not centred: " << desktop_.FrameOf(strip);
  EXPECT_TRUE(WaitUntil([&] { return KeptAbove(strip); }, kDrawTimeout))
      << "the strip is not kept above other windows";
  // Dark letters on the strip between its buttons.
  EXPECT_TRUE(WaitUntil(
      [&] {
        const Point origin = desktop_.Origin(strip);
        const Shot shot = desktop_.Grab(origin, kStripSize.x, kStripSize.y);
        int dark = 0;
        for (int y = 2; y < kStripSize.y - 2; ++y) {
          for (int x = kMessageFromX; x < kMessageToX; ++x) dark += Dark(shot.at(x, y));
        }
        return dark > 20;
      },
      kDrawTimeout))
      << "no message on the strip";
  // A moment for a window manager that would hand it the focus.
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(ActiveWindow(), work) << "the strip took the active window";
  EXPECT_TRUE(desktop_.Focused(work)) << "the strip took the keyboard focus";

  EXPECT_TRUE(WaitUntil([&] { return !desktop_.Viewable(strip); }, kSelfCloseTimeout))
      << "the strip did not close itself";
  EXPECT_TRUE(running.program.running());
  // Firing disarms the alarm in memory only: the store keeps it.
  EXPECT_EQ(Stored("Alarm", "Jikoku1"), alarm_time);
}

// The test's own system bus with a stand-in timedated on it.
class SystemClockSettingTest : public SystemAlarmTest {
 protected:
  void SetUp() override {
    SystemAlarmTest::SetUp();
    if (HasFatalFailure()) return;
    const std::string socket = folder_ + "/system_bus_socket";
    const std::string config = folder_ + "/bus.conf";
    std::ofstream(config)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
           "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><listen>unix:path="
        << socket
        << "</listen><auth>EXTERNAL</auth>"
           "<policy context=\"default\"><allow user=\"*\"/><allow own=\"*\"/>"
           "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/></policy>"
           "</busconfig>\n";
    bus_ = std::make_unique<Program>(
        "/usr/bin/dbus-daemon",
        std::vector<std::string>{"--config-file=" + config, "--nofork", "--nopidfile"});
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(socket); }, kStartTimeout)) << "no private bus";
    bus_address_ = "unix:path=" + socket;
    setenv("DBUS_SYSTEM_BUS_ADDRESS", bus_address_.c_str(), 1);
    record_ = folder_ + "/requests";
    timedated_ =
        std::make_unique<Program>(POKO_STAND_IN_TIMEDATED, std::vector<std::string>{record_});
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(record_ + ".ready"); }, kStartTimeout))
        << "the stand-in timedated did not come up";
  }

  // The program first, then what it talked to.
  void TearDown() override {
    for (auto& program : programs_) program->End();
    timedated_.reset();
    bus_.reset();
    ProgramTest::TearDown();
  }

  std::unique_ptr<Program> bus_, timedated_;
  std::string bus_address_, record_;
};

TEST_F(SystemClockSettingTest, TheClockPictureSetsTodaysTimeAndAnInvalidTimeIsRefused) {
  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);
  ASSERT_EQ(EnvironmentOf(running.program.pid(), "DBUS_SYSTEM_BUS_ADDRESS"), bus_address_)
      << "the program could reach another system bus";
  const XWindow options = OpenOptions(running);
  ASSERT_NE(options, 0u) << "tool button 19 opened no options dialog";
  const XWindow editor = OpenEditor(running, options);
  ASSERT_NE(editor, 0u) << "the alarm button opened no editor";
  ClickSoon(editor, kClockPicture);

  TypeIntoText(editor, "25:00");
  ClickSoon(editor, kModeButton);
  const XWindow box = AwaitMessageBox(running.program);
  ASSERT_NE(box, 0u) << "an invalid time was not refused";
  ASSERT_TRUE(Focus(box));
  desktop_.TypeKey("Return");
  ASSERT_TRUE(WaitUntil([&] { return !desktop_.Viewable(box); }, kDrawTimeout));
  ASSERT_TRUE(desktop_.Viewable(editor)) << "the refusal closed the editor";

  const std::int64_t before = TodayAtLocal(12, 34, 56);
  // Should the click into the text box still reach the program after the
  // keys (see ProgramTest::Click), the old text is refused again: typed
  // anew, at most three times.
  bool refused = false;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    TypeIntoText(editor, "12:34:56");
    ClickSoon(editor, kModeButton);
    const auto answered = [&] {
      refused = !desktop_
                     .WindowsOf(running.program.pid(),
                                [&](XWindow w) {
                                  return desktop_.IsDialog(w) && desktop_.Title(w) == kTitle &&
                                         desktop_.Viewable(w);
                                })
                     .empty();
      return refused || !Lines(record_).empty();
    };
    ASSERT_TRUE(WaitUntil(answered, kStartTimeout)) << "the clock setting did not reach timedated";
    if (!refused) break;
    const XWindow again = AwaitMessageBox(running.program);
    ASSERT_TRUE(again != 0 && Focus(again));
    desktop_.TypeKey("Return");
    ASSERT_TRUE(WaitUntil([&] { return !desktop_.Viewable(again); }, kDrawTimeout));
  }
  ASSERT_FALSE(refused) << "12:34:56 was refused three times";
  // Again, in case the date changed meanwhile.
  const std::int64_t after = TodayAtLocal(12, 34, 56);
  // One call on one connection: a request for the refused text would have come first.
  const std::vector<std::string> requests = Lines(record_);
  ASSERT_EQ(requests.size(), 1u);
  const std::string asked = requests.front();
  // Absolute, and the system may ask the user for the right.
  EXPECT_TRUE(asked == std::to_string(before) + " 0 1 1" ||
              asked == std::to_string(after) + " 0 1 1")
      << asked << " for " << before;
  EXPECT_TRUE(desktop_.Viewable(editor)) << "the editor closed after setting the clock";
  EXPECT_TRUE(running.program.running());
}

TEST_F(SystemAlarmTest, TheSchemeAndTheTopmostOptionTakeEffectAtOnce) {
  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);
  const XWindow main = running.window;
  ASSERT_EQ(PixelOf(main, kMainFace), kGrey) << "the dark scheme first";
  ASSERT_FALSE(KeptAbove(main));
  const XWindow options = OpenOptions(running);
  ASSERT_NE(options, 0u) << "tool button 19 opened no options dialog";
  EXPECT_TRUE(WaitUntil([&] { return PixelOf(options, kBackgroundShape) == kGrey; }, kDrawTimeout))
      << "the colour sample does not show the dark scheme";

  // Light, then dark again: the main window, the sample and the store each time.
  for (const auto& [face, letter] : {std::pair{kLightGrey, "H"}, std::pair{kGrey, "B"}}) {
    SCOPED_TRACE(letter);
    ClickSoon(options, kBackground);
    EXPECT_TRUE(StoredSoon("CheckValue", "FormColor", letter));
    EXPECT_TRUE(WaitUntil([&] { return PixelOf(main, kMainFace) == face; }, kDrawTimeout))
        << "the main window's face is " << std::hex << PixelOf(main, kMainFace);
    EXPECT_TRUE(WaitUntil([&] { return PixelOf(options, kBackgroundShape) == face; }, kDrawTimeout))
        << "the colour sample is " << std::hex << PixelOf(options, kBackgroundShape);
    EXPECT_TRUE(desktop_.Viewable(main));
  }

  // Stored at the click, on top once the dialog has closed.
  ClickSoon(options, kTopmost);
  EXPECT_TRUE(StoredSoon("CheckValue", "Temae", "1"));
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(KeptAbove(main)) << "on top while the dialog is open";
  ClickSoon(options, kOk);
  EXPECT_TRUE(WaitUntil([&] { return !desktop_.Viewable(options); }, kDrawTimeout))
      << "OK did not close the dialog";
  EXPECT_TRUE(WaitUntil([&] { return KeptAbove(main); }, kDrawTimeout))
      << "the main window is not kept on top";
  EXPECT_EQ(Stored("CheckValue", "FormColor"), "B");

  EndAndExpectNothingLeft(running.program);
}

}  // namespace
