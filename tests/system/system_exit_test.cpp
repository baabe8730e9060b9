// How the session ends the real program: a termination, hang-up or
// interrupt signal, or its X server going away, each keeps what the orderly
// end writes (the recent-use list and the dialog positions). Run through
// tests/harness/with_display.sh.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "harness/program_test.h"
#include "harness/settings_file.h"
#include "harness/x_client.h"
#include "linux/launch_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace poko::test;


// Slot 1 holds the recorder, which notes its start and ends.
std::vector<Row> OneEntry() {
  return {{"POKOPOKO", "App1", "AppName", "記録"},
          {"POKOPOKO", "App1", "ExeName", kRecorder},
          {"POKOPOKO", "App1", "SizeFlag", "0"}};
}

// What the orderly end writes, after slot 1 of page 1 was started.
void ExpectTheFinalWrites(const std::string& settings) {
  const std::vector<Row> rows = ReadSettings(settings);
  EXPECT_EQ(Value(rows, "New1", "Page"), "001");
  EXPECT_EQ(Value(rows, "New1", "No"), "01");
  EXPECT_EQ(Value(rows, "New1", "Name"), "記録");
  EXPECT_EQ(Value(rows, "New2", "Page"), "   ");
  EXPECT_EQ(Value(rows, "FormSettei", "Top"), "0");
  EXPECT_EQ(Value(rows, "FormAlarmSet", "Left"), "0");
}

class SystemExitTest : public ProgramTest {
 protected:
  // Starts the program on the display client shows and clicks slot 1.
  Program& StartAndLaunchSlot1(const XClient& client) {
    const std::string record = folder_ + "/record";
    setenv("POKO_RECORD", record.c_str(), 1);
    Program& program = Start();
    unsetenv("POKO_RECORD");
    const XWindow window = client.AwaitWindow(
        program.pid(), [&](XWindow w) { return client.HasClass(w, "pokopoko95"); }, kStartTimeout);
    EXPECT_NE(window, 0u) << "no main window appeared";
    if (window == 0) return program;
    const bool drawn = WaitUntil(
        [&] {
          return GreenInPageBox(client.Grab(client.Origin(window), kWindowWidth, kWindowHeight)) > 0;
        },
        kDrawTimeout);
    EXPECT_TRUE(drawn) << "the main window was never drawn";
    const Point origin = client.Origin(window);
    const Point slot = SlotCentre(1);
    client.MovePointer({origin.x + slot.x, origin.y + slot.y});
    client.Button(1, true);
    client.Button(1, false);
    // The click notes the recent use in the same step that starts the program.
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(record); }, kStartTimeout))
        << "the click started nothing";
    return program;
  }
};

class SignalEndTest : public SystemExitTest, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Signals, SignalEndTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& signal) {
                           return std::string(sigabbrev_np(signal.param));
                         });

TEST_P(SignalEndTest, TheSignalRunsTheFinalWritesAndEndsTheProgram) {
  WriteSettings(settings_, OneEntry());
  Program& program = StartAndLaunchSlot1(desktop_);
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(kill(program.pid(), GetParam()), 0);
  const std::optional<int> status = program.AwaitEnd(kEndTimeout);
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
  ExpectTheFinalWrites(settings_);
}

TEST_F(SystemExitTest, LosingTheDisplayRunsTheFinalWrites) {
  // An X server of this test's own, so that it can go away.
  int number = 0;
  for (int candidate = 600; candidate < 700 && number == 0; ++candidate) {
    if (!fs::exists("/tmp/.X" + std::to_string(candidate) + "-lock")) number = candidate;
  }
  ASSERT_NE(number, 0) << "no free display number";
  const std::string display = ":" + std::to_string(number);
  Program server("/usr/bin/Xvfb", {display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
  ASSERT_TRUE(WaitUntil([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(number)); },
                        kStartTimeout))
      << "Xvfb did not come up on " << display;
  const std::string own_display = getenv("DISPLAY");
  setenv("DISPLAY", display.c_str(), 1);
  Program* program = nullptr;
  {
    const XClient client;  // connects to the display just set
    if (client.connected()) {
      WriteSettings(settings_, OneEntry());
      program = &StartAndLaunchSlot1(client);
    }
  }
  setenv("DISPLAY", own_display.c_str(), 1);
  ASSERT_NE(program, nullptr) << "cannot connect to " << display;
  ASSERT_FALSE(HasFailure());

  kill(server.pid(), SIGKILL);
  const std::optional<int> status = program->AwaitEnd(kEndTimeout);
  ASSERT_TRUE(status) << "the program did not end with its display";
  ExpectTheFinalWrites(settings_);
}

}  // namespace
