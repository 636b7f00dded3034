// The SNTP client and the synchronisation switch against a fake server on the loopback address: good
// answers set the offset, every kind of bad answer leaves it alone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <optional>
#include <vector>

#include "fake_ntp_server.h"
#include "net/net_time.h"
#include "net/sntp_client.h"

namespace {

// QCoreApplication keeps a reference to argc and uses argv for its whole life, so both live at
// namespace scope rather than on a stack frame.
int argc_ = 1;
char arg0_[] = "net_tests";
char* argv_[] = {arg0_, nullptr};

class Sntp : public ::testing::Test {
 protected:
  // Creates the application object once per process, so QSignalSpy::wait and the sockets have an
  // event loop. Later suites find the existing instance and skip.
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) new QCoreApplication(argc_, argv_);
  }
};

// What the hooks of the switch saw.
struct HookLog {
  std::vector<int> offsets;
  std::vector<bool> settings;
  int realigns = 0;
  int repaints = 0;
  // The lambdas go into Hooks in the order offset, setting, realign, repaint. Each one captures
  // this, so the log must outlive the TNetTime holding them.
  net::TNetTime::Hooks hooks() {
    return {[this](int ms) { offsets.push_back(ms); }, [this](bool on) { settings.push_back(on); },
            [this] { ++realigns; }, [this] { ++repaints; }};
  }
};

