/*
 * Checks what a drop does, depending on where it lands: on a program, folder or empty slot of the
 * main bar, or on a tool bar button. Scene stores three entries and the fake shell's and runtime's
 * answers, Start brings the app up, and Drop sends paths to the middle of a slot. The results are
 * read back from what the fakes recorded: launches, message boxes, beeps and modal forms. Options
 * have to be given to Scene's constructor, because they are stored before the start.
 */
#include "launcher/drops.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::FakeRuntime;
using testing::TestApp;

constexpr const char* kEditor = "/usr/share/applications/editor.desktop";
constexpr const char* kViewer = "/usr/bin/viewer";
constexpr const char* kDocs = "/home/u/docs";
constexpr const char* kNote = "/home/u/my note.txt";
constexpr const char* kQuestion = "このファイルは正常に\n読み込めないかもしれません\n続けますか？";

// The middle of slot n.
float SlotX(int n) { return 38.0f * n - 19; }

// Leaves source and non_local at their defaults, which makes this a drop of local paths from
// another program. Tests for the filer or for other URLs set those members afterwards.
DropEvent DropOf(std::vector<std::string> paths, float x) {
  DropEvent drop;
  drop.x = x;
  drop.y = 10;
  drop.paths = std::move(paths);
  return drop;
}

// A main window whose page holds a document editor on slot 1 (maximised),
// a viewer program on slot 2 (with a working folder) and a folder on slot
// 3; slot 4 on is empty. The options are stored before the start.
using Options = std::map<std::string, std::string>;

// The note is associated with the editor on slot 1 and not with the viewer on slot 2, which is
// what decides whether the question appears. Paths given the attribute 16 are treated as folders;
// 16 + 2 checks that a further bit does not hide this.
struct Scene {
  explicit Scene(const Options& options = {}) {
    for (const auto& [key, value] : options) t.store().Save("CheckValue", key, value);
    t.store().Save("App1", "ExeName", kEditor);
    t.store().Save("App1", "AppName", "編集");
    t.store().Save("App1", "SizeFlag", "2");
    t.store().Save("App2", "ExeName", kViewer);
    t.store().Save("App2", "AppName", "表示");
    t.store().Save("App2", "WorkDir", "/srv/work");
    t.store().Save("App3", "ExeName", kDocs);
    t.fakes.shell.programs = {kViewer};
    t.fakes.shell.associations[kNote] = kEditor;
    t.fakes.runtime.attributes[kDocs] = 16;
    t.fakes.runtime.attributes[kNote] = 0;
    t.fakes.runtime.attributes["/home/u/pics"] = 16 + 2;
  }
  // Clears what the start itself may have recorded, so that the tests can compare whole lists of
  // beeps and boxes.
  void Start() {
    ASSERT_TRUE(t.Start());
    t.fakes.user.beeps.clear();
    t.fakes.runtime.boxes.clear();
  }
  // SlotX gives the middle of the slot, 57 for slot 2, which keeps these drops clear of the
  // borders that the first test probes.
  void Drop(std::vector<std::string> paths, int slot) {
    DropOnMainBar(t.app(), DropOf(std::move(paths), SlotX(slot)));
  }
  std::vector<std::string> Prompts() const {
    std::vector<std::string> prompts;
    for (const FakeRuntime::Box& box : t.fakes.runtime.boxes) prompts.push_back(box.prompt);
    return prompts;
  }
  // The files the shell was asked to open, each with its parameter text.
  std::vector<std::pair<std::string, std::string>> Opened() const {
    // Pairs are kept in launch order, so comparing the list also checks that items open in the
    // order they were dropped.
    std::vector<std::pair<std::string, std::string>> opened;
    for (const auto& call : t.fakes.shell.launched) {
      opened.emplace_back(call.file, call.parameters.text);
    }
    return opened;
  }

  TestApp t;
};

// Builds Scene with no options. Tests that need options, or a fresh app for each table row, create
// a Scene of their own under TEST instead.
struct DropTest : ::testing::Test, Scene {};

