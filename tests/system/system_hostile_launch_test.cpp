// Launching, with the real program, window manager, mouse and keyboard (run
// through tests/harness/with_display.sh), entries whose names no shell could
// take, and desktop entries with field codes and quoting: each test prefills
// the settings file, starts the program on a desktop of its own, and clicks
// the slot or types its number and Return into the main window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "harness/program_test.h"
#include "harness/settings_file.h"
#include "harness/x_client.h"
#include "linux/launch_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace poko::test;


// What a name may hold that no shell would pass on as it is.
const std::string kOdd = " \xff\n$(touch x) `id`";

std::vector<Row> SlotRows(int number, const std::string& exe_name, const std::string& work_dir) {
  const std::string section = "App" + std::to_string(number);
  return {{"POKOPOKO", section, "AppName", "Entry " + std::to_string(number)},
          {"POKOPOKO", section, "ExeName", exe_name},
          {"POKOPOKO", section, "WorkDir", work_dir},
          {"POKOPOKO", section, "SizeFlag", "0"},
          {"POKOPOKO", section, "IconFile", ""},
          {"POKOPOKO", section, "IconNo", "0"}};
}

std::vector<Row> WithWindowAt(std::vector<Row> rows) {
  rows.push_back({"POKOPOKO", "FormApp", "Left", std::to_string(200 * kTwipsPerPixel)});
  rows.push_back({"POKOPOKO", "FormApp", "Top", std::to_string(100 * kTwipsPerPixel)});
  return rows;
}

std::string MadeFolder(const std::string& path) {
  fs::create_directories(path);
  return path;
}

enum class Trigger { kClick, kTypedNumber };

const char* NameOf(Trigger trigger) { return trigger == Trigger::kClick ? "Click" : "TypedNumber"; }
void PrintTo(Trigger trigger, std::ostream* out) { *out << NameOf(trigger); }

class HostileSlotTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (HasFatalFailure()) return;
    // Text files open in the recorder; the system's other applications stay.
    desktop_files_ = std::make_unique<OwnDesktop>(
        std::vector<OwnDesktop::Application>{
            {"poko-test-viewer",
             "[Desktop Entry]\nType=Application\nName=poko-test-viewer\nExec=" + kRecorder +
                 " %f\n",
             {"text/plain"}}},
        std::vector<OwnDesktop::FileType>{}, false);
    ASSERT_EQ(desktop_files_->error(), "");
    record_ = folder_ + "/record";
    setenv("POKO_RECORD", record_.c_str(), 1);
  }

  void TearDown() override {
    ProgramTest::TearDown();
    desktop_files_.reset();
    unsetenv("POKO_RECORD");
  }

  // Launches global slot number as a person would: a click on the slot of
  // the page shown (page 1), or its number typed and Return.
  void Launch(Trigger trigger, XWindow window, int number) {
    if (trigger == Trigger::kClick) {
      ASSERT_LE(number, kSlots) << "only page 1 is shown";
      Click(window, SlotCentre(number));
      return;
    }
    ASSERT_TRUE(Focus(window)) << "the main window never got the keyboard focus";
    desktop_.TypeText(std::to_string(number));
    desktop_.TypeKey("Return");
  }

  // What the program started reaps itself; what GIO started comes to this
  // test, a subreaper.
  void EndExpectingNothingLeft(Program& program) {
    EXPECT_TRUE(WaitUntil([&] { return ChildProcessesOf(program.pid()).empty(); }, kEndTimeout))
        << "the program did not reap what it started";
    EXPECT_TRUE(ReapEndedChildren(program.pid(), kEndTimeout)) << "the started program did not end";
    EndAndExpectNothingLeft(program);
  }

  std::string record_;

 private:
  std::unique_ptr<OwnDesktop> desktop_files_;
};

// A slot's entry, made in the test's folder, and what launching it starts.
struct Made {
  std::string exe_name, work_dir;
  std::vector<std::string> argv;
};

struct LaunchCase {
  const char* name;
  int slot;
  Made (*make)(const std::string& folder);
};

void PrintTo(const LaunchCase& launch, std::ostream* out) { *out << launch.name; }

const LaunchCase kLaunchCases[] = {
    {"Program", 3,
     [](const std::string& folder) {
       const std::string program = folder + "/-prog" + kOdd;
       fs::create_symlink(kRecorder, program);
       return Made{program, MadeFolder(folder + "/-work" + kOdd), {program}};
     }},
    // The name counts from the working folder, made current before the launch.
    {"ProgramInItsWorkingFolder", 4,
     [](const std::string& folder) {
       const std::string work = MadeFolder(folder + "/work" + kOdd);
       fs::create_symlink(kRecorder, work + "/--help -n");
       return Made{"--help -n", work, {"--help -n"}};
     }},
    {"Document", 5,
     [](const std::string& folder) {
       const std::string document = folder + "/-メモ" + kOdd + ".txt";
       WriteFile(document, "a note\n");
       return Made{document, MadeFolder(folder + "/-work" + kOdd), {kRecorder, document}};
     }},
    {"DocumentInItsWorkingFolder", 6,
     [](const std::string& folder) {
       const std::string work = MadeFolder(folder + "/-work" + kOdd);
       const std::string name = "-メモ" + kOdd + ".txt";
       WriteFile(work + "/" + name, "a note\n");
       return Made{name, work, {kRecorder, work + "/" + name}};
     }},
    // Quoting undone, escapes inside double quotes, the icon, the name and
    // the entry itself; no file, so %U gives nothing.
    {"DesktopEntry", 8,
     [](const std::string& folder) {
       const std::string entry = folder + "/ツール" + kOdd + ".desktop";
       WriteFile(entry,
                 "[Desktop Entry]\nType=Application\nName=ぽこツール\nIcon=poko-test-icon\n"
                 "Exec=" +
                     kRecorder + R"( "a b" 'c d' e\\ f "\\"q\\"" "\\$HOME" %i %c %k %U)" + "\n");
       return Made{entry,
                   MadeFolder(folder + "/-work" + kOdd),
                   {kRecorder, "a b", "c d", "e f", "\"q\"", "$HOME", "--icon", "poko-test-icon",
                    "ぽこツール", entry}};
     }},
};

