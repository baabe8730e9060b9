/*
 * Checks how a click on a slot, or a typed number, becomes a call to the shell, and what happens
 * to the window, the recent list and the folder window around it. A click passes through the slot
 * bar's move and press before the launcher's Click. The launcher then picks the program or the
 * file's associated program, and the fakes record launches, folder changes, beeps and message
 * boxes. Entries and options are saved before Start, which reads them, while the shell's answers
 * can be changed later. LaunchFile, FindAssoc and GetExt are also called directly.
 */
#include "launcher/launcher.h"

#include <gtest/gtest.h>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TestApp;

constexpr const char* kTool = "/usr/bin/tool";

MouseEvent At(float x, float y, std::int16_t button = 1, std::int16_t shift = 0) {
  return MouseEvent{button, shift, x, y};
}

// A press and release on slot n, with the pointer first resting on it.
void ClickSlot(TestApp& t, int n, std::int16_t button = 1, std::int16_t shift = 0) {
  // Slots are 38 pixels wide and the pointer goes 10 pixels in: slot 1 gives x = 10, slot 3 gives
  // x = 86.
  const float x = 38.0f * (n - 1) + 10;
  t.app().slot_bar.MouseMove(At(x, 10));
  t.app().slot_bar.MouseDown(At(x, 10, button, shift));
  t.app().launcher.Click(At(x, 12, button, shift));
}

// With Button at 0 and a SorceKaku text, button 2 doesn't launch; with Button at 1 it is button 1
// that doesn't. An empty SorceKaku lets both launch. Shift state 1 by itself neither launches nor
// records, but 3 and 5 launch as usual.
TEST(Launcher, WhichButtonLaunches) {
  const struct {
    const char* button_option;
    std::int16_t button, shift;
    const char* sorce_kaku;
    bool launches, recorded;
  } cases[] = {
      {"0", 1, 0, "TXT;", true, true},   {"0", 2, 0, "", true, true},
      {"0", 2, 0, "TXT;", false, true},  {"0", 4, 0, "TXT;", true, true},
      {"1", 1, 0, "TXT;", false, true},  {"1", 1, 0, "", true, true},
      {"1", 2, 0, "TXT;", true, true},   {"0", 1, 1, "", false, false},
      {"0", 1, 3, "", true, true},       {"0", 1, 5, "", true, true},
  };
  for (const auto& c : cases) {
    TestApp t;
    t.store().Save("CheckValue", "Button", c.button_option);
    t.store().Save("App1", "ExeName", kTool);
    t.store().Save("App1", "AppName", "道具");
    t.store().Save("App1", "SorceKaku", c.sorce_kaku);
    t.fakes.shell.programs = {kTool};
    ASSERT_TRUE(t.Start());
    ClickSlot(t, 1, c.button, c.shift);
    SCOPED_TRACE(::testing::Message() << "Button=" << c.button_option << " button " << c.button
                                      << " shift " << c.shift << " kaku " << c.sorce_kaku);
    EXPECT_EQ(t.fakes.shell.launched.size(), c.launches ? 1u : 0u);
    // A click that is held back from launching is still recorded, so this is checked apart from
    // the launch. The newest entry stands at position 1 of the list.
    EXPECT_EQ(t.shared().NewList(1).Name, c.recorded ? "道具" : "");
  }
}

// SizeFlag 2 arrives at the shell as show value 3, one more than what is stored. The working
// folder is entered through the runtime before the launch, and so the call's own dir stays empty.
TEST(Launcher, AProgramRunsWithItsRunSizeInItsWorkingFolder) {
  TestApp t;
  t.store().Save("App3", "ExeName", kTool);
  t.store().Save("App3", "WorkDir", "/srv/work");
  t.store().Save("App3", "SizeFlag", "2");
  t.fakes.shell.programs = {kTool};
  ASSERT_TRUE(t.Start());
  // Template mode is switched on by hand so that the launch has something to end.
  t.shared().HinaMode = -1;
  ClickSlot(t, 3);
  ASSERT_EQ(t.fakes.shell.launched.size(), 1u);
  // Template mode ends with the launch, and its menu cell shows raised again.
  EXPECT_EQ(t.shared().HinaMode, 0);
  EXPECT_EQ(t.form().MenuBar.surface().pixel(1, 1), 0xFFA0A0A0u);
  EXPECT_EQ(t.form().MenuBar.surface().pixel(0, 0), 0xFF808080u);
  const auto& call = t.fakes.shell.launched[0];
  EXPECT_EQ(call.verb, "Open");
  EXPECT_EQ(call.file, kTool);
  EXPECT_EQ(call.parameters.text, "");
  EXPECT_TRUE(call.parameters.args.empty());
  EXPECT_EQ(call.dir, "");
  EXPECT_EQ(call.show, 3);
  EXPECT_EQ(t.fakes.runtime.folders, (std::vector<std::string>{"/srv/work"}));
  EXPECT_EQ(t.shared().SelSlot, 3);
}

