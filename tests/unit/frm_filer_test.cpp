/*
 * Checks the filer window: its layout, the legend painted on its backdrop, the chain of drive,
 * folder and file lists, and starting a file by double click. A change in Dir1 passes its path to
 * File1, and Combo1 sets the pattern that File1 filters by. A double click joins folder and file
 * name and goes to the shell; if that answers that the file was not found, a plain start is tried,
 * and a message box appears when this fails too.
 */
#include "bars/frm_filer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TestApp;

constexpr const char* kFilerTitle = "ぽこぽこ９５";

struct FilerTest : ::testing::Test {
  // Starting the program does not load the filer, so a test can still set up the fakes before it
  // calls Filer().
  void SetUp() override { ASSERT_TRUE(t.Start()); }
  FrmFiler& Filer() {
    // Leaves only the legend drawn by the opening in the record. A second call in the same test
    // would clear that record, so tests keep the returned reference.
    t.fakes.user.texts.clear();
    return t.app().forms.filer();
  }
  TestApp t;
};

TEST_F(FilerTest, OpensCentredAcrossTheScreenWithTheListsAndPatternsAsLaidOut) {
  // Set before the window opens, as it enters into the centring: 7650 + 30 = 7680 outer width, and
  // (19200 - 7680) / 2 = 5760 from the left.
  t.fakes.toolkit.frame_difference = {30, 60};
  FrmFiler& filer = Filer();
  EXPECT_EQ(filer.caption(), "登録・起動用ファイラー");
  EXPECT_TRUE(filer.framed());
  EXPECT_TRUE(filer.control_box());
  EXPECT_TRUE(filer.fixed_frame());
  EXPECT_TRUE(filer.visible());
  EXPECT_EQ(filer.width(), 7650);
  EXPECT_EQ(filer.height(), 4650);
  EXPECT_EQ(filer.left(), (1280 * 15 - 7680) / 2);
  EXPECT_EQ(filer.top(), 2025);
  const struct {
    const Control& control;
    double left, top, width, height;
  } layout[] = {{filer.Drive1, 15, 30, 3750, 315},
                {filer.Dir1, 15, 375, 3750, 3855},
                {filer.Combo1, 3795, 30, 3750, 315},
                {filer.File1, 3795, 375, 3750, 3180}};
  for (const auto& c : layout) {
    SCOPED_TRACE(c.control.name());
    EXPECT_EQ(c.control.left(), c.left);
    EXPECT_EQ(c.control.top(), c.top);
    EXPECT_EQ(c.control.width(), c.width);
    EXPECT_EQ(c.control.height(), c.height);
    EXPECT_EQ(c.control.font(), (Font{"ＭＳ ゴシック", 9.75, false}));
  }
  EXPECT_EQ(filer.Combo1.items(), (std::vector<std::string>{"*.EXE", "*.*"}));
  EXPECT_EQ(filer.Combo1.list_index(), 0);
  EXPECT_EQ(filer.File1.pattern(), "*.EXE");
  EXPECT_TRUE(filer.File1.hidden_shown());
}

