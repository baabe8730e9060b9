/*
 * Shows a caption and turns a left press and release on it into the control's click. The press is
 * remembered only if a click handler is set, and the release checks control and handler again
 * before firing. Sync copies the control's properties to the widget.
 */
#include "platform/qt/label_peer.h"

#include <QMouseEvent>

namespace poko::qt {

LabelWidget::LabelWidget(Label& label, QWidget* parent) : QLabel(parent), label_(&label) {}

void LabelWidget::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (event->button() != Qt::LeftButton || !label_ || !label_->on_click) return;
  // Taken, so that the release comes here too.
  event->accept();
  click_pending_ = true;
}

void LabelWidget::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !click_pending_) return;
  // Cleared wherever the release lands, and before the handler runs, so one press gives at most
  // one click.
  click_pending_ = false;
  if (label_ && label_->on_click && rect().contains(event->position().toPoint())) {
    FromSignal([this] { label_->on_click(); });
  }
}

LabelPeer::LabelPeer(Label& label, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(label, new LabelWidget(label, parent), scale), label_(label) {
  QLabel& shown = *widget();
  // Left to detect the format itself, QLabel could take a caption holding tags for rich text.
  shown.setTextFormat(Qt::PlainText);
  shown.setAutoFillBackground(true);
  UseClassicShades(shown);
}

LabelPeer::~LabelPeer() {
  // The widget's mouse handlers test this pointer, so without a control they fire nothing.
  if (widget()) widget()->Detach();
}

void LabelPeer::Sync() {
  QLabel* shown = widget();
  if (!shown) return;
  SyncPlace();
  SyncFaceColors(label_, *shown);
  shown->setFont(scale_.ToQFont(label_.font()));
  // A label's text starts at its top, whatever its height.
  shown->setAlignment(Across(label_.alignment()) | Qt::AlignTop);
  shown->setFrameStyle(label_.framed() ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
  shown->setWordWrap(label_.word_wrap());
  const QString caption = QString::fromStdString(label_.caption());
  if (shown->text() != caption) shown->setText(caption);
}

}  // namespace poko::qt
