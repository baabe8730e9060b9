/*
 * Checks the tool bar from the mouse position to the program, window or dialog that a click brings
 * up. A press remembers its button in ToolPress, and the release decides whether the tool runs.
 * The tests call the ToolBar mouse methods directly on a started application and read the outcome
 * from the fakes, which record starts, launches, beeps, message boxes and window calls. Those
 * records can already hold entries from start-up, so some tests clear them before the click.
 * Settings and most initial window lists are put in place before Start.
 */
#include "bars/tool_bar.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::FakeWindow;
using testing::TestApp;

constexpr std::uint32_t kFace = 0xFFB0B0B0;  // the fake tool bar picture

MouseEvent At(float x, float y, std::int16_t button = 1, std::int16_t shift = 0) {
  return MouseEvent{button, shift, x, y};
}

// The middle of button k.
float ButtonX(int k) { return 20.0f * k - 10; }

// A press and release on button k.
void ClickButton(TestApp& t, int k, std::int16_t button = 1, std::int16_t shift = 0) {
  t.app().tool_bar.MouseDown(At(ButtonX(k), 10, button, shift));
  // The release is two pixels away from the press on both axes, so a small slip within the button
  // still counts as a click.
  t.app().tool_bar.MouseUp(At(ButtonX(k) + 2, 12, button, shift));
}

// Returns the command lines handed to the run time, in order, and checks on the way that each asks
// for window style 1. Attempts that failed are in the list too, which the tests with a
// start_failure rely on.
std::vector<std::string> Started(const TestApp& t) {
  std::vector<std::string> started;
  for (const auto& [command_line, style] : t.fakes.runtime.started) {
    EXPECT_EQ(style, 1) << command_line;
    started.push_back(command_line);
  }
  return started;
}

// The counterpart of Started for programs opened through the shell. These must ask for show
// command 1 and carry no parameters.
std::vector<std::string> Launched(const TestApp& t) {
  std::vector<std::string> launched;
  for (const auto& call : t.fakes.shell.launched) {
    EXPECT_EQ(call.show, 1) << call.file;
    EXPECT_EQ(call.parameters.text, "") << call.file;
    launched.push_back(call.file);
  }
  return launched;
}

TEST(ToolBar, ButtonsByPlace) {
  const struct {
    float x;
    int button;
  } cases[] = {{0, 1},    {19.9f, 1}, {20, 2},   {359.5f, 18},
               {360, 19}, {379, 19},  {380, 20}, {-0.5f, 0}};
  // Buttons are 20 pixels wide and own their left edge: 19.9 is still button 1 and 20 is button 2.
  // A position left of the bar must give 0, though plain truncation of -0.5 / 20 + 1 would give 1.
  // From 380 on the number is 20, which has no hover text.
  for (const auto& c : cases) EXPECT_EQ(ToolBar::ButtonAt(c.x), c.button) << c.x;
  EXPECT_EQ(ToolBar::HoverText(0), "");
  EXPECT_EQ(ToolBar::HoverText(20), "");
  EXPECT_EQ(ToolBar::DesignedFile(5), "notepad.exe");
}

TEST(ToolBar, APressSinksTheButtonAndTheReleaseClearsTheBar) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  t.app().tool_bar.MouseDown(At(ButtonX(3), 5));
  EXPECT_EQ(t.app().tool_bar.ToolPress, 3);
  const Surface& bar = t.form().ToolBar.surface();
  // The left edge of button 3: 20 x (3 - 1).
  const int b = 40;
  // The sunken look is a grey line along the top and left and a white one along the bottom and
  // right. The points are the ends of these lines, so a line that is one pixel short or shifted is
  // noticed.
  for (const auto& [x, y] : {std::pair{b + 1, 1}, {b + 17, 1}, {b + 1, 17}}) {
    EXPECT_EQ(bar.pixel(x, y), kGrey.Pixel()) << x << "," << y;
  }
  for (const auto& [x, y] : {std::pair{b + 2, 18}, {b + 18, 18}, {b + 18, 1}}) {
    EXPECT_EQ(bar.pixel(x, y), kWhite.Pixel()) << x << "," << y;
  }
  EXPECT_EQ(bar.pixel(b + 10, 10), kFace);
  // The release is over button 4, which starts nothing, yet the edge drawn around button 3 has to
  // go all the same.
  t.app().tool_bar.MouseUp(At(ButtonX(4), 5));
  for (int y = 0; y < 20; ++y) {
    for (int x = b; x < b + 20; ++x) ASSERT_EQ(bar.pixel(x, y), kFace) << x << "," << y;
  }
}

