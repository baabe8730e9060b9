// Launching from the main bar with the real program, the real window manager
// and a real file manager (run through tests/harness/with_display.sh): each
// test prefills the settings file, starts the program with a desktop of its
// own (HOME, XDG folders, default applications) and clicks a slot.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "harness/program_test.h"
#include "harness/settings_file.h"
#include "harness/x_client.h"
#include "linux/launch_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace poko::test;

constexpr int kScreenWidth = 1280;
constexpr int kFolderWidth = 555, kFolderHeight = 300;
// The exit button of the title strip, in window pixels.
constexpr std::uint32_t kIconColour = 0xFF0000;

constexpr std::chrono::milliseconds kFileManagerTimeout = 30s;

struct Slot {
  int number;
  std::string name, exe_name, work_dir, icon_file;
};

std::vector<Row> SlotRows(const Slot& slot) {
  const std::string section = "App" + std::to_string(slot.number);
  return {{"POKOPOKO", section, "AppName", slot.name},
          {"POKOPOKO", section, "ExeName", slot.exe_name},
          {"POKOPOKO", section, "WorkDir", slot.work_dir},
          {"POKOPOKO", section, "SizeFlag", "0"},
          {"POKOPOKO", section, "IconFile", slot.icon_file},
          {"POKOPOKO", section, "IconNo", "0"}};
}

std::vector<Row> Joined(std::vector<Row> rows, const std::vector<Row>& more,
                        const std::vector<Row>& still_more = {}) {
  rows.insert(rows.end(), more.begin(), more.end());
  rows.insert(rows.end(), still_more.begin(), still_more.end());
  return rows;
}

std::vector<Row> PlaceRows(Point place) {
  return {{"POKOPOKO", "FormApp", "Left", std::to_string(place.x * kTwipsPerPixel)},
          {"POKOPOKO", "FormApp", "Top", std::to_string(place.y * kTwipsPerPixel)}};
}

class SystemLaunchTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (HasFatalFailure()) return;
    // A desktop of the test's own: text files open in the recorder, folders
    // in the real file manager; the rest of the system's entries and MIME
    // database stay as installed.
    desktop_files_ = std::make_unique<OwnDesktop>(
        std::vector<OwnDesktop::Application>{
            {"poko-test-viewer",
             "[Desktop Entry]\nType=Application\nName=poko-test-viewer\nExec=" + kRecorder +
                 " %f\n",
             {"text/plain"}},
            {"pcmanfm", "", {"inode/directory"}}},
        std::vector<OwnDesktop::FileType>{}, false);
    ASSERT_EQ(desktop_files_->error(), "");
    record_ = folder_ + "/record";
    setenv("POKO_RECORD", record_.c_str(), 1);
  }

  void TearDown() override {
    for (const XWindow window : FileManagerWindows()) EndProcess(desktop_.PidOf(window));
    ProgramTest::TearDown();
    desktop_files_.reset();
    unsetenv("POKO_RECORD");
  }

  std::vector<XWindow> FileManagerWindows() const {
    return desktop_.Windows(
        [this](XWindow window) { return desktop_.HasClass(window, "pcmanfm"); });
  }

  // The recorder writes its record before it ends, and may end well after:
  // until the program has reaped what it started, ending the program would
  // leave that to this test.
  bool AwaitStartedReaped(const Program& program) const {
    return WaitUntil([&] { return ChildProcessesOf(program.pid()).empty(); }, kEndTimeout);
  }

  std::string record_;

 private:
  std::unique_ptr<OwnDesktop> desktop_files_;
};

// What a click on a slot starts, and how.
struct LaunchCase {
  const char* name;
  int slot;
  // The slot's ExeName, with any file it names made in the test's folder.
  std::string (*exe_name)(const std::string& folder);
  // The recorder's argv expected from it.
  std::vector<std::string> (*argv)(const std::string& exe_name);
};

void PrintTo(const LaunchCase& launch, std::ostream* out) { *out << launch.name; }

// A text file whose name no shell could take unquoted, with bytes beyond ASCII.
std::string OddDocument(const std::string& folder) {
  const std::string document = folder + "/docs it's \"odd\"/メモ $HOME; `id` & (100%) \\*.txt";
  fs::create_directories(fs::path(document).parent_path());
  WriteFile(document, "a note\n");
  return document;
}

const LaunchCase kLaunchCases[] = {
    {"Program", 3, [](const std::string&) { return kRecorder; },
     [](const std::string&) { return std::vector<std::string>{kRecorder}; }},
    // Not a file: the fallback start splits it into the program and its arguments.
    {"CommandLine", 5, [](const std::string&) { return kRecorder + " --flag \"two words\""; },
     [](const std::string&) {
       return std::vector<std::string>{kRecorder, "--flag", "two words"};
     }},
    // Opened by the default application for text/plain, as one argument.
    {"Document", 8, OddDocument,
     [](const std::string& exe_name) {
       return std::vector<std::string>{kRecorder, exe_name};
     }},
};

