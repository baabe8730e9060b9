#include "platform/qt/shape_peer.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

namespace poko::qt {

ShapeWidget::ShapeWidget(Shape& shape, QWidget* parent) : QWidget(parent), shape_(&shape) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent* /*event*/) {
  if (!shape_) return;
  const int width = shape_->border_width();
  // The outline lies inside the rectangle: its pen's middle runs half its
  // width in from each edge.
  const qreal inset = width / 2.0;
  const QRectF outline = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  if (outline.width() <= 0 || outline.height() <= 0) return;
  QPainter painter(this);
  QPen pen(QColor::fromRgb(shape_->border_color().Pixel()), width);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  if (shape_->filled()) {
    painter.setBrush(QColor::fromRgb(shape_->fill_color().Pixel()));
  } else {
    painter.setBrush(Qt::NoBrush);
  }
  switch (shape_->kind()) {
    case Shape::Kind::kOval:
      painter.drawEllipse(outline);
      break;
    case Shape::Kind::kRoundedRectangle: {
      // Corners rounded by a sixth of the shorter side: a small box keeps
      // its straight edges.
      const qreal radius = std::min(outline.width(), outline.height()) / 6;
      painter.setRenderHint(QPainter::Antialiasing);
      painter.drawRoundedRect(outline, radius, radius);
      break;
    }
    case Shape::Kind::kRectangle:
      painter.drawRect(outline);
      break;
  }
}

ShapePeer::ShapePeer(Shape& shape, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(shape, new ShapeWidget(shape, parent), scale) {}

ShapePeer::~ShapePeer() {
  if (widget()) widget()->Detach();
}

void ShapePeer::Sync() {
  SyncPlace();
  if (widget()) widget()->update();
}

}  // namespace poko::qt
