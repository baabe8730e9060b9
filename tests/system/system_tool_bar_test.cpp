// The tool bar with the real program, the real window manager and real
// tools (run through tests/harness/with_display.sh): the file manager's
// windows opened, laid out and closed; a calculator started once and then
// brought back; the version window's label and an add-in started from the
// program's own folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "harness/program_test.h"
#include "harness/settings_file.h"
#include "harness/x_client.h"
#include "linux/launch_support.h"
#include "platform/linux/x11_desktop.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace poko::test;

// The tool bar in window pixels, and its buttons of 20 pixels.
constexpr int kToolBarX = 11, kToolBarY = 72;
constexpr Point ToolButton(int k) { return {kToolBarX + 20 * (k - 1) + 10, kToolBarY + 10}; }

constexpr std::chrono::milliseconds kToolTimeout = 30s;

// The version window: its title, and in its inside (at 15 twips a pixel)
// the label LbAdin and the add-in buttons CmdAdon(0) to CmdAdon(3).
constexpr const char* kVersionTitle = "ﾊﾞｰｼﾞｮﾝ情報 ＆ ぽこあどいん";
constexpr Point kLabel{4, 228}, kLabelSize{201, 17};
constexpr Point AddInButton(int i) { return {6 + 52 * i + 20, 248 + 20}; }
// Between CmdAdon(0) and CmdAdon(1): the window's own background.
constexpr Point kBetweenButtons{52, 268};

std::vector<Row> Options(std::vector<Row> rows) {
  rows.push_back({"POKOPOKO", "FormApp", "Left", std::to_string(600 * kTwipsPerPixel)});
  rows.push_back({"POKOPOKO", "FormApp", "Top", std::to_string(900 * kTwipsPerPixel)});
  return rows;
}

class SystemToolBarTest : public ProgramTest {
 protected:
  void SetUp() override {
    // Connected first: it opens its connection on a thread of its own,
    // which reads the environment that SetUp changes.
    window_manager_.StackingTopFirst();
    ProgramTest::SetUp();
    if (HasFatalFailure()) return;
    // Folders open in the real file manager; the rest of the system's
    // entries stay as installed.
    desktop_files_ = std::make_unique<OwnDesktop>(
        std::vector<OwnDesktop::Application>{{"pcmanfm", "", {"inode/directory"}}},
        std::vector<OwnDesktop::FileType>{}, false);
    ASSERT_EQ(desktop_files_->error(), "");
    record_ = folder_ + "/record";
    setenv("POKO_RECORD", record_.c_str(), 1);
  }

  // What else the tools started goes with the program's other children.
  void TearDown() override {
    for (const XWindow window : WindowsOfClass("pcmanfm")) EndProcess(desktop_.PidOf(window));
    ProgramTest::TearDown();
    desktop_files_.reset();
    unsetenv("POKO_RECORD");
  }

  // The shown top-level windows of that class, top first: also those of
  // programs that do not name their process (xcalc).
  std::vector<XWindow> WindowsOfClass(const char* name) {
    std::vector<XWindow> found;
    for (const std::uint64_t window : window_manager_.StackingTopFirst()) {
      if (desktop_.HasClass(window, name) && desktop_.Viewable(window)) found.push_back(window);
    }
    return found;
  }

  // Every top-level window the window manager keeps, for failure messages.
  std::string AllWindows() {
    std::string all;
    for (const std::uint64_t window : window_manager_.StackingTopFirst()) {
      all += "\n  " + window_manager_.WindowClass(window) + " \"" + desktop_.Title(window) + "\"" +
             (desktop_.Viewable(window) ? "" : " (not shown)");
    }
    return all;
  }

  // A click on the main window, brought to the front first: the folder
  // windows laid out over it may cover it.
  void ClickWith(XWindow window, Point at, unsigned button, const char* held_key = nullptr) const {
    ASSERT_TRUE(Focus(window)) << "the main window never got the keyboard focus";
    const Point origin = desktop_.Origin(window);
    desktop_.MovePointer({origin.x + at.x, origin.y + at.y});
    if (held_key) desktop_.Key(held_key, true);
    desktop_.Button(button, true);
    desktop_.Button(button, false);
    if (held_key) desktop_.Key(held_key, false);
  }