TEST_F(DropTest, TheDropPointPicksTheSlotAndItsTag) {
  Start();
  // A slot owns its left border but not its right one: 37.9 is still slot 1, while 38 is slot 2.
  // For 379, nine whole slots fit (9 * 38 = 342), so the drop lands on slot 10.
  const struct {
    float x;
    int slot;
  } cases[] = {{0, 1}, {37.9f, 1}, {38, 2}, {75, 2}, {76, 3}, {379, 10}};
  for (const auto& c : cases) {
    // Slot 1 opens the note without a question, so every drop is seen through.
    DropOnMainBar(t.app(), DropOf({kNote}, c.x));
    EXPECT_EQ(t.shared().OnSlot, c.slot) << c.x;
    EXPECT_EQ(t.form().DragTag, "ImOnPD_" + std::to_string(c.slot)) << c.x;
  }
}

TEST(Drops, WhileTheRecentViewIsShownADropDoesNothingAtAll) {
  // Both options are switched on so that an ignored drop can be told from a handled one: a handled
  // drop could ask its question or minimise the window.
  Scene s(Options{{"DrogDrop", "1"}, {"IconKa", "1"}});
  s.Start();
  TestApp& t = s.t;
  t.form().RecentView = -1;
  t.app().recent.ToggleRecentView();
  // Slots 1 to 4 cover the four kinds of target: editor, viewer, folder and empty.
  for (int slot : {1, 2, 3, 4}) s.Drop({kNote}, slot);
  EXPECT_TRUE(t.fakes.shell.launched.empty());
  EXPECT_TRUE(t.fakes.runtime.boxes.empty());
  EXPECT_TRUE(t.fakes.toolkit.modals.empty());
  EXPECT_FALSE(t.app().forms.dir_sentaku.loaded());
  EXPECT_EQ(t.form().window_state(), WindowState::kNormal);
}

TEST_F(DropTest, OnAnEmptySlotTheFirstItemPrefillsTheEditorWhenSomethingOpensIt) {
  // Registered both as something the shell can open and as a file with a picture, so the drop gets
  // past the refusal tested next and the editor has an icon path to show.
  const std::string entry = "/usr/share/applications/game.desktop";
  t.fakes.shell.programs.insert(entry);
  t.fakes.shell.files[entry] = {testing::SolidPicture(32, 32, 0xFF00AA00)};
  Start();
  std::vector<std::string> seen;
  t.fakes.toolkit.modal_steps.push_back([&](Form& form) {
    // The cast to a reference throws if another form is shown. The values are copied here because
    // the form is unloaded before the test goes on.
    auto& editor = dynamic_cast<FormSettei&>(form);
    seen = {editor.TxtJikou.text(), editor.TxtApp.text(),
            editor.CmbSize.text(),  std::to_string(editor.CmbSize.items().size()),
            t.shared().IconPath,    std::to_string(t.shared().FocusFree)};
    form.Unload();
  });
  Drop({entry, kNote}, 5);
  EXPECT_EQ(t.fakes.toolkit.modals, std::vector<std::string>{"FormSettei"});
  // The name "game" is the dropped file's name without folder and extension. The second item, the
  // note, leaves no trace in the form.
  EXPECT_EQ(seen, (std::vector<std::string>{entry, "game", "標準", "3", entry, "0"}));
  EXPECT_EQ(t.shared().SelSlot, 5);
  EXPECT_EQ(t.shared().FocusFree, -1);
  EXPECT_TRUE(t.shared().PassText.empty());
  EXPECT_TRUE(t.fakes.runtime.boxes.empty());
}

