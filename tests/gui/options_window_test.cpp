// The options dialog of the real program on an X server with a window
// manager: opened by tool button 19, centred at its size, each click stored
// at once and the main window changed by it (scheme at once, topmost when
// the dialog closes).
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "harness/program_test.h"
#include "harness/settings_file.h"
#include "harness/x_client.h"

namespace {

using namespace std::chrono_literals;
using namespace poko::test;

constexpr const char* kOptionsTitle = "ぽこぽこ設定";
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The dialog's inside as it opens: 5100 x 4515 twips.
constexpr Point kInside{340, 301};
// Tool button 19 in the main window.
constexpr Point kOptionsButton{kBarX + 18 * 20 + 10, 72 + 10};
// A point of the main window's own face, outside the bars.
constexpr Point kMainFace{5, 50};
constexpr std::uint32_t kLightGrey = 0xC0C0C0;

// The centre of a control at (left, top) twips of the dialog's inside.
constexpr Point Centre(int left, int top, int width, int height) {
  return {(left + width / 2) / kTwipsPerPixel, (top + height / 2) / kTwipsPerPixel};
}
// PD(0) and PD(1) hold some of the controls.
constexpr int kLeftColumn = 60, kPlacesLeft = 2700, kPlacesTop = 1260;
constexpr Point kAlarmOff = Centre(kLeftColumn + 840, kLeftColumn + 480, 1335, 255);
constexpr Point kHideMode = Centre(2640, 1020, 2175, 195);
constexpr Point kTopLeftPlace = Centre(kPlacesLeft + 60, kPlacesTop + 60, 345, 345);
constexpr Point kTopmost = Centre(2640, 180, 1692, 264);
constexpr Point kBackground = Centre(60, 4140, 1335, 315);
constexpr Point kOk = Centre(4380, 4140, 495, 315);
// PD(1)'s raised left edge, white while the panel shows.
constexpr Point kPlacesEdge{kPlacesLeft / kTwipsPerPixel, kPlacesTop / kTwipsPerPixel + 40};

// _NET_WM_STATE holds _NET_WM_STATE_ABOVE, as xprop reads it.
bool KeptAbove(XWindow window) {
  const std::string command = "xprop -id " + std::to_string(window) + " _NET_WM_STATE";
  std::unique_ptr<FILE, decltype(&pclose)> out(popen(command.c_str(), "r"), &pclose);
  if (!out) return false;
  std::string text;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), out.get()) != nullptr) text += buffer.data();
  return text.find("_NET_WM_STATE_ABOVE") != std::string::npos;
}

class OptionsWindowTest : public ProgramTest {};

TEST_F(OptionsWindowTest, OpensCentredAndEachClickTakesEffectAtOnce) {
  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);
  const XWindow main = running.window;
  ASSERT_EQ(PixelOf(main, kMainFace), kGrey) << "the dark scheme first";
  ASSERT_FALSE(KeptAbove(main));

  Click(main, kOptionsButton);
  const XWindow dialog = desktop_.AwaitWindow(
      running.program.pid(), [&](XWindow w) { return desktop_.Title(w) == kOptionsTitle; },
      kStartTimeout);
  ASSERT_NE(dialog, 0u) << "the options dialog did not open";
  EXPECT_TRUE(WaitUntil([&] { return desktop_.Size(dialog) == kInside; }, kDrawTimeout))
      << "inside " << desktop_.Size(dialog);
  EXPECT_TRUE(WaitUntil(
      [&] {
        const Frame frame = desktop_.FrameOf(dialog);
        const int across = 2 * frame.origin.x + frame.size.x - kScreenWidth;
        const int down = 2 * frame.origin.y + frame.size.y - kScreenHeight;
        return across >= -1 && across <= 1 && down >= -1 && down <= 1;
      },
      kDrawTimeout))
      << "not centred: " << desktop_.FrameOf(dialog);

  ClickSoon(dialog, kAlarmOff);
  EXPECT_TRUE(StoredSoon("CheckValue", "AlarmOff", "1"));

  ASSERT_NE(PixelOf(dialog, kPlacesEdge), kWhite) << "the hide positions show before hide mode";
  ClickSoon(dialog, kHideMode);
  EXPECT_TRUE(StoredSoon("CheckValue", "Kakurenbo", "1"));
  EXPECT_TRUE(WaitUntil([&] { return PixelOf(dialog, kPlacesEdge) == kWhite; }, kDrawTimeout))
      << "the hide positions did not show";
  ClickSoon(dialog, kTopLeftPlace);
  EXPECT_TRUE(StoredSoon("Kakurenbo", "K0", "1"));

  ClickSoon(dialog, kBackground);
  EXPECT_TRUE(StoredSoon("CheckValue", "FormColor", "H"));
  EXPECT_TRUE(WaitUntil([&] { return PixelOf(main, kMainFace) == kLightGrey; }, kDrawTimeout))
      << "the main window kept its dark face";

  // On top only once the dialog has closed; hide mode goes off with it.
  ClickSoon(dialog, kTopmost);
  EXPECT_TRUE(StoredSoon("CheckValue", "Temae", "1"));
  EXPECT_TRUE(StoredSoon("CheckValue", "Kakurenbo", "0"));
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(KeptAbove(main));
  ClickSoon(dialog, kOk);
  EXPECT_TRUE(WaitUntil([&] { return !desktop_.Viewable(dialog); }, kDrawTimeout))
      << "OK did not close the dialog";
  EXPECT_TRUE(StoredSoon("CheckValue", "ExpFG", "2"));
  EXPECT_TRUE(WaitUntil([&] { return KeptAbove(main); }, kDrawTimeout))
      << "the main window is not kept on top";

  EndAndExpectNothingLeft(running.program);
}

}  // namespace