  // The file manager's windows, once their frames are exactly these.
  bool AwaitFolderFrames(std::vector<Frame> expected) {
    const auto by_place = [](const Frame& a, const Frame& b) {
      return std::tie(a.origin.y, a.origin.x) < std::tie(b.origin.y, b.origin.x);
    };
    std::sort(expected.begin(), expected.end(), by_place);
    return WaitUntil(
        [&] {
          std::vector<Frame> frames;
          for (const XWindow window : WindowsOfClass("pcmanfm")) {
            frames.push_back(desktop_.FrameOf(window));
          }
          std::sort(frames.begin(), frames.end(), by_place);
          return frames == expected;
        },
        kToolTimeout);
  }

  std::string FolderFrames() {
    std::string frames;
    for (const XWindow window : WindowsOfClass("pcmanfm")) {
      frames += " " + (std::ostringstream() << desktop_.FrameOf(window)).str();
    }
    return frames;
  }

  std::string record_;
  poko::host::X11Desktop window_manager_;

 private:
  std::unique_ptr<OwnDesktop> desktop_files_;
};

struct ArrangeCase {
  const char* name;
  int mode;
  std::vector<unsigned> clicks;  // on the file manager's button, X button numbers
  std::vector<Frame> frames;
};

void PrintTo(const ArrangeCase& arrange, std::ostream* out) { *out << arrange.name; }

class ArrangeTest : public SystemToolBarTest, public ::testing::WithParamInterface<ArrangeCase> {};

// On the 1280 x 1024 screen the area is 1224 x 968 at (28, 28). The right
// button opens two folder windows, the left one, each of its own although
// the desktop's file manager shows a folder it has open in the same window.
INSTANTIATE_TEST_SUITE_P(
    Modes, ArrangeTest,
    ::testing::Values(
        ArrangeCase{"OneWindow", 2, {1}, {{{28, 28}, {1224, 968}}}},
        ArrangeCase{"SideBySide", 1, {3}, {{{28, 28}, {612, 968}}, {{640, 28}, {612, 968}}}},
        ArrangeCase{
            "OneAboveTheOther", 2, {3}, {{{28, 28}, {1224, 484}}, {{28, 512}, {1224, 484}}}},
        ArrangeCase{"Grid",
                    3,
                    {3, 1},
                    {{{28, 28}, {612, 484}}, {{640, 28}, {612, 484}}, {{28, 512}, {612, 484}}}}),
    [](const auto& arrange) { return std::string(arrange.param.name); });

TEST_P(ArrangeTest, TheFileManagerButtonOpensLaysOutAndClosesFolderWindows) {
  const ArrangeCase& arrange = GetParam();
  WriteSettings(settings_,
                Options({{"POKOPOKO", "CheckValue", "ExpFG", std::to_string(arrange.mode)}}));
  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);
  ASSERT_TRUE(WindowsOfClass("pcmanfm").empty()) << "a file manager window before the click";

  std::size_t opened = 0;
  for (const unsigned button : arrange.clicks) {
    opened += button == 1 ? 1 : 2;
    ClickWith(running.window, ToolButton(1), button);
    ASSERT_TRUE(WaitUntil([&] { return WindowsOfClass("pcmanfm").size() == opened; }, kToolTimeout))
        << "button " << button << " did not open its folder windows:" << AllWindows();
    // The program lays them out while it handles the click.
    std::this_thread::sleep_for(1s);
  }
  EXPECT_TRUE(AwaitFolderFrames(arrange.frames))
      << "the folder windows are at" << FolderFrames() << AllWindows();

  // Ctrl+click does nothing; Shift+click closes them all.
  ClickWith(running.window, ToolButton(1), 1, "Control_L");
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(WindowsOfClass("pcmanfm").size(), arrange.frames.size());
  ClickWith(running.window, ToolButton(1), 1, "Shift_L");
  EXPECT_TRUE(WaitUntil([&] { return WindowsOfClass("pcmanfm").empty(); }, kToolTimeout))
      << "Shift+click left folder windows open:" << AllWindows();
  EXPECT_TRUE(running.program.running());
}

