// DrawTextA on picture box surfaces through the Qt back end (run through
// tests/harness/with_display.sh, for the fonts of a real display).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "peer_test.h"
#include "platform/controls.h"
#include "platform/qt/display_scale.h"

namespace poko {
namespace {

constexpr int kTwips = 15;  // twips per pixel at Xvfb's 96 DPI

QImage Pixels(const Surface& surface) {
  return QImage(reinterpret_cast<const uchar*>(surface.data()), surface.width(), surface.height(),
                surface.width() * 4, QImage::Format_RGB32)
      .copy();
}

class TextDrawing : public peer_test::PeerTest {};

TEST_F(TextDrawing, PaintsOnlyLettersInTheTextColourInsideTheRect) {
  // A rect that holds the text, and one lower than the letters (the page box).
  for (const RECT rect : {RECT{20, 2, 60, 18}, RECT{10, 6, 38, 14}}) {
    SCOPED_TRACE(rect.left);
    Surface surface;
    surface.Resize(100, 20);
    surface.SetBackColor(kBlack);
    surface.fore_color = kGreen;
    surface.font = Font{"ＭＳ Ｐゴシック", 0.6 * kTwips, true};
    std::optional<RECT> changed;
    surface.on_changed = [&](const RECT& area) { changed = area; };
    RECT area = rect;
    platform().user.DrawTextA(HDC{&surface}, "88", -1, &area,
                              DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    QRect inked;
    bool solid = false;
    for (int y = 0; y < surface.height(); ++y) {
      for (int x = 0; x < surface.width(); ++x) {
        const std::uint32_t pixel = surface.pixel(x, y);
        if (pixel == kBlack.Pixel()) continue;
        EXPECT_TRUE(x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
            << x << "," << y;
        EXPECT_EQ(pixel & 0x00FF00FFu, 0u) << x << "," << y;  // green over black only
        solid = solid || pixel == kGreen.Pixel();
        inked |= QRect(x, y, 1, 1);
      }
    }
    EXPECT_TRUE(solid);
    // The change told is where the letters are.
    EXPECT_EQ(changed, (RECT{inked.left(), inked.top(), inked.right() + 1, inked.bottom() + 1}));
    // Centred across: the letters' middle is the rect's.
    EXPECT_NEAR(inked.center().x(), (rect.left + rect.right - 1) / 2.0, 1.5);
    if (rect.bottom - rect.top > 12) {
      EXPECT_NEAR(inked.center().y(), (rect.top + rect.bottom - 1) / 2.0, 1.5);
    }
  }
}

TEST_F(TextDrawing, DrawsCountBytesOrTheWholeText) {
  struct Case {
    std::string text;
    int count;
    std::string same_as;
  };
  const Case cases[] = {
      {"12", 1, "1"},
      {"12", -1, "12"},
      {"12", 9, "12"},
      {std::string("1\0"
                   "2",
                   3),
       -1, "1"},  // -1 ends at the NUL
  };
  auto draw = [&](const std::string& text, int count) {
    Surface surface;
    surface.Resize(60, 20);
    surface.SetBackColor(kNavy);
    surface.fore_color = kWhite;
    RECT rect{0, 0, 60, 20};
    platform().user.DrawTextA(HDC{&surface}, text, count, &rect, DT_SINGLELINE | DT_VCENTER);
    return Pixels(surface);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.same_as + " " + std::to_string(c.count));
    EXPECT_EQ(draw(c.text, c.count), draw(c.same_as, -1));
  }
  EXPECT_NE(draw("1", -1), draw("", -1));
}

// What Qt draws for text in the surface's colour and font laid out in rect
// with flags, through a stamp the size of the rect: the surface's pixels
// then, and the text's box.
struct QtDrawing {
  QImage pixels;
  QRect box;
};

QtDrawing AsQtDraws(const Surface& surface, const std::string& text, const RECT& rect, int flags) {
  const QRect area(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
  QImage stamp(area.size(), QImage::Format_ARGB32_Premultiplied);
  stamp.fill(Qt::transparent);
  QtDrawing drawing{Pixels(surface), QRect()};
  {
    QPainter painter(&stamp);
    painter.setFont(qt::DisplayScale().ToQFont(surface.font));
    painter.setPen(QColor::fromRgb(surface.fore_color.Pixel()));
    painter.drawText(QRect(QPoint(0, 0), area.size()), flags, QString::fromStdString(text),
                     &drawing.box);
  }
  QPainter(&drawing.pixels).drawImage(area.topLeft(), stamp);
  drawing.box.translate(area.topLeft());
  return drawing;
}

// The pixels that differ between two images of the same size.
QRect Differing(const QImage& before, const QImage& after) {
  QRect differing;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      if (before.pixel(x, y) != after.pixel(x, y)) differing |= QRect(x, y, 1, 1);
    }
  }
  return differing;
}

// A text drawn after another that differs from it in digits only (the
// clock's, each second) comes out as Qt lays it out all the same: the same
// pixels and the same height, in roomy, tight and too small rects, with the
// change told.
TEST_F(TextDrawing, TextsThatChangeInDigitsComeOutAsQtLaysThemOut) {
  platform();  // the application, which the fonts need
  const Font fonts[] = {
      {"ＭＳ Ｐゴシック", 0.6 * kTwips, true},  // the title strip's
      {"ＭＳ Ｐゴシック", 0.5 * kTwips, true},  // the page label's
      {"ＭＳ ゴシック", 9.75, false},           // the main window's own
      {"ＭＳ Ｐゴシック", 14.25, false},        // taller than the short rect
      {"ＭＳ Ｐゴシック", 26, false},           // taller than every rect
  };
  // In the order drawn: each a few digits away from the one before, or not.
  const std::string texts[] = {
      "20 Dec 2026   23:59:58",
      "20 Dec 2026   23:59:59",
      "21 Dec 2026   00:00:00",
      "2026/12/21   00:00:09",
      "2026/12/21   00:00:10",
      "2026/12/31   19:18:17",
      "12",
      "13",
      "100",
      "1",
      "8",
      "12: メモ帳",
      "13: メモ帳",
      "1&2",
      "1&3",
  };
  // The strip's text box and page label, rects too small for most texts
  // and one with an odd height.
  const RECT rects[] = {
      {89, 1, 348, 17}, {362, 6, 391, 15}, {5, 2, 25, 9}, {40, 4, 120, 10}, {10, 3, 171, 24}};
  struct Layout {
    std::uint32_t format;
    int flags;  // Qt's for it
  };
  const Layout layouts[] = {
      {DT_SINGLELINE | DT_VCENTER | DT_CENTER,
       Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::AlignHCenter | Qt::AlignVCenter},
      {DT_SINGLELINE, Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop},
  };
  for (const Font& font : fonts) {
    for (const RECT& rect : rects) {
      for (const Layout& layout : layouts) {
        for (const std::string& text : texts) {
          SCOPED_TRACE("\"" + text + "\" " + font.name + " " + std::to_string(font.size) + " at " +
                       std::to_string(rect.left) + " format " + std::to_string(layout.format));
          Surface surface;
          surface.Resize(400, 26);
          surface.SetBackColor(kNavy);
          surface.fore_color = kCyan;
          surface.font = font;
          const QtDrawing expected = AsQtDraws(surface, text, rect, layout.flags);
          const QRect differing = Differing(Pixels(surface), expected.pixels);
          QRect changed;
          surface.on_changed = [&](const RECT& change) {
            changed |=
                QRect(QPoint(change.left, change.top), QPoint(change.right - 1, change.bottom - 1));
          };

          RECT asked = rect;
          const int height =
              platform().user.DrawTextA(HDC{&surface}, text, -1, &asked, layout.format);
          EXPECT_EQ(Pixels(surface), expected.pixels);
          // Told of every pixel that changed, and of none outside the rect.
          EXPECT_TRUE(changed.contains(differing) || differing.isEmpty());
          const QRect area(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
          EXPECT_TRUE(area.contains(changed) || changed.isEmpty());
          EXPECT_EQ(height, (layout.format & DT_VCENTER) ? expected.box.bottom() + 1 - rect.top
                                                         : expected.box.height());
        }
      }
    }
  }
}

}  // namespace
}  // namespace poko