TEST_F(FilerTest, TheLegendIsDrawnWhiteFirstThenShadowedInNavyPurpleAndBlack) {
  FrmFiler& filer = Filer();
  // Order counts, since the record is compared by index. The white copies come first and each
  // coloured one lies one pixel right and down, (275, 246) against (276, 247), so it covers the
  // white and leaves a light edge.
  const struct {
    const char* text;
    int x, y;
    Color color;
  } drawn[] = {
      {"本体にﾄﾞﾗｯｸﾞﾄﾞﾛｯﾌﾟ", 275, 246, kWhite},
      {"→", 414, 246, kWhite},
      {"ｱﾌﾟﾘ設定", 428, 246, kWhite},
      {"ﾀﾞﾌﾞﾙｸﾘｯｸ", 314, 264, kWhite},
      {"→", 380, 264, kWhite},
      {"直接起動", 394, 264, kWhite},
      {"本体にﾄﾞﾗｯｸﾞﾄﾞﾛｯﾌﾟ", 276, 247, kNavy},
      {"ﾀﾞﾌﾞﾙｸﾘｯｸ", 315, 265, kNavy},
      {"ｱﾌﾟﾘ設定", 429, 247, Color{0x00800080}},
      {"直接起動", 395, 265, Color{0x00800080}},
      {"→", 415, 247, kBlack},
      {"→", 381, 265, kBlack},
  };
  const auto& texts = t.fakes.user.texts;
  ASSERT_EQ(texts.size(), std::size(drawn));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i].text, drawn[i].text);
    EXPECT_EQ(texts[i].rect.left, drawn[i].x);
    EXPECT_EQ(texts[i].rect.top, drawn[i].y);
    EXPECT_EQ(texts[i].color, drawn[i].color);
    EXPECT_EQ(texts[i].surface, &filer.Backdrop.surface());
  }
  EXPECT_GE(filer.Backdrop.surface().width(), 500);
  EXPECT_GE(filer.Backdrop.surface().height(), 280);
}

// A folder with a program, a desktop entry, a hidden file, a document and
// a named pipe (a system file).
struct FilerFolderTest : FilerTest {
  void SetUp() override {
    // The override replaces the base version, so the program has to be started by this call.
    FilerTest::SetUp();
    for (const char* name : {"tool", "app.desktop", ".hidden", "readme.txt"}) {
      std::ofstream(dir.file(name)) << "x";
    }
    // A folder must not turn up among the files: the lists expected below do not name it.
    std::filesystem::create_directory(dir.file("sub"));
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    // The *.EXE pattern goes by this list, not by the ending: tool has no extension and is still
    // listed.
    t.fakes.shell.programs = {dir.file("tool"), dir.file("app.desktop")};
  }
  testing::TempDir dir;
};

TEST_F(FilerFolderTest, ThePatternBoxFiltersAtOnceAndEXEListsThePrograms) {
  FrmFiler& filer = Filer();
  filer.Dir1.SetPath(dir.path().string());
  EXPECT_EQ(filer.File1.path(), dir.path().string());
  EXPECT_EQ(filer.File1.files(), (std::vector<std::string>{"app.desktop", "tool"}));
  filer.Combo1.SetListIndex(1);
  EXPECT_EQ(filer.File1.files(),
            (std::vector<std::string>{".hidden", "app.desktop", "pipe", "readme.txt", "tool"}));
  filer.Combo1.UserChangedText("*.TXT");
  EXPECT_EQ(filer.File1.files(), std::vector<std::string>{"readme.txt"});
  // A pattern half typed keeps the list.
  filer.Combo1.UserChangedText("");
  EXPECT_EQ(filer.File1.pattern(), "*.TXT");
  EXPECT_EQ(filer.File1.files(), std::vector<std::string>{"readme.txt"});
}

