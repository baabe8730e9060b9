// A stand-in for systemd-timedated on the bus that DBUS_SYSTEM_BUS_ADDRESS
// names, for tests that must never reach the real clock.
//
//   stand_in_timedated RECORD [--refuse]
//
// Owns org.freedesktop.timedate1 and appends one line to RECORD for each
// SetTime it is asked for: "<usec_utc> <relative> <interactive> <interactive
// authorisation allowed>", the flags as 0 or 1. Answers each call as the
// real service does when it may set the clock, or with --refuse as it does
// when polkit says no. Writes RECORD.ready once it owns its name.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {

constexpr const char* kName = "org.freedesktop.timedate1";
constexpr const char* kPath = "/org/freedesktop/timedate1";

class TimeDate : public QDBusVirtualObject {
 public:
  TimeDate(QString record, bool refuse) : record_(std::move(record)), refuse_(refuse) {}

  QString introspect(const QString& /*path*/) const override {
    return QStringLiteral(
        "<interface name=\"org.freedesktop.timedate1\">"
        "<method name=\"SetTime\"><arg name=\"usec_utc\" type=\"x\" direction=\"in\"/>"
        "<arg name=\"relative\" type=\"b\" direction=\"in\"/>"
        "<arg name=\"interactive\" type=\"b\" direction=\"in\"/></method></interface>");
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    if (message.interface() != QLatin1String(kName) || message.member() != "SetTime" ||
        message.signature() != "xbb") {
      connection.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
      return true;
    }
    const QList<QVariant> arguments = message.arguments();
    QFile file(record_);
    if (file.open(QIODevice::Append | QIODevice::Text)) {
      QTextStream(&file) << arguments[0].toLongLong() << ' ' << int(arguments[1].toBool()) << ' '
                         << int(arguments[2].toBool()) << ' '
                         << int(message.isInteractiveAuthorizationAllowed()) << '\n';
    }
    connection.send(refuse_ ? message.createErrorReply(
                                  QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                  QStringLiteral("Permission denied"))
                            : message.createReply());
    return true;
  }

 private:
  QString record_;
  bool refuse_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = app.arguments();
  if (arguments.size() < 2) {
    std::fprintf(stderr, "usage: stand_in_timedated RECORD [--refuse]\n");
    return 2;
  }
  const QString record = arguments[1];
  TimeDate service(record, arguments.contains(QStringLiteral("--refuse")));
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected() || !bus.registerVirtualObject(QLatin1String(kPath), &service) ||
      !bus.registerService(QLatin1String(kName))) {
    std::fprintf(stderr, "stand_in_timedated: %s\n", qPrintable(bus.lastError().message()));
    return 1;
  }
  QFile ready(record + QStringLiteral(".ready"));
  if (!ready.open(QIODevice::WriteOnly)) return 1;
  ready.close();
  return app.exec();
}
