#include "option_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include "smooth_shapes.h"

namespace artwork {

namespace {

// A transparent size x size picture with what draw paints on it, antialiased.
QImage Render(int size, void (*draw)(QPainter&)) {
  QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  painter.end();
  return picture.convertToFormat(QImage::Format_ARGB32);
}

// The alarm editor's button, 16 x 16: a red alarm clock with two bells.
void DrawAlarmClock(QPainter& p) {
  const QColor rim(0x8A1010);
  p.setPen(Line(0x303030, 1.2));
  p.drawLine(QPointF(4, 14.5), QPointF(2.8, 15.5));
  p.drawLine(QPointF(12, 14.5), QPointF(13.2, 15.5));
  Shape(p, Circle(QPointF(3.6, 3.6), 2.4), Shade(0xFFE082, 0xE0A000, 1, 6), 0x7A5200);
  Shape(p, Circle(QPointF(12.4, 3.6), 2.4), Shade(0xFFE082, 0xE0A000, 1, 6), 0x7A5200);
  Shape(p, Circle(QPointF(8, 9), 6), Shade(0xF26D6D, 0xC62828, 3, 15), rim);
  Shape(p, Circle(QPointF(8, 9), 4.2), Shade(0xFFFFFF, 0xE8E8E8, 5, 13), 0x9E9E9E, 0.6);
  p.setPen(Line(0x000080, 1.2));
  p.drawLine(QPointF(8, 9), QPointF(8, 6));
  p.drawLine(QPointF(8, 9), QPointF(10.2, 10.2));
}

// A sunfish facing right: a tall round body with its two long fins above
// and below and the short frilled tail behind.
void DrawSunfish(QPainter& p, qreal scale) {
  p.save();
  p.scale(scale, scale);
  const QColor outline(0x1F3A5A);
  Shape(p, Polygon({{8.5, 6.5}, {10, 0.8}, {13.2, 6.5}}), Shade(0x90A8C8, 0x5A7AA0, 1, 7), outline,
        0.9);
  Shape(p, Polygon({{8.5, 15.5}, {10, 21.2}, {13.2, 15.5}}), Shade(0x5A7AA0, 0x3E5E86, 15, 21),
        outline, 0.9);
  QPainterPath tail;
  tail.moveTo(5.5, 5.5);
  tail.cubicTo(3, 7, 4.5, 9, 2.8, 11);
  tail.cubicTo(4.5, 13, 3, 15, 5.5, 16.5);
  tail.closeSubpath();
  Shape(p, tail, Shade(0xA8BCD8, 0x6A88B0, 5, 17), outline, 0.9);
  QPainterPath body;
  body.addEllipse(QPointF(11.5, 11), 7.5, 6.2);
  Shape(p, body, Shade(0xC8D8EE, 0x7A96BC, 5, 17), outline, 0.9);
  QPainterPath shine;
  shine.addEllipse(QPointF(12, 8), 4.5, 1.8);
  Gleam(p, shine, 110);
  Shape(p, Circle(QPointF(15.2, 9.6), 1.5), QColor(0xFFFFFF), outline, 0.6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x101010));
  p.drawEllipse(QPointF(15.6, 9.7), 0.75, 0.75);
  p.setPen(Line(outline, 0.9));
  p.drawLine(QPointF(18.2, 11.8), QPointF(19, 11.6));
  p.restore();
}

// The mascot beside its box, 22 x 22.
void DrawMascot(QPainter& p) { DrawSunfish(p, 1.0); }

// The tray icon beside its boxes, 22 x 22: a small sunfish swimming over a
// wave.
void DrawTrayIcon(QPainter& p) {
  p.save();
  p.translate(3, 1);
  DrawSunfish(p, 0.78);
  p.restore();
  QPainterPath wave;
  wave.moveTo(1, 19.5);
  for (qreal x = 1; x < 21; x += 5) {
    wave.cubicTo(x + 1.2, 17.5, x + 3.8, 17.5, x + 5, 19.5);
  }
  p.setPen(Line(0x1565C0, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(wave);
}

// A small window, (x, y) its corner, w x h: navy caption over a white pane.
void DrawWindow(QPainter& p, qreal x, qreal y, qreal w, qreal h) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFFFFFF));
  p.drawRect(QRectF(x, y, w, h));
  p.setBrush(QColor(0x000080));
  p.drawRect(QRectF(x, y, w, 3));
  p.setPen(FlatLine(0x202020, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(x, y, w, h));
}

// "そばにでる", 17 x 17: the window comes out beside the pointer.
void DrawComeOutNear(QPainter& p) {
  DrawWindow(p, 0.5, 0.5, 10, 9);
  QPainterPath arrow;
  arrow.moveTo(8.5, 5.5);
  arrow.lineTo(8.5, 14.5);
  arrow.lineTo(10.6, 12.5);
  arrow.lineTo(12.2, 15.5);
  arrow.lineTo(13.8, 14.7);
  arrow.lineTo(12.3, 11.8);
  arrow.lineTo(15.2, 11.8);
  arrow.closeSubpath();
  Shape(p, arrow, QColor(0xFFFFFF), QColor(Qt::black), 1);
}

// "ﾎｰﾑにでる", 17 x 17: a house.
void DrawHome(QPainter& p) {
  Shape(p, Polygon({{3.5, 8}, {3.5, 15.5}, {13.5, 15.5}, {13.5, 8}}),
        Shade(0xFFF8E1, 0xE8D9B0, 8, 16), 0x5D4037);
  Shape(p, Polygon({{8.5, 1.5}, {1, 8.5}, {16, 8.5}}), Shade(0xEF5350, 0xB71C1C, 1, 9), 0x7F0000);
  Shape(p, Polygon({{7, 11}, {7, 15.5}, {10, 15.5}, {10, 11}}), Shade(0x8D6E63, 0x5D4037, 11, 16),
        0x3E2723, 0.8);
}

// "かくれる", 17 x 17: only the dotted outline of a window is left.
void DrawHide(QPainter& p) {
  QPen dotted = FlatLine(0x404040, 1);
  dotted.setStyle(Qt::DotLine);
  p.setPen(dotted);
  p.setBrush(QColor(255, 255, 255, 90));
  p.drawRect(QRectF(2.5, 3.5, 12, 10));
  p.setPen(Line(0xC62828, 1.6));
  p.drawLine(QPointF(5.5, 6.5), QPointF(11.5, 11.5));
  p.drawLine(QPointF(11.5, 6.5), QPointF(5.5, 11.5));
}

}  // namespace

std::vector<NamedPicture> DrawOptionPictures() {
  return {
      {QStringLiteral("optalarm.png"), Render(16, DrawAlarmClock)},
      {QStringLiteral("optmascot.png"), Render(22, DrawMascot)},
      {QStringLiteral("opttray.png"), Render(22, DrawTrayIcon)},
      {QStringLiteral("opton.png"), Render(17, DrawComeOutNear)},
      {QStringLiteral("opthome.png"), Render(17, DrawHome)},
      {QStringLiteral("optoff.png"), Render(17, DrawHide)},
  };
}

}  // namespace artwork
