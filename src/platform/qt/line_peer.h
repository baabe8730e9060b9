// The peer of a line control.
#pragma once

#include <QWidget>

#include "platform/line.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

// Covers the pixels from one end to the other, both included, paints the
// line alone and lets the pointer through to what lies below.
class LineWidget : public QWidget {
 public:
  explicit LineWidget(QWidget* parent);
  // The ends in the widget's own pixels.
  void SetLine(QPoint from, QPoint to, QColor colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPoint from_, to_;
  QColor colour_;
};

class LinePeer : public WidgetPeer<LineWidget> {
 public:
  LinePeer(Line& line, QWidget* parent, const DisplayScale& scale);

  void Sync() override;

 private:
  QPoint Pixels(double x, double y) const;

  Line& line_;
};

}  // namespace poko::qt
