/*
 * Builds the pens, brushes and paths for smooth pictures and paints them. RenderSmooth owns the
 * canvas and lends its painter to a drawing function. Shape and Gleam set that painter's pen and
 * brush and leave them set, so later direct painter calls inherit them.
 */
#include "smooth_shapes.h"

#include <QLinearGradient>
#include <QPolygonF>

namespace artwork {

QPen Line(const QColor& color, qreal width) {
  QPen pen(color, width);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

QPen FlatLine(const QColor& color, qreal width) {
  QPen pen = Line(color, width);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

QBrush Shade(const QColor& top, const QColor& bottom, qreal y1, qreal y2) {
  QLinearGradient gradient(0, y1, 0, y2);
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  return gradient;
}

void Shape(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& outline,
           qreal width) {
  p.setPen(Line(outline, width));
  p.setBrush(fill);
  p.drawPath(path);
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points)));
  // Joins the last point to the first, so the outline has no open corner there.
  path.closeSubpath();
  return path;
}

QPainterPath Circle(QPointF centre, qreal radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

void Gleam(QPainter& p, const QPainterPath& shape, int alpha) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, alpha));
  p.drawPath(shape);
}

QImage RenderSmooth(void (*draw)(QPainter&)) {
  QImage icon(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  // Without this the painter would still be active on the image while the return value is
  // converted.
  painter.end();
  return icon.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace artwork