TEST_F(SystemToolBarTest, TheCalculatorStartsOnceAndComesBackFromMinimised) {
  WriteSettings(settings_, Options({{"POKOPOKO", "Tools", "Tool8", "xcalc"}}));
  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);
  Click(running.window, ToolButton(8));
  XWindow calculator = 0;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const std::vector<XWindow> windows = WindowsOfClass("xcalc");
        calculator = windows.empty() ? 0 : windows.front();
        return calculator != 0;
      },
      kToolTimeout))
      << "the calculator button started no calculator:" << AllWindows();

  window_manager_.Minimize(calculator);
  ASSERT_TRUE(WaitUntil([&] { return !desktop_.Viewable(calculator); }, kDrawTimeout))
      << "the calculator could not be minimised";
  Click(running.window, ToolButton(8));
  EXPECT_TRUE(WaitUntil([&] { return desktop_.Viewable(calculator); }, kDrawTimeout))
      << "the second click did not bring the calculator back";
  // Brought back, not started again.
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(WindowsOfClass("xcalc"), std::vector<XWindow>{calculator});
}

// A command line of the user's that starts nothing is reported and the
// program goes on; none goes through a shell.
TEST_F(SystemToolBarTest, ABadToolCommandIsReported) {
  const char* commands[] = {"", "no-such-tool-anywhere --now", "\"unclosed quote"};
  const std::string redirected = folder_ + "/redirected";
  std::vector<Row> rows = {{"POKOPOKO", "Tools", "Tool9", "echo hi > " + redirected}};
  for (int k = 0; k < 3; ++k) {
    rows.push_back({"POKOPOKO", "Tools", "Tool" + std::to_string(2 + k), commands[k]});
  }
  WriteSettings(settings_, Options(rows));
  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(::testing::Message() << "button " << 2 + k << ": " << commands[k]);
    Click(running.window, ToolButton(2 + k));
    const XWindow box = AwaitMessageBox(running.program);
    ASSERT_NE(box, 0u) << "no box";
    ASSERT_TRUE(Focus(box));
    desktop_.TypeKey("Return");
    EXPECT_TRUE(WaitUntil([&] { return !desktop_.Viewable(box); }, kDrawTimeout));
  }
  // echo with the arguments "hi", ">" and the path.
  Click(running.window, ToolButton(9));
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(ReapEndedChildren(running.program.pid(), kEndTimeout));
  EXPECT_FALSE(fs::exists(redirected)) << "a command line went through a shell";
  EXPECT_TRUE(running.program.running());
}

// The program in a folder of its own, with an add-in beside it: the recorder
// under the first add-in's name.
class AddInTest : public SystemToolBarTest {
 protected:
  void SetUp() override {
    SystemToolBarTest::SetUp();
    if (HasFatalFailure()) return;
    const fs::path data = fs::path(folder_) / "app/share/pokopoko95";
    fs::create_directories(data);
    fs::create_directories(fs::path(folder_) / "app/bin");
    program_ = folder_ + "/app/bin/pokopoko95";
    fs::copy_file(POKO_PROGRAM, program_);
    for (const fs::directory_entry& entry : fs::directory_iterator(POKO_DATA)) {
      fs::create_directory_symlink(entry.path(), data / entry.path().filename());
    }
    add_in_ = (data / "POKSI32.EXE").string();
    fs::copy_file(kRecorder, add_in_);
  }

  Running StartOwnCopy() {
    Program& program = *programs_.emplace_back(std::make_unique<Program>(program_));
    const XWindow window = AwaitMainWindow(program);
    EXPECT_NE(window, 0u) << "no main window appeared";
    if (window != 0) AwaitDrawn(window);
    return {program, window};
  }

