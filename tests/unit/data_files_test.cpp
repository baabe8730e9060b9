/*
 * Checks how a click on a slot's data-file button leads through a file dialog to launches, and how
 * template mode changes that path. The first tests cover the plain text steps: extensions become a
 * filter string, that string becomes dialog pairs, and picked paths become a folder plus file
 * names. The fixture then runs the whole route on a fake toolkit, shell and runtime. Entries are
 * stored before the start, picks and hooks are queued before the click, and the calls the fakes
 * recorded are compared afterwards.
 */
#include "entries/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "entries/form_dialog.h"
#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TestApp;

constexpr const char* kEditor = "/usr/bin/editor";
constexpr const char* kTemplates = "/home/u/templates";

TEST(DataFileFilter, EachExtensionIsItsOwnDescriptionAndPattern) {
  // A closing semicolon shows up as a closing bar: "TXT;DOC;" ends in "*.DOC|", while "TXT;DOC"
  // ends in "*.DOC". A lone semicolon still closes one extension, an empty one, so it yields a
  // pair of "*." rather than nothing.
  const struct {
    const char* extensions;
    const char* filter;
  } cases[] = {
      {"TXT;DOC;", "*.TXT|*.TXT|*.DOC|*.DOC|"},
      {"TXT;DOC", "*.TXT|*.TXT|*.DOC|*.DOC"},
      {"TXT", "*.TXT|*.TXT"},
      {"", ""},
      {";", "*.|*.|"},
  };
  for (const auto& c : cases) {
    // Counts the callback, which has to run at least once per call, even for the empty string,
    // where there is nothing to convert.
    int yields = 0;
    EXPECT_EQ(DataFiles::DataFileFilter(c.extensions, [&] { ++yields; }), c.filter) << c.extensions;
    EXPECT_GT(yields, 0);
  }
}

TEST(DataFileFilter, ThePairsTheDialogOffers) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(FilterPairs("*.TXT|*.TXT|*.DOC|*.DOC|"),
            (Pairs{{"*.TXT", "*.TXT"}, {"*.DOC", "*.DOC"}}));
  // The closing bar adds no empty pair, so a list stored with or without its last semicolon offers
  // the same choices.
  EXPECT_EQ(FilterPairs("*.TXT|*.TXT|*.DOC|*.DOC"), FilterPairs("*.TXT|*.TXT|*.DOC|*.DOC|"));
  EXPECT_EQ(FilterPairs(""), Pairs{});
  // A description without its pattern offers nothing.
  EXPECT_EQ(FilterPairs("*.TXT|*.TXT|*.DOC"), (Pairs{{"*.TXT", "*.TXT"}}));
}

TEST(DialogResults, FolderEndsInOneSlashAndFilesCountFromOne) {
  // A file directly under the root gives the folder "/", not an empty text or a double slash. The
  // last row is a cancel: the folder is empty, yet the list keeps one empty name at index 0, so
  // reading at the lower bound still works.
  const struct {
    std::vector<std::string> paths;
    const char* folder;
    std::vector<std::string> files;
    int lower;
  } cases[] = {
      {{"/home/u/docs/a.txt"}, "/home/u/docs/", {"a.txt"}, 1},
      {{"/a.txt"}, "/", {"a.txt"}, 1},
      {{"/home/u/docs/c.txt", "/home/u/docs/a.txt", "/home/u/docs/b b.txt"},
       "/home/u/docs/",
       {"c.txt", "a.txt", "b b.txt"},
       1},
      {{"/a.txt", "/b.txt"}, "/", {"a.txt", "b.txt"}, 1},
      {{}, "", {""}, 0},
  };
  for (const auto& c : cases) {
    DialogRequest request;
    SetDialogResults(request, c.paths);
    EXPECT_EQ(request.Folder, c.folder);
    EXPECT_EQ(request.Files, c.files);
    EXPECT_EQ(request.FilesLower, c.lower);
    // File takes an index that starts at FilesLower, not a position in the vector: File(1) is the
    // first picked name, and File(0) is the empty name after a cancel.
    EXPECT_EQ(request.File(c.lower), c.files.front());
  }
}

TEST(TemplateFolder, OneTrailingSlashIsDropped) {
  EXPECT_EQ(DataFiles::TemplateFolder("/home/u/templates"), "/home/u/templates/");
  EXPECT_EQ(DataFiles::TemplateFolder("/home/u/templates/"), "/home/u/templates/");
  // The root is itself a single slash, and it must come out as "/" and not as "//".
  EXPECT_EQ(DataFiles::TemplateFolder("/"), "/");
}

