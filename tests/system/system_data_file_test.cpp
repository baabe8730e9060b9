// A slot's data files with the real program and the real window manager (run
// through tests/harness/with_display.sh): the open-file dialog, driven by
// keys as a user drives it, opens under the slot and starts the slot's
// program once for each picked file, in the dialog's order, in the slot's
// working folder, and a cancel starts nothing; in template mode a template
// becomes a new file of the data folder, opened in the program, and a name
// that is taken is refused without touching its file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "harness/program_test.h"
#include "harness/settings_file.h"
#include "harness/x_client.h"
#include "linux/launch_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace poko::test;

constexpr const char* kSlotTitle = "メモ";
constexpr const char* kTemplateDialogTitle = "[ひな形モード]    メモ";
constexpr const char* kHinaInputTitle = "データファイル作成 (ひな形モード)";
constexpr const char* kHinaBoxTitle = "ひな形モード";
// The template-mode cell of the menu bar, inside its frame, in window pixels.
constexpr Point kTemplateCell{kBarX + kSlotWidth * kSlots + 2 + 10, kBarY + 10};
constexpr Point kTemplateCellPicture{kBarX + kSlotWidth * kSlots + 2 + 1, kBarY + 1};
constexpr Point kCellPictureSize{18, 18};
// The new file's name box of the template dialog, and a point of the
// dialog's own grey background, inside it.
constexpr Frame kNewFileBoxRect{{3120 / kTwipsPerPixel, 600 / kTwipsPerPixel},
                                {2775 / kTwipsPerPixel, 315 / kTwipsPerPixel}};
constexpr Point kHinaInputBackground{300, 90};
// Longer than any name a test types.
constexpr int kLongestName = 10;
constexpr std::uint32_t kDialogGrey = 0xC0C0C0;


bool Same(const Shot& a, const Shot& b, Point size) {
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      if (a.at(x, y) != b.at(x, y)) return false;
    }
  }
  return true;
}

// Pixels of text drawn in black.
int Ink(const Shot& shot, Point size) {
  int ink = 0;
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) ink += (shot.at(x, y) & 0x808080) == 0;
  }
  return ink;
}

class SystemDataFileTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (HasFatalFailure()) return;
    data_ = folder_ + "/データ";
    templates_ = folder_ + "/ひな形";
    work_ = folder_ + "/work";
    records_ = folder_ + "/records";
    for (const std::string& folder : {data_, templates_, work_, records_}) {
      fs::create_directories(folder);
    }
    // The slot's program is the recorder, each start with a record of its
    // own named by its process id: the starts follow one another in the
    // program, and so do their ids.
    program_ = folder_ + "/memo";
    WriteFile(program_,
              "#!/bin/sh\nexport POKO_RECORD=\"" + records_ + "/$$\"\nexec \"" + kRecorder +
                  "\" \"$@\"\n",
              0755);
    // The template folder is stored with a final separator, as users type it.
    WriteSettings(settings_,
                  {{"POKOPOKO", "App1", "AppName", kSlotTitle},
                   {"POKOPOKO", "App1", "ExeName", program_},
                   {"POKOPOKO", "App1", "SorceDir", data_},
                   {"POKOPOKO", "App1", "SorceKaku", "TXT;DOC;"},
                   {"POKOPOKO", "App1", "HinaDir", templates_ + "/"},
                   {"POKOPOKO", "App1", "WorkDir", work_},
                   {"POKOPOKO", "App1", "SizeFlag", "0"},
                   {"POKOPOKO", "FormApp", "Left", std::to_string(200 * kTwipsPerPixel)},
                   {"POKOPOKO", "FormApp", "Top", std::to_string(300 * kTwipsPerPixel)}});
  }

  XWindow WindowTitled(const Program& program, const std::string& title) const {
    return desktop_.AwaitWindow(
        program.pid(), [&](XWindow window) { return desktop_.Title(window) == title; },
        kStartTimeout);
  }

  // The slot's data-file dialog, shown and holding the keyboard focus.
  XWindow OpenDialog(const Running& running, const std::string& title) const {
    // The right button is the data-file button unless the options say otherwise.
    Click(running.window, SlotCentre(1), 3);
    const XWindow dialog = WindowTitled(running.program, title);
    if (dialog != 0 && !Focus(dialog)) ADD_FAILURE() << "the dialog never got the keyboard focus";
    return dialog;
  }

  // Names typed into the dialog's name box as a user picks several files:
  // each in double quotes, then Return.
  void PickByKeys(const std::vector<std::string>& names) const {
    desktop_.Key("Alt_L", true);
    desktop_.TypeKey("n");
    desktop_.Key("Alt_L", false);
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) desktop_.TypeText(" ");
      TypeQuote();
      desktop_.TypeText(names[i]);
      TypeQuote();
    }
    // The name box completes names while they are typed: let it settle.
    std::this_thread::sleep_for(300ms);
    desktop_.TypeKey("Return");
  }

  void TypeQuote() const {
    desktop_.Key("Shift_L", true);
    desktop_.TypeKey("apostrophe");
    desktop_.Key("Shift_L", false);
  }

  // The new file's name typed over what the name box of the template dialog
  // holds, reached from the control that has the focus by tabs (Shift+Tab
  // when negative); then Return moves on to "ＯＫ" and a space presses it.
  // Keys, not the pointer: the first click into the dialog may go astray.
  void EnterNewName(XWindow input, int tabs, const std::string& name) const {
    ASSERT_TRUE(Focus(input)) << "the template dialog never got the keyboard focus";
    const Shot before = Part(input, kNewFileBoxRect);
    if (tabs < 0) desktop_.Key("Shift_L", true);
    for (int i = 0; i < std::abs(tabs); ++i) desktop_.TypeKey("Tab");
    if (tabs < 0) desktop_.Key("Shift_L", false);
    desktop_.TypeKey("End");
    for (int i = 0; i < kLongestName; ++i) desktop_.TypeKey("BackSpace");
    desktop_.TypeText(name);
    ASSERT_TRUE(WaitUntil(
        [&] {
          const Shot now = Part(input, kNewFileBoxRect);
          return !Same(now, before, kNewFileBoxRect.size) && Ink(now, kNewFileBoxRect.size) > 0;
        },
        kDrawTimeout))
        << "the name box does not show the name typed";
    desktop_.TypeKey("Return");
    desktop_.TypeKey("space");
  }

  Shot Part(XWindow window, Frame rect) const {
    const Point origin = desktop_.Origin(window);
    return desktop_.Grab({origin.x + rect.origin.x, origin.y + rect.origin.y}, rect.size.x,
                         rect.size.y);
  }

  // A window of ours once the program has painted it: its background shows
  // at that point. Until then the window manager may still be moving the
  // focus between it and the window that closed before it.
  XWindow AwaitPainted(const Program& program, const std::string& title, Point background,
                       std::uint32_t colour) const {
    const XWindow window = WindowTitled(program, title);
    if (window == 0) return 0;
    const bool painted = WaitUntil(
        [&] {
          const Point origin = desktop_.Origin(window);
          return desktop_.Grab({origin.x + background.x, origin.y + background.y}, 1, 1).at(0, 0) ==
                 colour;
        },
        kDrawTimeout);
    if (!painted) ADD_FAILURE() << title << " was never painted";
    return painted ? window : 0;
  }

  // Answers a box of the program titled so with Return.
  void AnswerBox(const Running& running, const std::string& title) const {
    const XWindow box = desktop_.AwaitWindow(
        running.program.pid(),
        [&](XWindow window) {
          return desktop_.IsDialog(window) && desktop_.Title(window) == title;
        },
        kStartTimeout);
    ASSERT_NE(box, 0u) << "no box titled " << title;
    ASSERT_TRUE(Focus(box)) << "the box never got the keyboard focus";
    desktop_.TypeKey("Return");
    EXPECT_TRUE(WaitUntil([&] { return !desktop_.Viewable(box); }, kDrawTimeout));
  }

  // The whole records of the program's starts, by process id: in the order
  // of the starts.
  std::map<int, std::string> Records() const {
    std::map<int, std::string> by_id;
    for (const std::string& name : FolderNames(records_)) {
      if (!name.ends_with(".part")) by_id.emplace(std::stoi(name), records_ + "/" + name);
    }
    return by_id;
  }

  // The records once there are count of them, in the order of the starts.
  std::vector<Record> AwaitRecords(std::size_t count) const {
    std::vector<Record> records;
    if (!WaitUntil([&] { return Records().size() >= count; }, kStartTimeout)) return records;
    for (const auto& [id, path] : Records()) {
      if (const std::optional<Record> record = AwaitRecord(path)) records.push_back(*record);
    }
    return records;
  }

  void ForgetRecords() const {
    for (const std::string& name : FolderNames(records_)) fs::remove(records_ + "/" + name);
  }

  Shot TemplateCell(XWindow window) const {
    const Point origin = desktop_.Origin(window);
    return desktop_.Grab({origin.x + kTemplateCellPicture.x, origin.y + kTemplateCellPicture.y},
                         kCellPictureSize.x, kCellPictureSize.y);
  }

  std::string data_, templates_, work_, records_, program_;
};

struct Pick {
  const char* what;
  std::vector<std::string> names;  // in the order typed; none: the dialog is cancelled
};

