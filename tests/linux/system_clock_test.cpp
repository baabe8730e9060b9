// Setting the clock through timedated, against a stand-in on a private
// system bus: the test's own dbus-daemon, which DBUS_SYSTEM_BUS_ADDRESS
// names before the first connection is made, so the real clock is never
// asked. Without a bus at all (a run of its own) nothing waits.
#include "platform/qt/system_clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace poko::qt {
namespace {

constexpr int kTimeoutMs = 10000;

// Today at the time, in microseconds since the epoch, worked out here.
std::int64_t TodayAtLocal(int hours, int minutes, int seconds) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = hours;
  local.tm_min = minutes;
  local.tm_sec = seconds;
  local.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&local)) * 1000000;
}

// A dbus-daemon of the test's own in a temporary folder, for the whole run
// (Qt keeps its first connection to the system bus), and for each test a
// stand-in timedated of its own on it.
class PrivateSystemBus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir;
    bus_ = new QProcess;
    ASSERT_TRUE(folder_->isValid());
    const QString socket = folder_->filePath(QStringLiteral("system_bus_socket"));
    const QString config = folder_->filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(
                   "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                   "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><listen>unix:path=%1</listen><auth>EXTERNAL</auth>"
                   "<policy context=\"default\"><allow user=\"*\"/><allow own=\"*\"/>"
                   "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/></policy>"
                   "</busconfig>\n")
                   .arg(socket)
                   .toUtf8());
    file.close();
    bus_->start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                 QStringLiteral("--nopidfile")});
    ASSERT_TRUE(bus_->waitForStarted(kTimeoutMs)) << "no dbus-daemon";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(socket); }, kTimeoutMs));
    // Before the program's first connection to the system bus.
    ASSERT_EQ(setenv("DBUS_SYSTEM_BUS_ADDRESS", qPrintable("unix:path=" + socket), 1), 0);
    ASSERT_TRUE(QDBusConnection::systemBus().isConnected());
  }

  static void TearDownTestSuite() {
    End(*bus_);
    delete bus_;
    delete folder_;
  }

  void SetUp() override {
    // A suite whose bus did not come up runs nothing: no request may find
    // another bus.
    ASSERT_TRUE(QDBusConnection::systemBus().isConnected());
  }

  void TearDown() override { End(service_); }

  static void End(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(kTimeoutMs)) process.kill();
    process.waitForFinished(kTimeoutMs);
  }

  void StartService(const QStringList& options = {}) {
    service_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service_.start(QStringLiteral(POKO_STAND_IN_TIMEDATED), QStringList{record_} + options);
    ASSERT_TRUE(service_.waitForStarted(kTimeoutMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record_ + ".ready"); }, kTimeoutMs))
        << "the stand-in timedated did not come up";
  }

  // The requests the stand-in has recorded, once there are count of them.
  QStringList AwaitRequests(int count) {
    QStringList lines;
    (void)QTest::qWaitFor(
        [&] {
          QFile file(record_);
          if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
          lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
          return lines.size() >= count;
        },
        kTimeoutMs);
    return lines;
  }

  static inline QTemporaryDir* folder_ = nullptr;
  static inline QProcess* bus_ = nullptr;
  QTemporaryDir records_;
  QString record_ = records_.filePath(QStringLiteral("requests"));
  QProcess service_;
};

TEST_F(PrivateSystemBus, ATimeOfDayReachesTimedatedAsTodayAtThatTimeAndOthersDoNot) {
  StartService();
  for (const char* refused : {"25:00", "12:60", "", "9:5", "１２:００"}) {
    EXPECT_FALSE(SetClock(refused)) << refused;
  }
  ASSERT_TRUE(SetClock("7:05"));
  ASSERT_TRUE(SetClock("23:59:58"));
  const QStringList requests = AwaitRequests(2);
  ASSERT_EQ(requests.size(), 2) << "refused texts were sent, or the valid ones were not";
  // Absolute, and the system may ask the user for the right.
  EXPECT_EQ(requests[0].toStdString(), std::to_string(TodayAtLocal(7, 5, 0)) + " 0 1 1");
  EXPECT_EQ(requests[1].toStdString(), std::to_string(TodayAtLocal(23, 59, 58)) + " 0 1 1");
}

TEST_F(PrivateSystemBus, ARefusalIsPassedOver) {
  StartService({QStringLiteral("--refuse")});
  const auto before = std::chrono::steady_clock::now();
  EXPECT_TRUE(SetClock("12:00"));
  EXPECT_TRUE(SetClock("12:00:01"));
  EXPECT_EQ(AwaitRequests(2).size(), 2);
  // Nothing waited for the answers.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(kTimeoutMs / 1000));
  EXPECT_EQ(service_.state(), QProcess::Running);
}

TEST_F(PrivateSystemBus, NoTimedatedOnTheBusIsPassedOver) {
  ASSERT_FALSE(QDBusConnection::systemBus().interface()->isServiceRegistered(
      QStringLiteral("org.freedesktop.timedate1")));
  EXPECT_TRUE(SetClock("12:00"));
  // The bus answers the call with an error that nobody waits for.
  QTest::qWait(200);
  EXPECT_TRUE(QDBusConnection::systemBus().isConnected());
}

// Run alone: the system bus address names a socket nobody listens on.
TEST(WithoutASystemBus, TheTextIsStillCheckedAndNothingIsSent) {
  EXPECT_FALSE(SetClock("24:00"));
  EXPECT_TRUE(SetClock("12:00"));
  EXPECT_FALSE(QDBusConnection::systemBus().isConnected());
}

}  // namespace
}  // namespace poko::qt

int main(int argc, char** argv) {
  // No system bus until a test names its own: whatever fails before that,
  // nothing reaches the machine's clock.
  setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/poko-no-bus", 1);
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
