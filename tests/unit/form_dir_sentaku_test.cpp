/*
 * Tests the dialog that copies or moves dropped files into the folder a slot names. A drop is
 * imitated by filling the drop list and the slot numbers and then showing the dialog; a button
 * click does the work and closes it. The runtime fake holds the files as a map from path to
 * attributes, records every copy or move, and can be told to fail for a destination. The tests
 * compare these calls, the warning boxes and the state of the main window afterwards.
 */
#include "entries/form_dir_sentaku.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::FakeRuntime;
using testing::TestApp;
using FileCall = FakeRuntime::FileCall;

constexpr const char* kDocs = "/home/user/docs";
constexpr const char* kFirstLine = "ﾌｧｲﾙのｺﾋﾟｰ･移動を行います。ｺﾋﾟｰ･移動先ﾌｫﾙﾀﾞは､";
constexpr int kWarning = vbOKOnly + vbExclamation;

class DirSentakuTest : public ::testing::Test {
 protected:
  // Slot 1 names an ordinary folder and slot 4 the root. The recorded beeps, window calls and
  // boxes are cleared after the start, so the tests count only what the dialog causes.
  void SetUp() override {
    t_.store().Save("App1", "ExeName", kDocs);
    t_.store().Save("App4", "ExeName", "/");
    ASSERT_TRUE(t_.Start());
    t_.fakes.user.beeps.clear();
    t_.fakes.user.window_pos.clear();
    runtime().boxes.clear();
  }

  // What a drop of items on slot does before it shows the dialog.
  FormDirSentaku& Drop(std::vector<std::string> items, std::int16_t slot = 1) {
    // The list and both slot numbers must be set before the dialog is touched, because its label
    // and its position depend on the slot.
    t_.form().DropList = std::move(items);
    t_.shared().SelSlot = slot;
    t_.shared().OnSlot = slot;
    FormDirSentaku& dialog = t_.app().forms.dir_sentaku();
    dialog.Show();
    return dialog;
  }

  FakeRuntime& runtime() { return t_.fakes.runtime; }
  // The boxes shown, each of which must be the warning box after a beep.
  std::vector<std::string> Warnings() {
    std::vector<std::string> prompts;
    for (const FakeRuntime::Box& box : runtime().boxes) {
      EXPECT_EQ(box.style, kWarning);
      EXPECT_EQ(box.title, "ぽこぽこ95");
      prompts.push_back(box.prompt);
    }
    // Compares the whole list, so there has to be exactly one beep for each box and none besides.
    EXPECT_EQ(t_.fakes.user.beeps, std::vector<std::uint32_t>(prompts.size(), MB_ICONWARNING));
    return prompts;
  }

  TestApp t_;
};

TEST_F(DirSentakuTest, LaidOutAroundTheLabelThatNamesTheFolderAsStored) {
  FormDirSentaku& dialog = Drop({"/tmp/a.txt"});
  EXPECT_EQ(dialog.caption(), "ﾌｧｲﾙをﾌｫﾙﾀﾞへ･･･");
  EXPECT_TRUE(dialog.framed());
  EXPECT_FALSE(dialog.control_box());
  const struct {
    // Held by reference, so the loop reads the dialog's own buttons.
    const CommandButton& button;
    const char* caption;
    double left;
  } buttons[] = {{dialog.CmdOK, "コピー", 60},
                 {dialog.CmdKido, "移動", 1020},
                 {dialog.CmdCansel, "ｷｬﾝｾﾙ", 1980}};
  for (const auto& b : buttons) {
    EXPECT_EQ(b.button.caption(), b.caption);
    EXPECT_EQ(b.button.left(), b.left);
    EXPECT_EQ(b.button.top(), 60);
    EXPECT_EQ(b.button.width(), 855);
    EXPECT_EQ(b.button.height(), 315);
    EXPECT_EQ(b.button.font(), (Font{"ＭＳ ゴシック", 9.75, false}));
  }
  EXPECT_EQ(dialog.Lb.caption(), std::string(kFirstLine) + "\n  " + kDocs);
  EXPECT_EQ(dialog.Lb.left(), 120);
  EXPECT_EQ(dialog.Lb.top(), 540);
  EXPECT_EQ(dialog.Lb.height(), 555);
  EXPECT_EQ(dialog.Lb.fore_color(), kBlack);
  // The fake measures 100 twips a character: the first line is the wider.
  EXPECT_EQ(dialog.Lb.width(), 3300);
  EXPECT_EQ(dialog.width(), 3300 + 285);
  EXPECT_EQ(dialog.height(), 1400);
  dialog.CmdCansel.Click();

  // A long folder widens the label and the dialog with it.
  const std::string deep = "/home/user/" + std::string(60, 'd');
  // Changing the slot in memory is enough; the dialog takes the folder from the page slots, not
  // from the store.
  t_.shared().PageSlots(2).ExeName = deep;
  FormDirSentaku& wide = Drop({"/tmp/a.txt"}, 2);
  // Now the second line is the wider: two blanks and 71 characters give 7300 twips, and the dialog
  // is 7585 wide. The path is plain ASCII, so its size in bytes equals its characters.
  EXPECT_EQ(wide.Lb.width(), (2.0 + deep.size()) * 100);
  EXPECT_EQ(wide.width(), wide.Lb.width() + 285);
}

