/*
 * Drives the template-mode dialog that copies a template to a new file and starts an editor on it,
 * with fakes standing in for message boxes, file copies and launches. The fixture stores the
 * settings of slot 3 first, starts the program on the first Open() and passes the template name to
 * the form through the shared PassText. A test then picks a folder, types a name, clicks OK and
 * reads back what the fakes recorded. Answers to the yes/no question have to be queued before the
 * click that asks it. Tests that open the dialog again cancel the previous one first, so that it
 * loads anew with the values just set.
 */
#include "entries/form_hina_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::FakeRuntime;
using testing::TestApp;
using FileCall = FakeRuntime::FileCall;

// Used twice in SetUp(), as the slot's ExeName and as a program the fake shell knows; both must
// stay the same path.
constexpr const char* kEditor = "/usr/bin/editor";
// An OK-only box leaves nothing to choose, so tests queue answers for the yes/no question and not
// for warnings.
constexpr int kWarning = vbOKOnly | vbExclamation;

// Slot 3 with real data-file and template folders; the dialog as the
// template dialog opens it, with MEMO.TXT picked.
class HinaInputTest : public ::testing::Test {
 protected:
  // Runs before Start(), so the settings are in the store when the program starts. The folders are
  // made on disk for the folder list to show, while the template file is only an entry in the fake
  // runtime.
  void SetUp() override {
    std::filesystem::create_directories(docs_ + "/sub");
    std::filesystem::create_directories(templates_);
    t_.store().Save("App3", "ExeName", kEditor);
    t_.store().Save("App3", "AppName", "メモ");
    t_.store().Save("App3", "SorceDir", docs_);
    t_.store().Save("App3", "SorceKaku", "TXT");
    // Stored with a trailing slash, yet TemplatePath() is expected with a single slash before
    // MEMO.TXT, so joining folder and name must not double it.
    t_.store().Save("App3", "HinaDir", templates_ + "/");
    t_.store().Save("App3", "WorkDir", "/srv/work");
    t_.store().Save("App3", "SizeFlag", "0");
    t_.fakes.shell.programs = {kEditor};
    t_.fakes.runtime.attributes[templates_ + "/MEMO.TXT"] = 0;
  }

  // Starts the program once and may be called repeatedly in a test. PassText has to be set before
  // hina_input(), as the form takes the template name from it while loading. HinaMode is -1 for on
  // and 0 for off. The beeps are cleared here but the boxes are not, so loops that count boxes
  // clear them themselves.
  FormHinaInput& Open(const std::string& template_name = "MEMO.TXT") {
    if (!started_) {
      EXPECT_TRUE(t_.Start());
      started_ = true;
    }
    t_.fakes.user.beeps.clear();
    t_.shared().SelSlot = 3;
    t_.shared().HinaMode = -1;
    t_.shared().PassText = template_name;
    return t_.app().forms.hina_input();
  }

  // The boxes shown, each the template mode's warning after a beep.
  std::vector<std::string> Warnings() {
    std::vector<std::string> prompts;
    for (const FakeRuntime::Box& box : runtime().boxes) {
      EXPECT_EQ(box.style, kWarning);
      EXPECT_EQ(box.title, "ひな形モード");
      prompts.push_back(box.prompt);
    }
    // Ties beeps to boxes one for one: two prompts need exactly two MB_ICONWARNING entries, so a
    // silent warning fails as well as a stray beep.
    EXPECT_EQ(t_.fakes.user.beeps, std::vector<std::uint32_t>(prompts.size(), MB_ICONWARNING));
    return prompts;
  }

  FakeRuntime& runtime() { return t_.fakes.runtime; }

  // Has to stay above docs_ and templates_: members are initialised in declaration order, and both
  // of those call t_.dir.
  TestApp t_;
  bool started_ = false;
  const std::string docs_ = t_.dir.file("docs");
  const std::string templates_ = t_.dir.file("templates");
};

