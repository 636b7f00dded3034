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
#include "tests/net/chrony_server.h"

namespace {

int argc_ = 1;
char arg0_[] = "net_tests";
char* argv_[] = {arg0_, nullptr};

class Chrony : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) new QCoreApplication(argc_, argv_);
  }

  void SetUp() override {
    if (testing_ntp::ChronyServer::findChronyd().isEmpty())
      GTEST_SKIP() << "chronyd not installed (scripts/deps.sh --tests)";
    QString why;
    ASSERT_TRUE(server_.start(why)) << why.toStdString();
    port_ = server_.port();
  }

  void TearDown() override { server_.stop(); }

  testing_ntp::ChronyServer server_;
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
