// The peer of an image control: its picture in its own size.
#pragma once

#include <QWidget>

#include "platform/controls.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

class ImageWidget : public QWidget {
 public:
  ImageWidget(Image& image, QWidget* parent);
  void Detach() { image_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Image* image_;
};

class ImagePeer : public WidgetPeer<ImageWidget> {
 public:
  ImagePeer(Image& image, QWidget* parent, const DisplayScale& scale);
  ~ImagePeer() override;

  void Sync() override;
};

}  // namespace poko::qt