class SlotLaunchTest : public SystemLaunchTest, public ::testing::WithParamInterface<LaunchCase> {};

INSTANTIATE_TEST_SUITE_P(Entries, SlotLaunchTest, ::testing::ValuesIn(kLaunchCases),
                         [](const auto& launch) { return std::string(launch.param.name); });

TEST_P(SlotLaunchTest, AClickStartsTheEntryInItsWorkingFolder) {
  const LaunchCase& launch = GetParam();
  const std::string work_dir = folder_ + "/work dir 作業";
  fs::create_directories(work_dir);
  const std::string exe_name = launch.exe_name(folder_);
  WriteSettings(settings_, Joined(PlaceRows({200, 100}),
                                  SlotRows({launch.slot, "Entry", exe_name, work_dir, ""})));

  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);
  const XWindow window = running.window;
  Click(window, SlotCentre(launch.slot));

  const std::optional<Record> started = AwaitRecord(record_);
  ASSERT_TRUE(started) << "nothing started from slot " << launch.slot;
  EXPECT_EQ(started->argv, launch.argv(exe_name));
  EXPECT_EQ(started->folder, work_dir);
  for (const int descriptor : started->descriptors) {
    EXPECT_LT(descriptor, 3) << "the started program inherited descriptor " << descriptor;
  }
  EXPECT_TRUE(running.program.running());

  // What the program starts itself it reaps; what GIO starts comes to this
  // test (a subreaper) through GIO's double fork, as it would come to init.
  EXPECT_TRUE(AwaitStartedReaped(running.program)) << "the program did not reap what it started";
  EXPECT_TRUE(ReapEndedChildren(running.program.pid(), kEndTimeout))
      << "the started program did not end";

  EndAndExpectNothingLeft(running.program);
}

struct FolderCase {
  const char* name;
  Point main_window;
  int slot;
};

void PrintTo(const FolderCase& folder, std::ostream* out) { *out << folder.name; }

class FolderPlacementTest : public SystemLaunchTest,
                            public ::testing::WithParamInterface<FolderCase> {};

// Slot 10 of a window near the right edge would put the folder window past
// the screen's edge: it moves left instead.
INSTANTIATE_TEST_SUITE_P(Places, FolderPlacementTest,
                         ::testing::Values(FolderCase{"UnderTheSlot", {200, 100}, 3},
                                           FolderCase{"KeptOffTheRightEdge", {800, 140}, 10}),
                         [](const auto& folder) { return std::string(folder.param.name); });

TEST_P(FolderPlacementTest, AFolderOpensInTheFileManagerUnderItsSlot) {
  const FolderCase& placement = GetParam();
  const std::string box = folder_ + "/poko box";
  fs::create_directories(box);
  WriteFile(box + "/inside.txt", "a note\n");
  WriteSettings(settings_, Joined(PlaceRows(placement.main_window),
                                  SlotRows({placement.slot, "Box", box, "", ""}),
                                  {{"POKOPOKO", "CheckValue", "Folder", "1"}}));

  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);
  const XWindow window = running.window;
  ASSERT_TRUE(FileManagerWindows().empty()) << "a file manager window before the click";
  const Point origin = desktop_.Origin(window);
  ASSERT_EQ(origin, placement.main_window);
  Click(window, SlotCentre(placement.slot));

  XWindow folder_window = 0;
  WaitUntil(
      [&] {
        const std::vector<XWindow> windows = FileManagerWindows();
        folder_window = windows.empty() ? 0 : windows.front();
        return folder_window != 0;
      },
      kFileManagerTimeout);
  ASSERT_NE(folder_window, 0u) << "the file manager showed no window";
  EXPECT_EQ(desktop_.Title(folder_window), "poko box");

  // The bar's left edge (11 pixels) is added to a sum in twips unconverted,
  // so the window lands 10 pixels left of the slot's own edge; its top is the
  // bar's bottom.
  const int left_twips =
      origin.x * kTwipsPerPixel + kBarX + (placement.slot - 1) * kSlotWidth * kTwipsPerPixel;
  const int x = left_twips + kFolderWidth * kTwipsPerPixel > kScreenWidth * kTwipsPerPixel
                    ? kScreenWidth - kFolderWidth - 28
                    : (left_twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
  const Frame expected{{x, origin.y + kBarY + kSlotWidth}, {kFolderWidth, kFolderHeight}};
  WaitUntil([&] { return desktop_.FrameOf(folder_window) == expected; }, kDrawTimeout);
  // Known fault: the program counts the folder windows ten times without a
  // pause and gives up before the file manager maps its window, so the window
  // keeps the file manager's own place and size.
  EXPECT_EQ(desktop_.FrameOf(folder_window), expected)
      << "FAULT: the new folder window was not placed under slot " << placement.slot
      << " at 555 x 300: the program stopped looking for it before the file manager showed it";

  EXPECT_TRUE(EndProcess(desktop_.PidOf(folder_window))) << "the file manager did not end";
  EndAndExpectNothingLeft(running.program);
}

