#include "alarm_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "smooth_shapes.h"

namespace artwork {

namespace {

// The sky of a time of day: a rounded square, shaded from top to bottom.
void Sky(QPainter& p, const QColor& top, const QColor& bottom, const QColor& outline) {
  QPainterPath square;
  square.addRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
  Shape(p, square, Shade(top, bottom, 2, 30), outline);
}

// The ground along the bottom of the sky, its top edge at y.
void Ground(QPainter& p, qreal y, const QColor& light, const QColor& deep) {
  QPainterPath ground;
  ground.moveTo(2, y + 2);
  ground.cubicTo(10, y - 2, 20, y + 2, 30, y - 1);
  ground.lineTo(30, 26);
  ground.arcTo(QRectF(20, 20, 10, 10), 0, -90);
  ground.lineTo(7, 30);
  ground.arcTo(QRectF(2, 20, 10, 10), 270, -90);
  ground.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(Shade(light, deep, y, 30));
  p.drawPath(ground);
}

// Rays round a sun, from radius inner to outer.
void Rays(QPainter& p, QPointF centre, qreal inner, qreal outer, int count, const QColor& color,
          qreal first_angle = 0) {
  p.setPen(Line(color, 1.6));
  for (int k = 0; k < count; ++k) {
    const qreal angle = first_angle + 2 * std::numbers::pi * k / count;
    const QPointF direction(std::cos(angle), -std::sin(angle));
    p.drawLine(centre + direction * inner, centre + direction * outer);
  }
}

void Star(QPainter& p, QPointF at, qreal size) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFFF8C0));
  p.drawPath(Polygon({at + QPointF(0, -size), at + QPointF(size * 0.3, -size * 0.3),
                      at + QPointF(size, 0), at + QPointF(size * 0.3, size * 0.3),
                      at + QPointF(0, size), at + QPointF(-size * 0.3, size * 0.3),
                      at + QPointF(-size, 0), at + QPointF(-size * 0.3, -size * 0.3)}));
}

// 00:00 to 05:59: a crescent moon and stars in a navy sky.
void DrawNight(QPainter& p) {
  Sky(p, 0x0A1240, 0x283C8C, 0x050A26);
  QPainterPath moon = Circle(QPointF(18, 14), 8);
  moon = moon.subtracted(Circle(QPointF(22, 11), 7));
  Shape(p, moon, Shade(0xFFF59D, 0xF2C200, 6, 22), 0x8A6A00);
  Star(p, QPointF(8, 8), 2.5);
  Star(p, QPointF(24, 24), 2);
  Star(p, QPointF(7, 22), 1.6);
}

// 06:00 to 11:59: the sun rising over green hills in a pale sky.
void DrawMorning(QPainter& p) {
  Sky(p, 0x9AD8FF, 0xFFE7B0, 0x3A78A8);
  const QPointF sun(16, 21);
  Rays(p, sun, 8.5, 12, 7, 0xFF9A1F, std::numbers::pi / 8);
  Shape(p, Circle(sun, 6.5), Shade(0xFFF176, 0xFFA726, 14, 27), 0xC06000);
  Ground(p, 21, 0x8BD160, 0x3C8C2E);
}

// 12:00 to 17:59: a full sun high in a blue sky.
void DrawNoon(QPainter& p) {
  Sky(p, 0x2F8FE8, 0x9FD6FF, 0x1A4F8A);
  const QPointF sun(16, 14);
  Rays(p, sun, 8.5, 12.5, 8, 0xFFD000, std::numbers::pi / 8);
  Shape(p, Circle(sun, 7), Shade(0xFFFDE0, 0xFFC400, 7, 21), 0xB07800);
  Gleam(p, Circle(QPointF(13.5, 11.5), 2.2), 170);
  Ground(p, 25, 0x9CCC65, 0x558B2F);
}