TEST_F(HinaInputTest, LaidOutAsDesigned) {
  FormHinaInput& dialog = Open();
  EXPECT_EQ(dialog.caption(), "データファイル作成 (ひな形モード)");
  EXPECT_FALSE(dialog.control_box());
  const struct {
    const Control& control;
    double left, top, width, height;
  } places[] = {
      {dialog.Label1(1), 60, 120, 2775, 435},    {dialog.Label1(0), 3060, 120, 2955, 435},
      {dialog.Drive1, 120, 600, 2655, 315},      {dialog.Dir1, 120, 900, 2655, 1155},
      {dialog.TxtNewFile, 3120, 600, 2775, 315}, {dialog.CmdKido, 3960, 1680, 915, 375},
      {dialog.CmdCancel, 4980, 1680, 915, 375},
  };
  for (const auto& p : places) {
    SCOPED_TRACE(p.control.name());
    EXPECT_EQ(p.control.left(), p.left);
    EXPECT_EQ(p.control.top(), p.top);
    EXPECT_EQ(p.control.width(), p.width);
    EXPECT_EQ(p.control.height(), p.height);
    EXPECT_EQ(p.control.font(), (Font{"ＭＳ ゴシック", 9.75, false}));
  }
  EXPECT_EQ(dialog.Label1(1).caption(), "ファイルを格納するフォルダを指定して下さい。 ");
  EXPECT_EQ(dialog.Label1(0).caption(), "新ファイル名を入力して下さい。 (拡張子を除く)");
  EXPECT_EQ(dialog.Label1(0).fore_color(), Color{0x00FF0000});
  EXPECT_EQ(dialog.CmdKido.caption(), "ＯＫ");
  EXPECT_EQ(dialog.CmdCancel.caption(), "ｷｬﾝｾﾙ");
  // The inside holds the buttons, with the designed frame around it.
  EXPECT_EQ(dialog.width(), 6060 + 6 * 15);
  // With 15 units to a pixel, 6 pixels of frame make the width 6150, and 25 pixels of frame and
  // title bar make the height 2535.
  EXPECT_EQ(dialog.height(), 2160 + 25 * 15);
  EXPECT_EQ(dialog.Dir1.path(), docs_);
  EXPECT_EQ(dialog.Drive1.drive(), "/");
  EXPECT_EQ(dialog.TemplateExt(), ".TXT");
  EXPECT_EQ(dialog.TemplatePath(), templates_ + "/MEMO.TXT");
  EXPECT_TRUE(runtime().boxes.empty());
  dialog.CmdCancel.Click();
}

TEST_F(HinaInputTest, OpensUnderTheMainWindowRightAligned) {
  FormHinaInput& first = Open();
  // Cancel unloads the form; the next Open() then loads it again and works out its place from the
  // main window's new position.
  first.CmdCancel.Click();
  t_.form().Move(9000, 3000);
  FormHinaInput& dialog = Open();
  const WindowSize main = t_.fakes.toolkit.SizeOnScreen(t_.form());
  EXPECT_EQ(dialog.top(), 3000 + main.height);
  // Right edges meet: the main window ends at 9000 plus its on-screen width, and the dialog starts
  // its own width to the left of that.
  EXPECT_EQ(dialog.left(), 9000 + main.width - dialog.width());
  dialog.CmdCancel.Click();
}

TEST_F(HinaInputTest, AMissingDataFileFolderClosesTheDialogAtOnce) {
  for (const char* folder : {"missing", ""}) {
    // Each case needs its own program because SorceDir must be stored before Start(). The empty
    // setting is stored as it is, without going through dir.file().
    TestApp t;
    t.store().Save("App3", "ExeName", kEditor);
    t.store().Save("App3", "SorceDir", *folder ? t.dir.file(folder) : "");
    ASSERT_TRUE(t.Start());
    t.shared().SelSlot = 3;
    t.shared().PassText = "MEMO.TXT";
    FormHinaInput& dialog = t.app().forms.hina_input();
    // The form unloads itself while loading, but the reference returned for it can still be asked
    // for its state.
    EXPECT_TRUE(dialog.unloaded());
    ASSERT_EQ(t.fakes.runtime.boxes.size(), 1u);
    EXPECT_EQ(t.fakes.runtime.boxes[0].prompt, "ﾃﾞｰﾀﾌｧｲﾙﾌｫﾙﾀﾞｰが存在しません");
    EXPECT_EQ(t.fakes.runtime.boxes[0].style, kWarning);
    EXPECT_EQ(t.fakes.runtime.boxes[0].title, "ひな形モード");
    EXPECT_EQ(t.shared().PassText, "");
  }
}

