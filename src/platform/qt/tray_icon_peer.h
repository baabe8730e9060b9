// The peer of a tray icon: Qt's system tray icon, a StatusNotifierItem where
// the session bus has a watcher for one, an XEmbed icon in the notification
// area otherwise.
#pragma once

#include <QIcon>
#include <QSystemTrayIcon>
#include <QWidget>
#include <deque>

#include "platform/qt/display_scale.h"
#include "platform/qt/qt_owned.h"
#include "platform/tray_icon.h"

namespace poko::qt {

class TrayIconPeer : public Peer {
 public:
  TrayIconPeer(TrayIcon& icon, QWidget* parent, const DisplayScale& scale);
  ~TrayIconPeer() override;

  void Sync() override;
  // No widget of its own: it contains no controls.
  QWidget* widget() const { return nullptr; }

 private:
  TrayIcon& icon_;
  Owned<QSystemTrayIcon> tray_;
  struct MadeIcon {
    Picture picture;
    QIcon icon;
  };
  // The icons of the last pictures, the one handed to Qt first: handing it
  // again would make a notification area draw the icon afresh for nothing.
  // Two are kept, for an icon that swims between two pictures every second.
  std::deque<MadeIcon> made_;
};

}  // namespace poko::qt
