// The SNTP client against a real NTP server: chronyd started by the test on the loopback address, on
// an unprivileged port, serving its local clock and never touching the system clock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>
#include <unistd.h>

#include "net/net_time.h"
#include "net/sntp_client.h"

namespace {

int argc_ = 1;
char arg0_[] = "net_tests";
char* argv_[] = {arg0_, nullptr};

std::uint16_t FreeUdpPort() {
  QUdpSocket s;
  s.bind(QHostAddress(QHostAddress::LocalHost), 0);
  return s.localPort();
}

QString FindChronyd() {
  QString exe = QStandardPaths::findExecutable("chronyd");
  if (exe.isEmpty()) exe = QStandardPaths::findExecutable("chronyd", {"/usr/sbin", "/sbin"});
  return exe;
}

class Chrony : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) new QCoreApplication(argc_, argv_);
  }

  void SetUp() override {
    const QString exe = FindChronyd();
    if (exe.isEmpty()) GTEST_SKIP() << "chronyd not installed (scripts/deps.sh --tests)";
    ASSERT_TRUE(dir_.isValid());
    port_ = FreeUdpPort();
    const QString conf = dir_.filePath("chrony.conf");
    QFile f(conf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A server of its own local clock (stratum 8) on 127.0.0.1 only, no control socket, nothing
    // written outside the test's folder.
    f.write(QStringLiteral("port %1\nbindaddress 127.0.0.1\nallow 127.0.0.1\nlocal stratum 8\ncmdport 0\n"
                           "pidfile %2\ndriftfile %3\n")
                .arg(port_)
                .arg(dir_.filePath("chronyd.pid"), dir_.filePath("drift"))
                .toUtf8());
    f.close();
    // -d foreground, -x leave the system clock alone, -U allow running without root.
    QStringList args{"-d", "-x", "-U", "-f", conf};
    if (geteuid() == 0) args << "-u" << "root";
    chrony_.setProcessChannelMode(QProcess::MergedChannels);
    chrony_.start(exe, args);
    ASSERT_TRUE(chrony_.waitForStarted(5000)) << chrony_.errorString().toStdString();
    // Ready once it answers.
    for (int i = 0; i < 50; ++i) {
      if (net::SntpClient(engine::SystemClock::instance()).Query("127.0.0.1", port_, 200).ok()) return;
      if (chrony_.state() != QProcess::Running) break;
    }
    FAIL() << "chronyd did not answer: " << chrony_.readAll().toStdString();
  }

  void TearDown() override {
    if (chrony_.state() == QProcess::Running) {
      chrony_.terminate();
      if (!chrony_.waitForFinished(3000)) {
        chrony_.kill();
        chrony_.waitForFinished(3000);
      }
    }
  }

  QTemporaryDir dir_;
  QProcess chrony_;
  std::uint16_t port_ = 0;
};

TEST_F(Chrony, ExchangeWithARealServer) {
  const net::SntpResult r = net::SntpClient(engine::SystemClock::instance()).Query("127.0.0.1", port_, 1000);
  ASSERT_TRUE(r.ok()) << r.detail.toStdString();
  // Same machine, same clock: the offset is within the dead zone and the round trip short.
  EXPECT_LT(std::llabs(r.offsetMs), 50);
  EXPECT_LT(r.roundTripMs, 500);
  EXPECT_EQ(r.ignored, 0);
}

TEST_F(Chrony, SwitchOnSynchronisesAndCheckTsHostReadsTheTime) {
  net::CorrectedClock clock(engine::SystemClock::instance());
  clock.setOffsetMs(4000);  // a stale correction the server will replace
  int newOffsets = 0;
  net::TNetTime::Hooks hooks;
  hooks.newOffset = [&](int) { ++newOffsets; };
  net::TNetTime time(clock, hooks);
  time.SetHost(QStringLiteral("127.0.0.1:%1").arg(port_));
  time.SetSyncWebTime(true);
  QSignalSpy done(&time, &net::TNetTime::finished);
  ASSERT_TRUE(done.wait(5000));
  EXPECT_TRUE(done.at(0).at(0).toBool()) << time.LastResult().detail.toStdString();
  EXPECT_EQ(time.OffsetMs(), 0);
  EXPECT_EQ(newOffsets, 1);
  EXPECT_TRUE(time.SyncWebTime());

  const std::int64_t serverTime = time.CheckTsHost(QStringLiteral("127.0.0.1:%1").arg(port_));
  EXPECT_NEAR(double(serverTime - engine::SystemClock::instance().nowUtcMs()), 0.0, 1000.0);

  // The server goes away: the next exchange fails and the offset stays.
  TearDown();
  clock.setOffsetMs(-900);
  time.SetTimeoutMs(300);
  const net::SntpResult r = time.SynchroniseNow();
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(time.OffsetMs(), -900);
  EXPECT_FALSE(time.SyncWebTime());
}

}  // namespace
