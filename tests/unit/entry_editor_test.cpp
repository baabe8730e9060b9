/*
 * Runs the entry editor dialog inside a test application whose shell, toolkit, runtime and user
 * calls are fakes, so clicks, icons, beeps and sent keys can be checked without a desktop. A modal
 * test first queues a step, then clicks a slot; the click opens the editor, and the step plays the
 * user's part while it is open. What the editor leaves behind is then read from the store, the
 * shared page slots and the pixels of the main bar. Other tests touch the editor directly through
 * the forms object and work its browse panel, some of them on real temporary folders. Entries have
 * to be stored before the application starts.
 */
#include "entries/form_settei.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::SolidPicture;
using testing::TempDir;
using testing::TestApp;

// The first path is registered with the fake shell as a program, the second only as a file with
// icons. The third must equal the system folder the application sees, because the icon library
// buttons are expected to yield paths below it.
constexpr const char* kTool = "/usr/bin/tool";
constexpr const char* kEditor = "/usr/share/applications/editor.desktop";
constexpr const char* kSystem = "/opt/pokopoko95/system";
// The colours differ, so reading one pixel is enough to tell which file's icon was drawn.
constexpr std::uint32_t kToolColour = 0xFF112233, kEditorColour = 0xFF445566;

MouseEvent At(float x, float y, std::int16_t button = 1, std::int16_t shift = 0) {
  return MouseEvent{button, shift, x, y};
}

// Slots are numbered from 1 and lie 38 pixels apart, so slot 3 is hit at x = 38 * 2 + 10 = 86. The
// move and the press go to the slot bar and the click to the launcher, all at the same x.
void ClickSlot(TestApp& t, int n, std::int16_t shift = 0) {
  const float x = 38.0f * (n - 1) + 10;
  t.app().slot_bar.MouseMove(At(x, 10));
  t.app().slot_bar.MouseDown(At(x, 10, 1, shift));
  t.app().launcher.Click(At(x, 12, 1, shift));
}

// The user's part in the editor the next click opens.
void InEditor(TestApp& t, std::function<void(FormSettei&)> play) {
  // The step has to be queued before the click that opens the dialog. The cast to a reference
  // throws if some other form opens, so a wrong dialog cannot pass unnoticed. Callers capture
  // their locals by reference, which holds because the click happens in the same test body.
  t.fakes.toolkit.modal_steps.push_back(
      [play = std::move(play)](Form& form) { play(dynamic_cast<FormSettei&>(form)); });
}

// A started main window whose fakes know a program and a document editor,
// each with one icon of its own colour.
struct EditorTest : ::testing::Test {
  // Sets up the fakes but does not start the application, which leaves each test free to store
  // entries first. Tests that loop over cases build their own TestApp per case and leave this one
  // unstarted.
  void SetUp() override {
    t.fakes.shell.programs = {kTool};
    t.fakes.shell.files[kTool] = {SolidPicture(32, 32, kToolColour)};
    t.fakes.shell.files[kEditor] = {SolidPicture(32, 32, kEditorColour)};
  }
  void Start() { ASSERT_TRUE(t.Start()); }
  FormSettei& Editor() { return t.app().forms.settei(); }
  // (16, 16) is the middle of a 32 x 32 icon.
  std::uint32_t PreviewPixel() { return Editor().PicIm.surface().pixel(16, 16); }

  TestApp t;
};

