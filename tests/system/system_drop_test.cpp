// Drops on the main bar and the tool bar with the real program and the real
// window manager (run through tests/harness/with_display.sh): a file dragged
// out of the filer onto an empty slot opens the editor filled in from it,
// onto a program's slot starts that program with the file; a file dragged
// from another program lands the same way, and a URL that is no local file
// starts nothing. Files dropped on a folder's slot are copied or moved into
// the folder, never over a file of the same name; a file dropped on an
// editor's or a player's tool button starts that tool with it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "harness/program.h"
#include "harness/program_test.h"
#include "harness/settings_file.h"
#include "harness/x_client.h"
#include "linux/launch_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace poko::test;

constexpr const char* kFilerTitle = "登録・起動用ファイラー";
constexpr const char* kEditorTitle = "アプリケーション設定";
constexpr const char* kDirSentakuTitle = "ﾌｧｲﾙをﾌｫﾙﾀﾞへ･･･";
// The filer's first file, and the editor's set button, inside their windows.
constexpr Point kFirstFile{253 + 40, 25 + 9};
constexpr Point kSetButton{260 + 24, 176 + 12};
// The last button of the tool bar, in the main window.
constexpr Point kFilerButton{11 + 20 * 18 + 10, 72 + 10};
// Button k (1 to 19) of the tool bar, in the main window.
constexpr Point ToolButton(int k) { return {11 + 20 * (k - 1) + 10, 72 + 10}; }
// The copy and the move button of the folder dialog, inside it.
constexpr Point kCopyButton{(60 + 855 / 2) / kTwipsPerPixel, (60 + 315 / 2) / kTwipsPerPixel};
constexpr Point kMoveButton{(1020 + 855 / 2) / kTwipsPerPixel, (60 + 315 / 2) / kTwipsPerPixel};
// The tool buttons that take a dropped file, and one that does not.
constexpr int kDropTools[] = {5, 6, 7, 10, 12};
constexpr int kCalculator = 8;

class SystemDropTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (HasFatalFailure()) return;
    record_ = folder_ + "/record";
    setenv("POKO_RECORD", record_.c_str(), 1);
    // The filer opens in the program's current folder.
    drops_ = folder_ + "/drops";
    fs::create_directories(drops_);
    target_ = folder_ + "/入れ物 folder";
    fs::create_directories(target_);
    ASSERT_EQ(::getcwd(before_, sizeof before_), before_);
    ASSERT_EQ(::chdir(drops_.c_str()), 0);
    // Slot 2 starts the recorder, slot 3 is a folder; the others are empty.
    // The tools that take drops, and the calculator, are the recorder, each
    // with a record of its own.
    std::vector<Row> rows = {{"POKOPOKO", "App2", "AppName", "recorder"},
                             {"POKOPOKO", "App2", "ExeName", kRecorder},
                             {"POKOPOKO", "App2", "SizeFlag", "0"},
                             {"POKOPOKO", "App3", "AppName", "folder"},
                             {"POKOPOKO", "App3", "ExeName", target_},
                             {"POKOPOKO", "FormApp", "Left", std::to_string(200 * kTwipsPerPixel)},
                             {"POKOPOKO", "FormApp", "Top", std::to_string(600 * kTwipsPerPixel)}};
    for (const int k : kDropTools) rows.push_back(ToolRow(k));
    rows.push_back(ToolRow(kCalculator));
    WriteSettings(settings_, rows);
  }

  Row ToolRow(int k) const {
    return {"POKOPOKO", "Tools", "Tool" + std::to_string(k),
            "env \"POKO_RECORD=" + ToolRecord(k) + "\" \"" + kRecorder + "\""};
  }
  std::string ToolRecord(int k) const { return folder_ + "/tool" + std::to_string(k); }

  void TearDown() override {
    ProgramTest::TearDown();
    ASSERT_EQ(::chdir(before_), 0);
    unsetenv("POKO_RECORD");
  }

  // A press at from, moved in steps to to and released there, as a hand drags.
  void Drag(Point from, Point to) const {
    desktop_.MovePointer(from);
    std::this_thread::sleep_for(150ms);
    desktop_.Button(1, true);
    std::this_thread::sleep_for(150ms);
    constexpr int kSteps = 24;
    for (int i = 1; i <= kSteps; ++i) {
      desktop_.MovePointer(
          {from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
      std::this_thread::sleep_for(25ms);
    }
    // The target learns where the pointer is from its own motion events.
    desktop_.MovePointer({to.x + 1, to.y});
    std::this_thread::sleep_for(300ms);
    desktop_.MovePointer(to);
    std::this_thread::sleep_for(300ms);
    desktop_.Button(1, false);
  }

  Point OnScreen(XWindow window, Point at) const {
    const Point origin = desktop_.Origin(window);
    return {origin.x + at.x, origin.y + at.y};
  }

  XWindow WindowTitled(const Program& program, const std::string& title) const {
    return desktop_.AwaitWindow(
        program.pid(), [&](XWindow window) { return desktop_.Title(window) == title; },
        kStartTimeout);
  }

  // The filer, opened by a right click on its tool bar button.
  XWindow OpenFiler(const Running& running) const {
    const Point button = OnScreen(running.window, kFilerButton);
    desktop_.MovePointer(button);
    desktop_.Button(3, true);
    desktop_.Button(3, false);
    return WindowTitled(running.program, kFilerTitle);
  }

  // Another program's drag of these paths onto a point of the main window;
  // the source is left to end by itself, once the drop has its data.
  std::unique_ptr<Program> DragFromAnotherProgram(const std::vector<std::string>& paths,
                                                  const Running& running, Point to) const {
    auto source = std::make_unique<Program>(POKO_DRAG_SOURCE, paths);
    const XWindow window = WindowTitled(*source, "poko-drag-source");
    if (window == 0) {
      ADD_FAILURE() << "the drag source showed no window";
      return source;
    }
    Drag(OnScreen(window, {60, 60}), OnScreen(running.window, to));
    return source;
  }

  // Answers the program's message box with Return.
  void AnswerBox(const Running& running) const {
    const XWindow box = AwaitMessageBox(running.program);
    ASSERT_NE(box, 0u) << "no box";
    ASSERT_TRUE(Focus(box)) << "the box never got the keyboard focus";
    desktop_.TypeKey("Return");
    EXPECT_TRUE(WaitUntil([&] { return !desktop_.Viewable(box); }, kDrawTimeout));
  }

  std::string record_, drops_, target_;
  char before_[4096] = {};
};


// A program whose name no shell could take unquoted: the filer lists it
// under its first pattern, the one for programs.
std::string OddProgram(const std::string& folder) {
  const std::string program = folder + "/it's \"odd\" $HOME; `id` & (100%)";
  WriteFile(program, "#!/bin/sh\nexit 0\n", 0755);
  return program;
}

// A file of the same name is already in the folder; another is not.
struct IntoFolderCase {
  const char* name;
  bool move;
  bool across_file_systems;  // the dropped files lie on another file system
};

void PrintTo(const IntoFolderCase& into, std::ostream* out) { *out << into.name; }

class IntoFolderTest : public SystemDropTest, public ::testing::WithParamInterface<IntoFolderCase> {
 protected:
  void TearDown() override {
    SystemDropTest::TearDown();
    if (!elsewhere_.empty()) fs::remove_all(elsewhere_);
  }

  std::string elsewhere_;
};

INSTANTIATE_TEST_SUITE_P(Ways, IntoFolderTest,
                         ::testing::Values(IntoFolderCase{"Copy", false, false},
                                           IntoFolderCase{"Move", true, false},
                                           IntoFolderCase{"MoveAcrossFileSystems", true, true}),
                         [](const auto& into) { return std::string(into.param.name); });

TEST_P(IntoFolderTest, DroppedFilesGoIntoTheFolderButNeverOverAFileOfTheSameName) {
  const IntoFolderCase& into = GetParam();
  std::string from = drops_;
  if (into.across_file_systems) {
    std::string pattern = "/dev/shm/poko-drop.XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    from = elsewhere_ = pattern;
    struct stat source {
    }, target{};
    ASSERT_EQ(stat(from.c_str(), &source), 0);
    ASSERT_EQ(stat(target_.c_str(), &target), 0);
    if (source.st_dev == target.st_dev) GTEST_SKIP() << "/dev/shm is on the folder's file system";
  }
  const std::string taken = from + "/同じ name.txt", fresh = from + "/新しい it's \"a\" $(x).txt";
  WriteFile(taken, "dropped\n");
  WriteFile(fresh, std::string(200000, 'x') + "\n");
  WriteFile(target_ + "/同じ name.txt", "kept\n");
  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);

  const auto source = DragFromAnotherProgram({taken, fresh}, running, SlotCentre(3));
  const XWindow dialog = WindowTitled(running.program, kDirSentakuTitle);
  ASSERT_NE(dialog, 0u) << "the drop on the folder's slot opened no dialog";
  // Under slot 3: the bar's pixels count as twips there.
  const Point origin = desktop_.Origin(running.window);
  const Frame frame = desktop_.FrameOf(dialog);
  EXPECT_NEAR(frame.origin.x, origin.x + 77, 2) << frame;
  EXPECT_NEAR(frame.origin.y, origin.y + 33, 2) << frame;
  std::this_thread::sleep_for(500ms);
  Click(dialog, into.move ? kMoveButton : kCopyButton);
  // The file of the same name is reported and left alone; the other goes on.
  AnswerBox(running);
  ASSERT_TRUE(WaitUntil([&] { return !desktop_.Viewable(dialog); }, kDrawTimeout))
      << "the dialog stayed open";

  EXPECT_EQ(FolderNames(target_), (std::set<std::string>{"同じ name.txt", fs::path(fresh).filename()}))
      << "the folder holds more or less than the two files";
  EXPECT_EQ(FileContent(target_ + "/同じ name.txt"), "kept\n");
  EXPECT_EQ(FileContent(target_ + "/" + fs::path(fresh).filename().string()),
            std::string(200000, 'x') + "\n");
  EXPECT_EQ(FileContent(taken), "dropped\n");
  EXPECT_EQ(fs::exists(fresh), !into.move);
  EXPECT_TRUE(source->AwaitEnd(10s)) << "the drag never ended for its source";
  EXPECT_TRUE(running.program.running());
}

