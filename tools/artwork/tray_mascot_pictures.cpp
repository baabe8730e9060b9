#include "tray_mascot_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include "smooth_shapes.h"

namespace artwork {

namespace {

const QColor kOutline(0x27405A);
const QColor kBackLight(0xC9D8E6), kBackDeep(0x5F7F9C);
const QColor kFinLight(0x9FB6CC), kFinDeep(0x4D6A86);

// A sunfish facing left, scaled by s about its body's centre (cx, cy):
// fin_lean moves the tips of the two tall fins back (+) or forward (-).
struct Fish {
  qreal cx, cy, s, fin_lean;
};

QPointF At(const Fish& f, qreal x, qreal y) { return {f.cx + x * f.s, f.cy + y * f.s}; }

void DrawFish(QPainter& p, const Fish& f) {
  const qreal width = f.s < 0.8 ? 0.8 : 1.0;
  // The tall fins behind the body: the one on the back and the one below.
  for (const qreal side : {-1.0, 1.0}) {
    QPainterPath fin;
    fin.moveTo(At(f, 1.5, 6.5 * side));
    fin.quadTo(At(f, 4 + f.fin_lean, 11 * side), At(f, 6 + f.fin_lean, 14.5 * side));
    fin.quadTo(At(f, 8.5 + f.fin_lean, 12 * side), At(f, 8, 5.5 * side));
    fin.closeSubpath();
    Shape(p, fin, Shade(kFinLight, kFinDeep, f.cy - 15 * f.s, f.cy + 15 * f.s), kOutline, width);
  }
  // The round tail fringe, a row of small scallops.
  QPainterPath tail;
  tail.moveTo(At(f, 6.5, -6));
  for (int i = 0; i < 4; ++i) {
    const qreal y = -6 + 3 * i;
    tail.quadTo(At(f, 12.5, y + 1.5), At(f, 7, y + 3));
  }
  tail.closeSubpath();
  Shape(p, tail, Shade(kFinLight, kFinDeep, f.cy - 6 * f.s, f.cy + 6 * f.s), kOutline, width);
  // The body, lighter below.
  QPainterPath body;
  body.addEllipse(At(f, 0, 0), 8.5 * f.s, 7.5 * f.s);
  Shape(p, body, Shade(kBackLight, kBackDeep, f.cy - 7.5 * f.s, f.cy + 7.5 * f.s), kOutline, width);
  QPainterPath belly;
  belly.addEllipse(At(f, -1, 3.2), 5.5 * f.s, 2.8 * f.s);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 110));
  p.drawPath(belly);
  // The little side fin, the eye and the mouth.
  QPainterPath side_fin;
  side_fin.moveTo(At(f, -0.5, 0.5));
  side_fin.quadTo(At(f, 3, -1.5), At(f, 3.5, 1.5));
  side_fin.closeSubpath();
  Shape(p, side_fin, QColor(kFinDeep), kOutline, width * 0.8);
  Shape(p, Circle(At(f, -4.6, -2.2), 1.9 * f.s), QColor(Qt::white), kOutline, width * 0.8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x101820));
  p.drawEllipse(At(f, -5.1, -2.2), 0.95 * f.s, 0.95 * f.s);
  p.setPen(Line(kOutline, width * 0.9));
  p.setBrush(Qt::NoBrush);
  QPainterPath mouth;
  mouth.moveTo(At(f, -8.3, 1.2));
  mouth.quadTo(At(f, -7.2, 2.6), At(f, -6, 1.8));
  p.drawPath(mouth);
}

void Bubble(QPainter& p, QPointF centre, qreal radius) {
  Shape(p, Circle(centre, radius), QColor(210, 236, 255, 150), QColor(0x3C7DB0), 0.8);
}

// The two swimming pictures: the fins lean back, then forward, and the
// bubbles rise.
void DrawSwimFirst(QPainter& p) {
  DrawFish(p, {14, 16, 1.0, 2.4});
  Bubble(p, {3.5, 9}, 1.6);
  Bubble(p, {5.5, 4}, 1.1);
}

void DrawSwimSecond(QPainter& p) {
  DrawFish(p, {14, 16, 1.0, -2.4});
  Bubble(p, {4, 6.5}, 1.6);
  Bubble(p, {3, 1.8}, 1.1);
}

// The mascot on the window's light grey, within its 20 x 22 pixels.
QImage DrawMascot() {
  QImage picture(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  picture.fill(QColor(192, 192, 192));
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  DrawFish(p, {9.3, 11, 0.7, 0.6});
  p.end();
  return picture.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

std::vector<NamedPicture> DrawTrayMascotPictures() {
  return {
      {QStringLiteral("trayswim1.png"), RenderSmooth(DrawSwimFirst)},
      {QStringLiteral("trayswim2.png"), RenderSmooth(DrawSwimSecond)},
      {QStringLiteral("manbo.png"), DrawMascot()},
  };
}

}  // namespace artwork