// The template's extension is appended to whatever was typed, even if that already ends in one,
// giving REPORT.TXT.TXT. Only the part from the last dot counts, so memo.old.txt gives .txt, and a
// template without a dot adds nothing.
TEST_F(HinaInputTest, TheNewNameTakesTheTemplatesExtension) {
  const struct {
    const char* template_name;
    const char* typed;
    bool in_root;
    std::string new_path;
  } cases[] = {
      {"MEMO.TXT", "REPORT", false, docs_ + "/sub/REPORT.TXT"},
      {"MEMO.TXT", "REPORT.TXT", false, docs_ + "/sub/REPORT.TXT.TXT"},
      {"MEMO", "REPORT", false, docs_ + "/sub/REPORT"},
      {"memo.old.txt", "新しい報告", false, docs_ + "/sub/新しい報告.txt"},
      {"MEMO.TXT", "REPORT", true, "/REPORT.TXT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.new_path);
    FormHinaInput& dialog = Open(c.template_name);
    // Answering No leaves the dialog open and copies nothing, so NewPath() can still be read after
    // the click.
    runtime().answers = {vbNo};
    if (c.in_root) {
      // Entry 0 is the root folder, where the path must come out as /REPORT.TXT and not with two
      // slashes.
      dialog.Dir1.ClickEntry(0);
    } else {
      // The folders inside the current one come last in the list, and sub is the only one made in
      // docs_.
      dialog.Dir1.ClickEntry(static_cast<int>(dialog.Dir1.entries().size()) - 1);
    }
    dialog.TxtNewFile.SetText(c.typed);
    dialog.CmdKido.Click();
    EXPECT_EQ(dialog.NewPath(), c.new_path);
    EXPECT_FALSE(dialog.unloaded());
    dialog.CmdCancel.Click();
  }
}

TEST_F(HinaInputTest, EnterMovesToOkAndAnEmptyNameDoesNothing) {
  FormHinaInput& dialog = Open();
  // 13 is the carriage return. Enter moves the focus to the OK button without pressing it, so no
  // box appears yet.
  std::int16_t key = 13;
  dialog.TxtNewFile.on_key_press(key);
  EXPECT_EQ(t_.fakes.toolkit.focused.back(), "CmdKido");
  EXPECT_TRUE(runtime().boxes.empty());
  dialog.CmdKido.Click();
  EXPECT_TRUE(runtime().boxes.empty());
  EXPECT_FALSE(dialog.unloaded());
  dialog.CmdCancel.Click();
}

TEST_F(HinaInputTest, OkAsksThenCopiesLaunchesAndEndsTemplateMode) {
  FormHinaInput& dialog = Open();
  FormApp& main = t_.form();
  // Raised looks on the left of the menu pictures, pressed ones on the right.
  constexpr std::uint32_t kRaised = 0xFF102030, kPressed = 0xFF405060;
  // The sheet is split at x = 36 into two plain colours, so one pixel of the menu bar tells which
  // look was painted.
  Picture source = testing::SolidPicture(72, 54, kRaised);
  for (int y = 0; y < 54; ++y) {
    for (int x = 36; x < 72; ++x) source.pixels[static_cast<std::size_t>(y) * 72 + x] = kPressed;
  }
  main.MenuBarSource.SetPicture(source);
  main.PaintMenuCell(11, true);
  // Proves the cell is pressed beforehand; without it the later check for kRaised could pass
  // although OK had repainted nothing.
  ASSERT_EQ(main.MenuBar.surface().pixel(5, 5), kPressed);
  runtime().answers = {vbYes};
  dialog.TxtNewFile.SetText("REPORT");
  dialog.CmdKido.Click();

  const std::string new_path = docs_ + "/REPORT.TXT";
  ASSERT_EQ(runtime().boxes.size(), 1u);
  EXPECT_EQ(runtime().boxes[0].prompt, templates_ + "/MEMO.TXT を\n\n" + new_path +
                                           " へコピーして起動します\n\nよろしいですか？");
  EXPECT_EQ(runtime().boxes[0].style, vbYesNo | vbQuestion);
  EXPECT_EQ(runtime().boxes[0].title, "ひな形モード");
  EXPECT_EQ(runtime().file_calls,
            (std::vector<FileCall>{{"FileCopy", templates_ + "/MEMO.TXT", new_path}}));
  // The slot's WorkDir is made the current folder for the launch.
  EXPECT_EQ(runtime().folders, std::vector<std::string>{"/srv/work"});
  ASSERT_EQ(t_.fakes.shell.launched.size(), 1u);
  EXPECT_EQ(t_.fakes.shell.launched[0].file, kEditor);
  // The new file goes to the editor as one argument, and the template itself is never passed on.
  EXPECT_EQ(t_.fakes.shell.launched[0].parameters.args, std::vector<std::string>{new_path});
  EXPECT_EQ(t_.fakes.shell.launched[0].show, 1);
  EXPECT_EQ(t_.shared().HinaMode, 0);
  // Ending template mode also paints menu cell 11 back to its raised look, along with setting
  // HinaMode to 0.
  EXPECT_EQ(main.MenuBar.surface().pixel(5, 5), kRaised);
  EXPECT_TRUE(dialog.unloaded());
  EXPECT_EQ(t_.shared().PassText, "");
  EXPECT_TRUE(t_.fakes.user.beeps.empty());
}

TEST_F(HinaInputTest, NoOrCancelKeepsTemplateModeOn) {
  FormHinaInput& dialog = Open();
  runtime().answers = {vbNo};
  dialog.TxtNewFile.SetText("REPORT");
  dialog.CmdKido.Click();
  EXPECT_FALSE(dialog.unloaded());
  EXPECT_TRUE(runtime().file_calls.empty());
  dialog.CmdCancel.Click();
  EXPECT_TRUE(dialog.unloaded());
  EXPECT_EQ(t_.shared().PassText, "");
  EXPECT_EQ(t_.shared().HinaMode, -1);
  EXPECT_TRUE(t_.fakes.shell.launched.empty());
}

TEST_F(HinaInputTest, AnExistingFileIsNeverReplaced) {
  // There before the test, or appearing between the test and the copy.
  for (const bool appears_meanwhile : {false, true}) {
    SCOPED_TRACE(appears_meanwhile);
    FormHinaInput& dialog = Open();
    // The same program serves both passes, so boxes and file attributes left by the first would
    // spoil the second.
    runtime().boxes.clear();
    const std::string new_path = docs_ + "/REPORT.TXT";
    runtime().attributes.erase(new_path);
    if (appears_meanwhile) {
      runtime().answers = {vbYes};
      // The existence test finds nothing and the question is asked; the copy then fails with this
      // kind and must lead to the same warning.
      runtime().file_failures[new_path] = FailureKind::kFileAlreadyExists;
    } else {
      // An entry in attributes makes the file exist, so the warning comes before any question and
      // no answer is queued.
      runtime().attributes[new_path] = 0;
    }
    dialog.TxtNewFile.SetText("REPORT");
    dialog.CmdKido.Click();
    // After the question, when the file appeared meanwhile.
    ASSERT_EQ(runtime().boxes.size(), appears_meanwhile ? 2u : 1u);
    EXPECT_EQ(runtime().boxes.back().prompt, "すでにファイルが存在しています!!");
    EXPECT_EQ(runtime().boxes.back().style, kWarning);
    EXPECT_EQ(runtime().boxes.back().title, "ひな形モード");
    EXPECT_EQ(t_.fakes.user.beeps, std::vector<std::uint32_t>{MB_ICONWARNING});
    EXPECT_FALSE(dialog.unloaded());
    EXPECT_TRUE(t_.fakes.shell.launched.empty());
    EXPECT_EQ(t_.shared().HinaMode, -1);
    dialog.CmdCancel.Click();
  }
}

TEST_F(HinaInputTest, AFailingCopyShowsItsNumberAndStartsNothing) {
  FormHinaInput& dialog = Open();
  runtime().answers = {vbYes};
  runtime().file_failures[docs_ + "/REPORT.TXT"] = FailureKind::kDiskFull;
  dialog.TxtNewFile.SetText("REPORT");
  dialog.CmdKido.Click();
  ASSERT_EQ(runtime().boxes.size(), 2u);
  // Box 0 is the question and box 1 the error; 61 is Visual Basic's number for a full disk.
  EXPECT_EQ(runtime().boxes[1].prompt, "エラー番号＝61\nディスクがいっぱいです。");
  EXPECT_EQ(runtime().boxes[1].style, kWarning);
  EXPECT_EQ(runtime().boxes[1].title, "ひな形モード");
  EXPECT_TRUE(t_.fakes.shell.launched.empty());
  // The copy comes before both the folder change and the launch, so its failure must leave both
  // undone.
  EXPECT_TRUE(runtime().folders.empty());
  EXPECT_FALSE(dialog.unloaded());
  EXPECT_EQ(t_.shared().HinaMode, -1);
  dialog.CmdCancel.Click();
}

TEST_F(HinaInputTest, ANameThatWouldLeaveThePickedFolderIsRefused) {
  // The explicit length 7 keeps the NUL and the letters after it; built from the literal alone,
  // the string would end at RE. A NUL is refused with the same message as a slash.
  for (const std::string& name :
       {std::string("../REPORT"), std::string("a/b"), std::string("RE\0PORT", 7)}) {
    FormHinaInput& dialog = Open();
    runtime().boxes.clear();
    dialog.TxtNewFile.SetText(name);
    dialog.CmdKido.Click();
    EXPECT_EQ(Warnings(), std::vector<std::string>{"ファイル名に \"/\" は使えません!!"});
    EXPECT_TRUE(runtime().file_calls.empty());
    EXPECT_FALSE(dialog.unloaded());
    dialog.CmdCancel.Click();
  }
}

TEST_F(HinaInputTest, AFolderOpensOnOneClick) {
  FormHinaInput& dialog = Open();
  // The entry is looked up by path because its index depends on how deep the temporary folder
  // lies.
  const auto& entries = dialog.Dir1.entries();
  const auto sub = std::find_if(entries.begin(), entries.end(),
                                [&](const FolderEntry& e) { return e.path == docs_ + "/sub"; });
  ASSERT_NE(sub, entries.end());
  dialog.Dir1.ClickEntry(static_cast<int>(sub - entries.begin()));
  EXPECT_EQ(dialog.Dir1.path(), docs_ + "/sub");
  dialog.CmdCancel.Click();
}

TEST_F(HinaInputTest, TheTemplateDialogComesFromTheSlotsClick) {
  ASSERT_TRUE(t_.Start());
  t_.fakes.user.beeps.clear();
  t_.shared().HinaMode = -1;
  t_.fakes.toolkit.file_picks.push_back({templates_ + "/MEMO.TXT"});
  // Runs while a form is shown modally, so it must be queued before the click. The reference cast
  // throws if the form is not the expected dialog.
  t_.fakes.toolkit.modal_steps.push_back([&](Form& form) {
    auto& dialog = dynamic_cast<FormHinaInput&>(form);
    EXPECT_EQ(dialog.TemplatePath(), templates_ + "/MEMO.TXT");
    runtime().answers = {vbYes};
    dialog.TxtNewFile.SetText("REPORT");
    dialog.CmdKido.Click();
  });
  // Slot buttons are 38 wide, so 86 lies 10 into the third one. SelSlot is not set here as Open()
  // does it; the slot has to come from this position.
  const float x = 38.0f * 2 + 10;
  t_.app().slot_bar.MouseMove({2, 0, x, 10});
  t_.app().slot_bar.MouseDown({2, 0, x, 10});
  t_.app().launcher.Click({2, 0, x, 12});
  EXPECT_EQ(t_.fakes.toolkit.modals, (std::vector<std::string>{"FormDialog", "FormHinaInput"}));
  ASSERT_EQ(t_.fakes.shell.launched.size(), 1u);
  EXPECT_EQ(t_.fakes.shell.launched[0].parameters.args,
            std::vector<std::string>{docs_ + "/REPORT.TXT"});
  EXPECT_EQ(t_.shared().HinaMode, 0);
  EXPECT_TRUE(t_.fakes.user.beeps.empty());
}

}  // namespace
}  // namespace poko
