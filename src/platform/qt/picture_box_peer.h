// The peer of a picture box: its surface on screen, and its mouse events.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include "platform/controls.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

// Shows the box's surface 1:1. Drawing into the surface only notes the
// changed area; once per event-loop turn the area is compared with what was
// last handed to the screen, and only pixels that really changed are
// repainted (the clock redraws the same text ten times a second).
class SurfaceWidget : public QWidget {
 public:
  SurfaceWidget(PictureBox& box, QWidget* parent);

  void Detach() { box_ = nullptr; }
  void NoteChanged(const RECT& area);
  // Brings the screen up to date with the surface now.
  void Flush();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  PictureBox* box_;
  QRect dirty_;
  bool flush_posted_ = false;
  QImage shown_;  // the surface's pixels as last handed to the screen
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