TEST_F(DropTest, OnAnEmptySlotAnItemNothingOpensIsRefused) {
  Start();
  // Attribute 0 makes the path an existing plain file, so the refusal comes from the missing
  // association and not from a missing file.
  t.fakes.runtime.attributes["/home/u/data.bin"] = 0;
  Drop({"/home/u/data.bin"}, 6);
  ASSERT_EQ(t.fakes.runtime.boxes.size(), 1u);
  EXPECT_EQ(t.fakes.runtime.boxes[0].prompt, "関連付けされてません!!");
  EXPECT_EQ(t.fakes.runtime.boxes[0].style, vbOKOnly | vbExclamation);
  EXPECT_EQ(t.fakes.runtime.boxes[0].title, "ぽこぽこ95");
  EXPECT_TRUE(t.fakes.toolkit.modals.empty());
  // The path stays in PassText after a refusal, whereas the accepted drop above leaves it empty.
  EXPECT_EQ(t.shared().PassText, "/home/u/data.bin");
}

TEST_F(DropTest, OnAFolderSlotAFileOpensTheCopyDialogAndAFolderIsRefused) {
  Start();
  Drop({kNote}, 3);
  ASSERT_TRUE(t.app().forms.dir_sentaku.loaded());
  EXPECT_TRUE(t.app().forms.dir_sentaku().visible());
  EXPECT_EQ(t.shared().SelSlot, 3);
  EXPECT_EQ(t.form().DropList, std::vector<std::string>{kNote});
  t.app().forms.dir_sentaku().CmdCansel.Click();

  // Reset so that the check below can show that a refused drop does not select the slot.
  t.shared().SelSlot = 0;
  // One folder in the list is enough to refuse the whole drop; the note beside it is not offered
  // for copying either.
  Drop({"/home/u/pics", kNote}, 3);
  EXPECT_EQ(Prompts(), std::vector<std::string>{"ﾌｫﾙﾀﾞのｺﾋﾟｰ･移動はだめです"});
  EXPECT_EQ(t.fakes.runtime.boxes[0].style, vbOKOnly | vbExclamation);
  EXPECT_FALSE(t.app().forms.dir_sentaku.loaded());
  EXPECT_EQ(t.shared().SelSlot, 0);
  EXPECT_TRUE(t.fakes.runtime.file_calls.empty());
}

// The question comes at most once per drop and covers both items. On slot 1 the first item belongs
// to the editor and the second has no association, yet nothing is asked, so the second item does
// not raise the question.
TEST(Drops, OnAProgramSlotEachItemOpensWithItAfterTheQuestionWhereAsked) {
  const struct {
    const char* drog_drop;
    int slot;
    std::deque<int> answers;
    bool asked, opened;
  } cases[] = {
      {"0", 2, {}, false, true},      // no question at all
      {"1", 1, {}, false, true},      // the note belongs to this editor
      {"1", 2, {vbYes}, true, true},  // it belongs to another program
      {"1", 2, {vbNo}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.drog_drop) + " on slot " + std::to_string(c.slot));
    Scene s(Options{{"DrogDrop", c.drog_drop}});
    s.Start();
    s.t.fakes.runtime.answers = c.answers;
    s.Drop({kNote, "/home/u/b c.txt"}, c.slot);
    const std::string program = c.slot == 1 ? kEditor : kViewer;
    EXPECT_EQ(s.Prompts(),
              c.asked ? std::vector<std::string>{kQuestion} : std::vector<std::string>{});
    if (c.asked) {
      EXPECT_EQ(s.t.fakes.runtime.boxes[0].style, vbYesNo | vbQuestion);
    }
    // Two launches with one quoted path each, not one launch with both paths. The quotes keep the
    // blanks in the names from splitting them.
    const std::vector<std::pair<std::string, std::string>> both = {
        {program, "\"/home/u/my note.txt\""}, {program, "\"/home/u/b c.txt\""}};
    EXPECT_EQ(s.Opened(), c.opened ? both : decltype(both){});
    for (const auto& call : s.t.fakes.shell.launched) {
      // SizeFlag 2 on slot 1 becomes show value 3; slot 2 has no stored flag and gets 1.
      EXPECT_EQ(call.show, c.slot == 1 ? 3 : 1);
      EXPECT_EQ(call.verb, "Open");
      // The launch itself carries no folder. The working folder is made current through the
      // runtime instead, and just for slot 2, the one that has a folder stored.
      EXPECT_EQ(call.dir, "");
    }
    EXPECT_EQ(s.t.shared().NewList(1).Name, c.opened ? (c.slot == 1 ? "編集" : "表示") : "");
    EXPECT_EQ(s.t.fakes.runtime.folders, c.opened && c.slot == 2
                                             ? std::vector<std::string>{"/srv/work"}
                                             : std::vector<std::string>{});
  }
}

