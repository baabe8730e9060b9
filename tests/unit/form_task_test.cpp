/*
 * Checks the tray icon, its menu and its timer in a whole program run on fakes. Entries and
 * options go into the store before Start; the tests then call the handlers of the icon, the timer
 * and the menu items directly and read launches, popups, focus and beeps from what the fakes
 * recorded. Menu items 1 to 10 mirror the ten slots of the current page, and 11 to 14 are a
 * separator, the exit, a separator and cancel. The exit item ends the program without asking,
 * while AppExit asks first.
 */
#include "bars/form_task.h"

#include <gtest/gtest.h>

#include "entries/form_settei.h"
#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::ProgramEnded;
using testing::TestApp;

constexpr const char* kTool = "/usr/bin/tool";
constexpr const char* kNotes = "/home/user/notes.txt";
constexpr const char* kEditor = "/usr/share/applications/editor.desktop";

struct TrayTest : ::testing::Test {
  void Start() { ASSERT_TRUE(t.Start()); }
  // Slots are numbered through the pages, ten to a page, so App11 is the first entry of the second
  // page. Call it before Start, which reads the entries into the menu.
  void Entry(int slot_number, const char* title, const char* program) {
    const std::string section = "App" + std::to_string(slot_number);
    t.store().Save(section, "AppName", title);
    t.store().Save(section, "ExeName", program);
  }
  FormTask& Tray() { return t.app().tray.window(); }
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (int i = 1; i <= 14; ++i) captions.push_back(Tray().M(i).caption());
    return captions;
  }
  // Tells which icon file is showing: the tray's picture is compared by its pixels with the one
  // the fake toolkit holds under that name.
  const std::vector<std::uint32_t>& Pixels(const char* file) {
    return t.fakes.toolkit.pictures.at(file).pixels;
  }

  TestApp t;
};

TEST_F(TrayTest, StartUpPutsTheIconInTheTrayWithThePageInItsMenu) {
  Entry(1, "メモ帳", kTool);
  Entry(2, "", kTool);     // no title
  Entry(4, "題だけ", "");  // a title without a program is shown as it is
  Start();
  ASSERT_TRUE(t.app().tray.loaded());
  FormTask& tray = Tray();
  EXPECT_TRUE(tray.Tray.visible());
  EXPECT_EQ(tray.Tray.tool_tip(), "ぽこぽこ９５");
  EXPECT_EQ(tray.Tray.picture().pixels, Pixels("trayswim1.png"));
  EXPECT_FALSE(tray.visible()) << "the tray window itself is never shown";
  EXPECT_EQ(Captions(), (std::vector<std::string>{"メモ帳", "?", "", "題だけ", "", "", "", "", "",
                                                  "", "-", "ぽこ終了", "-", "ｷｬﾝｾﾙ"}));
  EXPECT_TRUE(tray.M(11).separator());
  EXPECT_TRUE(tray.Timer1.enabled()) << "Swim is on in a new store";
}

TEST_F(TrayTest, TheMenuFollowsThePagesAndTheEntryEditor) {
  Entry(1, "一頁", kTool);
  Entry(11, "二頁", kTool);
  Entry(12, "", kTool);
  Start();
  t.app().pages.PageNext();
  EXPECT_EQ(Tray().M(1).caption(), "二頁");
  EXPECT_EQ(Tray().M(2).caption(), "?");
  EXPECT_EQ(Tray().M(3).caption(), "");

  // The editor names slot 3 (an empty slot opens it).
  t.fakes.toolkit.modal_steps.push_back([](Form& form) {
    // Runs inside the modal editor that the click below opens, so it has to be queued beforehand.
    // The cast to a reference throws if another form comes up instead.
    auto& editor = dynamic_cast<FormSettei&>(form);
    editor.TxtApp.SetText("新しい");
    editor.TxtJikou.SetText(kTool);
    editor.CmdSetei.Click();
  });
  t.fakes.shell.programs = {kTool};
  // Slots are 38 wide here, so 2 * 38 + 10 = 86 lies 10 into the third one. On the second page
  // that is slot 13, yet the menu shows it as item 3.
  t.app().slot_bar.MouseMove({1, 0, 2 * 38 + 10, 10});
  t.app().slot_bar.MouseDown({1, 0, 2 * 38 + 10, 10});
  t.app().launcher.Click({1, 0, 2 * 38 + 10, 12});
  EXPECT_EQ(Tray().M(3).caption(), "新しい");
}

