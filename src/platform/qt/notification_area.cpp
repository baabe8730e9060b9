/*
 * Looks for a tray host in two ways: first by a service name on the session bus, then by an X
 * selection's owner. Either one is enough, and the X server is asked only if the bus gives no
 * host. A failed query counts as no tray.
 */
#include "platform/qt/notification_area.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <string>

namespace poko::qt {

namespace {

// xcb replies are allocated with malloc, so unique_ptr must release them with free, not delete.
struct FreeReply {
  void operator()(void* reply) const noexcept { std::free(reply); }
};

bool StatusNotifierWatcherRuns() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || bus.interface() == nullptr) return false;
  const QDBusReply<bool> registered =
      bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
  return registered.isValid() && registered.value();
}

bool TrayManagerRuns() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // Null when Qt does not run on X11, as on Wayland.
  if (x11 == nullptr) return false;
  xcb_connection_t* connection = x11->connection();
  // The screen the program's display names ("host:display.screen").
  int screen = 0;
  char* host = nullptr;
  int display = 0;
  // Only a successful parse allocates host. After a failure screen is still 0, while a display of
  // ":0.1" gives 1 and so the name _NET_SYSTEM_TRAY_S1.
  if (xcb_parse_display(nullptr, &host, &display, &screen) != 0) std::free(host);
  const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
  // The argument 1 looks the atom up without creating it, which is why XCB_NONE can come back.
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.c_str()),
      nullptr));
  // No such atom yet: nobody has ever owned the selection.
  if (!atom || atom->atom == XCB_NONE) return false;
  const std::unique_ptr<xcb_get_selection_owner_reply_t, FreeReply> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                    nullptr));
  return owner && owner->owner != XCB_NONE;
}

}  // namespace

bool NotificationAreaAvailable() { return StatusNotifierWatcherRuns() || TrayManagerRuns(); }

}  // namespace poko::qt