TEST_F(DirSentakuTest, OpensUnderTheSlotAndIsPulledBackFromTheRightAndBottomEdges) {
  // Screen 19200 x 15360 twips; the main bar's left is 11 and height 38
  // pixels, added as twips; the dialog is 3585 x 1400 twips.
  const struct {
    // Slots are 38 pixels of 15 twips apart, so slot 10 opens at 1500 + 11 + 9 * 570 = 6641. With
    // the main window at 12000 it would start at 17141 and end at 20726, past 19200, and is pulled
    // back to leave a gap of 100.
    std::int16_t slot;
    double main_left, main_top;
    // The real frame counts at the bottom edge. With 300 added the dialog is 1700 high: from 13488
    // it ends at 15188 and stays, from 13788 it would end at 15488 and is pulled up to 13560.
    WindowSize frame_difference;
    double left, top;
  } cases[] = {
      {1, 1500, 1500, {}, 1511, 1988},
      {10, 1500, 1500, {}, 1511 + 9 * 38 * 15, 1988},
      {10, 12000, 1500, {}, 19200 - 3585 - 100, 1988},
      {1, 15604, 1500, {}, 15615, 1988},  // ends right at the edge: stays
      {1, 1500, 13500, {}, 1511, 15360 - 1400 - 100},
      {1, 1500, 13000, {120, 300}, 1511, 13488},
      {1, 1500, 13300, {120, 300}, 1511, 15360 - 1700 - 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "slot " << c.slot << " at " << c.main_left << ", " << c.main_top);
    // The main window and the frame have to be set before the drop, since the dialog works out its
    // place when it opens.
    t_.form().Move(c.main_left, c.main_top);
    t_.fakes.toolkit.frame_difference = c.frame_difference;
    // Only slots 1 and 4 have a stored folder, so slot 10 is given one here.
    t_.shared().PageSlots(c.slot).ExeName = kDocs;
    FormDirSentaku& dialog = Drop({"/tmp/a.txt"}, c.slot);
    EXPECT_EQ(dialog.left(), c.left);
    EXPECT_EQ(dialog.top(), c.top);
    dialog.CmdCansel.Click();
  }
}

TEST_F(DirSentakuTest, MainWindowIsDisabledWhileOpenAndEnabledAgainByEveryButton) {
  for (const std::int16_t temae : {0, 1}) {
    for (const char* button : {"CmdOK", "CmdKido", "CmdCansel"}) {
      SCOPED_TRACE(::testing::Message() << button << " with Temae " << temae);
      t_.shared().Temae = temae;
      t_.fakes.user.window_pos.clear();
      // With nothing dropped, the copy and move buttons only close the dialog, and the test can
      // ask for no file calls at the end.
      FormDirSentaku& dialog = Drop({});
      EXPECT_FALSE(t_.form().enabled());
      ASSERT_TRUE(dialog.visible());
      CommandButton& pressed = std::string(button) == "CmdOK"     ? dialog.CmdOK
                               : std::string(button) == "CmdKido" ? dialog.CmdKido
                                                                  : dialog.CmdCansel;
      pressed.Click();
      EXPECT_TRUE(dialog.unloaded());
      EXPECT_TRUE(t_.form().enabled());
      std::vector<HWND> topmost;
      for (const auto& call : t_.fakes.user.window_pos) topmost.push_back(call.insert_after);
      const std::vector<HWND> brackets = {HWND_NOTOPMOST, HWND_TOPMOST};
      // With Temae on, the main window gives up its topmost place when the dialog opens and takes
      // it back when it closes. With Temae off there must be no such call at all.
      EXPECT_EQ(topmost, temae == 1 ? brackets : std::vector<HWND>());
    }
  }
  EXPECT_TRUE(runtime().file_calls.empty());
}