class OpenDataFileTest : public ::testing::Test {
 protected:
  // Fills slot 2 in the store without starting the app, so a test can still change a value before
  // it calls Start. SizeFlag 1 is what LaunchedParameters later sees as show value 2.
  void SetUp() override {
    t_.store().Save("App2", "ExeName", kEditor);
    t_.store().Save("App2", "AppName", "メモ");
    std::filesystem::create_directories(docs_);
    t_.store().Save("App2", "SorceDir", docs_);
    t_.store().Save("App2", "SorceKaku", "TXT;DOC;");
    t_.store().Save("App2", "HinaDir", kTemplates);
    t_.store().Save("App2", "WorkDir", "/srv/work");
    t_.store().Save("App2", "SizeFlag", "1");
    t_.fakes.shell.programs = {kEditor};
  }

  // When the start fails, ASSERT_TRUE leaves just this helper and the calling test runs on. Beeps
  // are cleared so that later checks see the sounds of the click alone.
  void Start() {
    ASSERT_TRUE(t_.Start());
    t_.fakes.user.beeps.clear();
  }

  // A release of the right button (the data-file button) on slot 2.
  void ClickDataButton() {
    // Slots are 38 wide and slot 2 begins at 38, so x = 48 lies 10 inside it. The move and the
    // press go to the slot bar and the release to the launcher, in the order of a real click.
    const float x = 38.0f + 10;
    t_.app().slot_bar.MouseMove({2, 0, x, 10});
    t_.app().slot_bar.MouseDown({2, 0, x, 10});
    t_.app().launcher.Click({2, 0, x, 12});
  }

  // Uses EXPECT because ASSERT cannot leave a function that returns a value. If a call carried no
  // argument, at(0) would throw and fail the test instead of reading past the end.
  std::vector<std::string> LaunchedParameters() const {
    std::vector<std::string> parameters;
    for (const auto& call : t_.fakes.shell.launched) {
      EXPECT_EQ(call.file, kEditor);
      EXPECT_EQ(call.show, 2);
      EXPECT_EQ(call.parameters.args.size(), 1u);
      parameters.push_back(call.parameters.args.at(0));
    }
    return parameters;
  }

  // Must stay above docs_, whose initialiser reads t_.dir: members are built in the order of their
  // declaration.
  TestApp t_;
  // The template dialog opens the data-file folder: it must be there.
  const std::string docs_ = t_.dir.file("docs");
};

TEST_F(OpenDataFileTest, ThePickedFilesOpenOneByOneInTheDialogsOrder) {
  Start();
  t_.shared().OnSlot = 2;
  t_.fakes.toolkit.file_picks.push_back(
      {"/home/u/docs/c.txt", "/home/u/docs/a.txt", "/home/u/docs/b b.TXT"});
  // The dialog is open before the working folder becomes current.
  std::size_t folders_while_open = 99;
  // Neither check below expects 99, so the test also fails when the hook does not run.
  int focus_free_while_open = 99;
  t_.fakes.toolkit.on_file_dialog = [&] {
    folders_while_open = t_.fakes.runtime.folders.size();
    focus_free_while_open = t_.shared().FocusFree;
  };
  ClickDataButton();

  ASSERT_EQ(t_.fakes.toolkit.file_dialogs.size(), 1u);
  const OpenFileDialog& dialog = t_.fakes.toolkit.file_dialogs[0];
  EXPECT_EQ(dialog.title, "メモ");
  EXPECT_EQ(dialog.initial_folder, docs_);
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(dialog.filters, (Pairs{{"*.TXT", "*.TXT"}, {"*.DOC", "*.DOC"}}));
  EXPECT_EQ(dialog.filter_index, 1);
  // Differs from the template dialog's 0x381004 further down in the bit 0x200 alone; this dialog
  // returns several files, that one a single template.
  EXPECT_EQ(dialog.flags, 0x381204u);
  EXPECT_EQ(folders_while_open, 0u);
  EXPECT_EQ(focus_free_while_open, 0);
  EXPECT_EQ(t_.fakes.toolkit.modals, std::vector<std::string>{"FormDialog"});
  EXPECT_EQ(t_.shared().FocusFree, -1);

  EXPECT_EQ(LaunchedParameters(),
            (std::vector<std::string>{"/home/u/docs/c.txt", "/home/u/docs/a.txt",
                                      "/home/u/docs/b b.TXT"}));
  // Three files open, but the working folder is set once, and only after the hook had seen an
  // empty list.
  EXPECT_EQ(t_.fakes.runtime.folders, std::vector<std::string>{"/srv/work"});
  EXPECT_TRUE(t_.fakes.user.beeps.empty());
  EXPECT_EQ(t_.shared().NewList(1).Name, "メモ");
}