// Slot 2 holds a launchable program, so the Shift key alone makes this click open the editor
// instead of running it. The nine stored keys must all show up in the dialog, and a cancelled edit
// must reach neither the store nor the page slots.
TEST_F(EditorTest, ShiftClickFillsTheEditorFromTheSlotAndCancelChangesNothing) {
  t.store().Save("App2", "AppName", "道具");
  t.store().Save("App2", "ExeName", kTool);
  t.store().Save("App2", "WorkDir", "/srv/work");
  t.store().Save("App2", "SorceDir", "/srv/data");
  t.store().Save("App2", "SorceKaku", "TXT;");
  t.store().Save("App2", "HinaDir", "/srv/hina");
  t.store().Save("App2", "SizeFlag", "2");
  t.store().Save("App2", "IconFile", kEditor);
  t.store().Save("App2", "IconNo", "0");
  Start();
  // Starts at a value that neither later check expects: 0 while the dialog is open, -1 after it. A
  // step that never ran would therefore fail the test.
  std::int16_t focus_free_inside = 1;
  InEditor(t, [&](FormSettei& editor) {
    focus_free_inside = t.shared().FocusFree;
    EXPECT_EQ(editor.caption(), "アプリケーション設定");
    EXPECT_EQ(editor.TxtApp.text(), "道具");
    EXPECT_EQ(editor.TxtJikou.text(), kTool);
    EXPECT_EQ(editor.TxtWork.text(), "/srv/work");
    EXPECT_EQ(editor.TxtSource.text(), "/srv/data");
    EXPECT_EQ(editor.TxtKaku.text(), "TXT;");
    EXPECT_EQ(editor.TxtHina.text(), "/srv/hina");
    EXPECT_EQ(editor.CmbSize.items(), (std::vector<std::string>{"標準", "最小化", "最大化"}));
    EXPECT_EQ(editor.CmbSize.list_index(), 2);
    // The icon path is kept in the shared state and not in a field of the editor, so it is checked
    // there along with the preview.
    EXPECT_EQ(t.shared().IconPath, kEditor);
    EXPECT_EQ(PreviewPixel(), kEditorColour);
    EXPECT_EQ(editor.PdLb.caption(), "1個め");
    EXPECT_FALSE(editor.SSpDriveDir.visible());
    // This is the height with the browse panel folded away; CmdExit has to bring the editor back
    // to it.
    EXPECT_EQ(editor.height(), 3480);
    // The edit gives Cancel something to discard; without it the checks after the click would hold
    // even if Cancel saved.
    editor.TxtApp.SetText("別の名前");
    editor.CmdTyusi.Click();
  });
  ClickSlot(t, 2, 1);
  EXPECT_EQ(t.fakes.toolkit.modals, (std::vector<std::string>{"FormSettei"}));
  EXPECT_EQ(focus_free_inside, 0);
  EXPECT_EQ(t.shared().FocusFree, -1);
  EXPECT_TRUE(t.fakes.shell.launched.empty());
  EXPECT_EQ(t.store().Get("App2", "AppName"), "道具");
  EXPECT_EQ(t.shared().PageSlots(2).AppName, "道具");
}

// The stored text selects the list entry of the same number, and Set writes that position back. An
// empty value or one outside the list, such as "7", selects entry 0 and is saved as "0".
TEST_F(EditorTest, TheStoredRunSizePicksTheListEntryAndSetStoresThePosition) {
  const struct {
    const char* stored;
    int selected;
    const char* saved;
  } cases[] = {{"0", 0, "0"}, {"1", 1, "1"}, {"2", 2, "2"}, {"", 0, "0"}, {"7", 0, "0"}};
  for (const auto& c : cases) {
    TestApp u;
    // The program must not be empty, since Set on an empty program empties the slot and SizeFlag
    // would be gone.
    u.store().Save("App1", "ExeName", kTool);
    u.store().Save("App1", "SizeFlag", c.stored);
    ASSERT_TRUE(u.Start());
    // No case expects -1, so a dialog that never opened shows up as a failure.
    int selected = -1;
    u.fakes.toolkit.modal_steps.push_back([&](Form& form) {
      auto& editor = dynamic_cast<FormSettei&>(form);
      selected = editor.CmbSize.list_index();
      editor.CmdSetei.Click();
    });
    ClickSlot(u, 1, 1);
    EXPECT_EQ(selected, c.selected) << "stored " << c.stored;
    EXPECT_EQ(u.store().Get("App1", "SizeFlag"), c.saved) << "stored " << c.stored;
  }
}

