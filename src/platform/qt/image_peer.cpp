/*
 * Paints the control's current picture unscaled from the top left corner, and Sync requests a
 * repaint.
 */
#include "platform/qt/image_peer.h"

#include <QImage>
#include <QPainter>

namespace poko::qt {

ImageWidget::ImageWidget(Image& image, QWidget* parent) : QWidget(parent), image_(&image) {}

void ImageWidget::paintEvent(QPaintEvent* /*event*/) {
  if (!image_ || image_->picture().empty()) return;
  const Picture& picture = image_->picture();
  // The QImage wraps the picture's own pixels without copying, four bytes each, so they must stay
  // in place until the drawing is done.
  const QImage pixels(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                      picture.height, picture.width * 4, QImage::Format_ARGB32);
  QPainter(this).drawImage(0, 0, pixels);
}

ImagePeer::ImagePeer(Image& image, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(image, new ImageWidget(image, parent), scale) {}

ImagePeer::~ImagePeer() {
  // A paint arriving after this finds no control and draws nothing.
  if (widget()) widget()->Detach();
}

void ImagePeer::Sync() {
  SyncPlace();
  if (widget()) widget()->update();
}

}  // namespace poko::qt