TEST_F(SystemDataFileTest, TheFilesPickedByKeysStartTheProgramOnceEachInTheDialogsOrder) {
  for (const char* name : {"a.txt", "B.TXT", "c b.Txt", "d.doc", "e.txt.bak"}) {
    WriteFile(data_ + "/" + name, std::string(name) + "\n");
  }
  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);

  const Pick picks[] = {
      {"three files", {"c b.Txt", "a.txt", "B.TXT"}},
      {"a cancel", {}},
      {"one file", {"d.doc"}},
  };
  for (const Pick& pick : picks) {
    SCOPED_TRACE(pick.what);
    const XWindow dialog = OpenDialog(running, kSlotTitle);
    ASSERT_NE(dialog, 0u) << "the data-file button opened no dialog";
    // Under the clicked slot: the bar's pixels count as twips there, so
    // the dialog's corner is 1 pixel right of the window's and 70 down.
    const Point origin = desktop_.Origin(running.window);
    const Frame frame = desktop_.FrameOf(dialog);
    EXPECT_NEAR(frame.origin.x, origin.x + 1, 2) << frame;
    EXPECT_NEAR(frame.origin.y, origin.y + 70, 2) << frame;
    std::this_thread::sleep_for(300ms);
    if (pick.names.empty()) {
      desktop_.TypeKey("Escape");
    } else {
      PickByKeys(pick.names);
    }
    ASSERT_TRUE(WaitUntil([&] { return !desktop_.Viewable(dialog); }, kDrawTimeout))
        << "the dialog stayed open";
    if (pick.names.empty()) continue;

    // A cancel before started nothing: only this pick's starts are there.
    const std::vector<Record> records = AwaitRecords(pick.names.size());
    ASSERT_EQ(records.size(), pick.names.size()) << "the program was started too few times";
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Records().size(), pick.names.size()) << "the program was started too often";
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].argv, (std::vector<std::string>{kRecorder, data_ + "/" + pick.names[i]}))
          << "start " << i + 1;
      EXPECT_EQ(records[i].folder, work_) << "start " << i + 1;
    }
    ForgetRecords();
  }
  EXPECT_TRUE(running.program.running());
}

TEST_F(SystemDataFileTest, TemplateModeMakesANewFileAndOpensItButNeverOverwrites) {
  WriteFile(templates_ + "/手紙.txt", "拝啓\n");
  WriteFile(templates_ + "/memo.txt", "a template\n");
  WriteFile(data_ + "/taken.txt", "mine\n");
  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);
  const Shot released = TemplateCell(running.window);
  Click(running.window, kTemplateCell);
  ASSERT_TRUE(
      WaitUntil([&] { return !Same(TemplateCell(running.window), released, kCellPictureSize); },
                kDrawTimeout))
      << "the template-mode cell does not show pressed";

  const XWindow dialog = OpenDialog(running, kTemplateDialogTitle);
  ASSERT_NE(dialog, 0u) << "the data-file button opened no template dialog";
  std::this_thread::sleep_for(300ms);
  PickByKeys({"memo.txt"});
  const XWindow input =
      AwaitPainted(running.program, kHinaInputTitle, kHinaInputBackground, kDialogGrey);
  ASSERT_NE(input, 0u) << "the template gave no dialog for the new file";

  // A name that is taken is refused; the dialog stays for another. The
  // focus starts in the drive list and comes back to "ＯＫ".
  EnterNewName(input, 2, "taken");
  AnswerBox(running, kHinaBoxTitle);
  EXPECT_EQ(FileContent(data_ + "/taken.txt"), "mine\n");
  ASSERT_TRUE(desktop_.Viewable(input)) << "the refusal closed the dialog";
  EXPECT_TRUE(Records().empty()) << "a refused name started the program";

  EnterNewName(input, -1, "report 1");
  AnswerBox(running, kHinaBoxTitle);  // copy and start: yes
  const std::vector<Record> records = AwaitRecords(1);
  ASSERT_EQ(records.size(), 1u) << "the new file was not opened";
  const std::string made = data_ + "/report 1.txt";
  EXPECT_EQ(records[0].argv, (std::vector<std::string>{kRecorder, made}));
  EXPECT_EQ(records[0].folder, work_);
  EXPECT_EQ(FileContent(made), "a template\n");
  EXPECT_TRUE(WaitUntil([&] { return !desktop_.Viewable(input); }, kDrawTimeout))
      << "the dialog stayed open after the new file was made";
  // Nothing half-made beside them, the template untouched, the mode off.
  EXPECT_EQ(FolderNames(data_), (std::set<std::string>{"report 1.txt", "taken.txt"}));
  EXPECT_EQ(FileContent(data_ + "/taken.txt"), "mine\n");
  EXPECT_EQ(FileContent(templates_ + "/memo.txt"), "a template\n");
  EXPECT_TRUE(WaitUntil(
      [&] { return Same(TemplateCell(running.window), released, kCellPictureSize); }, kDrawTimeout))
      << "the template-mode cell does not show released";
  EXPECT_TRUE(running.program.running());
}

}  // namespace
