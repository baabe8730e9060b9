// Drawing smooth 32 x 32 pictures: flat colours shaded from light above to
// deeper below, each shape with an outline of its own.
#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <initializer_list>

namespace artwork {

constexpr int kSize = 32;
constexpr QPointF kCentre(16, 16);

// A round-ended, round-joined pen.
QPen Line(const QColor& color, qreal width = 1.0);
// Straight crisp strokes on the pixel grid: text lines, prompts.
QPen FlatLine(const QColor& color, qreal width);
// Top to bottom, from y1 to y2.
QBrush Shade(const QColor& top, const QColor& bottom, qreal y1 = 0, qreal y2 = kSize);
// The path filled and outlined.
void Shape(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& outline,
           qreal width = 1.0);
QPainterPath Polygon(std::initializer_list<QPointF> points);
QPainterPath Circle(QPointF centre, qreal radius);
// The white shine of a rounded surface.
void Gleam(QPainter& p, const QPainterPath& shape, int alpha = 150);
// A transparent 32 x 32 picture with what draw paints on it, antialiased.
QImage RenderSmooth(void (*draw)(QPainter&));

}  // namespace artwork