// The icon source is looked for in order: the entry's own program, then the program associated
// with it, then none. In the last case the path stays empty and the preview is plain 0xFFC0C0C0.
TEST_F(EditorTest, WithoutAnIconFileThePreviewTriesTheProgramThenItsAssociation) {
  const struct {
    const char* exe_name;
    const char* association;
    const char* icon_path;
    std::uint32_t pixel;
  } cases[] = {{kTool, "", kTool, kToolColour},
               {"/home/u/memo.txt", kEditor, kEditor, kEditorColour},
               {"/home/u/memo.txt", "", "", 0xFFC0C0C0}};
  for (const auto& c : cases) {
    TestApp u;
    u.fakes.shell.programs = {kTool};
    u.fakes.shell.files[kTool] = {SolidPicture(32, 32, kToolColour)};
    u.fakes.shell.files[kEditor] = {SolidPicture(32, 32, kEditorColour)};
    // An empty association is not entered at all, so the shell fake knows nothing about that
    // document.
    if (*c.association) u.fakes.shell.associations[c.exe_name] = c.association;
    u.store().Save("App1", "ExeName", c.exe_name);
    ASSERT_TRUE(u.Start());
    u.fakes.toolkit.modal_steps.push_back([&](Form& form) {
      auto& editor = dynamic_cast<FormSettei&>(form);
      // Checked inside the step because the shared path and the preview belong to the editor while
      // it is open.
      EXPECT_EQ(u.shared().IconPath, c.icon_path) << c.exe_name;
      EXPECT_EQ(editor.PicIm.surface().pixel(16, 16), c.pixel) << c.exe_name;
      editor.CmdTyusi.Click();
    });
    ClickSlot(u, 1, 1);
  }
}

// Covers the whole way of a Set: fields to the store, to the page slots in memory, and the
// preview's pixels to the main bar. It works on the second page, so a section number taken from
// the slot alone would write to App3 and fail.
TEST_F(EditorTest, SetStoresTheNineKeysAndPaintsThePreviewOntoTheSlot) {
  t.store().Save("CheckValue", "Temae", "1");
  Start();
  // The section number is the page's first number plus the slot less one: 11 + 3 - 1 = 13.
  t.shared().PageTop = 11;  // page 2: slot 3 is section App13
  t.app().pages.LoadPageSlots(11);
  InEditor(t, [&](FormSettei& editor) {
    editor.TxtApp.SetText("道具");
    editor.TxtJikou.SetText(kTool);
    editor.TxtWork.SetText("/srv/work");
    editor.TxtSource.SetText("/srv/data");
    editor.TxtHina.SetText("/srv/hina");
    editor.TxtKaku.SetText("TXT;DOC;");
    editor.CmbSize.SetListIndex(1);
    // The path is set after the program was typed and before the number, as if the user had chosen
    // this file's icon. The scroll bar counts from 0 and the label from 1, so value 5 reads as the
    // sixth icon while the store receives "5".
    t.shared().IconPath = kTool;
    editor.HS.SetValue(5);  // beyond the file's one icon: blank, but kept
    EXPECT_EQ(editor.PdLb.caption(), "6個め");
    // The position at closing has to end up in SetteiLeft and SetteiTop.
    editor.Move(1500, 900);
    editor.CmdSetei.Click();
  });
  // No Shift is needed here: slot 3 of this page is empty, and a plain click on an empty slot
  // opens the editor.
  ClickSlot(t, 3);
  const std::vector<std::pair<const char*, const char*>> stored = {
      {"AppName", "道具"},      {"ExeName", kTool},          {"SorceDir", "/srv/data"},
      {"SorceKaku", "TXT;DOC;"}, {"WorkDir", "/srv/work"},   {"HinaDir", "/srv/hina"},
      {"SizeFlag", "1"},        {"IconFile", kTool},         {"IconNo", "5"}};
  for (const auto& [key, value] : stored) EXPECT_EQ(t.store().Get("App13", key), value) << key;
  // The page slots must carry the new values at once, without another LoadPageSlots.
  EXPECT_EQ(t.shared().PageSlots(3).ExeName, kTool);
  EXPECT_EQ(t.shared().PageSlots(3).IconNo, "5");
  // The preview is blank grey: that is what the slot shows now.
  EXPECT_EQ(t.form().MainBar.surface().pixel(3 * 38 - 35 + 16, 3 + 16), 0xFFC0C0C0);
  EXPECT_EQ(t.shared().SetteiLeft, 1500);
  EXPECT_EQ(t.shared().SetteiTop, 900);
  // Temae: the main window steps back for the dialog and comes forward after.
  ASSERT_GE(t.fakes.user.window_pos.size(), 2u);
  // Only the last two calls are compared, as other calls may stand before them in the list. The
  // size check above keeps the index from wrapping below zero.
  EXPECT_EQ(t.fakes.user.window_pos[t.fakes.user.window_pos.size() - 2].insert_after, HWND_NOTOPMOST);
  EXPECT_EQ(t.fakes.user.window_pos.back().insert_after, HWND_TOPMOST);
}

