/*
 * Keeps the corrected clock's offset in step with a time server. Synchronise runs one SNTP query
 * on a detached thread and SynchroniseNow runs it on the caller's thread; both end in Apply, which
 * alone sets a measured offset and clears the busy flag. A background result reaches Apply on the
 * owner's thread through the shared mailbox, which outlives the object so that a late thread still
 * has a mutex to lock.
 */
#include "net/net_time.h"

#include <QMetaObject>
#include <climits>
#include <cstdlib>
#include <thread>

namespace net {

// Example: 100 and -124 become 0, while 125 and -200 pass unchanged.
std::int64_t DeadZoneOffset(std::int64_t offsetMs) { return std::llabs(offsetMs) < kMinOffsetMs ? 0 : offsetMs; }

bool IsRecordableTimeChange(std::int64_t referenceUtcMs, std::int64_t nowUtcMs) {
  // Strictly greater: a change of exactly 10'000 ms is not recorded.
  return std::llabs(nowUtcMs - referenceUtcMs) > kTimeChangeEventMs;
}

TNetTime::TNetTime(CorrectedClock& clock, Hooks hooks, QObject* parent)
    : QObject(parent), clock_(clock), hooks_(std::move(hooks)), mailbox_(std::make_shared<Mailbox>()) {
  mailbox_->owner = this;
}

TNetTime::~TNetTime() {
  // Taking the mailbox lock waits out a thread that is posting right now; after this, a finishing
  // exchange finds no owner and posts nothing.
  std::lock_guard lock(mailbox_->m);
  mailbox_->owner = nullptr;
}

void TNetTime::SplitHost(const QString& text, QString& host, std::uint16_t& port) {
  const QString t = text.trimmed();
  host = t;
  port = kNtpPort;
  int colon = -1;
  // Examples: "[::1]:5000" gives host ::1 and port 5000, "fe80::1" stays whole with port 123, and
  // "pool:0" or "pool:x" keep port 123 because the port must parse as 1 to 65535.
  if (t.startsWith('[')) {
    const int close = t.indexOf(']');
    if (close > 0) {
      host = t.mid(1, close - 1);
      if (t.size() > close + 1 && t[close + 1] == ':') colon = close + 1;
    }
  } else if (t.count(':') == 1) {  // more than one colon is a bare IPv6 address
    colon = int(t.indexOf(':'));
    host = t.left(colon);
  }
  if (colon >= 0) {
    bool ok = false;
    const uint p = t.mid(colon + 1).toUInt(&ok);
    if (ok && p > 0 && p <= 65535) port = std::uint16_t(p);
  }
}

void TNetTime::SetHost(const QString& text) { SplitHost(text, host_, port_); }

QString TNetTime::Host() const { return port_ == kNtpPort ? host_ : host_ + ':' + QString::number(port_); }

void TNetTime::SetSyncWebTime(bool on) {
  sync_ = on;
  if (on) {
    Synchronise();
  } else {
    // Switched off by the user: the program runs on the local clock again.
    if (clock_.offsetMs() != 0) {
      clock_.setOffsetMs(0);
      if (hooks_.newOffset) hooks_.newOffset(0);
      if (hooks_.realignClock) hooks_.realignClock();
    }
  }
  if (hooks_.repaintEvents) hooks_.repaintEvents();
}

bool TNetTime::Synchronise() {
  // exchange(true) sets the flag and returns its old value, so a call while an exchange runs
  // returns false without starting a thread; Apply clears the flag.
  if (!sync_ || busy_.exchange(true)) return false;
  // Copies taken here, so a SetHost during the exchange does not reach the running query.
  const QString host = host_;
  const std::uint16_t port = port_;
  const int timeout = timeoutMs_;
  const engine::Clock& base = clock_.base();
  std::thread([mailbox = mailbox_, host, port, timeout, &base] {
    const SntpResult r = SntpClient(base).Query(host, port, timeout);
    // Posted while the owner is known to exist; Qt drops it should the owner go before delivery.
    std::lock_guard lock(mailbox->m);
    if (TNetTime* owner = mailbox->owner)
      QMetaObject::invokeMethod(owner, [owner, r] { owner->Apply(r); }, Qt::QueuedConnection);
  }).detach();
  return true;
}

SntpResult TNetTime::SynchroniseNow() {
  // Unlike Synchronise this runs whether synchronisation is on or off; a busy refusal returns
  // without Apply, so the running exchange keeps its flag.
  if (busy_.exchange(true)) {
    SntpResult r;
    r.status = SntpResult::Status::SocketError;
    r.detail = QStringLiteral("an exchange is already running");
    return r;
  }
  const SntpResult r = SntpClient(clock_.base()).Query(host_, port_, timeoutMs_);
  Apply(r);
  return r;
}

void TNetTime::Apply(const SntpResult& result) {
  last_ = result;
  busy_ = false;
  bool ok = result.ok();
  // An offset beyond what the level calculator can take (about 24 days) is no correction but a broken
  // server or clock; it is refused like any other bad answer.
  if (ok && std::llabs(result.offsetMs) > INT_MAX) {
    ok = false;
    last_.status = SntpResult::Status::BadReply;
    last_.detail = QStringLiteral("offset of %1 ms out of range").arg(result.offsetMs);
  }
  if (ok) {
    const std::int64_t offset = DeadZoneOffset(result.offsetMs);
    clock_.setOffsetMs(offset);
    if (hooks_.newOffset) hooks_.newOffset(int(offset));
    if (hooks_.realignClock) hooks_.realignClock();
  } else if (sync_) {
    sync_ = false;
    if (hooks_.syncSettingChanged) hooks_.syncSettingChanged(false);
  }
  if (hooks_.repaintEvents) hooks_.repaintEvents();
  // After a failure this reports the offset still in force, not the rejected one.
  emit finished(ok, clock_.offsetMs());
}

std::int64_t TNetTime::CheckTsHost(const QString& text) const {
  QString host;
  std::uint16_t port = kNtpPort;
  SplitHost(text, host, port);
  // A blank host returns 0 without a query; otherwise the query blocks the calling thread for up
  // to the timeout.
  if (host.isEmpty()) return 0;
  const SntpResult r = SntpClient(clock_.base()).Query(host, port, timeoutMs_);
  return r.ok() ? r.serverUtcMs : 0;
}

}  // namespace net