// The warning beep is the only sign of the failed folder change; the program is started all the
// same.
TEST(Launcher, AMissingWorkingFolderBeepsAndTheLaunchGoesOn) {
  TestApp t;
  t.store().Save("App1", "ExeName", kTool);
  t.store().Save("App1", "WorkDir", "/gone");
  t.fakes.shell.programs = {kTool};
  t.fakes.runtime.missing_folders = {"/gone"};
  ASSERT_TRUE(t.Start());
  ClickSlot(t, 1);
  EXPECT_EQ(t.fakes.user.beeps, (std::vector<std::uint32_t>{0x30}));
  EXPECT_EQ(t.fakes.shell.launched.size(), 1u);
}

// When the entry isn't a program, the associated program becomes the file to open and the entry
// becomes its parameter. The args list holds the path as one unquoted item, so the spaces, quotes,
// $ and ; in it can't split it.
TEST(Launcher, ADocumentOpensWithItsProgramAndOneQuotedParameter) {
  TestApp t;
  const std::string document = "/home/u/My Documents/a \"b\" $c;d.txt";
  t.store().Save("App2", "ExeName", document);
  t.fakes.shell.associations[document] = "/usr/share/applications/viewer.desktop";
  ASSERT_TRUE(t.Start());
  ClickSlot(t, 2);
  ASSERT_EQ(t.fakes.shell.launched.size(), 1u);
  const auto& call = t.fakes.shell.launched[0];
  EXPECT_EQ(call.file, "/usr/share/applications/viewer.desktop");
  EXPECT_EQ(call.parameters.text, "\"" + document + "\"");
  EXPECT_EQ(call.parameters.args, (std::vector<std::string>{document}));
}

// No program is known for this file, so the launcher stops before the shell is called. Recording
// doesn't depend on the launch having worked.
TEST(Launcher, AFileWithoutAProgramBeepsOpensNothingAndIsStillRecorded) {
  TestApp t;
  t.store().Save("App1", "ExeName", "/data/unknown.xyz");
  t.store().Save("App1", "AppName", "謎");
  ASSERT_TRUE(t.Start());
  ClickSlot(t, 1);
  EXPECT_TRUE(t.fakes.shell.launched.empty());
  EXPECT_EQ(t.fakes.user.beeps, (std::vector<std::uint32_t>{0x30}));
  EXPECT_EQ(t.shared().NewList(1).Name, "謎");
}