// A changed program brings its own icon with number 0, unless the user chose an icon or a number
// in this session; then that choice wins. Typing a program that has no icons leaves the icon file
// empty. Changing only the title must not touch the icon.
TEST_F(EditorTest, AProgramTypedOverTheIconsOwnBringsItsIconUnlessOneWasPicked) {
  constexpr const char* kOther = "/usr/bin/other";
  constexpr const char* kBare = "/usr/bin/bare";
  constexpr std::uint32_t kOtherColour = 0xFF778899;
  const std::string cool = std::string(kSystem) + "/cool.dll";
  // The play member is a std::function because the cases mix lambdas with and without captures,
  // which all have different types.
  struct Case {
    const char* label;
    const char* stored_program;  // with its own icon stored, "" for an empty slot
    std::function<void(FormSettei&)> play;
    std::string icon_file;
    const char* icon_no;
    std::uint32_t shown;  // in the slot after the next page load
  };
  // Builds a step that types one program. The captured pointer is copied, which is enough because
  // the paths are constants or literals.
  const auto type = [](const char* program) {
    return [program](FormSettei& editor) { editor.TxtJikou.SetText(program); };
  };
  // Two colours here come from no icon file. 0xFF3366CC appears when the slot has no icon file, as
  // in an emptied slot. 0xFF808080 appears when the file is known but the number is past its end:
  // the other program has one icon, number 0, and the case stores number 1.
  const Case cases[] = {
      {"typed into an empty slot", "", type(kTool), kTool, "0", kToolColour},
      {"a document: its program's icon", "", type("/home/u/memo.txt"), kEditor, "0",
       kEditorColour},
      {"a program without icons", "", type(kBare), "", "0", 0xFF3366CC},
      {"typed over another program", kOther, type(kTool), kTool, "0", kToolColour},
      {"the same program keeps its icon", kOther,
       [](FormSettei& editor) { editor.TxtApp.SetText("改名"); }, kOther, "0", kOtherColour},
      {"a number picked on the scroll bar stays", kOther,
       [](FormSettei& editor) {
         // The number is chosen before the program is typed; this order is what the case tests,
         // since the later typing must not reset the choice.
         editor.HS.SetValue(1);
         editor.TxtJikou.SetText(kTool);
       },
       kOther, "1", 0xFF808080},
      {"a library picked stays", kOther,
       [](FormSettei& editor) {
         // Button 8 takes the cool.dll library of the system folder as the icon file, with number
         // 0.
         editor.CmdSansyo(8).Click();
         editor.TxtJikou.SetText(kTool);
       },
       cool, "0", 0xFFAA0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TestApp u;
    u.fakes.shell.programs = {kTool, kOther, kBare};
    u.fakes.shell.files[kTool] = {SolidPicture(32, 32, kToolColour)};
    u.fakes.shell.files[kOther] = {SolidPicture(32, 32, kOtherColour)};
    u.fakes.shell.files[kEditor] = {SolidPicture(32, 32, kEditorColour)};
    u.fakes.shell.files[cool] = {SolidPicture(32, 32, 0xFFAA0000)};
    u.fakes.shell.associations["/home/u/memo.txt"] = kEditor;
    // The entry makes the library exist for the application. Its value does not matter for this: 0
    // here and 16 in the icon library test both let the button find it.
    u.fakes.runtime.attributes[cool] = 0;
    // For an empty name nothing is stored, so the editor opens on a slot without any entry.
    if (*c.stored_program) {
      u.store().Save("App1", "ExeName", c.stored_program);
      u.store().Save("App1", "IconFile", c.stored_program);
      u.store().Save("App1", "IconNo", "0");
    }
    ASSERT_TRUE(u.Start());
    u.fakes.toolkit.modal_steps.push_back([&](Form& form) {
      auto& editor = dynamic_cast<FormSettei&>(form);
      c.play(editor);
      editor.CmdSetei.Click();
    });
    ClickSlot(u, 1, 1);
    EXPECT_EQ(u.store().Get("App1", "IconFile"), c.icon_file);
    EXPECT_EQ(u.store().Get("App1", "IconNo"), c.icon_no);
    EXPECT_EQ(u.shared().PageSlots(1).IconFile, c.icon_file);
    // Loading and drawing again replaces the preview pixels that Set painted with what the stored
    // file and number give. For slot 1 the icon starts at x = 38 - 35 = 3, so its middle is pixel
    // (19, 19).
    u.app().pages.LoadPageSlots(1);
    u.app().slot_bar.DrawSlotIcons();
    EXPECT_EQ(u.form().MainBar.surface().pixel(1 * 38 - 35 + 16, 3 + 16), c.shown);
  }
}

// Set with the program cleared and the delete button must have the same result, so both run
// through the same checks.
TEST_F(EditorTest, SetWithAnEmptyProgramEmptiesTheSlotLikeDelete) {
  for (const bool by_delete : {false, true}) {
    TestApp u;
    u.store().Save("App4", "ExeName", kTool);
    u.store().Save("App4", "AppName", "道具");
    u.store().Save("App4", "SizeFlag", "2");
    ASSERT_TRUE(u.Start());
    u.fakes.toolkit.modal_steps.push_back([&](Form& form) {
      auto& editor = dynamic_cast<FormSettei&>(form);
      if (by_delete) {
        editor.CmdSakujo.Click();
      } else {
        editor.TxtJikou.SetText("");
        editor.CmdSetei.Click();
      }
    });
    ClickSlot(u, 4, 1);
    // The last argument is returned when the key does not exist. Getting "gone" back proves that
    // the key was removed and not saved as empty text.
    EXPECT_EQ(u.store().Get("App4", "AppName", "gone"), "gone");
    EXPECT_EQ(u.store().Get("App4", "SizeFlag", "gone"), "gone");
    EXPECT_EQ(u.shared().PageSlots(4).AppName, "");
    // In memory an emptied slot has SizeFlag "0", not an empty text.
    EXPECT_EQ(u.shared().PageSlots(4).SizeFlag, "0");
    EXPECT_EQ(u.form().MainBar.surface().pixel(4 * 38 - 35 + 5, 3 + 5), 0xFF3366CC);
    // The slot is empty now: a plain click opens the editor.
    u.fakes.toolkit.modal_steps.push_back([](Form& form) {
      dynamic_cast<FormSettei&>(form).CmdTyusi.Click();
    });
    // The first dialog came from a Shift click and this one from a plain click, which makes two in
    // the list.
    ClickSlot(u, 4);
    EXPECT_EQ(u.fakes.toolkit.modals.size(), 2u);
    EXPECT_TRUE(u.fakes.shell.launched.empty());
  }
}

TEST_F(EditorTest, EscClosesWithoutChangeAndHelpSendsF1) {
  t.store().Save("App1", "ExeName", kTool);
  Start();
  InEditor(t, [&](FormSettei& editor) {
    // Help only sends the key and leaves the editor open, so the step can go on typing and then
    // leave with Esc, key code 27.
    editor.CmdHelp.Click();
    editor.TxtJikou.SetText("/other");
    std::int16_t escape = 27;
    editor.on_key_press(escape);
  });
  ClickSlot(t, 1, 1);
  EXPECT_EQ(t.fakes.runtime.sent_keys, (std::vector<std::string>{"{F1}"}));
  EXPECT_EQ(t.store().Get("App1", "ExeName"), kTool);
  EXPECT_TRUE(t.app().forms.settei().TxtJikou.text().empty()) << "a fresh editor at the next touch";
}

// A path waiting in PassText is spread over the fields when the editor is created. The title is
// the file name up to its first dot, so "My.Data.txt" gives "My", and both folder fields get the
// part before the last slash. A path without a slash fills the program field only.
TEST_F(EditorTest, ADroppedPathFillsTheFields) {
  const std::string shell32 = std::string(kSystem) + "/shell32.dll";
  const struct {
    const char* path;
    bool folder;
    bool library;
    const char* title;
    const char* folder_field;
    // A program gives its own path, a document its associated program, and a folder the
    // shell32.dll library if there is one. Otherwise the path is empty.
    std::string icon_path;
  } cases[] = {
      {"/usr/bin/tool", false, true, "tool", "/usr/bin", kTool},
      {"/home/u/My.Data.txt", false, true, "My", "/home/u", kEditor},
      {"/home/u/Pictures", true, true, "Pictures", "/home/u", shell32},
      {"/home/u/Pictures", true, false, "Pictures", "/home/u", ""},
      {"/home/u/notes.odt", false, true, "notes", "/home/u", ""},
      {"relative", false, true, "", "", ""},
  };
  for (const auto& c : cases) {
    TestApp u;
    u.fakes.shell.programs = {kTool};
    u.fakes.shell.files[kTool] = {SolidPicture(32, 32, kToolColour)};
    u.fakes.shell.files[kEditor] = {SolidPicture(32, 32, kEditorColour)};
    u.fakes.shell.files[shell32] = {SolidPicture(32, 32, 0xFF00AA00)};
    u.fakes.shell.associations["/home/u/My.Data.txt"] = kEditor;
    // The value 16 marks the path as a folder and 0 as an ordinary file; the library below only
    // needs an entry to be found.
    u.fakes.runtime.attributes[c.path] = c.folder ? 16 : 0;
    if (c.library) u.fakes.runtime.attributes[shell32] = 16;
    ASSERT_TRUE(u.Start());
    // Must come before the first touch of the editor, which reads the path as it is created and
    // then empties PassText.
    u.shared().PassText = c.path;
    FormSettei& editor = u.app().forms.settei();
    SCOPED_TRACE(c.path);
    EXPECT_EQ(editor.TxtJikou.text(), c.path);
    EXPECT_EQ(editor.TxtApp.text(), c.title);
    EXPECT_EQ(editor.TxtWork.text(), c.folder_field);
    EXPECT_EQ(editor.TxtSource.text(), c.folder_field);
    EXPECT_EQ(u.shared().IconPath, c.icon_path);
    EXPECT_EQ(editor.PdLb.caption(), "1個め");
    EXPECT_TRUE(u.shared().PassText.empty());
  }
}

// Buttons 1, 3 and 4 choose files, so the folder lists shrink to 2835 to make room for the file
// list. Buttons 2, 5 and 6 choose folders and use the full 4815.
TEST_F(EditorTest, EachBrowseButtonUnfoldsThePanelAtItsPlace) {
  Start();
  FormSettei& editor = Editor();
  const struct {
    int button;
    bool files;
    // The heights are given one by one because they do not follow from the panel's top by a fixed
    // distance: 2970 - 750 is 2220, but 3810 - 1550 is 2260. For buttons 1 and 5 the unfolded
    // editor is lower than the folded one.
    double list_width, panel_top, height;
  } cases[] = {{1, true, 2835, 750, 2970},  {5, false, 4815, 1160, 3375},
               {2, false, 4815, 1550, 3810}, {6, false, 4815, 1940, 4215},
               {3, true, 2835, 2330, 4605},  {4, true, 2835, 3020, 5280}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // The panel is not closed between cases, so each click also has to move and resize a panel
    // that is already open.
    editor.CmdSansyo(c.button).Click();
    EXPECT_EQ(t.shared().BrowseTarget, c.button);
    EXPECT_TRUE(editor.SSpDriveDir.visible());
    EXPECT_TRUE(editor.DriveAM.visible());
    EXPECT_TRUE(editor.DirAM.visible());
    EXPECT_EQ(editor.FileAM.visible(), c.files);
    EXPECT_EQ(editor.Cmb.visible(), c.files);
    EXPECT_EQ(editor.DriveAM.width(), c.list_width);
    EXPECT_EQ(editor.DirAM.width(), c.list_width);
    EXPECT_EQ(editor.SSpDriveDir.top(), c.panel_top);
    EXPECT_EQ(editor.height(), c.height);
    EXPECT_EQ(editor.width(), 5895);
  }
  editor.CmdExit.Click();
  EXPECT_FALSE(editor.SSpDriveDir.visible());
  EXPECT_EQ(editor.height(), 3480);
}

TEST_F(EditorTest, TheIconLibrariesAreTheSystemFoldersOnes) {
  const std::string cool = std::string(kSystem) + "/cool.dll";
  // Two icons of different colours, so the test can tell number 0 from number 1. No shell32.dll is
  // registered, which is the failing case for button 7.
  t.fakes.shell.files[cool] = {SolidPicture(32, 32, 0xFFAA0000), SolidPicture(32, 32, 0xFF00AA00)};
  t.fakes.runtime.attributes[cool] = 16;
  Start();
  FormSettei& editor = Editor();
  t.shared().IconPath = kTool;
  // A number other than 0 shows both results below: a library that is not there leaves it at 1,
  // while one that is found sets it back to 0.
  editor.HS.SetValue(1);
  // Opens the panel first, to show that a library button folds it even when its library cannot be
  // found.
  editor.CmdSansyo(4).Click();
  editor.CmdSansyo(7).Click();  // no shell32.dll here: the icon stays
  EXPECT_EQ(t.shared().IconPath, kTool);
  EXPECT_EQ(editor.HS.value(), 1);
  EXPECT_FALSE(editor.SSpDriveDir.visible());
  EXPECT_EQ(editor.height(), 3480);
  editor.CmdSansyo(8).Click();
  EXPECT_EQ(t.shared().IconPath, cool);
  EXPECT_EQ(editor.HS.value(), 0);
  EXPECT_EQ(PreviewPixel(), 0xFFAA0000);
  editor.HS.SetValue(1);
  EXPECT_EQ(PreviewPixel(), 0xFF00AA00);
  EXPECT_EQ(editor.PdLb.caption(), "2個め");
  editor.HS.SetValue(100);
  EXPECT_EQ(editor.PdLb.caption(), "101個め");
  EXPECT_EQ(PreviewPixel(), 0xFFC0C0C0);
  EXPECT_EQ(t.shared().IconPath, cool) << "a number past the last icon keeps the file";
}

// Browsing a real folder: clicks in the file list fill what the button that
// opened the panel names.
TEST_F(EditorTest, FileListClicksFillTheFieldsOfTheBrowseButton) {
  TempDir dir;
  const std::string folder = dir.path().string();
  for (const char* name : {"launch.sh", "MY.DATA.TXT", "README", "picture.png"}) {
    std::ofstream(dir.file(name)) << "x";
  }
  const std::string script = folder + "/launch.sh";
  // Registered as a program so that the script counts as its own icon source.
  t.fakes.shell.programs.insert(script);
  t.fakes.shell.files[script] = {SolidPicture(32, 32, kToolColour)};
  t.fakes.shell.files[folder + "/picture.png"] = {SolidPicture(32, 32, 0xFF0000AA)};
  t.fakes.shell.files[folder + "/README"] = {SolidPicture(32, 32, 0xFF00AAAA)};
  Start();
  FormSettei& editor = Editor();
  // Opening the folder here also points the file list at it, and the click helper below depends on
  // that.
  editor.DirAM.SetPath(folder);
  // Looks the file up by name, so the test does not depend on its place in the list. A name not
  // listed ends only the helper, with a failure.
  auto click = [&](const std::string& name) {
    const auto& files = editor.FileAM.files();
    const auto found = std::find(files.begin(), files.end(), name);
    ASSERT_NE(found, files.end()) << name;
    editor.FileAM.ClickFile(static_cast<int>(found - files.begin()));
  };

  editor.CmdSansyo(1).Click();
  // Old extensions and an old icon number are put in so that the click can be seen to clear them:
  // both belong to the previous program.
  editor.TxtKaku.SetText("OLD;");
  editor.HS.SetValue(3);
  click("launch.sh");
  EXPECT_EQ(editor.TxtJikou.text(), script);
  EXPECT_EQ(editor.TxtWork.text(), folder);
  EXPECT_EQ(editor.TxtSource.text(), folder);
  // The title taken from the file list is the name without its extension, in capitals.
  EXPECT_EQ(editor.TxtApp.text(), "LAUNCH");
  EXPECT_EQ(editor.TxtKaku.text(), "");
  EXPECT_EQ(editor.HS.value(), 0);
  EXPECT_EQ(editor.PdLb.caption(), "1個め");
  EXPECT_EQ(t.shared().IconPath, script);
  click("README");  // no association: the file's own icon
  EXPECT_EQ(t.shared().IconPath, folder + "/README");
  EXPECT_EQ(editor.TxtApp.text(), "README");

  editor.CmdSansyo(3).Click();
  editor.TxtKaku.SetText("");
  // Each click adds an extension and a semicolon. For MY.DATA.TXT it is the text after the first
  // dot, cut to three characters: "DAT;". README has no extension and adds the semicolon alone,
  // which gives "DAT;;".
  click("MY.DATA.TXT");
  click("README");
  EXPECT_EQ(editor.TxtKaku.text(), "DAT;;");

  editor.CmdSansyo(4).Click();
  click("picture.png");
  EXPECT_EQ(t.shared().IconPath, folder + "/picture.png");
  EXPECT_EQ(PreviewPixel(), 0xFF0000AA);

  editor.CmdSansyo(5).Click();
  click("launch.sh");  // a folder field takes nothing from the file list
  EXPECT_EQ(editor.TxtWork.text(), folder);
}

TEST_F(EditorTest, FolderListClicksFillTheFolderFieldsAndTheRootLosesItsSlash) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "data");
  Start();
  FormSettei& editor = Editor();
  editor.DirAM.SetPath(dir.path().string());
  const auto& entries = editor.DirAM.entries();
  // The sub-folders come after the folders on the path, and "data" is the only one, so it is the
  // last entry.
  const int child = static_cast<int>(entries.size()) - 1;
  ASSERT_EQ(entries[static_cast<std::size_t>(child)].path, (dir.path() / "data").string());
  const struct {
    int button;
    // A pointer to the member lets one loop check a different text box for each button.
    TextBox FormSettei::*field;
  } cases[] = {{2, &FormSettei::TxtSource}, {5, &FormSettei::TxtWork}, {6, &FormSettei::TxtHina}};
  for (const auto& c : cases) {
    editor.CmdSansyo(c.button).Click();
    editor.DirAM.ClickEntry(child);
    EXPECT_EQ((editor.*c.field).text(), (dir.path() / "data").string()) << c.button;
    EXPECT_EQ(editor.FileAM.path(), (dir.path() / "data").string());
    // Entry 0 is the root. Its path "/" loses the closing slash and leaves an empty text. The next
    // round uses the same child index again, so this click must leave the entries of the list in
    // place.
    editor.DirAM.ClickEntry(0);
    EXPECT_EQ((editor.*c.field).text(), "") << "the root, cut to nothing";
  }
  // Button 1 chooses a program, so a click on a folder only changes the view and must not fill a
  // folder field.
  editor.CmdSansyo(1).Click();
  editor.TxtWork.SetText("kept");
  editor.DirAM.ClickEntry(child);
  EXPECT_EQ(editor.TxtWork.text(), "kept");
}

