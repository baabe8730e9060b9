// The peer of a 3D panel: a raised frame that holds other controls.
#pragma once

#include <QFrame>
#include <QString>

#include "platform/controls.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

// A raised frame with its caption centred along the top inside the frame,
// or in its middle.
class PanelWidget : public QFrame {
 public:
  explicit PanelWidget(QWidget* parent);

  void SetCaption(const QString& caption, bool middle);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  bool middle_ = false;
};

// Its widget is the parent of the controls the panel contains.
class PanelPeer : public WidgetPeer<PanelWidget> {
 public:
  PanelPeer(Panel& panel, QWidget* parent, const DisplayScale& scale);

  void Sync() override;

 private:
  Panel& panel_;
};

}  // namespace poko::qt