TEST_F(OpenDataFileTest, AFailingDialogBeepsAndGivesTheFocusBack) {
  Start();
  // Thrown while the dialog is open, when FocusFree is 0. The click has to absorb the failure, put
  // the flag back to -1 and still make the working folder current.
  t_.fakes.toolkit.on_file_dialog = [] { throw Failure(FailureKind::kOutOfMemory); };
  ClickDataButton();
  EXPECT_EQ(t_.shared().FocusFree, -1);
  EXPECT_EQ(t_.fakes.user.beeps, std::vector<std::uint32_t>{MB_ICONWARNING});
  EXPECT_TRUE(t_.fakes.shell.launched.empty());
  EXPECT_EQ(t_.fakes.runtime.folders, std::vector<std::string>{"/srv/work"});
}

TEST_F(OpenDataFileTest, TheDialogOpensUnderTheClickedSlot) {
  Start();
  // A position away from the origin makes a forgotten form offset show up in the sums below.
  t_.form().Move(3000, 1500);
  t_.fakes.toolkit.file_picks.push_back({});
  ClickDataButton();
  ASSERT_EQ(t_.fakes.toolkit.file_dialogs.size(), 1u);
  const FormApp& main = t_.form();
  const double twips = t_.shared().TwipsX;
  // The slot's left edge, 38 pixels, is converted to twips, as is the bar's height below; the
  // bar's own left and top are added unconverted. At 15 twips per pixel the slot would add 570.
  EXPECT_EQ(t_.fakes.toolkit.file_dialogs[0].left, 3000 + main.MainBar.left() + 38 * twips);
  EXPECT_EQ(t_.fakes.toolkit.file_dialogs[0].top,
            1500 + main.MainBar.top() + main.MainBar.height() * twips + 450);
}

TEST_F(OpenDataFileTest, ACancelOpensNothingButTheWorkingFolderIsMadeCurrent) {
  Start();
  t_.shared().HinaMode = -1;
  // No pick is queued, so the dialog returns no paths and the request ends up with the cancel
  // values from the DialogResults table.
  ClickDataButton();
  EXPECT_EQ(t_.fakes.toolkit.file_dialogs.size(), 1u);
  EXPECT_TRUE(t_.fakes.shell.launched.empty());
  EXPECT_EQ(t_.fakes.runtime.drives, std::vector<std::string>{"/"});
  EXPECT_EQ(t_.fakes.runtime.folders, std::vector<std::string>{"/srv/work"});
  EXPECT_EQ(t_.app().forms.dialog_request.Folder, "");
  EXPECT_EQ(t_.app().forms.dialog_request.FilesLower, 0);
  EXPECT_TRUE(t_.fakes.runtime.boxes.empty());
  EXPECT_TRUE(t_.fakes.user.beeps.empty());
  // Template mode stays on.
  EXPECT_EQ(t_.shared().HinaMode, -1);
}

TEST_F(OpenDataFileTest, WithIconKaTheMainWindowGoesAfterTheFilesOpen) {
  // Each pass needs its own TestApp because the options are stored before the start. With
  // Kakurenbo at 1 the window is hidden, at 0 it is minimised.
  for (const char* kakurenbo : {"0", "1"}) {
    TestApp t;
    t.store().Save("CheckValue", "IconKa", "1");
    t.store().Save("CheckValue", "Kakurenbo", kakurenbo);
    t.store().Save("App1", "ExeName", kEditor);
    t.store().Save("App1", "SorceKaku", "TXT");
    t.fakes.shell.programs = {kEditor};
    ASSERT_TRUE(t.Start());
    t.form().Show();
    t.fakes.toolkit.file_picks.push_back({"/d/a.txt"});
    // Sampled inside the launch itself. It begins as false, so a launch that does not happen fails
    // the test too.
    bool shown_at_launch = false;
    t.fakes.shell.on_launch = [&] {
      shown_at_launch = t.form().visible() && t.form().window_state() == WindowState::kNormal;
    };
    t.app().slot_bar.MouseMove({2, 0, 10, 10});
    t.app().slot_bar.MouseDown({2, 0, 10, 10});
    t.app().launcher.Click({2, 0, 10, 12});
    EXPECT_TRUE(shown_at_launch);
    if (std::string(kakurenbo) == "1") {
      EXPECT_FALSE(t.form().visible());
    } else {
      EXPECT_EQ(t.form().window_state(), WindowState::kMinimized);
    }
  }
}