// Results above 32 count as success and return -1; 32 and below return 0 with a message, so 33 and
// 32 test the border. Codes without a text of their own, such as 8 and 32, get the general message
// with the number in it.
TEST(Launcher, LaunchFileReportsWhatTheShellSays) {
  const struct {
    int result;
    std::int16_t returned;
    const char* message;  // null: no message
  } cases[] = {
      {42, -1, nullptr},
      {33, -1, nullptr},
      {0, 0, "ｼｽﾃﾑﾒﾓﾘ不足,またはﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙが破壊されています"},
      {3, 0, "パスが無効です"},
      {5, 0, "共有ｴﾗｰまたはﾌﾟﾛﾃｸｼｮﾝｴﾗｰ"},
      {31, 0, "関連付けされていません"},
      {8, 0, "その他のエラー\nエラーコード＝8"},
      {32, 0, "その他のエラー\nエラーコード＝32"},
  };
  for (const auto& c : cases) {
    TestApp t;
    ASSERT_TRUE(t.Start());
    t.fakes.shell.result = c.result;
    EXPECT_EQ(t.app().launcher.LaunchFile(HWND{5}, "/x/prog", "", 1), c.returned) << c.result;
    if (c.message) {
      ASSERT_EQ(t.fakes.runtime.boxes.size(), 1u) << c.result;
      EXPECT_EQ(t.fakes.runtime.boxes[0].prompt, c.message);
      EXPECT_EQ(t.fakes.runtime.boxes[0].style, 16);
      EXPECT_EQ(t.fakes.runtime.boxes[0].title, "ぽこぽこ95");
      EXPECT_EQ(t.fakes.user.beeps, (std::vector<std::uint32_t>{0x30}));
    } else {
      EXPECT_TRUE(t.fakes.runtime.boxes.empty()) << c.result;
    }
    // Starting the file as a command line is kept for result 2, so none of these results may lead
    // to it.
    EXPECT_TRUE(t.fakes.runtime.started.empty());
  }
}

// On result 2 the file text is handed whole to the runtime as a command line, with the same show
// value and without the separate parameter. LaunchFile still returns 0, even though this second
// start works.
TEST(Launcher, FileNotFoundStartsTheFileAsACommandLine) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  t.fakes.shell.result = 2;
  EXPECT_EQ(t.app().launcher.LaunchFile(HWND{5}, "/usr/bin/app --flag", "ignored", 3), 0);
  ASSERT_EQ(t.fakes.runtime.started.size(), 1u);
  EXPECT_EQ(t.fakes.runtime.started[0], (std::pair<std::string, int>{"/usr/bin/app --flag", 3}));
  EXPECT_TRUE(t.fakes.runtime.boxes.empty());

  // When that start fails too, its own description is shown.
  t.fakes.runtime.start_failure = FailureKind::kFileNotFound;
  t.app().launcher.LaunchFile(HWND{5}, "/no/such", "", 1);
  // No box was there before the second call, so this one comes from the failed start.
  ASSERT_EQ(t.fakes.runtime.boxes.size(), 1u);
  EXPECT_EQ(t.fakes.runtime.boxes[0].prompt, "ファイルが見つかりません。");
  EXPECT_EQ(t.fakes.runtime.boxes[0].style, 16);
}

// The text form gets quotes around a parameter with a space, while args keeps it without them. An
// empty parameter gives no argument at all, not one empty argument.
TEST(Launcher, ParametersAreQuotedWhereTheyHoldASpace) {
  const struct {
    const char* parameter;
    const char* text;
    std::vector<std::string> args;
  } cases[] = {
      {"", "", {}},
      {"/tmp/plain.txt", "/tmp/plain.txt", {"/tmp/plain.txt"}},
      {"/tmp/with space.txt", "\"/tmp/with space.txt\"", {"/tmp/with space.txt"}},
  };
  for (const auto& c : cases) {
    TestApp t;
    ASSERT_TRUE(t.Start());
    t.app().launcher.LaunchFile(HWND{5}, "/usr/share/applications/v.desktop", c.parameter, 1);
    ASSERT_EQ(t.fakes.shell.launched.size(), 1u);
    EXPECT_EQ(t.fakes.shell.launched[0].parameters.text, c.text);
    EXPECT_EQ(t.fakes.shell.launched[0].parameters.args, c.args);
  }
}

// The extension starts after the first dot in the last part of the path and is cut to three
// characters: MY.DATA.TXT gives DAT, not TXT. Dots in folder names don't count, but the leading
// dot of .bashrc does.
TEST(Launcher, GetExtLooksAtTheFilesOwnNameOnly) {
  const struct {
    const char* name;
    const char* ext;
  } cases[] = {
      {"/tools/a.b/x.exe", "exe"},        {"/tools/a.b/prog", ""},
      {"MY.DATA.TXT", "DAT"},             {"/home/u/.local/bin/app", ""},
      {"/home/u/.bashrc", "bas"},         {"report.md", "md"},
      {"noext", ""},                      {"/docs/表.xlsx", "xls"},
      // Three characters, never a part of one.
      {"/docs/メモ.テキスト", "テキス"},  {"a.éèàb", "éèà"},
  };
  for (const auto& c : cases) EXPECT_EQ(Launcher::GetExt(c.name), c.ext) << c.name;
  // The length of 7 is needed, because a string built from the bare literal would already end at
  // the nul and the cut would go untested.
  EXPECT_EQ(Launcher::CutAtNul(std::string("abc\0def", 7)), "abc");
  EXPECT_EQ(Launcher::CutAtNul("whole"), "whole");
}

