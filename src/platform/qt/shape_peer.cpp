#include "platform/qt/shape_peer.h"

#include <QPainter>
#include <QPen>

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
  painter.setBrush(Qt::NoBrush);
  if (shape_->kind() == Shape::Kind::kOval) {
    painter.drawEllipse(outline);
  } else {
    painter.drawRect(outline);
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