TEST_F(OpenDataFileTest, TemplateModeOffersOneTemplateFromTheTemplateFolder) {
  Start();
  t_.shared().HinaMode = -1;
  // The template dialog stands in for itself here: the test sees what it got.
  std::string pass_text;
  t_.fakes.toolkit.modal_steps.push_back([&](Form& form) {
    // Copied while the template form is still up. The picked path has been cut to its bare name by
    // then, and FocusFree must still be 0 although the file dialog has already returned.
    pass_text = t_.shared().PassText;
    EXPECT_EQ(t_.shared().FocusFree, 0);
    form.Unload();
  });
  t_.fakes.toolkit.file_picks.push_back({"/home/u/templates/MEMO.TXT"});
  ClickDataButton();
  ASSERT_EQ(t_.fakes.toolkit.file_dialogs.size(), 1u);
  EXPECT_EQ(t_.fakes.toolkit.file_dialogs[0].title, "[ひな形モード]    メモ");
  EXPECT_EQ(t_.fakes.toolkit.file_dialogs[0].initial_folder, kTemplates);
  EXPECT_EQ(t_.fakes.toolkit.file_dialogs[0].flags, 0x381004u);
  EXPECT_EQ(t_.fakes.toolkit.modals, (std::vector<std::string>{"FormDialog", "FormHinaInput"}));
  EXPECT_EQ(pass_text, "MEMO.TXT");
  EXPECT_EQ(t_.shared().FocusFree, -1);
}

TEST_F(OpenDataFileTest, ATemplateOutsideTheTemplateFolderItselfIsRefused) {
  // The picked file's folder must equal the template folder exactly, apart from a closing slash. A
  // subfolder, another letter case and a longer name with the same beginning, such as templates2,
  // are all refused.
  const struct {
    const char* hina_dir;
    const char* picked;
    bool accepted;
  } cases[] = {
      {kTemplates, "/home/u/templates/MEMO.TXT", true},
      {"/home/u/templates/", "/home/u/templates/MEMO.TXT", true},
      {"/", "/MEMO.TXT", true},
      {kTemplates, "/home/u/templates/old/MEMO.TXT", false},
      {kTemplates, "/home/u/docs/MEMO.TXT", false},
      {kTemplates, "/home/u/Templates/MEMO.TXT", false},
      {kTemplates, "/home/u/templates2/MEMO.TXT", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hina_dir) + " " + c.picked);
    TestApp t;
    t.store().Save("App1", "ExeName", kEditor);
    t.store().Save("App1", "SorceKaku", "TXT");
    t.store().Save("App1", "HinaDir", c.hina_dir);
    t.store().Save("App1", "SorceDir", t.dir.path().string());
    ASSERT_TRUE(t.Start());
    t.shared().HinaMode = -1;
    t.fakes.toolkit.file_picks.push_back({c.picked});
    t.fakes.toolkit.modal_steps.push_back([](Form& form) { form.Unload(); });
    t.app().slot_bar.MouseMove({2, 0, 10, 10});
    t.app().slot_bar.MouseDown({2, 0, 10, 10});
    t.app().launcher.Click({2, 0, 10, 12});
    // Two modal forms mean that the template form followed the file dialog; one means that the
    // pick was refused first.
    EXPECT_EQ(t.fakes.toolkit.modals.size(), c.accepted ? 2u : 1u);
    if (c.accepted) {
      EXPECT_TRUE(t.fakes.runtime.boxes.empty());
      continue;
    }
    ASSERT_EQ(t.fakes.runtime.boxes.size(), 1u);
    EXPECT_EQ(t.fakes.runtime.boxes[0].prompt, "ひな形格納ﾌｫﾙﾀﾞ内のﾌｧｲﾙではありません!!");
    EXPECT_EQ(t.fakes.runtime.boxes[0].style, vbOKOnly | vbExclamation);
    EXPECT_EQ(t.fakes.runtime.boxes[0].title, "ぽこぽこ95");
    // Beeps are not cleared after the start here, so this also requires a start without a sound.
    EXPECT_EQ(t.fakes.user.beeps, std::vector<std::uint32_t>{MB_ICONWARNING});
    EXPECT_EQ(t.shared().PassText, "");
    EXPECT_EQ(t.shared().HinaMode, -1);
    EXPECT_TRUE(t.fakes.shell.launched.empty());
  }
}

TEST_F(OpenDataFileTest, WithoutATemplateFolderTemplateModeOpensDataFiles) {
  // Replaces the value from SetUp, which works because the app has not been started yet.
  t_.store().Save("App2", "HinaDir", "");
  Start();
  t_.shared().HinaMode = -1;
  t_.fakes.toolkit.file_picks.push_back({"/home/u/docs/a.txt"});
  ClickDataButton();
  EXPECT_EQ(t_.fakes.toolkit.file_dialogs.at(0).title, "メモ");
  EXPECT_EQ(LaunchedParameters(), std::vector<std::string>{"/home/u/docs/a.txt"});
  // Only a plain launch ends template mode.
  EXPECT_EQ(t_.shared().HinaMode, -1);
}

}  // namespace
}  // namespace poko