TEST(Launcher, FindAssocGivesTheProgramOrNothing) {
  TestApp t;
  t.fakes.shell.associations["/a.txt"] = "/usr/share/applications/ed.desktop";
  EXPECT_EQ(t.app().launcher.FindAssoc("/a.txt"), "/usr/share/applications/ed.desktop");
  EXPECT_EQ(t.app().launcher.FindAssoc("/b.bin"), "");
}

// IconKa at 1 minimizes the window after a launch. With Kakurenbo at 1 as well it is hidden
// instead, and its window state stays normal.
TEST(Launcher, AfterALaunchTheWindowGoesAwayWhenAskedTo) {
  const struct {
    const char* icon_ka;
    const char* kakurenbo;
    bool visible;
    WindowState state;
  } cases[] = {{"0", "0", true, WindowState::kNormal},
               {"1", "0", true, WindowState::kMinimized},
               {"1", "1", false, WindowState::kNormal}};
  for (const auto& c : cases) {
    TestApp t;
    t.store().Save("CheckValue", "IconKa", c.icon_ka);
    t.store().Save("CheckValue", "Kakurenbo", c.kakurenbo);
    t.store().Save("App1", "ExeName", kTool);
    t.fakes.shell.programs = {kTool};
    ASSERT_TRUE(t.Start());
    ClickSlot(t, 1);
    EXPECT_EQ(t.form().visible(), c.visible) << c.icon_ka << c.kakurenbo;
    EXPECT_EQ(t.form().window_state(), c.state) << c.icon_ka << c.kakurenbo;
  }
}

// Sets up a folder as entry 4, opened by the file manager, on a desktop that already has a
// terminal window and an older folder window. A test calls SetUpApp with the option and window
// place it needs, then clicks slot 4 and reads the recorded window moves.
class FolderPlacement : public ::testing::Test {
 protected:
  void SetUpApp(const char* folder_option, double left_twips) {
    t.store().Save("CheckValue", "Folder", folder_option);
    t.store().Save("FormApp", "Left", std::to_string(left_twips));
    t.store().Save("FormApp", "Top", "1500");
    t.store().Save("App4", "ExeName", "/home/u/work");
    t.fakes.shell.associations["/home/u/work"] = t.fakes.shell.file_manager;
    // The list runs from the top window down. The two folder windows spell their class with
    // different capitals, and both have to be recognized.
    t.fakes.user.windows = {{HWND{90}, "xterm"}, {HWND{91}, "Pcmanfm"}};
    // The file manager's new window comes up on top when its process runs.
    t.fakes.shell.on_launch = [this] {
      t.fakes.user.windows.insert(t.fakes.user.windows.begin(), {HWND{92}, "pcmanfm"});
    };
    ASSERT_TRUE(t.Start());
    // Moves made while starting are dropped, so the tests count only those the launch causes.
    t.fakes.user.window_pos.clear();
  }
  TestApp t;
};

// The window is first made topmost and then ordinary again at the same place, which brings it to
// the front without keeping it there. The sum below is 4721 / 15 = 314.7, rounded to 315.
TEST_F(FolderPlacement, TheNewFolderWindowGoesUnderItsSlot) {
  SetUpApp("1", 3000);
  ClickSlot(t, 4);
  ASSERT_EQ(t.fakes.user.window_pos.size(), 2u);
  const auto& first = t.fakes.user.window_pos[0];
  const auto& second = t.fakes.user.window_pos[1];
  EXPECT_EQ(first.hwnd, HWND{92});
  EXPECT_EQ(first.insert_after, HWND_TOPMOST);
  EXPECT_EQ(second.insert_after, HWND_NOTOPMOST);
  // x = (3000 + 11 + 3 * 38 * 15) / 15 to the nearest, y = 1500 / 15 + 32 + 38
  EXPECT_EQ(std::make_tuple(first.x, first.y, first.cx, first.cy),
            std::make_tuple(315, 170, 555, 300));
  EXPECT_EQ(std::make_tuple(second.x, second.y), std::make_tuple(315, 170));
}

