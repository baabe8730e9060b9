// The entry editor of the real program on an X server with a window manager:
// opened by a real Shift-click, filled by typing, set by its button; its
// browse panel unfolding at each browse button; and where its frame opens.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "harness/program_test.h"
#include "harness/settings_file.h"
#include "harness/x_client.h"

namespace {

using namespace std::chrono_literals;
using namespace poko::test;

constexpr const char* kEditorTitle = "アプリケーション設定";
// The editor's controls were laid out inside a frame of 3 pixels and a
// 19-pixel caption: a control at (left, top) twips sits this far into the
// window's inside.
constexpr int kFrameWidth = 6, kFrameHeight = 25;
// The exit button of the title strip, in window pixels.

// The centre of a control placed at (left, top) twips with the given size.
Point Centre(int left, int top, int width, int height) {
  return {(left + width / 2) / kTwipsPerPixel, (top + height / 2) / kTwipsPerPixel};
}

class EntryEditorWindowTest : public ProgramTest {
 protected:
  // Starts the program with its window at (200, 100) and waits for it; the
  // editor's place is stored unless it is to open for the first time.
  XWindow StartProgram(bool editor_place_stored = true) {
    std::vector<Row> rows = {{"POKOPOKO", "FormApp", "Top", "1500"},
                             {"POKOPOKO", "FormApp", "Left", "3000"}};
    if (editor_place_stored) {
      rows.push_back({"POKOPOKO", "FormSettei", "Top", "3750"});
      rows.push_back({"POKOPOKO", "FormSettei", "Left", "3000"});
    }
    WriteSettings(settings_, rows);
    return StartAgain();
  }

  // Starts the program over the settings it has.
  XWindow StartAgain() {
    program_ = &Start();
    const XWindow window = AwaitMainWindow(*program_);
    if (window != 0) AwaitDrawn(window);
    return window;
  }

  // Opens the editor by a click on an empty slot; 0 when it did not open.
  XWindow OpenEditor(XWindow window) {
    const Point origin = desktop_.Origin(window);
    const Point slot = SlotCentre(1);
    ClickAt({origin.x + slot.x, origin.y + slot.y});
    return AwaitEditor();
  }

  // Closes the editor by Esc, once the program has seen the focus arrive:
  // a key that comes before goes nowhere.
  void CloseEditor(XWindow editor) {
    ASSERT_TRUE(Focus(editor)) << "the editor never got the keyboard focus";
    std::this_thread::sleep_for(500ms);
    desktop_.TypeKey("Escape");
    ASSERT_TRUE(WaitUntil([&] { return !desktop_.Viewable(editor); }, kDrawTimeout))
        << "Esc did not close the editor";
  }

  // Drags the window by the middle of its caption, as a person does.
  void DragByCaption(XWindow window, Point by) {
    const Frame frame = desktop_.FrameOf(window);
    const Point from{frame.origin.x + frame.size.x / 2,
                     (frame.origin.y + desktop_.Origin(window).y) / 2};
    desktop_.MovePointer(from);
    desktop_.Button(1, true);
    constexpr int kSteps = 10;
    for (int step = 1; step <= kSteps; ++step) {
      std::this_thread::sleep_for(20ms);
      desktop_.MovePointer({from.x + by.x * step / kSteps, from.y + by.y * step / kSteps});
    }
    std::this_thread::sleep_for(100ms);
    desktop_.Button(1, false);
  }

  XWindow AwaitEditor() {
    return desktop_.AwaitWindow(
        program_->pid(), [this](XWindow w) { return desktop_.Title(w) == kEditorTitle; },
        kStartTimeout);
  }

  // A click, given time to move the focus before anything is typed: the
  // window manager holds a press on a client window (its click-to-focus
  // grab) and replays it, so keys sent at once can overtake it.
  void ClickAt(Point at) {
    desktop_.MovePointer(at);
    desktop_.Button(1, true);
    desktop_.Button(1, false);
    std::this_thread::sleep_for(500ms);
  }

  // Clicks a control of the editor at its place in twips.
  void ClickControl(XWindow editor, int left, int top, int width, int height) {
    const Point origin = desktop_.Origin(editor);
    const Point centre = Centre(left, top, width, height);
    ClickAt({origin.x + centre.x, origin.y + centre.y});
  }

