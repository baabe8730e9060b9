// The page jump and exchange dialogs of the real program on an X server with
// a window manager: where their frames open under the main window, and that
// the exchange dialog's mode switch moves nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "harness/program_test.h"
#include "harness/settings_file.h"
#include "harness/x_client.h"

namespace {

using namespace std::chrono_literals;
using namespace poko::test;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// 100 twips from a screen edge, to the nearest pixel.
constexpr int kEdgeGap = 7;
// Menu cell 12 in the main window: a left click jumps, a right click exchanges.
constexpr Point kCell12{393 + 10, 32 + 30};

struct DialogCase {
  const char* title;
  unsigned button;  // on menu cell 12
  Point inside;     // as designed, in pixels
  Point cancel;     // the centre of its cancel button, in the inside
};
const DialogCase kJump{"ページ ジャンプ", 1, {168, 73}, {132, 58}};
const DialogCase kExchange{"アプリケーション移動", 3, {216, 140}, {180, 46}};
// The exchange dialog's mode button, in its inside.
constexpr Point kModeButton{168, 122};

struct Place {
  const char* name;
  Point main;  // the main window's corner
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

class MenuDialogsWindowTest : public ProgramTest, public ::testing::WithParamInterface<Place> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (HasFatalFailure()) return;
    const Point main = GetParam().main;
    WriteSettings(settings_,
                  {{"POKOPOKO", "FormApp", "Top", std::to_string(main.y * kTwipsPerPixel)},
                   {"POKOPOKO", "FormApp", "Left", std::to_string(main.x * kTwipsPerPixel)}});
    program_ = &Start();
    window_ = AwaitMainWindow(*program_);
    ASSERT_NE(window_, 0u) << "no main window appeared";
    // Start-up has ended once the page label is drawn; only the part on the
    // screen can be read.
    const int shown = std::min(kWindowWidth, kScreenWidth - main.x);
    ASSERT_TRUE(
        WaitUntil([&] { return GreenInPageBox(desktop_.Grab(main, shown, kWindowHeight)) > 0; },
                  kDrawTimeout))
        << "the main window was never drawn";
  }

  // Clicks the cell with the dialog's button and waits for the dialog.
  XWindow Open(const DialogCase& dialog) {
    Click(window_, kCell12, dialog.button);
    return desktop_.AwaitWindow(
        program_->pid(), [&](XWindow w) { return desktop_.Title(w) == dialog.title; },
        kStartTimeout);
  }

  void ClickInside(XWindow window, Point at) const {
    std::this_thread::sleep_for(300ms);
    Click(window, at);
  }

  // Under the main window, its right edge on the main window's, unless that
  // would leave the screen.
  Frame Expected(Point outer_size) const {
    const Point main = desktop_.Origin(window_);
    Point corner{main.x + kWindowWidth - outer_size.x, main.y + kWindowHeight};
    if (corner.y + outer_size.y > kScreenHeight) corner.y = kScreenHeight - outer_size.y - kEdgeGap;
    if (corner.x + outer_size.x > kScreenWidth) corner.x = kScreenWidth - outer_size.x - kEdgeGap;
    return {corner, outer_size};
  }

  // Opens the dialog and expects it whole and in place; 0 when it did not open.
  XWindow OpenInPlace(const DialogCase& dialog) {
    const XWindow opened = Open(dialog);
    if (opened == 0) {
      ADD_FAILURE() << dialog.title << " did not open";
      return 0;
    }
    EXPECT_TRUE(WaitUntil([&] { return desktop_.Size(opened) == dialog.inside; }, kDrawTimeout))
        << dialog.title << " inside " << desktop_.Size(opened);
    EXPECT_TRUE(WaitUntil(
        [&] {
          const Frame frame = desktop_.FrameOf(opened);
          return frame == Expected(frame.size);
        },
        kDrawTimeout))
        << dialog.title << " at " << desktop_.FrameOf(opened) << " instead of "
        << Expected(desktop_.FrameOf(opened).size);
    return opened;
  }

  void Cancel(XWindow window, const DialogCase& dialog) {
    ClickInside(window, dialog.cancel);
    EXPECT_TRUE(WaitUntil([&] { return !desktop_.Viewable(window); }, kDrawTimeout))
        << dialog.title << " stayed open after its cancel button";
  }

  Program* program_ = nullptr;
  XWindow window_ = 0;
};

INSTANTIATE_TEST_SUITE_P(
    Places, MenuDialogsWindowTest,
    ::testing::Values(Place{"Middle", {200, 100}},
                      Place{"NearTheBottom", {200, kScreenHeight - kWindowHeight - 20}},
                      Place{"PastTheRightEdge", {kScreenWidth - kWindowWidth + 16, 100}}),
    [](const auto& place) { return std::string(place.param.name); });

TEST_P(MenuDialogsWindowTest, DialogFramesOpenUnderTheMainWindowAndTheModeSwitchMovesNothing) {
  const XWindow jump = OpenInPlace(kJump);
  ASSERT_NE(jump, 0u);
  Cancel(jump, kJump);

  const XWindow exchange = OpenInPlace(kExchange);
  ASSERT_NE(exchange, 0u);
  const Frame before = desktop_.FrameOf(exchange);
  ClickInside(exchange, kModeButton);
  ASSERT_TRUE(
      WaitUntil([&] { return desktop_.Title(exchange) == "アプリケーションコピー"; }, kDrawTimeout))
      << "the mode button did not switch to copying";
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(desktop_.FrameOf(exchange), before) << "the mode switch moved the dialog";
  Cancel(exchange, kExchange);
  EndAndExpectNothingLeft(*program_);
}

}  // namespace
