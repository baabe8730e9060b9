#include "platform/qt/h_scroll_bar_peer.h"

#include <QSignalBlocker>

namespace poko::qt {

HScrollBarPeer::HScrollBarPeer(HScrollBar& bar, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(bar, new QScrollBar(Qt::Horizontal, parent), scale), bar_(bar) {
  QScrollBar* shown = widget();
  shown->setTracking(false);
  widget_.Connect(shown, &QScrollBar::valueChanged,
                  [&bar](int value) { FromSignal([&bar, value] { bar.SetValue(value); }); });
}

void HScrollBarPeer::Sync() {
  QScrollBar* shown = widget();
  if (!shown) return;
  SyncPlace();
  // What the program sets is no move by the user.
  const QSignalBlocker quiet(shown);
  shown->setRange(bar_.min(), bar_.max());
  shown->setSingleStep(bar_.small_change());
  shown->setPageStep(bar_.large_change());
  shown->setValue(bar_.value());
}

}  // namespace poko::qt
