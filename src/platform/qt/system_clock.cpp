#include "platform/qt/system_clock.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <ctime>

#include "platform/time_of_day.h"

namespace poko::qt {

std::optional<std::int64_t> TodayAt(const std::string& time_text) {
  const std::optional<int> second = SecondOfDay(time_text);
  if (!second) return std::nullopt;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = *second / 3600;
  local.tm_min = *second / 60 % 60;
  local.tm_sec = *second % 60;
  // Whether summer time holds at that hour is for the zone to say.
  local.tm_isdst = -1;
  const std::time_t then = std::mktime(&local);
  return static_cast<std::int64_t>(then) * 1000000;
}

bool SetClock(const std::string& time_text) {
  const std::optional<std::int64_t> usec_utc = TodayAt(time_text);
  if (!usec_utc) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
      QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("SetTime"));
  const bool relative = false, interactive = true;
  call << static_cast<qlonglong>(*usec_utc) << relative << interactive;
  // The right is asked for through polkit, which may ask the user.
  call.setInteractiveAuthorizationAllowed(true);
  // Without a system bus the connection is not connected and sends nothing.
  // The reply comes after the user has answered, if ever: not waited for.
  QDBusConnection::systemBus().send(call);
  return true;
}

}  // namespace poko::qt