TEST(ToolBar, AReleaseOffThePressedButtonStartsNothing) {
  // Button 3 covers x from 40 up to but not including 60, and y from 0 to 19. The rows test both
  // sides of its left, top and bottom edges.
  const struct {
    float x, y;
    bool starts;
  } cases[] = {{ButtonX(4), 10, false}, {ButtonX(3), -1, false}, {ButtonX(3), 20, false},
               {ButtonX(3), 0, true},   {ButtonX(3), 19, true},  {40, 10, true},
               {39.9f, 10, false}};
  for (const auto& c : cases) {
    TestApp t;
    ASSERT_TRUE(t.Start());
    t.app().tool_bar.MouseDown(At(ButtonX(3), 10));
    t.app().tool_bar.MouseUp(At(c.x, c.y));
    EXPECT_EQ(!t.fakes.runtime.started.empty(), c.starts) << c.x << "," << c.y;
  }
}

TEST(ToolBar, HoverTextsGoToTheTitleStripOncePerButton) {
  TestApp t;
  t.store().Save("CheckValue", "LtSetFocus", "1");
  ASSERT_TRUE(t.Start());
  const std::map<int, std::string> expected = {{1, "エクスプローラ"},
                                               {4, "MS-DOS ﾌﾟﾛﾝﾌﾟﾄ"},
                                               {8, "電卓"},
                                               {10, "ｻｳﾝﾄﾞﾚｺｰﾀﾞｰ"},
                                               {15, "システムモニター"},
                                               {17, "タスクリスト"},
                                               {18, "ﾊﾞｰｼﾞｮﾝ情報 ＆ ぽこあどいん"},
                                               {19, "各種設定"},
                                               {20, ""}};
  ToolBar& bar = t.app().tool_bar;
  // The map runs through the buttons in rising order, so each round enters a button other than the
  // last one. Button 20 still counts as one drawn text, an empty one, which takes the previous
  // text off the strip.
  for (const auto& [button, text] : expected) {
    t.fakes.toolkit.focused.clear();
    const std::size_t before = t.fakes.user.texts.size();
    bar.MouseMove(At(ButtonX(button) - 5, 10));
    bar.MouseMove(At(ButtonX(button) + 5, 10));  // the same button: not drawn again
    ASSERT_EQ(t.fakes.user.texts.size(), before + 1) << button;
    EXPECT_EQ(t.fakes.user.texts.back().text, text);
    EXPECT_EQ(t.fakes.user.texts.back().color, kYellow);
    EXPECT_EQ(t.fakes.user.texts.back().rect, (RECT{89, 1, 348, 17}));
    EXPECT_EQ(t.shared().OnTool, button);
    EXPECT_EQ(t.form().LastHover, button);
    EXPECT_EQ(t.form().ClockShow, 0);
    // Focus is set on both moves, although the text is drawn on the first one only.
    EXPECT_EQ(t.fakes.toolkit.focused, (std::vector<std::string>{"LT", "LT"})) << button;
  }
  // While a modal window is open the main window takes no focus.
  t.shared().FocusFree = 0;
  t.fakes.toolkit.focused.clear();
  bar.MouseMove(At(ButtonX(2), 10));
  EXPECT_TRUE(t.fakes.toolkit.focused.empty());
}