TEST(Drops, IconKaSendsTheWindowAwayAfterTheQuestionWhateverTheAnswer) {
  // A minimised window still counts as visible and a hidden one keeps its normal state, so both
  // values are needed to tell the two ways of going away apart.
  const struct {
    const char* kakurenbo;
    int answer;
    bool visible;
    WindowState state;
  } cases[] = {{"0", vbYes, true, WindowState::kMinimized},
               {"0", vbNo, true, WindowState::kMinimized},
               {"1", vbNo, false, WindowState::kNormal}};
  for (const auto& c : cases) {
    Scene s(Options{{"DrogDrop", "1"}, {"IconKa", "1"}, {"Kakurenbo", c.kakurenbo}});
    s.Start();
    s.t.fakes.runtime.answers = {c.answer};
    s.Drop({kNote}, 2);
    EXPECT_EQ(s.t.form().visible(), c.visible) << c.kakurenbo << c.answer;
    EXPECT_EQ(s.t.form().window_state(), c.state) << c.kakurenbo << c.answer;
  }
}

TEST_F(DropTest, AFailingStepShowsItsNumberAndTheDropGoesOn) {
  Start();
  // Making this folder current fails with error 76. The note is still opened afterwards, so the
  // failing step does not end the drop.
  t.fakes.runtime.missing_folders = {"/srv/work"};
  Drop({kNote}, 2);
  ASSERT_EQ(t.fakes.runtime.boxes.size(), 1u);
  EXPECT_EQ(t.fakes.runtime.boxes[0].prompt, "エラー番号：76");
  EXPECT_EQ(t.fakes.runtime.boxes[0].style, vbOKOnly | vbCritical);
  EXPECT_EQ(t.fakes.user.beeps, std::vector<std::uint32_t>{MB_ICONWARNING});
  EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(DropTest, FromAnotherProgramEveryLocalPathCountsAndAnyOtherURLIsRefused) {
  Start();
  Drop({kNote, "/home/u/b c.txt", "/home/u/z"}, 2);
  EXPECT_EQ(t.form().DropList, (std::vector<std::string>{kNote, "/home/u/b c.txt", "/home/u/z"}));
  EXPECT_EQ(Opened().size(), 3u);

  t.fakes.shell.launched.clear();
  DropEvent drop = DropOf({kNote}, SlotX(2));
  // The flag refuses the whole drop, although the path that comes with it is local and opened a
  // moment ago.
  drop.non_local = true;
  DropOnMainBar(t.app(), drop);
  EXPECT_TRUE(t.fakes.shell.launched.empty());
  EXPECT_EQ(t.fakes.user.beeps, std::vector<std::uint32_t>{MB_ICONWARNING});
}

// The filer's lists as a drop brings them: the file list's file or the
// folder list's selected folder, by the list the drag began in.
TEST_F(DropTest, FromTheFilerTheListTheDragBeganInGivesTheItem) {
  testing::TempDir dir;
  const std::string folder = dir.path().string();
  std::filesystem::create_directory(dir.file("sub"));
  { std::ofstream(dir.file("a b.txt")) << "x"; }
  // Ties the file to the editor on slot 1, where it is dropped.
  t.fakes.shell.associations[dir.file("a b.txt")] = kEditor;
  Start();
  FrmFiler& filer = t.app().forms.filer();
  filer.Dir1.SetPath(folder);
  ASSERT_EQ(filer.File1.path(), folder);
  filer.Combo1.SetListIndex(1);
  filer.File1.ClickFile(0);
  // Pressing the mouse in a list records where the drag began, 0 for the file list and 1 for the
  // folder list, so it has to come before the drop.
  filer.File1.on_mouse_down(MouseEvent{});
  EXPECT_EQ(t.form().DragSource, 0);
  // The path in the event must not turn up in DropList: once source names a filer list, the item
  // is taken from that list's selection.
  DropEvent drop = DropOf({"/ignored"}, SlotX(1));
  drop.source = &filer.File1;
  DropOnMainBar(t.app(), drop);
  EXPECT_EQ(t.form().DropList, std::vector<std::string>{dir.file("a b.txt")});

  // The last entry is the new subfolder, the only one inside the temporary folder.
  const int sub = static_cast<int>(filer.Dir1.entries().size()) - 1;
  filer.Dir1.ClickEntry(sub);
  filer.Dir1.on_mouse_down(MouseEvent{});
  EXPECT_EQ(t.form().DragSource, 1);
  drop.source = &filer.Dir1;
  t.fakes.runtime.attributes[dir.file("sub")] = 16;
  DropOnMainBar(t.app(), drop);
  EXPECT_EQ(t.form().DropList, std::vector<std::string>{dir.file("sub")});
  EXPECT_EQ(t.fakes.toolkit.dragged, (std::vector<std::string>{"File1", "Dir1"}));
}

TEST_F(DropTest, OnTheToolBarTheEditorsAndPlayersOpenTheFileAndOthersBeep) {
  Start();
  // Makes the shell launch fail, so each accepted drop is recorded twice: first as the shell call,
  // then as the runtime's start.
  t.fakes.shell.result = SE_ERR_FNF;  // no such program: the designed tools start by name
  const struct {
    int button;
    const char* file;
  } cases[] = {{5, "notepad.exe"},
               {6, "Wordpad.exe"},
               {7, "Mspaint.exe"},
               {10, "SNDREC32.exe"},
               {12, "MPLAYER.exe"},
               {8, ""},
               {1, ""},
               {19, ""}};
  // Holds blanks, both kinds of quotes, a dollar sign and a semicolon, characters that would
  // change the argument if a command line were split or expanded on the way.
  const std::string path = "/home/u/it's \"a\" $(x); b.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    t.fakes.shell.launched.clear();
    t.fakes.runtime.started.clear();
    t.fakes.runtime.started_arguments.clear();
    t.fakes.user.beeps.clear();
    // Buttons are 20 wide, so 20 * 5 - 10 = 90 is the middle of button 5.
    t.app().tool_bar.DragDrop(DropOf({path}, 20.0f * c.button - 10));
    EXPECT_EQ(t.shared().OnTool, c.button);
    // An empty name marks a button that takes no files: it beeps and launches nothing.
    if (*c.file == '\0') {
      EXPECT_TRUE(t.fakes.shell.launched.empty());
      EXPECT_EQ(t.fakes.user.beeps, std::vector<std::uint32_t>{0xFFFFFFFF});
      continue;
    }
    ASSERT_EQ(t.fakes.shell.launched.size(), 1u);
    EXPECT_EQ(t.fakes.shell.launched[0].file, c.file);
    // The shell text gets one pair of quotes around the path and leaves the quotes inside it as
    // they are; the start below receives the path without the added pair.
    EXPECT_EQ(t.fakes.shell.launched[0].parameters.text, "\"" + path + "\"");
    EXPECT_EQ(t.fakes.shell.launched[0].show, 1);
    // The fallback start hands the path on as one argument, untouched.
    ASSERT_EQ(t.fakes.runtime.started.size(), 1u);
    EXPECT_EQ(t.fakes.runtime.started[0].first, c.file);
    EXPECT_EQ(t.fakes.runtime.started_arguments[0], std::vector<std::string>{path});
    EXPECT_TRUE(t.fakes.user.beeps.empty());
  }
}

}  // namespace
}  // namespace poko
