// The test for a notification area against a real X server and session bus:
// a tray manager's selection owned by another client, a StatusNotifierWatcher
// on the bus, and neither.
#include "platform/qt/notification_area.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include "dialog_peers.h"

namespace poko::dialog_test {
namespace {

// Another X client that owns the tray manager selection of screen 0 while
// it lives, as a panel's tray does.
class TrayManager {
 public:
  TrayManager() : connection_(xcb_connect(nullptr, nullptr)) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    static constexpr char kName[] = "_NET_SYSTEM_TRAY_S0";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, sizeof kName - 1, kName),
                              nullptr),
        &std::free);
    xcb_set_selection_owner(connection_, window_, atom->atom, XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }
  ~TrayManager() { xcb_disconnect(connection_); }
  TrayManager(const TrayManager&) = delete;
  TrayManager& operator=(const TrayManager&) = delete;

 private:
  xcb_connection_t* connection_;
  xcb_window_t window_ = 0;
};

TEST_F(DialogPeers, ANotificationAreaIsATrayManagerOrAStatusNotifierWatcher) {
  EXPECT_FALSE(qt::NotificationAreaAvailable()) << "the test's desktop has no tray";
  {
    const TrayManager tray;
    EXPECT_TRUE(qt::NotificationAreaAvailable()) << "the tray manager's selection";
  }
  // Its owner gone, the selection has none.
  EXPECT_TRUE(QTest::qWaitFor([] { return !qt::NotificationAreaAvailable(); }));

  const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
  QDBusConnection other =
      QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("watcher"));
  ASSERT_TRUE(other.isConnected());
  ASSERT_TRUE(other.registerService(watcher));
  EXPECT_TRUE(qt::NotificationAreaAvailable()) << "a StatusNotifierWatcher";
  other.unregisterService(watcher);
  QDBusConnection::disconnectFromBus(QStringLiteral("watcher"));
  EXPECT_TRUE(QTest::qWaitFor([] { return !qt::NotificationAreaAvailable(); }));
}

}  // namespace
}  // namespace poko::dialog_test