// One failing file must not stop the rest: each problem gives its own warning and the loop goes on
// with the next item.
TEST_F(DirSentakuTest, CopyNeverOverwritesAndReportsEachFailureThenGoesOn) {
  // An entry means that the path exists, and its value holds the attribute bits: 1 read-only, 2
  // hidden. The one entry under the destination folder makes there.txt a clash from the start.
  runtime().attributes = {
      {"/src/new.txt", 0},    {"/src/there.txt", 0}, {"/home/user/docs/there.txt", 0},
      {"/src/locked.txt", 1}, {"/src/.hidden", 2},   {"/src/late.txt", 0},
      {"/src/big.iso", 0},    {"/src/gone.txt", 0}};
  // Failures are keyed by the destination path, not by the source.
  runtime().file_failures["/home/user/docs/big.iso"] = FailureKind::kDiskFull;
  runtime().file_failures["/home/user/docs/gone.txt"] = FailureKind::kFileNotFound;
  // Another program makes late.txt between the test and the copy.
  runtime().on_file_change = [this] {
    // The hook runs after the call is recorded but before the fake decides its result. So late.txt
    // passes the dialog's own test, the copy is tried, and it still has to end in the same warning
    // as there.txt, which never reaches a call.
    if (runtime().file_calls.back().source == "/src/late.txt") {
      runtime().attributes["/home/user/docs/late.txt"] = 0;
    }
  };
  // Copying must leave PassText alone, whereas a move empties it.
  t_.shared().PassText = "kept";
  FormDirSentaku& dialog = Drop({"/src/new.txt", "/src/there.txt", "/src/locked.txt",
                                 "/src/.hidden", "/src/late.txt", "/src/big.iso", "/src/gone.txt"});
  dialog.CmdOK.Click();

  const std::vector<FileCall> expected_calls = {
      {"FileCopy", "/src/new.txt", "/home/user/docs/new.txt"},
      {"FileCopy", "/src/locked.txt", "/home/user/docs/locked.txt"},
      {"FileCopy", "/src/.hidden", "/home/user/docs/.hidden"},
      {"FileCopy", "/src/late.txt", "/home/user/docs/late.txt"},
      {"FileCopy", "/src/big.iso", "/home/user/docs/big.iso"},
      {"FileCopy", "/src/gone.txt", "/home/user/docs/gone.txt"}};
  EXPECT_EQ(runtime().file_calls, expected_calls);
  EXPECT_EQ(Warnings(),
            (std::vector<std::string>{
                "既にファイルが存在します!!\n\n/home/user/docs/there.txt",
                "既にファイルが存在します!!\n\n/home/user/docs/late.txt",
                "エラー番号＝61\nディスクがいっぱいです。\n\n/home/user/docs/big.iso",
                "エラー番号＝53\nファイルが見つかりません。\n\n/home/user/docs/gone.txt"}));
  // Copying does not look at the attributes.
  EXPECT_EQ(runtime().attributes.count("/home/user/docs/locked.txt"), 1u);
  EXPECT_EQ(runtime().attributes.count("/home/user/docs/.hidden"), 1u);
  EXPECT_EQ(runtime().attributes.count("/src/new.txt"), 1u);
  EXPECT_EQ(t_.shared().PassText, "kept");
  EXPECT_TRUE(dialog.unloaded());
  EXPECT_TRUE(t_.form().enabled());
}

