// The peer of a tray icon: Qt's system tray icon, a StatusNotifierItem where
// the session bus has a watcher for one, an XEmbed icon in the notification
// area otherwise.
#pragma once

#include <QSystemTrayIcon>
#include <QWidget>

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
  // The picture last handed to Qt: handing it again would make a
  // notification area draw the icon afresh for nothing.
  Picture shown_;
};

}  // namespace poko::qt
