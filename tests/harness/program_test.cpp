/*
 * Drives the real program through the X display and judges it by its pixels, settings file, exit
 * status and leftover processes. SetUp must come before Start, because the started program
 * inherits the environment that names the settings file. StartDrawn chains Start, AwaitMainWindow
 * and AwaitDrawn to give a window ready for clicks and pixel checks. The waits have time limits,
 * so their results need checking.
 */
#include "harness/program_test.h"

#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "harness/settings_file.h"

namespace poko::test {

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string FileContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists the folder's own entries, not those of subfolders, and throws when the folder cannot be
// opened.
std::set<std::string> FolderNames(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

void ProgramTest::SetUpTestSuite() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

void ProgramTest::SetUp() {
  ASSERT_TRUE(desktop_.connected()) << "no X display: run through tests/harness/with_display.sh";
  std::string pattern = (std::filesystem::temp_directory_path() / "poko-program-test.XXXXXX");
  // mkdtemp writes the chosen name over the X's in pattern. folder_ is set only after it succeeds,
  // so TearDown has nothing to remove otherwise.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
  settings_ = folder_ + "/settings.db";
  setenv("POKOPOKO_SETTINGS", settings_.c_str(), 1);
}

void ProgramTest::TearDown() {
  // Ended before the general reaping: if ReapChildren took their statuses first, running() would
  // never see them end. The folder goes last, once they can no longer write to it.
  for (auto& program : programs_) program->End();
  ReapChildren();
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

Program& ProgramTest::Start() {
  // Held by pointer, so that the returned reference stays valid when programs_ grows.
  return *programs_.emplace_back(std::make_unique<Program>(POKO_BINARY));
}

ProgramTest::Running ProgramTest::StartDrawn() {
  Program& program = Start();
  XWindow window = AwaitMainWindow(program);
  if (window == 0) {
    ADD_FAILURE() << "no main window appeared";
  } else if (GreenInPageBox(AwaitDrawn(window)) == 0) {
    ADD_FAILURE() << "the main window was never drawn";
    window = 0;
  }
  return {program, window};
}

void ProgramTest::Click(XWindow window, Point at, unsigned button) const {
  const Point origin = desktop_.Origin(window);
  // With the window at (100, 50), kExitButton (423, 17) becomes (523, 67).
  const Point on_screen{origin.x + at.x, origin.y + at.y};
  // On a busy machine the window manager takes a closed dialog's frame off
  // the screen late, and a click there reaches the window manager instead.
  // A click that was never to reach the window goes on after the wait.
  WaitUntil([&] { return desktop_.Receives(window, on_screen); }, kDrawTimeout);
  desktop_.MovePointer(on_screen);
  // Held as a hand holds it. The window manager's click-to-focus grab passes
  // the press on only once it has handled it; keys typed meanwhile are not
  // held back and, on a busy machine, reached the program before the click
  // that was to focus their text box.
  desktop_.Button(button, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  desktop_.Button(button, false);
}

void ProgramTest::ClickSoon(XWindow window, Point at) const {
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  Click(window, at);
}

std::uint32_t ProgramTest::PixelOf(XWindow window, Point at) const {
  const Point origin = desktop_.Origin(window);
  return desktop_.Grab({origin.x + at.x, origin.y + at.y}, 1, 1).at(0, 0);
}

std::string ProgramTest::Stored(const std::string& section, const std::string& key) const {
  // Reads the settings again on each call, which lets StoredSoon see a value written later.
  return Value(ReadSettings(settings_), section, key).value_or("(missing)");
}

bool ProgramTest::StoredSoon(const std::string& section, const std::string& key,
                             const std::string& value) const {
  return WaitUntil([&] { return Stored(section, key) == value; }, kDrawTimeout);
}

bool ProgramTest::Focus(XWindow window) const {
  desktop_.Activate(window);
  return WaitUntil([&] { return desktop_.Focused(window); }, kDrawTimeout);
}

XWindow ProgramTest::AwaitMessageBox(const Program& program) const {
  return desktop_.AwaitWindow(
      program.pid(),
      [this](XWindow window) { return desktop_.IsDialog(window) && desktop_.Title(window) == kTitle; },
      kStartTimeout);
}

void ProgramTest::ExitThroughTheButton(Program& program, XWindow window) {
  Click(window, kExitButton);
  const XWindow box = AwaitMessageBox(program);
  ASSERT_NE(box, 0u) << "the exit button asked nothing";
  ASSERT_TRUE(Focus(box)) << "the question never got the keyboard focus";
  // The key goes to whichever window has the focus, hence the wait for it above.
  desktop_.TypeKey("Return");
  const std::optional<int> status = program.AwaitEnd(kEndTimeout);
  ASSERT_TRUE(status.has_value()) << "the program did not end after its question was answered";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
}

XWindow ProgramTest::AwaitMainWindow(const Program& program) const {
  return desktop_.AwaitWindow(
      program.pid(),
      [this](XWindow window) {
        return desktop_.HasClass(window, "pokopoko95") && !desktop_.IsDialog(window);
      },
      kStartTimeout);
}

Shot ProgramTest::GrabWindow(XWindow window) const {
  return desktop_.Grab(desktop_.Origin(window), kWindowWidth, kWindowHeight);
}

// The bounds are inclusive: x 370 to 398 and y 14 to 22, 261 pixels, counted only where they equal
// kGreen exactly.
int ProgramTest::GreenInPageBox(const Shot& shot) {
  int green = 0;
  for (int y = kStripY + 6; y <= kStripY + 14; ++y) {
    for (int x = kStripX + 362; x <= kStripX + 390; ++x) green += shot.at(x, y) == kGreen;
  }
  return green;
}

Shot ProgramTest::AwaitDrawn(XWindow window) const {
  Shot shot;
  WaitUntil(
      [&] {
        shot = GrabWindow(window);
        return GreenInPageBox(shot) > 0;
      },
      kDrawTimeout);
  // After a timeout this is the last shot taken, without green, so StartDrawn counts again to tell
  // failure from success.
  return shot;
}

void ProgramTest::EndAndExpectNothingLeft(Program& program) {
  program.End();
  EXPECT_FALSE(program.running());
  // End() has reaped the program itself, so it is not listed. Orphans it left are, since the test
  // process is their subreaper, and so is another program still running.
  const auto children = ChildProcesses();
  std::string left;
  for (const std::string& child : children) left += child + " ";
  EXPECT_TRUE(children.empty()) << "left behind: " << left;
}

}  // namespace poko::test
