/*
 * Draws the pictures of the add-in window and returns them with their file names.
 * DrawAddInPictures is the entry: it makes two text pictures and the help button at their final
 * size, and hands the four larger drawings as functions to RenderSmooth. Those functions paint
 * from back to front, so the order of their calls decides what covers what. They also set pen and
 * brush again after the shape helpers instead of counting on what those leave behind.
 */
#include "add_in_pictures.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <stdexcept>

#include "smooth_shapes.h"

namespace artwork {

namespace {

// Letters at 1:1 on a transparent picture of the size the window gives it.
QImage DrawText(int width, int height, const QFont& font, QColor color, const QString& text) {
  const QFontMetrics metrics(font);
  // Text that is too wide stops the run instead of being cut off. The height check allows 2 pixels
  // more than the picture has, so a 12 pixel picture accepts a font with a line height of up to
  // 14.
  if (metrics.horizontalAdvance(text) > width || metrics.height() > height + 2) {
    throw std::runtime_error(QStringLiteral("\"%1\" does not fit %2 x %3 pixels")
                                 .arg(text)
                                 .arg(width)
                                 .arg(height)
                                 .toStdString());
  }
  QImage picture(width, height, QImage::Format_ARGB32);
  // A new QImage has undefined contents, so it must be filled before anything is drawn.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(picture.rect(), Qt::AlignCenter, text);
  return picture;
}

// The help button: a question mark on a yellow disc, 16 x 16.
QImage DrawHelp() {
  QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  Shape(p, Circle(QPointF(8, 8), 7), Shade(0xFFF59D, 0xF2B705, 1, 15), 0x7A5200);
  QPainterPath mark;
  // The hook of the question mark: one curve rises from the left and comes down on the right, the
  // second swings back to the stem's end at 8, 10. The dot follows below at 12.6.
  mark.moveTo(5.6, 6.2);
  mark.cubicTo(5.6, 2.8, 10.6, 2.8, 10.6, 5.8);
  mark.cubicTo(10.6, 7.6, 8, 7.8, 8, 10);
  p.setPen(Line(0x000080, 1.8));
  // Without this, drawPath would fill the open curve with the current brush.
  p.setBrush(Qt::NoBrush);
  p.drawPath(mark);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x000080));
  p.drawEllipse(QPointF(8, 12.6), 1.1, 1.1);
  // The painter has to finish before the image is converted. The result has the same format as the
  // text pictures.
  p.end();
  return icon.convertToFormat(QImage::Format_ARGB32);
}

// The folder survey: a folder with a bar chart before it.
void DrawSizeSurvey(QPainter& p) {
  const QColor outline(0x7A5200);
  Shape(p,
        Polygon({{2.5, 24.5}, {2.5, 5.5}, {4, 4}, {10, 4}, {12.5, 6.5}, {24.5, 6.5}, {24.5, 24.5}}),
        Shade(0xF0C030, 0xC08A00, 4, 25), outline);
  // The front flap has the same lower edge as the back but leans 2 units to the right at the top,
  // so the folder looks open.
  Shape(p, Polygon({{2.5, 24.5}, {4.5, 10.5}, {26.5, 10.5}, {24.5, 24.5}}),
        Shade(0xFFE680, 0xF2B705, 10, 25), outline);
  struct Bar {
    qreal left, top;
    QColor light, deep, line;
  };
  const Bar bars[] = {{14.5, 21.5, 0xEF9A9A, 0xD32F2F, 0x7F1010},
                      {19.5, 16.5, 0xA5D6A7, 0x2E7D32, 0x0F4012},
                      {24.5, 11.5, 0x90CAF9, 0x1565C0, 0x0A2F66}};
  // The bars are 5 wide and touch: they start at 14.5, 19.5 and 24.5, and each is 5 taller than
  // the one before. The shading starts at the bar's own top, so a short bar also runs through its
  // whole colour range.
  for (const Bar& bar : bars) {
    Shape(
        p,
        Polygon(
            {{bar.left, 29.5}, {bar.left, bar.top}, {bar.left + 5, bar.top}, {bar.left + 5, 29.5}}),
        Shade(bar.light, bar.deep, bar.top, 30), bar.line);
  }
  p.setPen(FlatLine(0x303030, 1));
  // Drawn last so that the base line covers the lower outlines of the bars.
  p.drawLine(QPointF(12.5, 29.5), QPointF(31, 29.5));
}

// The search by time: a clock under a magnifying glass.
void DrawTimeSearch(QPainter& p) {
  const QPointF clock(12.5, 12.5);
  Shape(p, Circle(clock, 10.5), Shade(0x7986CB, 0x283593, 2, 23), 0x141B4D, 1.2);
  Shape(p, Circle(clock, 8.3), Shade(Qt::white, 0xE3E7EE, 4, 21), 0x5C6BC0);
  p.setPen(FlatLine(0x202020, 1.6));
  p.drawLine(clock, clock + QPointF(0, -6));
  p.drawLine(clock, clock + QPointF(4, 1.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xC62828));
  p.drawEllipse(clock, 1.3, 1.3);
  // The glass, its rim and its handle.
  p.setPen(Line(0x5D4037, 4));
  // The handle comes before the lens, so that the rim covers its inner end. That end is about 5.9
  // from the lens centre, just inside the radius of 6.5.
  p.drawLine(QPointF(25.2, 25.2), QPointF(29.5, 29.5));
  QPainterPath lens = Circle(QPointF(21, 21), 6.5);
  // With an alpha of 150 the glass tints the clock but lets it show through.
  Shape(p, lens, QColor(178, 235, 242, 150), 0x263238, 2);
  Gleam(p, Circle(QPointF(19, 19), 2), 170);
}