// 18:00 to 23:59: a red sun setting in an orange and violet sky.
void DrawEvening(QPainter& p) {
  Sky(p, 0x5B3A8C, 0xFF8A3D, 0x3A2060);
  QPainterPath sun = Circle(QPointF(16, 23), 7);
  QPainterPath above;
  above.addRect(QRectF(0, 0, 32, 23));
  Shape(p, sun.intersected(above), Shade(0xFFCC80, 0xE53935, 16, 23), 0x8A1C10);
  p.setPen(Qt::NoPen);
  p.setBrush(Shade(0x4A2A40, 0x24121E, 23, 30));
  QPainterPath sea;
  sea.addRoundedRect(QRectF(2, 16, 28, 14), 4, 4);
  QPainterPath below;
  below.addRect(QRectF(0, 23, 32, 9));
  p.drawPath(sea.intersected(below));
  p.setPen(FlatLine(0xFFB74D, 1));
  p.drawLine(QPointF(10, 25.5), QPointF(22, 25.5));
  p.drawLine(QPointF(12.5, 27.5), QPointF(19.5, 27.5));
}

// The clock-setting picture: a clock face with its hands, 25 x 25.
QImage DrawClockSet() {
  QImage icon(25, 25, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(12.5, 12.5);
  Shape(p, Circle(centre, 11), Shade(0xFFE082, 0xE0A000, 1, 24), 0x6A4A00, 1.2);
  Shape(p, Circle(centre, 8.5), Shade(0xFFFFFF, 0xE8EEF4, 4, 21), 0x806000);
  p.setPen(FlatLine(0x404040, 1));
  for (int hour = 0; hour < 12; ++hour) {
    const qreal angle = 2 * std::numbers::pi * hour / 12;
    const QPointF direction(std::sin(angle), -std::cos(angle));
    p.drawLine(centre + direction * 6.8, centre + direction * 8);
  }
  p.setPen(Line(0x000080, 1.8));
  p.drawLine(centre, centre + QPointF(0, -5.5));
  p.setPen(Line(0xC62828, 1.4));
  p.drawLine(centre, centre + QPointF(4.5, 2.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x202020));
  p.drawEllipse(centre, 1.2, 1.2);
  p.end();
  return icon.convertToFormat(QImage::Format_ARGB32);
}

// A 28 x 28 button picture with what draw paints on it.
QImage RenderButton(void (*draw)(QPainter&)) {
  QImage icon(28, 28, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  painter.end();
  return icon.convertToFormat(QImage::Format_ARGB32);
}

// Closing with the shrinking: two arrows pressing in on a bar.
void DrawShrink(QPainter& p) {
  const QColor outline(0x0A2F66);
  const QBrush fill = Shade(0x90CAF9, 0x1565C0, 7, 21);
  Shape(p,
        Polygon({{1.5, 10.5},
                 {7.5, 10.5},
                 {7.5, 6.5},
                 {12.5, 14},
                 {7.5, 21.5},
                 {7.5, 17.5},
                 {1.5, 17.5}}),
        fill, outline);
  Shape(p,
        Polygon({{26.5, 10.5},
                 {20.5, 10.5},
                 {20.5, 6.5},
                 {15.5, 14},
                 {20.5, 21.5},
                 {20.5, 17.5},
                 {26.5, 17.5}}),
        fill, outline);
  p.setPen(FlatLine(0x303030, 1.4));
  p.drawLine(QPointF(14, 4), QPointF(14, 24));
}

// Closing at once: a white cross on a red disc.
void DrawExit(QPainter& p) {
  const QPointF centre(14, 14);
  Shape(p, Circle(centre, 12), Shade(0xEF9A9A, 0xC62828, 2, 26), 0x6A1010);
  Gleam(p, Circle(QPointF(10.5, 9), 3.5), 90);
  p.setPen(Line(0xFFFFFF, 3));
  p.drawLine(QPointF(9, 9), QPointF(19, 19));
  p.drawLine(QPointF(19, 9), QPointF(9, 19));
}

}  // namespace

std::vector<NamedPicture> DrawAlarmPictures() {
  return {
      {QStringLiteral("alarmnight.png"), RenderSmooth(DrawNight)},
      {QStringLiteral("alarmmorning.png"), RenderSmooth(DrawMorning)},
      {QStringLiteral("alarmnoon.png"), RenderSmooth(DrawNoon)},
      {QStringLiteral("alarmevening.png"), RenderSmooth(DrawEvening)},
      {QStringLiteral("alarmclockset.png"), DrawClockSet()},
      {QStringLiteral("alarmshrink.png"), RenderButton(DrawShrink)},
      {QStringLiteral("alarmexit.png"), RenderButton(DrawExit)},
  };
}

}  // namespace artwork