TEST_F(TrayTest, WithTaskOffThereIsNoTrayWindowAndPagingMakesNone) {
  t.store().Save("CheckValue", "Task", "0");
  Entry(11, "二頁", kTool);
  Start();
  t.app().pages.PageNext();
  EXPECT_FALSE(t.app().tray.loaded());
}

TEST_F(TrayTest, TheIconSwimsEverySecondOnlyWhileSwimIsOn) {
  Start();
  FormTask& tray = Tray();
  // Start-up shows the first picture, so the ticks go 2, 1, 2; the third one proves that the
  // change keeps alternating.
  const std::vector<const char*> pictures = {"trayswim2.png", "trayswim1.png", "trayswim2.png"};
  for (const char* expected : pictures) {
    tray.Timer1.on_timer();
    EXPECT_EQ(tray.Tray.picture().pixels, Pixels(expected)) << expected;
  }
  EXPECT_EQ(tray.Timer1.interval(), 1000);
  t.app().tray.SetSwim(false);
  EXPECT_FALSE(tray.Timer1.enabled());
  t.app().tray.SetSwim(true);
  EXPECT_TRUE(tray.Timer1.enabled());

  // The option is read at start-up, so trying it switched off takes a second program with a store
  // of its own.
  TestApp still;
  still.store().Save("CheckValue", "Swim", "0");
  ASSERT_TRUE(still.Start());
  EXPECT_FALSE(still.app().tray.window().Timer1.enabled());
}

TEST_F(TrayTest, TheLeftButtonBringsTheMainWindowBackTheRightOneShowsTheMenu) {
  Start();
  struct Case {
    const char* name;
    std::function<void(FormApp&)> put_away;
  };
  const std::vector<Case> cases = {
      {"minimised", [](FormApp& form) { form.SetWindowState(WindowState::kMinimized); }},
      {"hidden", [](FormApp& form) { form.Hide(); }},
  };
  for (const Case& c : cases) {
    c.put_away(t.form());
    t.fakes.toolkit.focused.clear();
    Tray().Tray.on_mouse_down({1, 0, 0, 0});
    EXPECT_EQ(t.form().window_state(), WindowState::kNormal) << c.name;
    EXPECT_TRUE(t.form().visible()) << c.name;
    EXPECT_EQ(t.fakes.toolkit.focused, std::vector<std::string>{"LT"}) << c.name;
  }
  EXPECT_TRUE(t.fakes.toolkit.popups.empty());
  Tray().Tray.on_mouse_down({2, 0, 0, 0});
  EXPECT_EQ(t.fakes.toolkit.popups, std::vector<std::string>{"a"});
  t.fakes.toolkit.focused.clear();
  // Button 4 is the middle one: it neither opens a second menu nor gives the main window the
  // focus.
  Tray().Tray.on_mouse_down({4, 0, 0, 0});
  EXPECT_EQ(t.fakes.toolkit.popups.size(), 1u);
  EXPECT_TRUE(t.fakes.toolkit.focused.empty());
}

TEST_F(TrayTest, AMenuItemStartsItsEntryAndNothingElse) {
  Entry(1, "道具", kTool);
  t.store().Save("App1", "WorkDir", "/srv/work");
  t.store().Save("App1", "SizeFlag", "2");
  Entry(2, "メモ", kNotes);
  Entry(3, "不明", "/home/user/unknown.xyz");
  // What the menu must leave alone: minimising, template mode, the recent list.
  t.store().Save("CheckValue", "IconKa", "1");
  t.fakes.shell.programs = {kTool};
  // The notes are not a program, so the launch must go to the associated editor with the file as
  // its argument.
  t.fakes.shell.associations[kNotes] = kEditor;
  Start();
  t.shared().HinaMode = -1;

  Tray().M(1).Click();
  ASSERT_EQ(t.fakes.shell.launched.size(), 1u);
  EXPECT_EQ(t.fakes.shell.launched[0].file, kTool);
  // SizeFlag 2 turns into show value 3, maximised in the Windows API; the entry below without the
  // flag gets 1, a normal window.
  EXPECT_EQ(t.fakes.shell.launched[0].show, 3);
  EXPECT_EQ(t.fakes.runtime.folders, std::vector<std::string>{"/srv/work"});

  Tray().M(2).Click();
  ASSERT_EQ(t.fakes.shell.launched.size(), 2u);
  EXPECT_EQ(t.fakes.shell.launched[1].file, kEditor);
  EXPECT_EQ(t.fakes.shell.launched[1].parameters.args, std::vector<std::string>{kNotes});
  EXPECT_EQ(t.fakes.shell.launched[1].show, 1);

  // Nothing opens it: the warning beep, no launch. An empty slot does nothing.
  Tray().M(3).Click();
  Tray().M(4).Click();
  EXPECT_EQ(t.fakes.shell.launched.size(), 2u);
  EXPECT_EQ(t.fakes.user.beeps, std::vector<std::uint32_t>{MB_ICONWARNING});

  EXPECT_EQ(t.form().window_state(), WindowState::kNormal);
  EXPECT_TRUE(t.form().visible());
  EXPECT_EQ(t.shared().HinaMode, -1);
  EXPECT_TRUE(t.shared().NewList(1).Name.empty());
}

