#include "platform/qt/label_peer.h"

namespace poko::qt {

LabelPeer::LabelPeer(Label& label, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(label, new QLabel(parent), scale), label_(label) {
  QLabel& shown = *widget();
  shown.setTextFormat(Qt::PlainText);
  shown.setAutoFillBackground(true);
}

void LabelPeer::Sync() {
  QLabel* shown = widget();
  if (!shown) return;
  SyncPlace();
  SyncFaceColors(label_, *shown);
  shown->setFont(scale_.ToQFont(label_.font()));
  // A label's text starts at its top, whatever its height.
  shown->setAlignment(Across(label_.alignment()) | Qt::AlignTop);
  const QString caption = QString::fromStdString(label_.caption());
  if (shown->text() != caption) shown->setText(caption);
}

}  // namespace poko::qt
