/*
 * Shows a panel as a raised frame with an optional caption, and copies the panel's place, colours,
 * font and caption to it on each Sync.
 */
#include "platform/qt/panel_peer.h"

#include <QPainter>

namespace poko::qt {

PanelWidget::PanelWidget(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);
}

void PanelWidget::SetCaption(const QString& caption, bool middle) {
  // Sync passes the caption every time, so only a real change costs a repaint.
  if (caption == caption_ && middle == middle_) return;
  caption_ = caption;
  middle_ = middle;
  update();
}

void PanelWidget::paintEvent(QPaintEvent* event) {
  // The frame comes first; contentsRect then keeps the caption inside its border. Without a
  // caption the frame is all there is.
  QFrame::paintEvent(event);
  if (caption_.isEmpty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(contentsRect(), Qt::AlignHCenter | (middle_ ? Qt::AlignVCenter : Qt::AlignTop),
                   caption_);
}

PanelPeer::PanelPeer(Panel& panel, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(panel, new PanelWidget(parent), scale), panel_(panel) {
  UseClassicShades(*widget());
}

void PanelPeer::Sync() {
  PanelWidget* shown = widget();
  if (!shown) return;
  SyncPlace();
  SyncFaceColors(panel_, *shown);
  shown->setFont(scale_.ToQFont(panel_.font()));
  shown->SetCaption(QString::fromStdString(panel_.caption()), panel_.caption_middle());
}

}  // namespace poko::qt
