// Starting the real program a second time brings the running one forward:
// a launcher that was minimised, or covered by a maximised window, is shown
// again on top and active once the refusal is answered, and the store is not
// written. Run through tests/harness/with_display.sh (Xvfb and openbox).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/program_test.h"
#include "harness/settings_file.h"
#include "harness/x_client.h"
#include "linux/launch_support.h"
#include "platform/linux/x11_desktop.h"

namespace {

using namespace std::chrono_literals;
using namespace poko::test;

enum class Hidden { kMinimised, kCovered };

const char* NameOf(Hidden hidden) { return hidden == Hidden::kMinimised ? "Minimised" : "Covered"; }
void PrintTo(Hidden hidden, std::ostream* out) { *out << NameOf(hidden); }

class SecondStartTest : public ProgramTest, public ::testing::WithParamInterface<Hidden> {
 protected:
  // Starts the program again and answers its refusal with Return, as a
  // person does; whether it then ended.
  bool StartAgainAndAnswer() {
    Program& second = Start();
    const XWindow box = AwaitMessageBox(second);
    if (box == 0) {
      ADD_FAILURE() << "the second start showed no refusal";
      return false;
    }
    if (!Focus(box)) {
      ADD_FAILURE() << "the refusal never got the keyboard focus";
      return false;
    }
    desktop_.TypeKey("Return");
    const std::optional<int> status = second.AwaitEnd(10s);
    return status && WIFEXITED(*status);
  }

  // The launcher's page label is on the screen: no other window covers it.
  bool Uncovered(XWindow window) const { return GreenInPageBox(GrabWindow(window)) > 0; }
};

INSTANTIATE_TEST_SUITE_P(Hiding, SecondStartTest,
                         ::testing::Values(Hidden::kMinimised, Hidden::kCovered),
                         [](const ::testing::TestParamInfo<Hidden>& hidden) {
                           return std::string(NameOf(hidden.param));
                         });

TEST_P(SecondStartTest, BringsTheRunningLauncherForward) {
  WriteSettings(settings_,
                {{"POKOPOKO", "FormApp", "Top", "1500"}, {"POKOPOKO", "FormApp", "Left", "3000"}});
  const Running first = StartDrawn();
  ASSERT_NE(first.window, 0u);

  std::unique_ptr<Program> cover;
  if (GetParam() == Hidden::kMinimised) {
    Click(first.window, {kStripX + 399, kStripY + 9});  // the strip's minimise button
    ASSERT_TRUE(WaitUntil([&] { return !desktop_.Viewable(first.window); }, kDrawTimeout))
        << "the launcher did not minimise";
  } else {
    cover = std::make_unique<Program>(kRecorder, std::vector<std::string>{"--window"});
    const XWindow covering = desktop_.AwaitWindow(
        cover->pid(), [this](XWindow window) { return desktop_.HasClass(window, "PokoRecorder"); },
        kStartTimeout);
    ASSERT_NE(covering, 0u) << "the covering window did not appear";
    poko::host::X11Desktop window_manager;
    window_manager.Maximize(covering);
    ASSERT_TRUE(WaitUntil([&] { return !Uncovered(first.window); }, kDrawTimeout))
        << "the maximised window does not cover the launcher";
  }
  const std::vector<Row> stored = ReadSettings(settings_);

  ASSERT_TRUE(StartAgainAndAnswer()) << "the second start did not end after its refusal";

  EXPECT_TRUE(WaitUntil(
      [&] {
        return desktop_.Viewable(first.window) && desktop_.Focused(first.window) &&
               Uncovered(first.window);
      },
      kDrawTimeout))
      << "viewable " << desktop_.Viewable(first.window) << ", active "
      << desktop_.Focused(first.window) << ", on top " << Uncovered(first.window);
  EXPECT_TRUE(first.program.running());
  EXPECT_EQ(desktop_.Origin(first.window), (Point{200, 100}));
  EXPECT_EQ(ReadSettings(settings_), stored);

  if (cover) cover->End();
  EndAndExpectNothingLeft(first.program);
}

}  // namespace