// The file manager's button by the mouse button and the shift state, with
// a file manager that opens a window for each start.
TEST(ToolBar, TheFileManagerButtonByMouseButtonAndShiftState) {
  // With shift state 0 the left button starts one file manager and the other two buttons start
  // two. Shift state 1 closes a folder window instead, and states 2, 3, 4 and 5 do nothing.
  const struct {
    std::int16_t button, shift;
    int starts;
    bool closes;
  } cases[] = {{1, 0, 1, false}, {2, 0, 2, false}, {4, 0, 2, false}, {1, 1, 0, true},
               {2, 1, 0, true},  {4, 1, 0, true},  {1, 2, 0, false}, {1, 4, 0, false},
               {1, 3, 0, false}, {2, 5, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "button " << c.button << " shift " << c.shift);
    TestApp t;
    t.fakes.user.windows = {{HWND{90}, "xterm"}, {HWND{91}, "pcmanfm"}};
    ASSERT_TRUE(t.Start());
    // Start-up may have waited and placed windows itself, so both records are emptied to count
    // what the click alone does.
    t.fakes.runtime.waited.clear();
    t.fakes.user.window_pos.clear();
    // Each start's window comes up on top once events have run.
    t.fakes.runtime.on_events = [&t] {
      // Two windows exist from the beginning, so after n starts there should be 2 + n. The
      // comparison keeps repeated event runs from adding more than one window per start.
      const std::size_t wanted = 2 + t.fakes.runtime.started.size();
      if (t.fakes.user.windows.size() < wanted) {
        const auto id = static_cast<std::int64_t>(100 + t.fakes.user.windows.size());
        // Inserting at the front makes the new window the topmost. The new handles are 102 and
        // 103, clear of 90 and 91.
        t.fakes.user.windows.insert(t.fakes.user.windows.begin(), {HWND{id}, "pcmanfm"});
      }
    };
    ClickButton(t, 1, c.button, c.shift);
    EXPECT_EQ(Started(t), std::vector<std::string>(c.starts, "Explorer.exe"));
    // One wait per start: the first count already sees the new window.
    EXPECT_EQ(t.fakes.runtime.waited, std::vector<int>(c.starts, 200));
    // Each start is followed by two arrangements of all the folder windows.
    std::size_t placements = 0;
    // After start n there are 1 + n folder windows, and each of the two arrangements makes two
    // placement calls per window. One start gives 2 x 2 x 2 = 8 calls, and two give 8 + 12 = 20.
    for (int start = 1; start <= c.starts; ++start) placements += 2 * 2 * (1 + start);
    EXPECT_EQ(t.fakes.user.window_pos.size(), placements);
    if (c.starts > 0) {
      // The default arrangement: one above the other on the 1280 x 1024 screen.
      const auto& last = t.fakes.user.window_pos.back();
      // The oldest folder window is at the bottom and is placed last. It leaves 28 pixels free on
      // either side: 28 + 1224 + 28 = 1280.
      EXPECT_EQ(std::make_tuple(last.hwnd, last.x, last.cx), std::make_tuple(HWND{91}, 28, 1224));
    }
    const std::size_t closed = c.closes ? 1 : 0;
    EXPECT_EQ(t.fakes.user.posted.size(), closed);
    if (closed) {
      // The message goes to the folder window and not to the xterm above it in the list.
      EXPECT_EQ(t.fakes.user.posted[0].hwnd, HWND{91});
    }
    EXPECT_TRUE(t.fakes.runtime.boxes.empty());
  }
}

TEST(ToolBar, AFileManagerThatCannotStartGivesTheErrorBeep) {
  TestApp t;
  t.fakes.user.windows = {{HWND{91}, "pcmanfm"}};
  ASSERT_TRUE(t.Start());
  t.fakes.runtime.start_failure = FailureKind::kFileNotFound;
  t.fakes.user.beeps.clear();
  t.fakes.user.window_pos.clear();
  ClickButton(t, 1, 2);  // the second start is never tried
  EXPECT_EQ(Started(t), (std::vector<std::string>{"Explorer.exe"}));
  EXPECT_EQ(t.fakes.user.beeps, (std::vector<std::uint32_t>{MB_ICONERROR}));
  // With no new window to show, the existing folder window is left where it is.
  EXPECT_TRUE(t.fakes.user.window_pos.empty());
  EXPECT_TRUE(t.fakes.runtime.boxes.empty());
}

