// The peer of a picture box: its surface on screen, and its mouse events.
#pragma once

#include <QWidget>

#include "platform/controls.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

// Shows the box's surface 1:1, straight from its pixels. What a drawing
// operation touched is repainted at the next paint.
class SurfaceWidget : public QWidget {
 public:
  SurfaceWidget(PictureBox& box, QWidget* parent);

  void Detach() { box_ = nullptr; }
  void NoteChanged(const RECT& area);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // Drops of files, for boxes with a drop handler.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool TakesDrop(const QDropEvent& event) const;

  PictureBox* box_;
  // The left button went down here (not as a double click's second press).
  bool click_pending_ = false;
};

class PictureBoxPeer : public WidgetPeer<SurfaceWidget> {
 public:
  PictureBoxPeer(PictureBox& box, QWidget* parent, const DisplayScale& scale);
  ~PictureBoxPeer() override;

  void Sync() override;
  void Refresh() override;

 private:
  PictureBox& box_;
};

}  // namespace poko::qt