  Program* program_ = nullptr;
};

TEST_F(EntryEditorWindowTest, ShiftClickOpensTheEditorAndSetStoresTheEntry) {
  const XWindow window = StartProgram();
  ASSERT_NE(window, 0u) << "no main window appeared";
  const Point origin = desktop_.Origin(window);
  const Point slot = SlotCentre(2);
  desktop_.MovePointer({origin.x + slot.x, origin.y + slot.y});
  desktop_.Key("Shift_L", true);
  desktop_.Button(1, true);
  desktop_.Button(1, false);
  desktop_.Key("Shift_L", false);
  const XWindow editor = AwaitEditor();
  ASSERT_NE(editor, 0u) << "Shift-click opened no editor";
  const Point designed{5895 / kTwipsPerPixel - kFrameWidth, 3480 / kTwipsPerPixel - kFrameHeight};
  EXPECT_TRUE(WaitUntil([&] { return desktop_.Size(editor) == designed; }, kDrawTimeout))
      << desktop_.Size(editor) << " instead of " << designed;

  ClickControl(editor, 1740, 60, 2535, 315);  // TxtApp
  desktop_.TypeText("Tool");
  ClickControl(editor, 1740, 450, 3975, 315);  // TxtJikou
  desktop_.TypeText("/usr/bin/tool");
  ClickControl(editor, 1740, 840, 3975, 315);  // TxtWork
  desktop_.TypeText("/tmp");
  ClickControl(editor, 1740, 2010, 2010, 315);  // TxtKaku
  desktop_.TypeText("TXT;");
  ClickControl(editor, 1080, 2700, 615, 315);  // "Plus!": our own icon library
  ClickControl(editor, 3900, 2640, 735, 375);  // "設定"
  ASSERT_TRUE(WaitUntil([&] { return !desktop_.Viewable(editor); }, kDrawTimeout))
      << "the editor stayed open after its set button";

  const std::string library = std::string(POKO_DATA) + "/system/cool.dll";
  std::vector<Row> entry;
  ASSERT_TRUE(WaitUntil(
      [&] {
        entry.clear();
        for (const Row& row : ReadSettings(settings_)) {
          if (row.section == "App2") entry.push_back(row);
        }
        return entry.size() == 9;
      },
      kDrawTimeout));
  const std::vector<Row> expected = {
      {"POKOPOKO", "App2", "AppName", "Tool"},      {"POKOPOKO", "App2", "ExeName", "/usr/bin/tool"},
      {"POKOPOKO", "App2", "HinaDir", ""},          {"POKOPOKO", "App2", "IconFile", library},
      {"POKOPOKO", "App2", "IconNo", "0"},          {"POKOPOKO", "App2", "SizeFlag", "0"},
      {"POKOPOKO", "App2", "SorceDir", ""},         {"POKOPOKO", "App2", "SorceKaku", "TXT;"},
      {"POKOPOKO", "App2", "WorkDir", "/tmp"}};
  EXPECT_EQ(entry, expected);

  // The slot shows the library's first picture over the preview's grey.
  const QImage icon = QImage(QString::fromStdString(std::string(POKO_RESOURCES) +
                                                    "/system/cool/01-star.png"))
                          .convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(icon.size(), QSize(kIconSize, kIconSize));
  const Shot shot = GrabWindow(window);
  const int left = kBarX + kSlotWidth * 2 - 35, top = kBarY + 3;
  int wrong = 0;
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      const QRgb over = icon.pixel(x, y);
      const int alpha = qAlpha(over);
      auto mix = [&](int colour) { return (colour * alpha + 0xC0 * (255 - alpha) + 127) / 255; };
      const std::uint32_t want = static_cast<std::uint32_t>(mix(qRed(over)) << 16 |
                                                            mix(qGreen(over)) << 8 | mix(qBlue(over)));
      const std::uint32_t seen = shot.at(left + x, top + y);
      bool near = true;
      for (int shift : {16, 8, 0}) {
        near = near && std::abs(static_cast<int>((seen >> shift) & 0xFF) -
                                static_cast<int>((want >> shift) & 0xFF)) <= 2;
      }
      wrong += !near;
    }
  }
  EXPECT_EQ(wrong, 0) << "slot 2 does not show the chosen icon";

  EndAndExpectNothingLeft(*program_);
}