  XWindow OpenVersionWindow(const Running& running) const {
    Click(running.window, ToolButton(18));
    return desktop_.AwaitWindow(
        running.program.pid(), [&](XWindow w) { return desktop_.Title(w) == kVersionTitle; },
        kStartTimeout);
  }

  Shot Label(XWindow window) const {
    const Point origin = desktop_.Origin(window);
    return desktop_.Grab({origin.x + kLabel.x, origin.y + kLabel.y}, kLabelSize.x, kLabelSize.y);
  }

  std::string program_, add_in_;
};

bool SamePixels(const Shot& a, const Shot& b) {
  for (int y = 0; y < kLabelSize.y; ++y) {
    for (int x = 0; x < kLabelSize.x; ++x) {
      if (a.at(x, y) != b.at(x, y)) return false;
    }
  }
  return true;
}

TEST_F(AddInTest, TheVersionWindowNamesTheAddInsAndStartsTheChosenOne) {
  const Running running = StartOwnCopy();
  ASSERT_NE(running.window, 0u);
  const XWindow version = OpenVersionWindow(running);
  ASSERT_NE(version, 0u) << "button 18 opened no version window";
  ASSERT_TRUE(WaitUntil(
      [&] {
        return desktop_.Size(version) == Point{210, 293};
      },
      kDrawTimeout))
      << "the version window's inside is " << desktop_.Size(version);
  std::this_thread::sleep_for(300ms);
  const Point origin = desktop_.Origin(version);
  desktop_.MovePointer({origin.x + kBetweenButtons.x, origin.y + kBetweenButtons.y});
  std::this_thread::sleep_for(300ms);
  const Shot background = Label(version);

  // Each add-in button names its add-in; the window's background names them all.
  std::vector<Shot> names;
  for (int i = 0; i < 4; ++i) {
    const Point button = AddInButton(i);
    desktop_.MovePointer({origin.x + button.x, origin.y + button.y});
    Shot name;
    EXPECT_TRUE(WaitUntil(
        [&] {
          name = Label(version);
          return !SamePixels(name, background) &&
                 std::none_of(names.begin(), names.end(),
                              [&](const Shot& other) { return SamePixels(name, other); });
        },
        kDrawTimeout))
        << "the label did not change over add-in button " << i;
    names.push_back(name);
    desktop_.MovePointer({origin.x + kBetweenButtons.x, origin.y + kBetweenButtons.y});
    EXPECT_TRUE(WaitUntil([&] { return SamePixels(Label(version), background); }, kDrawTimeout))
        << "the label did not return between the buttons after button " << i;
  }

  Click(version, AddInButton(0));
  const std::optional<Record> started = AwaitRecord(record_);
  ASSERT_TRUE(started) << "the first add-in did not start";
  EXPECT_EQ(started->argv, std::vector<std::string>{add_in_});
  EXPECT_TRUE(WaitUntil([&] { return !desktop_.Viewable(version); }, kDrawTimeout))
      << "the version window stayed open";
  EXPECT_TRUE(ReapEndedChildren(running.program.pid(), kEndTimeout)) << "the add-in did not end";
}

TEST_F(AddInTest, AMissingAddInIsReported) {
  const Running running = StartOwnCopy();
  ASSERT_NE(running.window, 0u);
  const XWindow version = OpenVersionWindow(running);
  ASSERT_NE(version, 0u) << "button 18 opened no version window";
  std::this_thread::sleep_for(300ms);
  Click(version, AddInButton(3));  // ZOVOZ32.EXE is not there
  // The start's failure, then the missing program's message.
  for (const char* box : {"the failure", "the missing add-in"}) {
    const XWindow shown = AwaitMessageBox(running.program);
    ASSERT_NE(shown, 0u) << "no box for " << box;
    ASSERT_TRUE(Focus(shown)) << box;
    desktop_.TypeKey("Return");
    EXPECT_TRUE(WaitUntil([&] { return !desktop_.Viewable(shown); }, kDrawTimeout)) << box;
  }
  EXPECT_FALSE(fs::exists(record_));
  EXPECT_TRUE(running.program.running());
}

}  // namespace
