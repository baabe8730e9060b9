#include "platform/qt/picture_box_peer.h"

#include <QDropEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>

#include "platform/qt/drag_and_drop.h"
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
  setAcceptDrops(true);
}

void SurfaceWidget::NoteChanged(const RECT& area) {
  update(QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1)));
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
  if (!box_) return;
  QPainter painter(this);
  const QImage image = Wrap(box_->surface());
  const QColor uncovered_color = QColor::fromRgb(box_->back_color().Pixel());
  // One rectangle at a time: clipped to a single rectangle, Qt copies the
  // pixels; clipped to the many of a box with controls in it, it blends
  // them span by span, on a pool of threads once the area is large.
  for (const QRect& part : event->region()) {
    painter.setClipRect(part);
    const QRect covered = part & image.rect();
    if (!covered.isEmpty()) painter.drawImage(covered.topLeft(), image, covered);
    // Where the widget is larger than its surface, the box shows its colour.
    for (const QRect& rest : QRegion(part).subtracted(covered)) {
      painter.fillRect(rest, uncovered_color);
    }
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

// A disabled window (one a dialog holds) takes no drops, as it takes no clicks.
bool SurfaceWidget::TakesDrop(const QDropEvent& event) const {
  return box_ && box_->on_drag_drop && isEnabled() && event.mimeData() &&
         CarriesFiles(*event.mimeData());
}

void SurfaceWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (TakesDrop(*event)) event->acceptProposedAction();
}

void SurfaceWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (TakesDrop(*event)) event->acceptProposedAction();
}

void SurfaceWidget::dropEvent(QDropEvent* event) {
  if (!TakesDrop(*event)) return;
  event->acceptProposedAction();
  // Handled once the drag is over: the handler may open a modal window, and
  // the program the drag came from waits for the drop's end until then.
  QMetaObject::invokeMethod(
      this,
      [this, drop = ToDropEvent(*event->mimeData(), event->position())] {
        if (!box_ || !box_->on_drag_drop) return;
        const auto handler = box_->on_drag_drop;
        FromSignal([&] { handler(drop); });
      },
      Qt::QueuedConnection);
}

PictureBoxPeer::PictureBoxPeer(PictureBox& box, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(box, new SurfaceWidget(box, parent), scale), box_(box) {
  box_.surface().on_changed = [widget = QPointer<SurfaceWidget>(widget())](const RECT& area) {
    if (widget) widget->NoteChanged(area);
  };
}

PictureBoxPeer::~PictureBoxPeer() {
  // The box's own parts, its surface among them, are gone by now: the
  // control's base destroys its peer last.
  if (widget()) widget()->Detach();
}

void PictureBoxPeer::Sync() { SyncPlace(); }

void PictureBoxPeer::Refresh() {
  if (widget()) widget()->repaint();
}

}  // namespace poko::qt
