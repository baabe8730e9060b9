/*
 * Keeps a system tray icon in step with its control and passes presses on it back. Sync carries
 * picture, tool tip and visibility to Qt, handing over only what has changed; made_ holds the
 * converted icons, and its front is the one Qt has now. Presses come the other way, through
 * ButtonOf to on_mouse_down.
 */
#include "platform/qt/tray_icon_peer.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <algorithm>

#include "platform/qt/widget_peer.h"

namespace poko::qt {

namespace {

// The button a press on the icon stands for. A double click is the left
// button's second press; a notification area that reports none (Unknown)
// leaves the press out.
std::int16_t ButtonOf(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:
    case QSystemTrayIcon::DoubleClick:
      return 1;
    case QSystemTrayIcon::Context:
      return 2;
    case QSystemTrayIcon::MiddleClick:
      return 4;
    case QSystemTrayIcon::Unknown:
      break;
  }
  return 0;
}

constexpr std::size_t kMadeIconsKept = 2;

QIcon ToQIcon(const Picture& picture) {
  // This image only borrows the picture's pixels, four bytes each in rows without padding; copy()
  // below makes one that owns its own.
  const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                     picture.height, picture.width * 4, QImage::Format_ARGB32);
  return QIcon(QPixmap::fromImage(image.copy()));
}

}  // namespace

TrayIconPeer::TrayIconPeer(TrayIcon& icon, QWidget* parent, const DisplayScale& /*scale*/)
    : icon_(icon), tray_(new QSystemTrayIcon(parent)) {
  tray_.Connect(tray_.get(), &QSystemTrayIcon::activated,
                [&icon](QSystemTrayIcon::ActivationReason reason) {
                  const std::int16_t button = ButtonOf(reason);
                  // A press that stands for no button never reaches the handler.
                  if (button == 0) return;
                  FromSignal([&] {
                    if (icon.on_mouse_down) icon.on_mouse_down(MouseEvent{button, 0, 0, 0});
                  });
                });
}

TrayIconPeer::~TrayIconPeer() {
  if (tray_) tray_->hide();
}

void TrayIconPeer::Sync() {
  if (!tray_) return;
  const Picture& picture = icon_.picture();
  auto same = [&picture](const MadeIcon& made) {
    return made.picture.width == picture.width && made.picture.pixels == picture.pixels;
  };
  // An empty picture leaves made_ and Qt's icon as they are; the icon is only hidden below, and
  // the same picture coming back needs no new one.
  if (!picture.empty() && (made_.empty() || !same(made_.front()))) {
    const auto kept = std::find_if(made_.begin(), made_.end(), same);
    if (kept != made_.end()) {
      // Brings the found icon to the front and moves those before it one back: with A, B kept and
      // B wanted, the order becomes B, A.
      std::rotate(made_.begin(), kept, kept + 1);
    } else {
      // The last is the one handed to Qt longest ago, so it makes room.
      if (made_.size() == kMadeIconsKept) made_.pop_back();
      made_.push_front({picture, ToQIcon(picture)});
    }
    tray_->setIcon(made_.front().icon);
  }
  const QString tip = QString::fromStdString(icon_.tool_tip());
  if (tray_->toolTip() != tip) tray_->setToolTip(tip);
  // Qt refuses to show an icon without a picture.
  const bool shown = icon_.visible() && !picture.empty();
  if (tray_->isVisible() != shown) tray_->setVisible(shown);
}

}  // namespace poko::qt