// The wallpaper change: a monitor showing a landscape.
void DrawWallpaper(QPainter& p) {
  QPainterPath bezel;
  bezel.addRoundedRect(QRectF(2.5, 3.5, 27, 20), 2, 2);
  Shape(p, bezel, Shade(0xE0E0E0, 0x9E9E9E, 3, 24), 0x424242);
  const QRectF screen(5.5, 6.5, 21, 14);
  p.setPen(Qt::NoPen);
  p.setBrush(Shade(0x4FC3F7, 0xB3E5FC, 6.5, 20.5));
  p.drawRect(screen);
  p.save();
  // The hills reach from 5 to 27 and down to 21, slightly beyond the screen, and the clip trims
  // them. It must be lifted again before the stand is drawn, which lies wholly below the screen.
  p.setClipRect(screen);
  p.setBrush(QColor(0xFFEB3B));
  p.drawEllipse(QPointF(21.5, 10.5), 2.4, 2.4);
  QPainterPath hills;
  hills.moveTo(5, 21);
  hills.cubicTo(9, 12, 13, 12, 17, 18);
  hills.cubicTo(20, 14, 24, 14, 27, 19);
  hills.lineTo(27, 21);
  hills.closeSubpath();
  p.setBrush(Shade(0x81C784, 0x2E7D32, 13, 21));
  p.drawPath(hills);
  p.restore();
  p.setPen(Line(0x424242));
  p.setBrush(Qt::NoBrush);
  // The frame is drawn after the landscape, to cover its clipped edges.
  p.drawRect(screen);
  Shape(p, Polygon({{13, 23.5}, {19, 23.5}, {20.5, 27.5}, {11.5, 27.5}}),
        Shade(0xBDBDBD, 0x757575, 23, 28), 0x424242);
  QPainterPath base;
  base.addRoundedRect(QRectF(7.5, 27.5, 17, 2.5), 1, 1);
  Shape(p, base, Shade(0xBDBDBD, 0x616161, 27, 30), 0x424242);
}

// The viewer: a framed picture and an eye that looks at it.
void DrawViewer(QPainter& p) {
  Shape(p, Polygon({{2.5, 3.5}, {25.5, 3.5}, {25.5, 23.5}, {2.5, 23.5}}),
        Shade(0xD7A86E, 0x8D5A2B, 3, 24), 0x4E2E12);
  Shape(p, Polygon({{5.5, 6.5}, {22.5, 6.5}, {22.5, 20.5}, {5.5, 20.5}}),
        Shade(0xFFF8E1, 0xFFE0B2, 6, 21), 0x6D4C2F);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xE53935));
  p.drawEllipse(QPointF(17.5, 10.5), 2, 2);
  p.setBrush(Shade(0x7986CB, 0x303F9F, 10, 20));
  p.drawPath(Polygon({{6, 20}, {11, 11}, {14.5, 16}, {17, 13.5}, {22, 20}}));
  // The eye.
  QPainterPath eye;
  eye.moveTo(14.5, 25);
  // A quadratic curve gets halfway to its control point, so the lids reach y 20.75 and 29.25. The
  // iris of radius 3.6 around 25 spans 21.4 to 28.6 and just fits.
  eye.quadTo(22.5, 16.5, 30.5, 25);
  eye.quadTo(22.5, 33.5, 14.5, 25);
  Shape(p, eye, QColor(Qt::white), 0x212121, 1.3);
  Shape(p, Circle(QPointF(22.5, 25), 3.6), Shade(0x64B5F6, 0x0D47A1, 21, 29), 0x0D2A5C);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x101010));
  p.drawEllipse(QPointF(22.5, 25), 1.6, 1.6);
  Gleam(p, Circle(QPointF(21.3, 23.8), 0.9), 230);
}

}  // namespace

// Text_font sets the version line, and a bold copy of it the title. The text sizes follow from the
// twips: 1815 / 15 = 121 by 180 / 15 = 12, and 1380 / 15 = 92 by 210 / 15 = 14. A font or version
// text too large for them makes DrawText throw, and no pictures are returned.
std::vector<NamedPicture> DrawAddInPictures(const QFont& text_font, const QString& version) {
  QFont title = text_font;
  title.setBold(true);
  // Image2 is 1815 x 180 twips, Image3 1380 x 210: at 15 twips a pixel.
  return {
      {QStringLiteral("adintitle.png"),
       DrawText(121, 12, title, QColor(0x000080), QStringLiteral("ぽこぽこ95 for Linux"))},
      {QStringLiteral("adinversion.png"),
       DrawText(92, 14, text_font, QColor(Qt::black), QStringLiteral("Version ") + version)},
      {QStringLiteral("adinhelp.png"), DrawHelp()},
      {QStringLiteral("adinsize.png"), RenderSmooth(DrawSizeSurvey)},
      {QStringLiteral("adinsearch.png"), RenderSmooth(DrawTimeSearch)},
      {QStringLiteral("adinwallpaper.png"), RenderSmooth(DrawWallpaper)},
      {QStringLiteral("adinviewer.png"), RenderSmooth(DrawViewer)},
  };
}

}  // namespace artwork
