// The peer of a shape control: its outline over its container's face.
#pragma once

#include <QWidget>

#include "platform/qt/widget_peer.h"
#include "platform/shape.h"

namespace poko::qt {

// Paints nothing but the outline, and lets the pointer through to what lies
// below.
class ShapeWidget : public QWidget {
 public:
  ShapeWidget(Shape& shape, QWidget* parent);
  void Detach() { shape_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Shape* shape_;
};

class ShapePeer : public WidgetPeer<ShapeWidget> {
 public:
  ShapePeer(Shape& shape, QWidget* parent, const DisplayScale& scale);
  ~ShapePeer() override;

  void Sync() override;
};

}  // namespace poko::qt