TEST_F(FilerFolderTest, ADoubleClickStartsTheFileThroughTheShellThenThePlainStart) {
  FrmFiler& filer = Filer();
  filer.Dir1.SetPath(dir.path().string());
  filer.Combo1.SetListIndex(1);
  const std::string readme = dir.file("readme.txt");
  // Under *.* the list is .hidden, app.desktop, pipe, readme.txt, tool, so index 3 is readme.txt.
  filer.File1.DoubleClickFile(3);
  ASSERT_EQ(t.fakes.shell.launched.size(), 1u);
  const auto& call = t.fakes.shell.launched[0];
  EXPECT_EQ(call.verb, "");
  EXPECT_EQ(call.file, readme);
  EXPECT_EQ(call.parameters.text, "");
  EXPECT_EQ(call.dir, dir.path().string());
  EXPECT_EQ(call.show, 1);
  EXPECT_TRUE(t.fakes.runtime.started.empty());

  // Only "not found" falls back, on the whole path as one argument.
  t.fakes.shell.result = SE_ERR_NOASSOC;
  filer.File1.DoubleClickFile(3);
  EXPECT_TRUE(t.fakes.runtime.started.empty());
  t.fakes.shell.result = SE_ERR_FNF;
  filer.File1.DoubleClickFile(3);
  ASSERT_EQ(t.fakes.runtime.started.size(), 1u);
  EXPECT_EQ(t.fakes.runtime.started[0], (std::pair<std::string, int>{"", 1}));
  EXPECT_EQ(t.fakes.runtime.started_arguments[0], std::vector<std::string>{readme});
  EXPECT_TRUE(t.fakes.runtime.boxes.empty());

  // The shell still answers SE_ERR_FNF from above, so this click reaches the plain start, and only
  // its failure shows a box.
  t.fakes.runtime.start_failure = FailureKind::kFileNotFound;
  filer.File1.DoubleClickFile(3);
  ASSERT_EQ(t.fakes.runtime.boxes.size(), 1u);
  EXPECT_EQ(t.fakes.runtime.boxes[0].prompt,
            Failure::StandardDescription(FailureKind::kFileNotFound));
  EXPECT_EQ(t.fakes.runtime.boxes[0].style, vbCritical);
  EXPECT_EQ(t.fakes.runtime.boxes[0].title, kFilerTitle);
}

TEST_F(FilerTest, AFileInTheRootIsOneSlashAndTheRootItsWorkingFolder) {
  FrmFiler& filer = Filer();
  // The root already ends in a slash, so joining must not add another.
  filer.Dir1.SetPath("/");
  filer.Combo1.SetListIndex(1);
  // The real root folder is listed, and what it holds depends on the machine; with no file there
  // is nothing to click.
  if (filer.File1.files().empty()) GTEST_SKIP() << "no file in /";
  filer.File1.DoubleClickFile(0);
  ASSERT_EQ(t.fakes.shell.launched.size(), 1u);
  EXPECT_EQ(t.fakes.shell.launched[0].file, "/" + filer.File1.files()[0]);
  EXPECT_EQ(t.fakes.shell.launched[0].dir, "/");
  EXPECT_EQ(filer.SelectedFilePath(), "/" + filer.File1.files()[0]);
}

TEST_F(FilerTest, ADriveThatCannotBeOpenedIsReportedAndTheFoldersStay) {
  FrmFiler& filer = Filer();
  const std::string before = filer.Dir1.path();
  filer.Drive1.SetDrive("/no/such/volume");
  ASSERT_EQ(t.fakes.runtime.boxes.size(), 1u);
  EXPECT_EQ(t.fakes.runtime.boxes[0].prompt,
            Failure::StandardDescription(FailureKind::kPathNotFound));
  EXPECT_EQ(t.fakes.runtime.boxes[0].style, vbCritical);
  EXPECT_EQ(t.fakes.runtime.boxes[0].title, kFilerTitle);
  EXPECT_EQ(filer.Dir1.path(), before);
}

TEST_F(FilerTest, OnlyTheRightButtonOnTheLastToolButtonOpensTheFiler) {
  // The wrong buttons go first, while the filer is not yet loaded; after the right button opened
  // it they would prove nothing.
  for (std::int16_t button : {1, 4}) {
    t.app().tool_bar.MouseDown(MouseEvent{button, 0, 370, 10});
    t.app().tool_bar.MouseUp(MouseEvent{button, 0, 371, 10});
  }
  EXPECT_FALSE(t.app().forms.filer.loaded());
  t.app().tool_bar.MouseDown(MouseEvent{2, 0, 370, 10});
  t.app().tool_bar.MouseUp(MouseEvent{2, 0, 371, 10});
  // Asked before filer() is called, because that call loads the window itself.
  ASSERT_TRUE(t.app().forms.filer.loaded());
  EXPECT_TRUE(t.app().forms.filer().visible());
  // No modal entry: the filer opens beside the main window without blocking it.
  EXPECT_TRUE(t.fakes.toolkit.modals.empty());
}

}  // namespace
}  // namespace poko