// The place under the slot would be 1115, and 1115 + 555 runs past the screen's 1280 pixels. The
// window is moved left to 697, which leaves 28 pixels free.
TEST_F(FolderPlacement, NearTheRightEdgeItEndsShortOfIt) {
  SetUpApp("1", 1000 * 15);
  ClickSlot(t, 4);
  ASSERT_EQ(t.fakes.user.window_pos.size(), 2u);
  EXPECT_EQ(t.fakes.user.window_pos[0].x, 1280 - 555 - 28);
}

// The folder still opens; only the moving of its window depends on the option.
TEST_F(FolderPlacement, WithTheOptionOffItStaysWhereTheFileManagerPutIt) {
  SetUpApp("0", 3000);
  ClickSlot(t, 4);
  EXPECT_EQ(t.fakes.shell.launched.size(), 1u);
  EXPECT_TRUE(t.fakes.user.window_pos.empty());
}

TEST_F(FolderPlacement, WaitingForTheWindowEndsAfterTenCounts) {
  SetUpApp("1", 3000);
  t.fakes.shell.on_launch = nullptr;  // no new window comes
  // Events may already have run during Start, so only the difference is compared.
  const int before = t.fakes.runtime.events_run;
  ClickSlot(t, 4);
  // Each count waits for events first and lets them run once per window walked.
  EXPECT_EQ(t.fakes.runtime.waited, std::vector<int>(10, 200));
  // Two windows are on the desktop, so ten counts walk past twenty windows.
  EXPECT_EQ(t.fakes.runtime.events_run - before, 10 * 2);
  ASSERT_EQ(t.fakes.user.window_pos.size(), 2u);
  EXPECT_EQ(t.fakes.user.window_pos[0].hwnd, HWND{91});  // the folder window there was
}

// The typed path uses the entry's own run size and working folder as a click does: SizeFlag 1
// becomes show value 2. The number box is emptied, and the page shown doesn't change although slot
// 13 is on the second one.
TEST(LaunchByNumber, StartsTheTypedEntryFromAnyPage) {
  TestApp t;
  t.store().Save("App13", "ExeName", kTool);
  t.store().Save("App13", "SizeFlag", "1");
  t.store().Save("App13", "WorkDir", "/srv");
  t.fakes.shell.programs = {kTool};
  ASSERT_TRUE(t.Start());
  t.form().TxtAppNo.SetText("13");
  t.app().launcher.LaunchByNumber();
  ASSERT_EQ(t.fakes.shell.launched.size(), 1u);
  EXPECT_EQ(t.fakes.shell.launched[0].show, 2);
  EXPECT_EQ(t.fakes.runtime.folders, (std::vector<std::string>{"/srv"}));
  EXPECT_EQ(t.form().TxtAppNo.text(), "");
  EXPECT_EQ(t.shared().PageTop, 1);
  EXPECT_EQ(t.shared().NewList(1).Name, "");  // a typed launch is not recorded
}

// A leading zero is refused even though slot 5 exists, so 05 doesn't start it. 32768 is one more
// than 16 bits can hold, and the twenty-digit number is far beyond that; both are passed over
// without an overflow message.
TEST(LaunchByNumber, ANumberThatIsNoSlotStartsNothing) {
  for (const char* typed : {"", "0", "05", "32768", "99999999999999999999"}) {
    TestApp t;
    t.store().Save("App5", "ExeName", kTool);
    t.fakes.shell.programs = {kTool};
    ASSERT_TRUE(t.Start());
    t.form().TxtAppNo.SetText(typed);
    t.app().launcher.LaunchByNumber();
    EXPECT_TRUE(t.fakes.shell.launched.empty()) << typed;
    EXPECT_TRUE(t.fakes.runtime.boxes.empty()) << typed;
  }
}

}  // namespace
}  // namespace poko