TEST(ToolBar, TheOtherToolsStartOrComeForward) {
  // The activated and the restored window are listed apart because they can differ: with two
  // Notepad windows, 71, the one without a named document, is activated, while 70, the first in
  // the list, is restored. A null handle means that no such call may happen.
  const struct {
    int button;
    std::vector<FakeWindow> windows;
    std::vector<std::string> started, launched;
    HWND activated, restored;
  } cases[] = {
      {2, {}, {"winfile.exe"}, {}, {}, {}},
      {4, {}, {"COMMAND.COM"}, {}, {}, {}},
      {17, {}, {"TASKMAN.EXE"}, {}, {}, {}},
      {5, {}, {}, {"notepad.exe"}, {}, {}},
      {5,
       {{HWND{70}, "Notepad", "memo.txt - ﾒﾓ帳"}, {HWND{71}, "Notepad", "無題 - ﾒﾓ帳"}},
       {},
       {},
       HWND{71},
       HWND{70}},
      // A window that shows a named document is no reason not to start.
      {5, {{HWND{70}, "Notepad", "memo.txt - ﾒﾓ帳"}}, {}, {"notepad.exe"}, {}, {}},
      {8, {{HWND{80}, "SciCalc", "電卓"}}, {}, {}, HWND{80}, HWND{80}},
      {12, {}, {}, {"MPLAYER.EXE"}, {}, {}},
      // Found again by its title, for no class finds it.
      {15,
       {{HWND{60}, "xterm", "x"}, {HWND{61}, "Monitor", "ｼｽﾃﾑ ﾓﾆﾀｰ"}},
       {},
       {},
       HWND{61},
       HWND{61}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "button " << c.button << " with " << c.windows.size() << " windows");
    TestApp t;
    t.fakes.user.windows = c.windows;
    ASSERT_TRUE(t.Start());
    ClickButton(t, c.button);
    EXPECT_EQ(Started(t), c.started);
    EXPECT_EQ(Launched(t), c.launched);
    EXPECT_EQ(t.fakes.runtime.activated,
              c.activated ? std::vector<HWND>{c.activated} : std::vector<HWND>{});
    if (c.restored) {
      ASSERT_EQ(t.fakes.user.shown.size(), 1u);
      EXPECT_EQ(t.fakes.user.shown[0].hwnd, c.restored);
      EXPECT_EQ(t.fakes.user.shown[0].command, SW_SHOWNORMAL);
    } else {
      EXPECT_TRUE(t.fakes.user.shown.empty());
    }
    EXPECT_TRUE(t.fakes.runtime.boxes.empty());
    // IconKa is not set here, so the main window stays as it is after the tool.
    EXPECT_EQ(t.form().window_state(), WindowState::kNormal);
  }
}

TEST(ToolBar, AToolThatCannotStartIsReportedAndTheClickGoesOn) {
  TestApp t;
  t.store().Save("CheckValue", "IconKa", "1");
  ASSERT_TRUE(t.Start());
  t.fakes.runtime.start_failure = FailureKind::kFileNotFound;
  t.fakes.user.beeps.clear();
  ClickButton(t, 3);
  EXPECT_EQ(Started(t), (std::vector<std::string>{"control.exe"}));
  EXPECT_EQ(t.fakes.user.beeps, (std::vector<std::uint32_t>{MB_ICONWARNING}));
  ASSERT_EQ(t.fakes.runtime.boxes.size(), 1u);
  // The box joins a fixed first line with the description of the failure, so another failure kind
  // would change the second line.
  EXPECT_EQ(t.fakes.runtime.boxes[0].prompt, "実行不可!!\nファイルが見つかりません。");
  EXPECT_EQ(t.fakes.runtime.boxes[0].style, vbCritical);
  EXPECT_EQ(t.fakes.runtime.boxes[0].title, "ぽこぽこ95");
  // IconKa is on, and the window still minimises after the report: a failed start does not cut the
  // click short.
  EXPECT_EQ(t.form().window_state(), WindowState::kMinimized);
}

TEST(ToolBar, TheMainWindowStepsAsideOnlyAfterTheDesktopsTools) {
  const struct {
    int button;
    const char* kakurenbo;
    bool visible;
    WindowState state;
  } cases[] = {{2, "0", true, WindowState::kMinimized}, {8, "0", true, WindowState::kMinimized},
               {17, "1", false, WindowState::kNormal},  {1, "0", true, WindowState::kNormal},
               {18, "0", true, WindowState::kNormal},   {19, "0", true, WindowState::kNormal}};
  for (const auto& c : cases) {
    TestApp t;
    t.store().Save("CheckValue", "IconKa", "1");
    t.store().Save("CheckValue", "Kakurenbo", c.kakurenbo);
    ASSERT_TRUE(t.Start());
    // Buttons 18 and 19 open modal windows, and this step closes them so that the click can
    // return. For the other buttons the step stays unused.
    t.fakes.toolkit.modal_steps.push_back([](Form& form) { form.Unload(); });
    ClickButton(t, c.button);
    EXPECT_EQ(t.form().visible(), c.visible) << c.button;
    EXPECT_EQ(t.form().window_state(), c.state) << c.button;
  }
  TestApp t;
  ASSERT_TRUE(t.Start());
  ClickButton(t, 2);
  EXPECT_EQ(t.form().window_state(), WindowState::kNormal);  // IconKa off
}

