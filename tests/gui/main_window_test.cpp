// The real program on an X server with a window manager (run through
// tests/harness/with_display.sh): where its main window opens, what its pixels
// show, how a slot looks under a real mouse press, the page label of every
// page, and the refusal of a second instance.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "harness/program_test.h"
#include "harness/settings_file.h"
#include "harness/x_client.h"

namespace {

using namespace std::chrono_literals;
using namespace poko::test;

// The place the tests store, in twips.
constexpr int kStoredLeft = 3000, kStoredTop = 1500;
constexpr Point kStoredPlace{200, 100};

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

// The page box in window pixels, both corners included, and the rectangle the
// label's text is laid out in.
constexpr int kPageLeft = kStripX + 362, kPageTop = kStripY + 6;
constexpr int kPageRight = kStripX + 390, kPageBottom = kStripY + 14;
constexpr int kLabelWidth = 28, kLabelHeight = 8;

// The pixels of a rectangle that are not navy, cut to their bounding box.
struct Letters {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  bool operator==(const Letters&) const = default;
};

template <typename PixelAt>
Letters LettersIn(int left, int top, int right, int bottom, PixelAt pixel_at) {
  int x0 = right + 1, y0 = bottom + 1, x1 = left - 1, y1 = top - 1;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (pixel_at(x, y) == kNavy) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  Letters letters;
  if (x1 < x0) return letters;
  letters.width = x1 - x0 + 1;
  letters.height = y1 - y0 + 1;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) letters.pixels.push_back(pixel_at(x, y));
  }
  return letters;
}

bool Near(const Letters& a, const Letters& b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    if (!Near(a.pixels[i], b.pixels[i])) return false;
  }
  return true;
}

// The label as the program's face draws it, green on navy, laid out in the
// label's rectangle but nothing cut off: every letter whole.
Letters WholeLabel(const std::string& text, int pixel_size, bool bold) {
  static int argc = 1;
  static char name[] = "main_window_test";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* const fonts = new QGuiApplication(argc, argv);
  static_cast<void>(fonts);
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::NoSubpixelAntialias);
  constexpr int kMargin = 20;
  // Drawn on transparency, then laid on navy, as the program stamps its texts.
  QImage letters(kLabelWidth + 2 * kMargin, kLabelHeight + 2 * kMargin,
                 QImage::Format_ARGB32_Premultiplied);
  letters.fill(Qt::transparent);
  {
    QPainter painter(&letters);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(kGreen));
    painter.drawText(QRect(kMargin, kMargin, kLabelWidth, kLabelHeight),
                     Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                     QString::fromStdString(text));
  }
  QImage canvas(letters.size(), QImage::Format_RGB32);
  canvas.fill(QColor::fromRgb(kNavy));
  QPainter(&canvas).drawImage(0, 0, letters);
  return LettersIn(0, 0, canvas.width() - 1, canvas.height() - 1,
                   [&](int x, int y) { return canvas.pixel(x, y) & 0xFFFFFFu; });
}

// The page box of the shot shows text whole, in one of the sizes and weights
// a label could be drawn in.
bool ShowsWhole(const Shot& shot, const std::string& text) {
  const Letters seen = LettersIn(kPageLeft, kPageTop, kPageRight, kPageBottom,
                                 [&](int x, int y) { return shot.at(x, y); });
  for (int size = 8; size <= 12; ++size) {
    for (const bool bold : {false, true}) {
      if (Near(seen, WholeLabel(text, size, bold))) return true;
    }
  }
  return false;
}

// Green-tinted pixels of the strip around the page box, outside it.
int GreenAroundThePageBox(const Shot& shot) {
  int green = 0;
  for (int y = kStripY; y < kStripY + 20; ++y) {
    for (int x = kPageLeft - 10; x <= kPageRight + 2; ++x) {
      if (x >= kPageLeft && x <= kPageRight && y >= kPageTop && y <= kPageBottom) continue;
      const int r = (shot.at(x, y) >> 16) & 0xFF, g = (shot.at(x, y) >> 8) & 0xFF,
                b = shot.at(x, y) & 0xFF;
      green += g > r + 0x20 && g > b + 0x20;
    }
  }
  return green;
}

class MainWindowTest : public ProgramTest {
 protected:
  void StorePlace() {
    WriteSettings(settings_, {{"POKOPOKO", "FormApp", "Top", std::to_string(kStoredTop)},
                              {"POKOPOKO", "FormApp", "Left", std::to_string(kStoredLeft)}});
  }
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

// Pages reached with the page keys: every label lies in the page box and
// shows all its digits whole, the four-digit ones as well.
TEST_F(MainWindowTest, EveryPageLabelShowsWholeInThePageBox) {
  StorePlace();
  const Running running = StartDrawn();
  ASSERT_NE(running.window, 0u);
  ASSERT_TRUE(Focus(running.window)) << "the main window never got the keyboard focus";
  const struct {
    const char* label;
    int pages_of_ten;  // Page Down, ten pages each
    int pages;         // the right arrow, one page each
  } steps[] = {{"1", 0, 0}, {"1000", 99, 9}, {"3271", 227, 1}, {"3276", 0, 5}};
  std::vector<Letters> shown;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.label);
    for (int i = 0; i < step.pages_of_ten; ++i) desktop_.TypeKey("Next");
    for (int i = 0; i < step.pages; ++i) desktop_.TypeKey("Right");
    Shot shot;
    EXPECT_TRUE(WaitUntil(
        [&] {
          shot = GrabWindow(running.window);
          return ShowsWhole(shot, step.label);
        },
        10s))
        << "the label is cut or not the page's";
    EXPECT_EQ(GreenAroundThePageBox(shot), 0);
    shown.push_back(LettersIn(kPageLeft, kPageTop, kPageRight, kPageBottom,
                              [&](int x, int y) { return shot.at(x, y); }));
  }
  EXPECT_NE(shown[1], shown[2]);
  EXPECT_NE(shown[2], shown[3]);

  EndAndExpectNothingLeft(running.program);
}

TEST_F(MainWindowTest, SecondInstanceShowsItsRefusalAndEnds) {
  StorePlace();
  Program& first = Start();
  const XWindow first_window = AwaitMainWindow(first);
  ASSERT_NE(first_window, 0u) << "no main window appeared";
  ASSERT_GT(GreenInPageBox(AwaitDrawn(first_window)), 0) << "the main window was never drawn";
  const std::vector<Row> stored = ReadSettings(settings_);

  Program& second = Start();
  const XWindow box = AwaitMessageBox(second);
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
