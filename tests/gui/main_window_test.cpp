// The real program on an X server with a window manager (run through
// tests/harness/with_display.sh): where its main window opens, what its pixels
// show, how a slot looks under a real mouse press, and the refusal of a second
// instance.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "harness/x_client.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using poko::test::Point;
using poko::test::Shot;
using poko::test::WaitUntil;
using poko::test::XWindow;
using Milliseconds = std::chrono::milliseconds;

constexpr const char* kTitle = "ぽこぽこ95";
constexpr int kWindowWidth = 446, kWindowHeight = 101;
// The place the tests store, in twips: at 96 dpi a pixel is 15 twips.
constexpr int kStoredLeft = 3000, kStoredTop = 1500;
constexpr Point kStoredPlace{200, 100};
// The title strip and the main bar, in window pixels.
constexpr int kStripX = 8, kStripY = 8;
constexpr int kBarX = 11, kBarY = 32;
constexpr int kSlotWidth = 38, kSlots = 10, kIconSize = 32;

constexpr std::uint32_t kGreen = 0x00FF00, kNavy = 0x000080, kGrey = 0x808080, kWhite = 0xFFFFFF;

constexpr Milliseconds kStartTimeout = 20s;
constexpr Milliseconds kDrawTimeout = 5s;

// The settings file, as rows of its one table.
struct Row {
  std::string app, section, key, value;
  auto operator<=>(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << row.app << "/" << row.section << "/" << row.key << "=" << row.value;
}

struct CloseDatabase {
  void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

Database OpenDatabase(const std::string& path, int flags) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Database db(raw);
  if (opened != SQLITE_OK)
    ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errstr(opened);
  return db;
}

void WriteSettings(const std::string& path, const std::vector<Row>& rows) {
  const Database db = OpenDatabase(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  ASSERT_EQ(sqlite3_exec(db.get(),
                         "CREATE TABLE settings(app TEXT, section TEXT COLLATE NOCASE,"
                         " key TEXT COLLATE NOCASE, value TEXT,"
                         " PRIMARY KEY(app, section, key)) WITHOUT ROWID",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db.get());
  for (const Row& row : rows) {
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.get(), "INSERT INTO settings VALUES(?1, ?2, ?3, ?4)", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    int column = 0;
    for (const std::string* text : {&row.app, &row.section, &row.key, &row.value}) {
      sqlite3_bind_text(statement, ++column, text->c_str(), -1, SQLITE_TRANSIENT);
    }
    const int step = sqlite3_step(statement);
    sqlite3_finalize(statement);
    ASSERT_EQ(step, SQLITE_DONE) << sqlite3_errmsg(db.get());
  }
}

std::vector<Row> ReadSettings(const std::string& path) {
  std::vector<Row> rows;
  const Database db = OpenDatabase(path, SQLITE_OPEN_READONLY);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db.get(), "SELECT app, section, key, value FROM settings ORDER BY 1, 2, 3",
                         -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot read " << path << ": " << sqlite3_errmsg(db.get());
    return rows;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    auto text = [&](int column) {
      const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return std::string(value ? value : "");
    };
    rows.push_back({text(0), text(1), text(2), text(3)});
  }
  sqlite3_finalize(statement);
  return rows;
}

// A program we started; ended (and reaped) on destruction at the latest.
class Program {
 public:
  explicit Program(const std::string& path) {
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    if (const int error = posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv, environ)) {
      ADD_FAILURE() << "cannot start " << path << ": " << std::strerror(error);
      pid_ = -1;
    }
  }
  ~Program() { End(); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t pid() const { return pid_; }

  bool running() {
    if (pid_ < 0 || status_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return !status_;
  }

  // Its wait status once it has ended within the timeout.
  std::optional<int> AwaitEnd(Milliseconds timeout) {
    WaitUntil([this] { return !running(); }, timeout);
    return status_;
  }

  // Asks it to end, then forces it.
  void End() {
    if (!running()) return;
    kill(pid_, SIGTERM);
    if (AwaitEnd(5s)) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = status;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Our child processes, "pid name" each. The test process is a subreaper, so
// whatever a program we started leaves behind becomes our child.
std::vector<std::string> ChildProcesses() {
  std::vector<std::string> children;
  const std::string self = std::to_string(getpid());
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream file(entry.path() / "stat");
    std::string stat;
    if (!std::getline(file, stat)) continue;
    const auto name_end = stat.rfind(')');
    if (name_end == std::string::npos) continue;
    std::istringstream fields(stat.substr(name_end + 2));
    std::string state, parent;
    fields >> state >> parent;
    if (parent == self) children.push_back(stat.substr(0, name_end + 1));
  }
  return children;
}

void ReapChildren() {
  for (const std::string& child : ChildProcesses()) {
    const pid_t pid = std::stoi(child);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {16, 8, 0}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1)
      return false;
  }
  return true;
}

// Straight-alpha "over", the way the empty-slot picture is painted on the bar.
std::uint32_t Over(std::uint32_t under, QRgb over) {
  const int alpha = qAlpha(over);
  auto mix = [&](int top, int bottom) {
    return (top * alpha + bottom * (255 - alpha) + 127) / 255;
  };
  return static_cast<std::uint32_t>(mix(qRed(over), (under >> 16) & 0xFF) << 16 |
                                    mix(qGreen(over), (under >> 8) & 0xFF) << 8 |
                                    mix(qBlue(over), under & 0xFF));
}

QImage LoadArtwork(const char* name) {
  return QImage(QString::fromUtf8(POKO_IMAGES) + "/" + name).convertToFormat(QImage::Format_ARGB32);
}

class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

  void SetUp() override {
    ASSERT_TRUE(desktop_.connected()) << "no X display: run through tests/harness/with_display.sh";
    std::string pattern = (std::filesystem::temp_directory_path() / "main-window-test.XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    settings_ = folder_ + "/settings.db";
    setenv("POKOPOKO_SETTINGS", settings_.c_str(), 1);
  }

  void StorePlace() {
    WriteSettings(settings_, {{"POKOPOKO", "FormApp", "Top", std::to_string(kStoredTop)},
                              {"POKOPOKO", "FormApp", "Left", std::to_string(kStoredLeft)}});
  }

  void TearDown() override {
    for (auto& program : programs_) program->End();
    ReapChildren();
    std::filesystem::remove_all(folder_);
  }

  Program& Start() { return *programs_.emplace_back(std::make_unique<Program>(POKO_BINARY)); }

  // The program's main window once it is on the screen.
  XWindow AwaitMainWindow(const Program& program) const {
    return desktop_.AwaitWindow(
        program.pid(),
        [this](XWindow window) {
          return desktop_.HasClass(window, "pokopoko95") && !desktop_.IsDialog(window);
        },
        kStartTimeout);
  }

  Shot GrabWindow(XWindow window) const {
    return desktop_.Grab(desktop_.Origin(window), kWindowWidth, kWindowHeight);
  }

  // The page label's box: (362, 6) to (390, 14) in the strip.
  static int GreenInPageBox(const Shot& shot) {
    int green = 0;
    for (int y = kStripY + 6; y <= kStripY + 14; ++y) {
      for (int x = kStripX + 362; x <= kStripX + 390; ++x) green += shot.at(x, y) == kGreen;
    }
    return green;
  }

  // Waits until the page label is drawn, the last step of start-up's drawing.
  Shot AwaitDrawn(XWindow window) const {
    Shot shot;
    WaitUntil(
        [&] {
          shot = GrabWindow(window);
          return GreenInPageBox(shot) > 0;
        },
        kDrawTimeout);
    return shot;
  }

  // Ends the program and expects nothing of it to stay behind.
  void EndAndExpectNothingLeft(Program& program) {
    program.End();
    EXPECT_FALSE(program.running());
    const auto children = ChildProcesses();
    std::string left;
    for (const std::string& child : children) left += child + " ";
    EXPECT_TRUE(children.empty()) << "left behind: " << left;
  }

  poko::test::XClient desktop_;
  std::string folder_, settings_;
  std::vector<std::unique_ptr<Program>> programs_;
};

struct Opening {
  const char* name;
  bool place_stored;
  Point place;
};

void PrintTo(const Opening& opening, std::ostream* out) { *out << opening.name; }

class MainWindowOpeningTest : public MainWindowTest,
                              public ::testing::WithParamInterface<Opening> {};

// A first run, with no settings file, opens at the top-left corner.
INSTANTIATE_TEST_SUITE_P(Places, MainWindowOpeningTest,
                         ::testing::Values(Opening{"StoredPlace", true, kStoredPlace},
                                           Opening{"FirstRun", false, Point{0, 0}}),
                         [](const auto& opening) { return std::string(opening.param.name); });

TEST_P(MainWindowOpeningTest, OpensInPlaceWithPageOneAndEmptySlots) {
  if (GetParam().place_stored) StorePlace();
  Program& program = Start();
  const XWindow window = AwaitMainWindow(program);
  ASSERT_NE(window, 0u) << "no main window appeared";

  WaitUntil([&] { return desktop_.Size(window) == Point{kWindowWidth, kWindowHeight}; }, 2s);
  EXPECT_EQ(desktop_.Size(window), (Point{kWindowWidth, kWindowHeight}));
  EXPECT_EQ(desktop_.Origin(window), GetParam().place);

  const Shot shot = AwaitDrawn(window);
  ASSERT_FALSE(shot.empty());
  // "1" in green on navy: letters only, so every pixel inside the box is navy,
  // green or a blend of the two.
  EXPECT_GT(GreenInPageBox(shot), 0);
  for (int y = kStripY + 7; y <= kStripY + 13; ++y) {
    for (int x = kStripX + 363; x <= kStripX + 389; ++x) {
      const std::uint32_t pixel = shot.at(x, y);
      EXPECT_EQ(pixel & 0xFF0000, 0u)
          << "page box pixel " << Point{x, y} << " " << std::hex << pixel;
      EXPECT_LE(pixel & 0xFF, 0x80u)
          << "page box pixel " << Point{x, y} << " " << std::hex << pixel;
    }
  }
  EXPECT_EQ(shot.at(kStripX + 363, kStripY + 7), kNavy);
  EXPECT_EQ(shot.at(kStripX + 389, kStripY + 13), kNavy);

  // Ten empty-slot pictures, each painted over the bar's background.
  const QImage background = LoadArtwork("imtopb.png");
  const QImage empty_slot = LoadArtwork("immitoroku.png");
  ASSERT_EQ(background.size(), QSize(kWindowWidth, kWindowHeight)) << "imtopb.png";
  ASSERT_EQ(empty_slot.size(), QSize(kIconSize, kIconSize)) << "immitoroku.png";
  for (int n = 1; n <= kSlots; ++n) {
    const int left = kBarX + kSlotWidth * n - 35, top = kBarY + 3;
    int wrong = 0, differing_from_background = 0;
    for (int y = 0; y < kIconSize; ++y) {
      for (int x = 0; x < kIconSize; ++x) {
        const std::uint32_t under = background.pixel(left + x, top + y) & 0xFFFFFF;
        const std::uint32_t seen = shot.at(left + x, top + y);
        wrong += !Near(seen, Over(under, empty_slot.pixel(x, y)));
        differing_from_background += seen != under;
        if (n > 1) wrong += seen != shot.at(kBarX + 3 + x, top + y);
      }
    }
    EXPECT_EQ(wrong, 0) << "slot " << n << " does not show the empty-slot picture";
    EXPECT_GT(differing_from_background, 0) << "slot " << n << " shows only the background";
  }

  EndAndExpectNothingLeft(program);
}

TEST_F(MainWindowTest, SlotLooksPressedWhileTheButtonIsHeldOnIt) {
  StorePlace();
  Program& program = Start();
  const XWindow window = AwaitMainWindow(program);
  ASSERT_NE(window, 0u) << "no main window appeared";
  ASSERT_GT(GreenInPageBox(AwaitDrawn(window)), 0) << "the main window was never drawn";

  const Point origin = desktop_.Origin(window);
  const Point bar{origin.x + kBarX, origin.y + kBarY};
  const int c = kSlotWidth * 2;  // slot 3's left edge
  auto grab_slot = [&] { return desktop_.Grab(bar, kSlotWidth * kSlots, kSlotWidth); };
  // The frame's top and bottom lines, without their ends.
  auto line_is = [&](const Shot& shot, int y, std::uint32_t colour) {
    for (int x = c + 2; x <= c + 35; ++x) {
      if (shot.at(x, y) != colour) return false;
    }
    return true;
  };
  auto raised = [&](const Shot& shot) {
    return line_is(shot, 1, kWhite) && line_is(shot, 36, kGrey);
  };
  auto pressed = [&](const Shot& shot) {
    return line_is(shot, 1, kGrey) && line_is(shot, 36, kWhite);
  };

  const Shot before = grab_slot();
  EXPECT_TRUE(raised(before));

  desktop_.MovePointer({bar.x + c + 19, bar.y + 19});
  desktop_.Button(1, true);
  Shot during;
  EXPECT_TRUE(WaitUntil(
      [&] {
        during = grab_slot();
        return pressed(during);
      },
      kDrawTimeout))
      << "slot 3 never looked pressed";
  // The pressed area (34 x 34 at (c + 3, 3)) is inverted before the frame is
  // drawn, so its right column and bottom row belong to the frame.
  int not_inverted = 0;
  for (int y = 3; y < 3 + 33; ++y) {
    for (int x = c + 3; x < c + 3 + 33; ++x)
      not_inverted += during.at(x, y) != (before.at(x, y) ^ kWhite);
  }
  EXPECT_EQ(not_inverted, 0);

  // Off the slot with the button still held it looks raised again, as before.
  desktop_.MovePointer({origin.x + kWindowWidth + 40, origin.y + kWindowHeight + 40});
  Shot after;
  EXPECT_TRUE(WaitUntil(
      [&] {
        after = grab_slot();
        return raised(after);
      },
      kDrawTimeout));
  int changed = 0;
  for (int y = 0; y < kSlotWidth; ++y) {
    for (int x = c; x < c + kSlotWidth; ++x) changed += after.at(x, y) != before.at(x, y);
  }
  EXPECT_EQ(changed, 0);
  desktop_.Button(1, false);

  EndAndExpectNothingLeft(program);
}

TEST_F(MainWindowTest, SecondInstanceShowsItsRefusalAndEnds) {
  StorePlace();
  Program& first = Start();
  const XWindow first_window = AwaitMainWindow(first);
  ASSERT_NE(first_window, 0u) << "no main window appeared";
  ASSERT_GT(GreenInPageBox(AwaitDrawn(first_window)), 0) << "the main window was never drawn";
  const std::vector<Row> stored = ReadSettings(settings_);

  Program& second = Start();
  const XWindow box = desktop_.AwaitWindow(
      second.pid(),
      [this](XWindow window) {
        return desktop_.IsDialog(window) && desktop_.Title(window) == kTitle;
      },
      kStartTimeout);
  ASSERT_NE(box, 0u) << "the second instance showed no message box";
  EXPECT_TRUE(second.running()) << "the second instance ended before its box was answered";

  desktop_.Activate(box);
  ASSERT_TRUE(WaitUntil([&] { return desktop_.Focused(box); }, kDrawTimeout))
      << "the message box never got the keyboard focus";
  desktop_.TypeKey("Return");
  const std::optional<int> status = second.AwaitEnd(10s);
  ASSERT_TRUE(status.has_value()) << "the second instance did not end after its box was answered";
  EXPECT_TRUE(WIFEXITED(*status)) << "wait status " << *status;

  EXPECT_TRUE(first.running());
  EXPECT_TRUE(desktop_.Viewable(first_window));
  EXPECT_EQ(desktop_.Origin(first_window), kStoredPlace);
  EXPECT_EQ(ReadSettings(settings_), stored);

  EndAndExpectNothingLeft(first);
}

}  // namespace