TEST(ToolBar, TheVersionWindowHandsBackTheAddInToStart) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  // The first number is the index of the button in FormAdin, the second the file that it must lead
  // to.
  const std::pair<int, const char*> choices[] = {
      {0, "/POKSI32.EXE"}, {1, "/POKSE32.EXE"}, {2, "/POKKA32.EXE"}, {3, "/ZOVOZ32.EXE"}};
  for (const auto& [button, file] : choices) {
    t.fakes.shell.launched.clear();
    // The step runs inside ClickButton, while the dialog is open, so its checks see the shared
    // state at that moment. The button is copied by an initialiser because C++17 lambdas cannot
    // capture a structured binding directly.
    t.fakes.toolkit.modal_steps.push_back([&t, button = button](Form& form) {
      EXPECT_EQ(t.shared().FocusFree, 0);
      EXPECT_EQ(t.shared().PassNo, 0);
      static_cast<FormAdin&>(form).CmdAdon(button).Click();
    });
    t.shared().PassNo = 7;  // a hand-over left from before is not taken
    ClickButton(t, 18);
    EXPECT_EQ(Launched(t), (std::vector<std::string>{std::string("/opt/pokopoko95") + file}));
    // The choice is used up by the click; left in place, it could start an add-in again when the
    // window is next closed without one.
    EXPECT_EQ(t.shared().PassNo, 0);
    // FocusFree is 0 while the dialog is open and goes back to -1 afterwards, which lets the main
    // window take the focus again.
    EXPECT_EQ(t.shared().FocusFree, -1);
  }
  EXPECT_EQ(t.fakes.toolkit.modals, std::vector<std::string>(4, "FormAdin"));
  EXPECT_TRUE(t.fakes.runtime.boxes.empty());

  // Closed without a choice, it starts nothing.
  t.fakes.shell.launched.clear();
  t.fakes.toolkit.modal_steps.push_back([](Form& form) { form.Unload(); });
  ClickButton(t, 18);
  EXPECT_TRUE(t.fakes.shell.launched.empty());
  EXPECT_TRUE(t.fakes.runtime.boxes.empty());
}

TEST(ToolBar, AMissingAddInIsReportedTwice) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  // Not a file the desktop knows: the plain start does not find it either.
  t.fakes.shell.result = 2;
  t.fakes.runtime.start_failure = FailureKind::kFileNotFound;
  t.fakes.toolkit.modal_steps.push_back(
      [](Form& form) { static_cast<FormAdin&>(form).CmdAdon(2).Click(); });
  ClickButton(t, 18);
  // The shell attempt fails first, then the same path goes to the run time, which fails as well.
  // The first box carries the failure's own description, the second the tool bar's explanation.
  EXPECT_EQ(Started(t), (std::vector<std::string>{"/opt/pokopoko95/POKKA32.EXE"}));
  ASSERT_EQ(t.fakes.runtime.boxes.size(), 2u);
  EXPECT_EQ(t.fakes.runtime.boxes[0].prompt, "ファイルが見つかりません。");
  EXPECT_EQ(t.fakes.runtime.boxes[1].prompt,
            "実行ファイルがぽこぽこ95と\n同じディレクトリにありません!!");
  EXPECT_EQ(t.fakes.runtime.boxes[1].style, vbExclamation);
  EXPECT_EQ(t.fakes.runtime.boxes[1].title, "ぽこぽこ95");
  EXPECT_EQ(t.shared().PassNo, 0);
}

TEST(ToolBar, TheUsersToolCommandsReachTheRunTimeAtStartUp) {
  TestApp t;
  t.store().Save("Tools", "Tool5", "mousepad --new-window");
  t.store().Save("tools", "TOOL8", "");  // stored empty: the calculator cannot start
  t.store().Save("Tools", "Tool1", "thunar");
  t.store().Save("Tools", "Tool18", "never");
  t.store().Save("Linux", "EndSessionCommand", "xfce4-session-logout");
  ASSERT_TRUE(t.Start());
  // Commands are keyed by the designed file of the button, so Tool5 becomes notepad.exe. Section
  // and key are matched without regard to case, an empty command is kept as an entry, and Tool18
  // is left out.
  EXPECT_EQ(
      t.fakes.runtime.tool_commands,
      (std::map<std::string, std::string>{
          {"Explorer.exe", "thunar"}, {"notepad.exe", "mousepad --new-window"}, {"calc.exe", ""}}));
  EXPECT_EQ(t.fakes.runtime.end_session_command, "xfce4-session-logout");

  TestApp fresh;
  ASSERT_TRUE(fresh.Start());
  // Nothing stored means no entry at all, unlike the empty string above, which replaces the
  // command.
  EXPECT_TRUE(fresh.fakes.runtime.tool_commands.empty());
  EXPECT_FALSE(fresh.fakes.runtime.end_session_command);
}

}  // namespace
}  // namespace poko