class SlotLaunchTest : public HostileSlotTest,
                       public ::testing::WithParamInterface<std::tuple<LaunchCase, Trigger>> {};

INSTANTIATE_TEST_SUITE_P(Entries, SlotLaunchTest,
                         ::testing::Combine(::testing::ValuesIn(kLaunchCases),
                                            ::testing::Values(Trigger::kClick,
                                                              Trigger::kTypedNumber)),
                         [](const auto& entry) {
                           return std::string(std::get<0>(entry.param).name) + "_" +
                                  NameOf(std::get<1>(entry.param));
                         });

TEST_P(SlotLaunchTest, TheEntryGetsExactlyItsArgvAndWorkingFolder) {
  const auto& [launch, trigger] = GetParam();
  const Made made = launch.make(folder_);
  WriteSettings(settings_, WithWindowAt(SlotRows(launch.slot, made.exe_name, made.work_dir)));

  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);
  Launch(trigger, running.window, launch.slot);
  if (HasFatalFailure()) return;

  const std::optional<Record> started = AwaitRecord(record_);
  ASSERT_TRUE(started) << "nothing started from slot " << launch.slot;
  EXPECT_EQ(started->argv, made.argv);
  EXPECT_EQ(started->folder, made.work_dir);
  EXPECT_TRUE(running.program.running());
  EndExpectingNothingLeft(running.program);
}

class BrokenProgramTest : public HostileSlotTest, public ::testing::WithParamInterface<Trigger> {};

INSTANTIATE_TEST_SUITE_P(Triggers, BrokenProgramTest,
                         ::testing::Values(Trigger::kClick, Trigger::kTypedNumber),
                         [](const auto& entry) { return std::string(NameOf(entry.param)); });

// A script whose interpreter is missing is there but cannot start: the
// launch reports it, and never runs its name as a command line, which would
// start "tool" with "$(touch" and "x).sh" as arguments.
TEST_P(BrokenProgramTest, AProgramThatCannotStartIsReportedNotRunAsACommandLine) {
  fs::create_symlink(kRecorder, folder_ + "/tool");
  const std::string script = folder_ + "/tool $(touch x).sh";
  WriteFile(script, "#!/no/such/interpreter\n", 0755);
  WriteSettings(settings_, WithWindowAt(SlotRows(4, script, "")));

  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);
  Launch(GetParam(), running.window, 4);
  if (HasFatalFailure()) return;

  const XWindow box = desktop_.AwaitWindow(
      running.program.pid(),
      [this](XWindow found) { return desktop_.IsDialog(found) && desktop_.Title(found) == kTitle; },
      kStartTimeout);
  EXPECT_NE(box, 0u) << "the failed launch was not reported";
  EXPECT_FALSE(fs::exists(record_)) << "the script's name was run as a command line";
  if (box != 0) {
    ASSERT_TRUE(Focus(box)) << "the report never got the keyboard focus";
    desktop_.TypeKey("Return");
    EXPECT_TRUE(WaitUntil([&] { return !desktop_.Viewable(box); }, kDrawTimeout));
  }
  EndExpectingNothingLeft(running.program);
}

// The typed number is the global slot number, whatever page is shown: "23"
// is App23 on page 3, not App2 or App3 of page 1.
TEST_F(HostileSlotTest, ATypedNumberLaunchesAnEntryOfAnotherPage) {
  const std::string wanted = folder_ + "/twenty-three";
  fs::create_symlink(kRecorder, wanted);
  const std::string work = MadeFolder(folder_ + "/work" + kOdd);
  std::vector<Row> rows = SlotRows(23, wanted, work);
  for (const int number : {2, 3}) {
    const std::string other = folder_ + "/slot-" + std::to_string(number);
    fs::create_symlink(kRecorder, other);
    const std::vector<Row> slot = SlotRows(number, other, "");
    rows.insert(rows.end(), slot.begin(), slot.end());
  }
  WriteSettings(settings_, WithWindowAt(rows));

  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);
  Launch(Trigger::kTypedNumber, running.window, 23);
  if (HasFatalFailure()) return;

  const std::optional<Record> started = AwaitRecord(record_);
  ASSERT_TRUE(started) << "typing 23 started nothing";
  EXPECT_EQ(started->argv, std::vector<std::string>{wanted});
  EXPECT_EQ(started->folder, work);
  EndExpectingNothingLeft(running.program);
}

}  // namespace
