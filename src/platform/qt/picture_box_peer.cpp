#include "platform/qt/picture_box_peer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cstring>

#include "platform/qt/mouse_events.h"

namespace poko::qt {

namespace {

// The surface's pixels without a copy; valid until the surface changes size.
QImage Wrap(const Surface& surface) {
  return QImage(reinterpret_cast<const uchar*>(surface.data()), surface.width(), surface.height(),
                surface.width() * 4, QImage::Format_RGB32);
}

}  // namespace

SurfaceWidget::SurfaceWidget(PictureBox& box, QWidget* parent) : QWidget(parent), box_(&box) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
}

void SurfaceWidget::NoteChanged(const RECT& area) {
  const QRect changed(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1));
  if (changed.isEmpty()) return;
  dirty_ |= changed;
  if (flush_posted_) return;
  flush_posted_ = true;
  QMetaObject::invokeMethod(
      this, [this] { Flush(); }, Qt::QueuedConnection);
}

void SurfaceWidget::Flush() {
  flush_posted_ = false;
  if (!box_) return;
  const QImage current = Wrap(box_->surface());
  if (shown_.size() != current.size()) {
    shown_ = current.copy();
    dirty_ = QRect();
    update();
    return;
  }
  const QRect area = dirty_ & shown_.rect();
  dirty_ = QRect();
  if (area.isEmpty()) return;
  int left = area.right() + 1, right = area.left() - 1, top = -1, bottom = -1;
  const auto bytes = static_cast<std::size_t>(area.width()) * 4;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* now =
        reinterpret_cast<const std::uint32_t*>(current.constScanLine(y)) + area.left();
    auto* was = reinterpret_cast<std::uint32_t*>(shown_.scanLine(y)) + area.left();
    if (std::memcmp(now, was, bytes) == 0) continue;
    const int width = area.width();
    const int first = static_cast<int>(std::mismatch(now, now + width, was).first - now);
    int last = width - 1;
    while (now[last] == was[last]) --last;
    left = std::min(left, area.left() + first);
    right = std::max(right, area.left() + last);
    if (top < 0) top = y;
    bottom = y;
    std::memcpy(was, now, bytes);
  }
  if (top >= 0) update(QRect(QPoint(left, top), QPoint(right, bottom)));
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
  if (!box_) return;
  QPainter painter(this);
  const QImage image = Wrap(box_->surface());
  const QRect area = event->rect();
  painter.drawImage(area.topLeft(), image, area);
  // Where the widget is larger than its surface, the box shows its colour.
  const QRegion uncovered = QRegion(area) - QRegion(image.rect());
  for (const QRect& part : uncovered) {
    painter.fillRect(part, QColor::fromRgb(box_->back_color().Pixel()));
  }
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
  const std::int16_t button = ButtonBits(event->button());
  if (!box_ || button == 0) return;
  // A click is the left button pressed and released over the box.
  if (event->button() == Qt::LeftButton) click_pending_ = true;
  if (box_->on_mouse_down) box_->on_mouse_down(ToMouseEvent(*event, button));
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
  if (box_ && box_->on_mouse_move)
    box_->on_mouse_move(ToMouseEvent(*event, ButtonBits(event->buttons())));
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
  const std::int16_t button = ButtonBits(event->button());
  if (!box_ || button == 0) return;
  if (box_->on_mouse_up) box_->on_mouse_up(ToMouseEvent(*event, button));
  // The handler may have unloaded the form.
  if (!box_) return;
  if (event->button() != Qt::LeftButton || !click_pending_) return;
  click_pending_ = false;
  if (rect().contains(event->position().toPoint()) && box_->on_click) box_->on_click();
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click is no MouseDown and its release no
  // Click, as the windows were designed to expect (only its MouseUp comes).
  if (event->button() == Qt::LeftButton) click_pending_ = false;
}

PictureBoxPeer::PictureBoxPeer(PictureBox& box, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(box, new SurfaceWidget(box, parent), scale), box_(box) {
  box_.surface().on_changed = [widget = QPointer<SurfaceWidget>(widget())](const RECT& area) {
    if (widget) widget->NoteChanged(area);
  };
  widget()->Flush();
}

PictureBoxPeer::~PictureBoxPeer() {
  // The box's own parts, its surface among them, are gone by now: the
  // control's base destroys its peer last.
  if (widget()) widget()->Detach();
}

void PictureBoxPeer::Sync() { SyncPlace(); }

void PictureBoxPeer::Refresh() {
  if (!widget()) return;
  widget()->Flush();
  widget()->repaint();
}

}  // namespace poko::qt