TEST_F(DirSentakuTest, MoveRefusesProtectedFilesAndMovesTheRest) {
  // The bits add up, so 3 is read-only and hidden together, and 4 is the system bit. The file
  // vanished.txt is dropped but has no entry, so it must be reported as not found without a move
  // being tried.
  runtime().attributes = {
      {"/src/plain.txt", 0},  {"/src/there.txt", 0}, {"/home/user/docs/there.txt", 0},
      {"/src/locked.txt", 1}, {"/src/.profile", 2},  {"/src/pipe", 4},
      {"/src/.locked", 3},    {"/src/busy.txt", 0},  {"/src/late.txt", 0}};
  runtime().file_failures["/home/user/docs/busy.txt"] = FailureKind::kPermissionDenied;
  runtime().on_file_change = [this] {
    if (runtime().file_calls.back().source == "/src/late.txt") {
      runtime().attributes["/home/user/docs/late.txt"] = 0;
    }
  };
  // The path names a file that is about to move away, so it must not stay behind in the shared
  // state.
  t_.shared().PassText = "/src/plain.txt";
  FormDirSentaku& dialog =
      Drop({"/src/plain.txt", "/src/there.txt", "/src/locked.txt", "/src/.profile", "/src/pipe",
            "/src/.locked", "/src/vanished.txt", "/src/busy.txt", "/src/late.txt"});
  dialog.CmdKido.Click();

  const std::vector<FileCall> expected_calls = {
      {"MoveFile", "/src/plain.txt", "/home/user/docs/plain.txt"},
      {"MoveFile", "/src/busy.txt", "/home/user/docs/busy.txt"},
      {"MoveFile", "/src/late.txt", "/home/user/docs/late.txt"}};
  EXPECT_EQ(runtime().file_calls, expected_calls);
  // The warning shows the destination path even though the attributes belong to the source.
  const std::string refused = "ｼｽﾃﾑ･隠し･読取専用ﾌｧｲﾙのいずれかです!!\n\n/home/user/docs/";
  EXPECT_EQ(Warnings(),
            (std::vector<std::string>{
                "既にファイルが存在します!!\n\n/home/user/docs/there.txt", refused + "locked.txt",
                refused + ".profile", refused + "pipe", refused + ".locked",
                "エラー番号＝53\nファイルが見つかりません。\n\n/home/user/docs/vanished.txt",
                "エラー番号＝70\n書き込みできません。\n\n/home/user/docs/busy.txt",
                "既にファイルが存在します!!\n\n/home/user/docs/late.txt"}));
  // A move takes the entry from the source to the destination; refused and failed files must keep
  // their source entry.
  EXPECT_EQ(runtime().attributes.count("/src/plain.txt"), 0u);
  EXPECT_EQ(runtime().attributes.count("/home/user/docs/plain.txt"), 1u);
  for (const char* stays : {"/src/there.txt", "/src/locked.txt", "/src/.profile", "/src/pipe",
                            "/src/busy.txt", "/src/late.txt"}) {
    EXPECT_EQ(runtime().attributes.count(stays), 1u) << stays;
  }
  EXPECT_TRUE(t_.shared().PassText.empty());
  EXPECT_TRUE(dialog.unloaded());
  EXPECT_TRUE(t_.form().enabled());
}

TEST_F(DirSentakuTest, TheRootFolderGivesSingleSlashedDestinations) {
  // The folder "/" already ends in a slash, so joining must add none: "/a.txt", not "//a.txt". The
  // existing /b.txt shows that the clash test uses the same joined path.
  runtime().attributes = {{"/src/a.txt", 0}, {"/b.txt", 0}, {"/src/b.txt", 0}};
  FormDirSentaku& dialog = Drop({"/src/a.txt", "/src/b.txt"}, 4);
  EXPECT_EQ(dialog.Lb.caption(), std::string(kFirstLine) + "\n  /");
  dialog.CmdOK.Click();
  EXPECT_EQ(runtime().file_calls, (std::vector<FileCall>{{"FileCopy", "/src/a.txt", "/a.txt"}}));
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"既にファイルが存在します!!\n\n/b.txt"}));
}

TEST_F(DirSentakuTest, CancelLeavesEverythingAsItWas) {
  runtime().attributes = {{"/src/a.txt", 0}};
  t_.shared().PassText = "kept";
  FormDirSentaku& dialog = Drop({"/src/a.txt"});
  // The dropped file exists and could be copied, so the empty call list is due to Cancel alone.
  dialog.CmdCansel.Click();
  EXPECT_TRUE(runtime().file_calls.empty());
  EXPECT_TRUE(runtime().boxes.empty());
  EXPECT_EQ(t_.shared().PassText, "kept");
  EXPECT_TRUE(t_.form().enabled());
  // The next drop gets a fresh dialog.
  EXPECT_TRUE(Drop({"/src/a.txt"}).visible());
}

}  // namespace
}  // namespace poko