TEST_F(TrayTest, TheExitItemEndsAtOnceWithoutTheFinalWrites) {
  t.store().Save("CheckValue", "Manbo", "1");
  t.store().Save("FormManbo", "Left", "1500");
  Start();
  // This name, the height below and the mascot's move exist only in memory; the checks after the
  // end show that none of them reached the store.
  t.shared().NewList(1).Name = "この回の記録";
  t.shared().SetteiTop = 300;
  t.app().mascot.window().Move(4500, 3000);
  // Kept as a reference because the icon and timer are read after the unload: unloading has to
  // hide the one and stop the other while the object lives on.
  FormTask& tray = Tray();
  EXPECT_THROW(tray.M(FormTask::kExitItem).Click(), ProgramEnded);
  EXPECT_TRUE(t.fakes.runtime.boxes.empty()) << "no question";
  EXPECT_FALSE(t.app().tray.loaded());
  EXPECT_FALSE(tray.Tray.visible());
  EXPECT_FALSE(tray.Timer1.enabled());
  EXPECT_FALSE(t.app().mascot.open());
  EXPECT_EQ(t.shared().ManboLeft, 4500);
  const auto later = t.Reopen();
  EXPECT_EQ(later->Get("New1", "Name"), "");
  EXPECT_EQ(later->Get("FormSettei", "Top"), "");
  EXPECT_EQ(later->Get("FormManbo", "Left"), "1500") << "only a drag stores the mascot's place";
}

TEST_F(TrayTest, CancelAndTheSeparatorsDoNothing) {
  Start();
  for (int item : {11, FormTask::kCancelItem, 13}) Tray().M(item).Click();
  EXPECT_TRUE(Tray().Tray.visible());
  EXPECT_TRUE(t.fakes.shell.launched.empty());
  EXPECT_TRUE(t.fakes.runtime.calls.empty());
}

TEST_F(TrayTest, TheOrderlyEndTakesTheIconAwayOnlyOnceTheUserConfirms) {
  Start();
  t.fakes.runtime.answers = {vbCancel};
  FormTask& tray = Tray();
  t.form().AppExit();
  EXPECT_TRUE(tray.Tray.visible());
  EXPECT_THROW(t.form().AppExit(), ProgramEnded);
  EXPECT_FALSE(t.app().tray.loaded());
  EXPECT_FALSE(tray.Tray.visible());
}

TEST_F(TrayTest, UnloadingAndLoadingAgainMakesAFreshIcon) {
  Entry(1, "道具", kTool);
  Start();
  // Moves the icon on to the second picture, so that finding the first one after the reload proves
  // a new start.
  Tray().Timer1.on_timer();
  t.app().tray.Unload();
  EXPECT_FALSE(t.app().tray.loaded());
  t.app().tray.Unload();  // a second time: nothing
  t.app().tray.Load();
  ASSERT_TRUE(t.app().tray.loaded());
  EXPECT_TRUE(Tray().Tray.visible());
  EXPECT_EQ(Tray().Tray.picture().pixels, Pixels("trayswim1.png"));
  EXPECT_EQ(Tray().M(1).caption(), "道具");
}

}  // namespace
}  // namespace poko