TEST_F(EntryEditorWindowTest, TheBrowsePanelUnfoldsAtTheHeightOfEachButton) {
  const XWindow window = StartProgram();
  ASSERT_NE(window, 0u) << "no main window appeared";
  const Point origin = desktop_.Origin(window);
  const Point slot = SlotCentre(1);
  ClickAt({origin.x + slot.x, origin.y + slot.y});  // an empty slot opens the editor
  const XWindow editor = AwaitEditor();
  ASSERT_NE(editor, 0u) << "a click on an empty slot opened no editor";
  const struct {
    int button, top, panel_top, height;
  } cases[] = {{1, 450, 750, 2970},   {5, 840, 1160, 3375}, {2, 1230, 1550, 3810},
               {6, 1620, 1940, 4215}, {3, 2010, 2330, 4605}, {4, 2400, 3020, 5280}};
  for (const auto& c : cases) {
    ClickControl(editor, 60, c.top, 1635, 315);
    const Point expected{5895 / kTwipsPerPixel - kFrameWidth, c.height / kTwipsPerPixel - kFrameHeight};
    EXPECT_TRUE(WaitUntil([&] { return desktop_.Size(editor) == expected; }, kDrawTimeout))
        << "button " << c.button << ": " << desktop_.Size(editor) << " instead of " << expected;
    // The panel's "OK" folds it again.
    ClickControl(editor, 60 + 4920, c.panel_top + 60, 645, 315);
    const Point folded{5895 / kTwipsPerPixel - kFrameWidth, 3480 / kTwipsPerPixel - kFrameHeight};
    EXPECT_TRUE(WaitUntil([&] { return desktop_.Size(editor) == folded; }, kDrawTimeout))
        << "button " << c.button << "'s panel did not fold: " << desktop_.Size(editor);
  }
  desktop_.TypeKey("Escape");
  EXPECT_TRUE(WaitUntil([&] { return !desktop_.Viewable(editor); }, kDrawTimeout))
      << "Esc did not close the editor";
  EndAndExpectNothingLeft(*program_);
}

TEST_F(EntryEditorWindowTest, ItsFrameOpensAtTheCornerFirstAndThenWhereItWasLeft) {
  const XWindow window = StartProgram(false);
  ASSERT_NE(window, 0u) << "no main window appeared";
  XWindow editor = OpenEditor(window);
  ASSERT_NE(editor, 0u) << "a click on an empty slot opened no editor";
  const Point corner{0, 0};
  EXPECT_TRUE(WaitUntil([&] { return desktop_.FrameOf(editor).origin == corner; }, kDrawTimeout))
      << "the first opening's frame is at " << desktop_.FrameOf(editor).origin;

  // From the corner to off the main window, by the caption.
  const Point left_at{300, 400};
  DragByCaption(editor, left_at);
  ASSERT_TRUE(WaitUntil([&] { return desktop_.FrameOf(editor).origin == left_at; }, kDrawTimeout))
      << "dragged to " << desktop_.FrameOf(editor).origin;
  CloseEditor(editor);
  editor = OpenEditor(window);
  ASSERT_NE(editor, 0u) << "the editor did not open again";
  EXPECT_TRUE(WaitUntil([&] { return desktop_.FrameOf(editor).origin == left_at; }, kDrawTimeout))
      << "reopened at " << desktop_.FrameOf(editor).origin;
  CloseEditor(editor);

  // The orderly end keeps the place, in twips, for the next run.
  ExitThroughTheButton(*program_, window);
  std::vector<Row> kept;
  for (const Row& row : ReadSettings(settings_)) {
    if (row.section == "FormSettei") kept.push_back(row);
  }
  EXPECT_EQ(kept, (std::vector<Row>{{"POKOPOKO", "FormSettei", "Left", "4500"},
                                    {"POKOPOKO", "FormSettei", "Top", "6000"}}));
  const XWindow again = StartAgain();
  ASSERT_NE(again, 0u) << "no main window appeared after the restart";
  editor = OpenEditor(again);
  ASSERT_NE(editor, 0u) << "the editor did not open after the restart";
  EXPECT_TRUE(WaitUntil([&] { return desktop_.FrameOf(editor).origin == left_at; }, kDrawTimeout))
      << "after the restart at " << desktop_.FrameOf(editor).origin;
  CloseEditor(editor);
  EndAndExpectNothingLeft(*program_);
}

}  // namespace
