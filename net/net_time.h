#pragma once
// TNetTime, network time: the program's clock corrected by a time server (SNTP), and the switch that turns the
// synchronisation on and off.
//
// The offset (server time minus local time, in ms) changes only after a successful exchange with the
// configured server, or back to 0 when the user switches synchronisation off. A server that does not
// answer, answers with garbage or from another address leaves it alone: the failure switches the
// synchronisation setting off and is reported, and the clock keeps the last good correction.

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/clock.h"
#include "net/sntp_client.h"

namespace net {

// The local clock plus the network-time offset.
class CorrectedClock final : public engine::Clock {
 public:
  explicit CorrectedClock(const engine::Clock& base) : base_(base) {}
  std::int64_t nowUtcMs() const override { return base_.nowUtcMs() + offset_.load(std::memory_order_acquire); }
  std::int64_t monotonicMs() const override { return base_.monotonicMs(); }
  std::int64_t localOffsetMs(std::int64_t utcMs) const override { return base_.localOffsetMs(utcMs); }
  std::int64_t offsetMs() const { return offset_.load(std::memory_order_acquire); }
  void setOffsetMs(std::int64_t ms) { offset_.store(ms, std::memory_order_release); }
  const engine::Clock& base() const { return base_; }

 private:
  const engine::Clock& base_;
  std::atomic<std::int64_t> offset_{0};
};

// Offsets smaller than this are measurement noise and taken as 0.
inline constexpr std::int64_t kMinOffsetMs = 125;
// A change of the system time during a measurement is recorded when it exceeds this.
inline constexpr std::int64_t kTimeChangeEventMs = 10'000;

std::int64_t DeadZoneOffset(std::int64_t offsetMs);
// Whether a system time change moved the clock away from the reference by more than 10 seconds.
bool IsRecordableTimeChange(std::int64_t referenceUtcMs, std::int64_t nowUtcMs);

class TNetTime : public QObject {
  Q_OBJECT
 public:
  struct Hooks {
    std::function<void(int offsetMs)> newOffset;        // the level calculator takes every new offset
    std::function<void(bool on)> syncSettingChanged;    // store SyncWebTime; a failure switches it off
    std::function<void()> realignClock;                 // the clock thread's SyncNew
    std::function<void()> repaintEvents;                // the event list shows the sync state
  };

  TNetTime(CorrectedClock& clock, Hooks hooks, QObject* parent = nullptr);
  ~TNetTime() override;

  // tsHost may carry a port ("host:port"); the default port is 123.
  void SetHost(const QString& host);
  QString Host() const;
  void SetTimeoutMs(int ms) { timeoutMs_ = ms > 0 ? ms : kSntpTimeoutMs; }

  // Background exchanges read the base clock of `clock`; it must outlive them (the system clock does).
  // The synchronisation switch: start-up, the "Use Web Time" menu item and a system time change run
  // it. On: one exchange in the background (result through `finished`); off: offset 0 at once.
  void SetSyncWebTime(bool on);
  bool SyncWebTime() const { return sync_; }
  // Runs the exchange in the background when synchronisation is on; false when it is off or busy.
  bool Synchronise();
  // The same exchange, waiting for it (for the command-line program and the tests).
  SntpResult SynchroniseNow();
  bool Busy() const { return busy_.load(); }

  std::int64_t OffsetMs() const { return clock_.offsetMs(); }
  const SntpResult& LastResult() const { return last_; }

  // Asks `host` for its time without touching the offset or the configured host: the server's UTC
  // time in ms, 0 on any failure.
  std::int64_t CheckTsHost(const QString& host) const;

  // Splits "host[:port]" (IPv6 in brackets); port 123 when none is given.
  static void SplitHost(const QString& text, QString& host, std::uint16_t& port);

 signals:
  // After every exchange, on the thread that owns this object.
  void finished(bool ok, qint64 offsetMs);

 private:
  void Apply(const SntpResult& r);
  // Where a background exchange delivers its result; cut off when the owner goes away, so that a
  // slow name lookup never holds up closing the program.
  struct Mailbox {
    std::mutex m;
    TNetTime* owner = nullptr;
  };

  CorrectedClock& clock_;
  Hooks hooks_;
  QString host_;
  std::uint16_t port_ = kNtpPort;
  int timeoutMs_ = kSntpTimeoutMs;
  bool sync_ = false;
  SntpResult last_;
  std::atomic<bool> busy_{false};
  std::shared_ptr<Mailbox> mailbox_;
};

}  // namespace net