TEST_F(SystemDropTest, AFileOnAToolButtonStartsThatToolWithItOnlyWhereTheButtonTakesFiles) {
  const std::string document = drops_ + "/歌 it's \"a\" $(x); b.wav";
  WriteFile(document, "RIFF\n");
  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);

  // The calculator takes no files: a beep, and nothing starts.
  DragFromAnotherProgram({document}, running, ToolButton(kCalculator))->AwaitEnd(10s);
  for (const int k : kDropTools) {
    SCOPED_TRACE(::testing::Message() << "button " << k);
    DragFromAnotherProgram({document}, running, ToolButton(k))->AwaitEnd(10s);
    const std::optional<Record> started = AwaitRecord(ToolRecord(k));
    ASSERT_TRUE(started) << "the drop started no tool";
    EXPECT_EQ(started->argv, (std::vector<std::string>{kRecorder, document}));
  }
  // Whatever the drops started has ended by now.
  EXPECT_TRUE(ReapEndedChildren(running.program.pid(), kEndTimeout));
  EXPECT_TRUE(
      WaitUntil([&] { return ChildProcessesOf(running.program.pid()).empty(); }, kEndTimeout));
  EXPECT_FALSE(fs::exists(ToolRecord(kCalculator))) << "the drop on the calculator started it";
  EXPECT_TRUE(running.program.running());
}

TEST_F(SystemDropTest, AProgramFromTheFilerOnAnEmptySlotFillsInTheEditor) {
  const std::string program = OddProgram(drops_);
  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);
  const XWindow filer = OpenFiler(running);
  ASSERT_NE(filer, 0u) << "no filer after the right click on its button";
  std::this_thread::sleep_for(500ms);

  Drag(OnScreen(filer, kFirstFile), OnScreen(running.window, SlotCentre(1)));
  const XWindow editor = WindowTitled(running.program, kEditorTitle);
  ASSERT_NE(editor, 0u) << "the drop opened no editor";
  std::this_thread::sleep_for(500ms);
  Click(editor, kSetButton);

  const auto stored = [&] {
    const std::vector<Row> rows = ReadSettings(settings_);
    return std::find(rows.begin(), rows.end(), Row{"POKOPOKO", "App1", "ExeName", program}) !=
           rows.end();
  };
  EXPECT_TRUE(WaitUntil(stored, kDrawTimeout)) << "the editor was not filled in with " << program;
  EXPECT_TRUE(running.program.running());
}

TEST_F(SystemDropTest, AFileFromTheFilerOnAProgramsSlotIsItsOneArgument) {
  const std::string program = OddProgram(drops_);
  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);
  const XWindow filer = OpenFiler(running);
  ASSERT_NE(filer, 0u) << "no filer after the right click on its button";
  std::this_thread::sleep_for(500ms);

  Drag(OnScreen(filer, kFirstFile), OnScreen(running.window, SlotCentre(2)));
  const std::optional<Record> started = AwaitRecord(record_);
  ASSERT_TRUE(started) << "the drop on slot 2 started nothing";
  EXPECT_EQ(started->argv, (std::vector<std::string>{kRecorder, program}));
  EXPECT_TRUE(running.program.running());
}

TEST_F(SystemDropTest, AFileFromAnotherProgramLandsAsFromTheFilerAndOtherURLsAreRefused) {
  const std::string document = drops_ + "/メモ it's \"a\" $(x); b.txt";
  WriteFile(document, "a note\n");
  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);

  // Only a URL of the web: nothing starts.
  {
    Program source(POKO_DRAG_SOURCE, {"http://example.invalid/x.txt"});
    const XWindow window = WindowTitled(source, "poko-drag-source");
    ASSERT_NE(window, 0u) << "the drag source showed no window";
    Drag(OnScreen(window, {60, 60}), OnScreen(running.window, SlotCentre(2)));
    source.AwaitEnd(10s);
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(fs::exists(record_)) << "a URL that is no file started the program";
  }

  Program source(POKO_DRAG_SOURCE, {document});
  const XWindow window = WindowTitled(source, "poko-drag-source");
  ASSERT_NE(window, 0u) << "the drag source showed no window";
  Drag(OnScreen(window, {60, 60}), OnScreen(running.window, SlotCentre(2)));
  const std::optional<Record> started = AwaitRecord(record_);
  ASSERT_TRUE(started) << "the drop from another program started nothing";
  EXPECT_EQ(started->argv, (std::vector<std::string>{kRecorder, document}));
  EXPECT_TRUE(source.AwaitEnd(10s)) << "the drag never ended for its source";
  EXPECT_TRUE(running.program.running());
}

}  // namespace
