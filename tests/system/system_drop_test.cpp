// Drops on the main bar with the real program and the real window manager
// (run through tests/harness/with_display.sh): a file dragged out of the
// filer onto an empty slot opens the editor filled in from it, onto a
// program's slot starts that program with the file; a file dragged from
// another program lands the same way, and a URL that is no local file
// starts nothing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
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
// The filer's first file, and the editor's set button, inside their windows.
constexpr Point kFirstFile{253 + 40, 25 + 9};
constexpr Point kSetButton{260 + 24, 176 + 12};
// The last button of the tool bar, in the main window.
constexpr Point kFilerButton{11 + 20 * 18 + 10, 72 + 10};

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
    ASSERT_EQ(::getcwd(before_, sizeof before_), before_);
    ASSERT_EQ(::chdir(drops_.c_str()), 0);
    // Slot 2 starts the recorder; the others are empty.
    WriteSettings(settings_,
                  {{"POKOPOKO", "App2", "AppName", "recorder"},
                   {"POKOPOKO", "App2", "ExeName", kRecorder},
                   {"POKOPOKO", "App2", "SizeFlag", "0"},
                   {"POKOPOKO", "FormApp", "Left", std::to_string(200 * kTwipsPerPixel)},
                   {"POKOPOKO", "FormApp", "Top", std::to_string(600 * kTwipsPerPixel)}});
  }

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

  std::string record_, drops_;
  char before_[4096] = {};
};

// A program whose name no shell could take unquoted: the filer lists it
// under its first pattern, the one for programs.
std::string OddProgram(const std::string& folder) {
  const std::string program = folder + "/it's \"odd\" $HOME; `id` & (100%)";
  WriteFile(program, "#!/bin/sh\nexit 0\n", 0755);
  return program;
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