TEST_F(Sntp, NtpTimeStampsRoundTrip) {
  // The values sit on both sides of where the 32-bit NTP seconds field wraps. 2^32 s minus
  // 2'208'988'800 s is 2'085'978'496 s, so the list holds the last millisecond before the wrap and
  // the first one after it.
  for (std::int64_t ms : {0LL, 1'700'000'000'123LL, 2'085'978'495'999LL /* 2036-02-07 */, 2'085'978'496'000LL,
                          2'200'000'000'500LL}) {
    EXPECT_EQ(net::NtpToUnixMs(net::UnixMsToNtp(ms)), ms) << ms;
  }
  // 1900-01-01 plus 2^31 seconds is in era 0; a stamp with the top bit clear lies after 2036.
  EXPECT_EQ(net::NtpToUnixMs(0x80000000ULL << 32), (0x80000000LL - 2'208'988'800LL) * 1000);
  // A seconds field of 1 with the top bit clear reads as 2^32 + 1 s after the NTP epoch. That lies
  // past the wrap.
  EXPECT_GT(net::NtpToUnixMs(std::uint64_t(1) << 32), 2'085'978'496'000LL);
}

// Offset = ((T2 − T1) + (T3 − T4)) / 2 = (600 + 580) / 2 = 590. Round trip = (T4 − T1) − (T3 − T2)
// = 30 − 10 = 20. The server time is the reply's arrival, 1030, plus 590, giving 1620.
TEST_F(Sntp, OffsetFromTheFourStamps) {
  // Request sent at 1000, server received at 1600 and answered at 1610, reply here at 1030:
  // 20 ms on the wire, the server runs 595 ms ahead.
  QByteArray reply(48, '\0');
  // 0x24 is leap indicator 0, version 4, mode 4 (server), in the standard NTP header layout. Byte
  // 1 is stratum 1.
  reply[0] = char(0x24);
  reply[1] = char(1);
  const std::uint64_t sent = net::UnixMsToNtp(1'700'000'001'000LL);
  // Writes a 64-bit NTP stamp big-endian at a byte offset: 24 is the originate stamp echoing the
  // request, 32 is receive, and 40 is transmit.
  auto put = [&](int at, std::uint64_t v) { qToBigEndian<quint64>(v, reinterpret_cast<uchar*>(reply.data()) + at); };
  put(24, sent);
  put(32, net::UnixMsToNtp(1'700'000'001'600LL));
  put(40, net::UnixMsToNtp(1'700'000'001'610LL));
  net::SntpResult r;
  // An empty QString means the reply was accepted and r was filled.
  EXPECT_EQ(net::EvaluateSntpReply(reply, sent, 1'700'000'001'000LL, 1'700'000'001'030LL, r), QString());
  EXPECT_EQ(r.offsetMs, 590);
  EXPECT_EQ(r.roundTripMs, 20);
  EXPECT_EQ(r.serverUtcMs, 1'700'000'001'620LL);
  // The server claims to have worked longer than the whole exchange took.
  put(40, net::UnixMsToNtp(1'700'000'001'700LL));
  // A transmit stamp of 1700 means 100 ms of server work inside a 30 ms exchange. That gives a
  // negative round trip, which must be rejected with a reason.
  EXPECT_FALSE(net::EvaluateSntpReply(reply, sent, 1'700'000'001'000LL, 1'700'000'001'030LL, r).isEmpty());
}

// A shift of ±80 lies inside the dead zone (DeadZoneOffset zeroes anything below 125) and must
// give 0. Shifts of ±300 and two hours must come through as measured.
TEST_F(Sntp, GoodServerSetsTheOffsetAboveTheDeadZone) {
  struct Case {
    std::int64_t shift;
    std::optional<std::int64_t> expected;  // nullopt: about `shift`
  } cases[] = {{80, 0}, {-80, 0}, {300, std::nullopt}, {-300, std::nullopt}, {7'200'000, std::nullopt}};
  for (const Case& c : cases) {
    FakeNtpServer server(FakeNtpServer::Mode::Good, c.shift);
    net::CorrectedClock clock(engine::SystemClock::instance());
    HookLog log;
    net::TNetTime time(clock, log.hooks());
    time.SetHost(server.address());
    time.SetSyncWebTime(true);
    QSignalSpy done(&time, &net::TNetTime::finished);
    ASSERT_TRUE(done.wait(5000)) << c.shift;
    EXPECT_TRUE(done.at(0).at(0).toBool()) << time.LastResult().detail.toStdString();
    // The offset is exact to within half the round trip (the server answers at once).
    const double slack = time.LastResult().roundTripMs / 2.0 + 5.0;
    // A dead-zone case is checked only when the slack is under 40 ms. Otherwise neither branch
    // runs for it.
    if (c.expected && slack < 40) {
      EXPECT_EQ(time.OffsetMs(), *c.expected) << c.shift;
    } else if (!c.expected) {
      EXPECT_NEAR(double(time.OffsetMs()), double(c.shift), slack) << c.shift;
    }
    // The corrected clock must read ahead of the system clock by exactly the stored offset.
    EXPECT_NEAR(double(clock.nowUtcMs() - engine::SystemClock::instance().nowUtcMs()), double(time.OffsetMs()), 2.0);
    // A good exchange reports the offset once and realigns once. It never touches the setting
    // hook, and the switch stays on.
    ASSERT_EQ(log.offsets.size(), 1u);
    EXPECT_EQ(log.offsets[0], time.OffsetMs());
    EXPECT_EQ(log.realigns, 1);
    EXPECT_TRUE(log.settings.empty());
    EXPECT_TRUE(time.SyncWebTime());
  }
}

// Each faulty fake server is paired with the status it must produce. The fake's 5000 ms shift must
// never replace the preset 700.
TEST_F(Sntp, BadServersNeverChangeTheOffset) {
  using M = FakeNtpServer::Mode;
  using S = net::SntpResult::Status;
  struct Case {
    M mode;
    S status;
  } cases[] = {
      {M::Silent, S::NoAnswer},          {M::Garbage, S::BadReply},         {M::Short, S::BadReply},
      {M::ClientMode, S::BadReply},      {M::WrongOriginate, S::BadReply},  {M::KissOfDeath, S::BadReply},
      {M::Unsynchronised, S::BadReply},  {M::ZeroStamps, S::BadReply},      {M::WrongSenderPort, S::WrongSender},
      {M::WrongSenderHost, S::WrongSender},
  };
  for (const Case& c : cases) {
    FakeNtpServer server(c.mode, 5000);
    net::CorrectedClock clock(engine::SystemClock::instance());
    clock.setOffsetMs(700);  // the correction from an earlier good exchange
    HookLog log;
    net::TNetTime time(clock, log.hooks());
    time.SetHost(server.address());
    // A short timeout so the Silent case ends well inside the 5 s wait.
    time.SetTimeoutMs(300);
    time.SetSyncWebTime(true);
    QSignalSpy done(&time, &net::TNetTime::finished);
    ASSERT_TRUE(done.wait(5000)) << int(c.mode);
    EXPECT_FALSE(done.at(0).at(0).toBool()) << int(c.mode);
    EXPECT_EQ(time.LastResult().status, c.status) << int(c.mode) << " " << time.LastResult().detail.toStdString();
    EXPECT_FALSE(time.LastResult().detail.isEmpty());
    EXPECT_EQ(time.OffsetMs(), 700) << int(c.mode);
    EXPECT_TRUE(log.offsets.empty()) << int(c.mode);
    EXPECT_EQ(log.realigns, 0);
    // The failure is reported by switching the synchronisation setting off.
    EXPECT_FALSE(time.SyncWebTime());
    EXPECT_EQ(log.settings, std::vector<bool>{false}) << int(c.mode);
    // The request reached the fake, so each failure comes from handling the answer, or the lack of
    // one.
    EXPECT_GE(server.requests(), 1);
  }
}

TEST_F(Sntp, AForgedReplyFromElsewhereIsSkippedForTheRealOne) {
  // ForgedThenGood sends one datagram the client must skip and count in ignored. The later real
  // answer is still accepted.
  FakeNtpServer server(FakeNtpServer::Mode::ForgedThenGood, 400);
  const net::SntpResult r = net::SntpClient(engine::SystemClock::instance()).Query("127.0.0.1", server.port(), 1000);
  ASSERT_TRUE(r.ok()) << r.detail.toStdString();
  EXPECT_EQ(r.ignored, 1);
  EXPECT_NEAR(double(r.offsetMs), 400.0, r.roundTripMs / 2.0 + 5.0);
}

TEST_F(Sntp, UnknownHostAndCheckTsHost) {
  net::CorrectedClock clock(engine::SystemClock::instance());
  net::TNetTime time(clock, {});
  // CheckTsHost returns 0 for a name that does not resolve, for an empty name and for a silent
  // server. Otherwise it returns that server's UTC time in ms.
  EXPECT_EQ(time.CheckTsHost("no-such-host.invalid"), 0);
  EXPECT_EQ(time.CheckTsHost(""), 0);
  {
    FakeNtpServer silent(FakeNtpServer::Mode::Silent);
    time.SetTimeoutMs(200);
    EXPECT_EQ(time.CheckTsHost(silent.address()), 0);
  }
  FakeNtpServer good(FakeNtpServer::Mode::Good, 60'000);
  // The .invalid top-level name is reserved and never resolves, so the later synchronisation must
  // fail at name resolution.
  time.SetHost("time.example.invalid");
  const std::int64_t t = time.CheckTsHost(good.address());
  EXPECT_NEAR(double(t - engine::SystemClock::instance().nowUtcMs()), 60'000.0, 1000.0);
  // Asking another host neither changes the configured host nor the offset.
  EXPECT_EQ(time.Host(), "time.example.invalid");
  EXPECT_EQ(time.OffsetMs(), 0);

  // The switch uses the configured host, not the one CheckTsHost just asked.
  time.SetSyncWebTime(true);
  QSignalSpy done(&time, &net::TNetTime::finished);
  ASSERT_TRUE(done.wait(15000));
  EXPECT_EQ(time.LastResult().status, net::SntpResult::Status::ResolveFailed);
  EXPECT_EQ(time.OffsetMs(), 0);
}

TEST_F(Sntp, SwitchingOffReturnsToTheLocalClock) {
  FakeNtpServer server(FakeNtpServer::Mode::Good, 2000);
  net::CorrectedClock clock(engine::SystemClock::instance());
  HookLog log;
  net::TNetTime time(clock, log.hooks());
  time.SetHost(server.address());
  QSignalSpy done(&time, &net::TNetTime::finished);
  time.SetSyncWebTime(true);
  ASSERT_TRUE(done.wait(5000));
  // A second exchange while one runs is refused, once it is over it runs.
  EXPECT_TRUE(time.Synchronise());
  EXPECT_FALSE(time.SynchroniseNow().ok());
  ASSERT_TRUE(done.wait(5000));
  const net::SntpResult r = time.SynchroniseNow();
  ASSERT_TRUE(r.ok()) << r.detail.toStdString();
  EXPECT_NEAR(double(time.OffsetMs()), 2000.0, r.roundTripMs / 2.0 + 5.0);
  // Switching off resets the offset to 0 and passes that 0 through the offset hook.
  time.SetSyncWebTime(false);
  EXPECT_EQ(time.OffsetMs(), 0);
  EXPECT_EQ(log.offsets.back(), 0);
  EXPECT_FALSE(time.Synchronise());  // nothing to do while off
}

// Destroying TNetTime with an exchange still waiting must return well under its 400 ms timeout.
// The later qWait keeps the fake alive until the exchange gives up.
TEST_F(Sntp, ClosingWhileAnExchangeRunsDoesNotWait) {
  FakeNtpServer silent(FakeNtpServer::Mode::Silent);
  QElapsedTimer t;
  t.start();
  {
    net::CorrectedClock clock(engine::SystemClock::instance());
    net::TNetTime time(clock, {});
    time.SetHost(silent.address());
    time.SetTimeoutMs(400);
    time.SetSyncWebTime(true);
    EXPECT_TRUE(time.Busy());
  }
  EXPECT_LT(t.elapsed(), 300);
  // The exchange ends on its own; its result finds no owner and is dropped.
  QTest::qWait(600);
}

// Surrounding spaces are trimmed. A bracketed IPv6 address may carry a port, while a bare IPv6
// address gets port 123. A port that is not a number, or is above 65535, falls back to 123 and
// keeps the host part.
TEST_F(Sntp, HostWithPort) {
  struct Case {
    const char* text;
    const char* host;
    std::uint16_t port;
  } cases[] = {{"pool.example.org", "pool.example.org", 123},
               {" 127.0.0.1:11123 ", "127.0.0.1", 11123},
               {"[::1]:4123", "::1", 4123},
               {"::1", "::1", 123},
               {"host:notaport", "host", 123},
               {"host:70000", "host", 123}};
  for (const Case& c : cases) {
    QString host;
    std::uint16_t port = 0;
    net::TNetTime::SplitHost(c.text, host, port);
    EXPECT_EQ(host, c.host) << c.text;
    EXPECT_EQ(port, c.port) << c.text;
  }
}

TEST_F(Sntp, TimeChangeWorthAnEvent) {
  // A change of 5 s or 10 s in either direction is not recordable, while 30 s is. DeadZoneOffset
  // zeroes offsets of magnitude up to 124 and passes 125 and beyond unchanged.
  EXPECT_FALSE(net::IsRecordableTimeChange(1'000'000, 1'005'000));
  EXPECT_FALSE(net::IsRecordableTimeChange(1'000'000, 990'000));
  EXPECT_TRUE(net::IsRecordableTimeChange(1'000'000, 1'030'000));
  EXPECT_TRUE(net::IsRecordableTimeChange(1'000'000, 970'000));
  EXPECT_EQ(net::DeadZoneOffset(124), 0);
  EXPECT_EQ(net::DeadZoneOffset(-124), 0);
  EXPECT_EQ(net::DeadZoneOffset(125), 125);
  EXPECT_EQ(net::DeadZoneOffset(-300), -300);
}

}  // namespace
