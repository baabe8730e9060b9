/*
 * Places a widget over the rectangle a line spans and draws the line inside it. Sync converts both
 * ends to the parent's pixels, then shifts them by the rectangle's corner into the widget's own.
 */
#include "platform/qt/line_peer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace poko::qt {

LineWidget::LineWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::SetLine(QPoint from, QPoint to, QColor colour) {
  // An unchanged line asks for no repaint.
  if (from == from_ && to == to_ && colour == colour_) return;
  from_ = from;
  to_ = to;
  colour_ = colour;
  update();
}

void LineWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(QPen(colour_, 1));
  painter.drawLine(from_, to_);
}

LinePeer::LinePeer(Line& line, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(line, new LineWidget(parent), scale), line_(line) {}

QPoint LinePeer::Pixels(double x, double y) const {
  if (line_.in_pixels()) {
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
  }
  return {scale_.PixelsX(x), scale_.PixelsY(y)};
}

void LinePeer::Sync() {
  LineWidget* shown = widget();
  if (!shown) return;
  const QPoint from = Pixels(line_.x1(), line_.y1());
  const QPoint to = Pixels(line_.x2(), line_.y2());
  const QPoint corner(std::min(from.x(), to.x()), std::min(from.y(), to.y()));
  // The added 1 includes both end pixels and keeps a level line from having no height. From (10,
  // 5) to (4, 5) the corner is (4, 5), the size 7 by 1, and the ends become (6, 0) and (0, 0).
  const QRect place(corner,
                    QSize(std::abs(to.x() - from.x()) + 1, std::abs(to.y() - from.y()) + 1));
  if (shown->geometry() != place) shown->setGeometry(place);
  shown->setVisible(line_.visible());
  shown->SetLine(from - corner, to - corner, QColor::fromRgb(line_.border_color().Pixel()));
}

}  // namespace poko::qt