TEST_F(EditorTest, PatternsAndDrivesThatFailChangeNothing) {
  TempDir dir;
  std::ofstream(dir.file("a.png")) << "x";
  std::ofstream(dir.file("b.txt")) << "x";
  Start();
  FormSettei& editor = Editor();
  EXPECT_EQ(editor.Cmb.text(), "*.*");
  EXPECT_EQ(editor.Cmb.items(), (std::vector<std::string>{"*.EXE", "*.ICO", "*.BMP", "*.DLL", "*.*"}));
  editor.DirAM.SetPath(dir.path().string());
  EXPECT_EQ(editor.FileAM.files().size(), 2u);
  editor.Cmb.SetText("*.PNG");
  std::int16_t enter = 13;
  editor.Cmb.on_key_press(enter);
  EXPECT_EQ(editor.FileAM.files(), (std::vector<std::string>{"a.png"}));
  editor.Cmb.SetText("../*");
  editor.Cmb.on_key_press(enter);
  EXPECT_EQ(editor.FileAM.pattern(), "*.PNG");
  // Entry 4 is "*.*". Choosing it from the list applies it without Enter, so both files are back.
  editor.Cmb.SetListIndex(4);
  EXPECT_EQ(editor.FileAM.files().size(), 2u);

  const std::string before = editor.DirAM.path();
  // This path was never created, so the change fails with a warning beep. The folder list stays
  // where it was, and the drive list has to return to the drive of that folder so that the two
  // agree.
  editor.DriveAM.SetDrive(dir.file("no-such-volume"));
  EXPECT_EQ(t.fakes.user.beeps.back(), MB_ICONWARNING);
  EXPECT_TRUE(t.fakes.runtime.boxes.empty()) << "a missing folder is no missing disk";
  EXPECT_EQ(editor.DirAM.path(), before);
  EXPECT_EQ(editor.DriveAM.drive(), editor.DriveAM.DriveOf(before));
}

}  // namespace
}  // namespace poko