// The pixels of the page label's box.
std::vector<std::uint32_t> PageBox(const Shot& shot) {
  std::vector<std::uint32_t> pixels;
  for (int y = kStripY + 6; y <= kStripY + 14; ++y) {
    for (int x = kStripX + 362; x <= kStripX + 390; ++x) pixels.push_back(shot.at(x, y));
  }
  return pixels;
}

// How many pixels of position n's icon place on the bar show the test icon.
int IconPixels(const Shot& shot, int n) {
  const int left = kBarX + kSlotWidth * n - 35, top = kBarY + 3;
  int found = 0;
  for (int y = top; y < top + kIconSize; ++y) {
    for (int x = left; x < left + kIconSize; ++x) found += shot.at(x, y) == kIconColour;
  }
  return found;
}

TEST_F(SystemLaunchTest, RecentUseIsStoredAtTheOrderlyEndAndShownAfterTheNextStart) {
  const std::string icon = folder_ + "/icon.png";
  QImage picture(kIconSize, kIconSize, QImage::Format_RGB32);
  picture.fill(QColor(0xFF, 0x00, 0x00));
  ASSERT_TRUE(picture.save(QString::fromStdString(icon), "PNG"));
  WriteSettings(settings_,
                Joined(PlaceRows({200, 100}), SlotRows({3, "Recorder", kRecorder, "", icon})));
  auto stored_recent = [this] {
    std::vector<Row> recent;
    for (const Row& row : ReadSettings(settings_)) {
      if (row.section.starts_with("New")) recent.push_back(row);
    }
    return recent;
  };

  std::vector<std::uint32_t> page_one;
  {
    const Running first = StartDrawn();
    ASSERT_NE(first.window, 0u);
    // A first start draws the icons a moment after the window.
    Shot shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
          shot = GrabWindow(first.window);
          return IconPixels(shot, 3) == kIconSize * kIconSize;
        },
        kDrawTimeout))
        << "slot 3 does not show its icon";
    page_one = PageBox(shot);
    Click(first.window, SlotCentre(3));
    ASSERT_TRUE(AwaitRecord(record_)) << "slot 3 started nothing";
    ASSERT_TRUE(AwaitStartedReaped(first.program)) << "the program did not reap the recorder";
    EXPECT_TRUE(stored_recent().empty()) << "the list was stored before the end";
    ExitThroughTheButton(first.program, first.window);
    if (HasFatalFailure()) return;
  }

  const std::vector<Row> recent = stored_recent();
  const std::vector<Row> newest = {{"POKOPOKO", "New1", "Name", "Recorder"},
                                   {"POKOPOKO", "New1", "No", "03"},
                                   {"POKOPOKO", "New1", "Page", "001"}};
  for (const Row& row : newest) {
    EXPECT_NE(std::find(recent.begin(), recent.end(), row), recent.end()) << "not stored: " << row;
  }
  for (const Row& row : recent) {
    if (row.section != "New1" && row.key == "Name") {
      EXPECT_EQ(row.value, "") << "an entry that was never started: " << row;
    }
  }

  fs::remove(record_);
  const Running second = StartDrawn();
  ASSERT_NE(second.window, 0u);
  const XWindow window = second.window;
  ASSERT_TRUE(Focus(window)) << "the main window never got the keyboard focus";
  desktop_.TypeKey("Home");

  // The view: page "0", the started entry's icon first, nothing else.
  Shot view;
  const bool opened = WaitUntil(
      [&] {
        view = GrabWindow(window);
        return GreenInPageBox(view) > 0 && PageBox(view) != page_one &&
               IconPixels(view, 1) == kIconSize * kIconSize;
      },
      kDrawTimeout);
  ASSERT_TRUE(opened) << "Home did not show the recent-use view with the started entry";
  for (int n = 2; n <= kSlots; ++n) {
    EXPECT_EQ(IconPixels(view, n), 0) << "position " << n << " shows the icon";
  }

  // Its first position starts the entry and returns to page 1.
  Click(window, SlotCentre(1));
  const std::optional<Record> again = AwaitRecord(record_);
  ASSERT_TRUE(again) << "the recent-use view's first position started nothing";
  EXPECT_EQ(again->argv, std::vector<std::string>{kRecorder});
  EXPECT_TRUE(AwaitStartedReaped(second.program)) << "the program did not reap the recorder";
  Shot back;
  EXPECT_TRUE(WaitUntil(
      [&] {
        back = GrabWindow(window);
        return PageBox(back) == page_one && IconPixels(back, 3) == kIconSize * kIconSize &&
               IconPixels(back, 1) == 0;
      },
      kDrawTimeout))
      << "the click in the view did not return to page 1";

  EndAndExpectNothingLeft(second.program);
}

}  // namespace
