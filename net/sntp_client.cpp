/*
 * Runs one SNTP exchange: Query resolves the host, sends a 48-byte client request whose transmit
 * stamp carries random low bits, then reads datagrams until the deadline and returns at the first
 * that EvaluateSntpReply accepts. UnixMsToNtp and NtpToUnixMs convert between local milliseconds
 * and NTP stamps for the request and the reply. Rejected datagrams are counted and the last reason
 * is kept; together they decide the failure status when time runs out.
 */
#include "net/sntp_client.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QUdpSocket>
#include <QtEndian>
#include <cmath>

#include "engine/clock.h"

namespace net {

namespace {
constexpr std::int64_t kNtpToUnixSeconds = 2'208'988'800LL;  // 1900-01-01 to 1970-01-01
constexpr int kPacketSize = 48;

// Reads eight bytes big-endian from `at`; callers first check that the packet holds 48 bytes, so
// offsets 24, 32 and 40 stay inside it.
std::uint64_t ReadStamp(const QByteArray& p, int at) {
  return qFromBigEndian<quint64>(reinterpret_cast<const uchar*>(p.constData()) + at);
}

QHostAddress Resolve(const QString& host) {
  QHostAddress direct;
  // A literal address is used as it is, with no lookup; otherwise QHostInfo::fromName blocks until
  // the lookup ends, and a failure returns a null address that Query reports as ResolveFailed.
  if (direct.setAddress(host)) return direct;
  const QHostInfo info = QHostInfo::fromName(host);
  if (info.error() != QHostInfo::NoError) return {};
  // IPv4 first: time servers answer on both, and the local network may lack IPv6 routes.
  for (const QHostAddress& a : info.addresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol) return a;
  return info.addresses().isEmpty() ? QHostAddress() : info.addresses().first();
}

bool SameAddress(const QHostAddress& a, const QHostAddress& b) {
  // An IPv4-mapped IPv6 sender address matches the plain IPv4 server address.
  return a.isEqual(b, QHostAddress::ConvertV4MappedToIPv4);
}
}  // namespace

std::uint64_t UnixMsToNtp(std::int64_t unixMs) {
  // Example: unixMs 1500 gives ms 2'208'988'801'500, secs 2'208'988'801 and frac (500 << 32) /
  // 1000 = 0x80000000.
  const std::int64_t ms = unixMs + kNtpToUnixSeconds * 1000;
  const std::uint64_t secs = std::uint64_t(ms / 1000) & 0xFFFFFFFFu;  // wraps into era 1 after 2036
  const std::uint64_t frac = (std::uint64_t(ms % 1000) << 32) / 1000;
  return (secs << 32) | frac;
}

std::int64_t NtpToUnixMs(std::uint64_t ntp) {
  std::int64_t secs = std::int64_t(ntp >> 32);
  if (!(secs & 0x80000000LL)) secs += 0x100000000LL;  // era 1
  // Adding 0x80000000 rounds the fraction to the nearest millisecond; a fraction of 0x80000000
  // gives 500, the inverse of the example above.
  const std::int64_t fracMs = std::int64_t(((ntp & 0xFFFFFFFFu) * 1000 + 0x80000000u) >> 32);
  return (secs - kNtpToUnixSeconds) * 1000 + fracMs;
}

QString EvaluateSntpReply(const QByteArray& p, std::uint64_t sentTransmit, std::int64_t t1, std::int64_t t4,
                          SntpResult& out) {
  if (p.size() < kPacketSize) return QStringLiteral("short reply (%1 bytes)").arg(p.size());
  const auto b0 = static_cast<std::uint8_t>(p[0]);
  // Byte 0 holds leap (2 bits), version (3 bits) and mode (3 bits); mode 4 is a server reply, and
  // leap 3 marks an unsynchronised server clock.
  const int leap = b0 >> 6, version = (b0 >> 3) & 7, mode = b0 & 7;
  const int stratum = static_cast<std::uint8_t>(p[1]);
  if (mode != 4) return QStringLiteral("not a server reply (mode %1)").arg(mode);
  if (version < 1 || version > 4) return QStringLiteral("unknown version %1").arg(version);
  // Stratum 0 is a kiss-of-death reply; bytes 12 to 15 carry its code as ASCII.
  if (stratum == 0) return QStringLiteral("server refused (kiss code %1)").arg(QString::fromLatin1(p.mid(12, 4)));
  if (stratum > 15 || leap == 3) return QStringLiteral("server not synchronised");
  const std::uint64_t originate = ReadStamp(p, 24);
  const std::uint64_t receive = ReadStamp(p, 32);
  const std::uint64_t transmit = ReadStamp(p, 40);
  // The originate stamp must echo our transmit stamp, random low bits included.
  if (originate != sentTransmit) return QStringLiteral("reply to another request");
  if (receive == 0 || transmit == 0) return QStringLiteral("reply without time stamps");
  const std::int64_t t2 = NtpToUnixMs(receive), t3 = NtpToUnixMs(transmit);
  const std::int64_t roundTrip = (t4 - t1) - (t3 - t2);
  // The server cannot have spent more time than the whole exchange took, nor a negative time.
  if (t3 < t2 || roundTrip < -1) return QStringLiteral("inconsistent time stamps");
  // Example: t1 1000, t2 1600, t3 1610 and t4 1030 give an offset of (600 + 580) / 2 = 590, a
  // round trip of 30 - 10 = 20 and a server time of 1030 + 590 = 1620.
  out.offsetMs = std::llround(((t2 - t1) + (t3 - t4)) / 2.0);
  out.roundTripMs = std::max<std::int64_t>(0, roundTrip);
  out.serverUtcMs = t4 + out.offsetMs;
  return {};
}

SntpResult SntpClient::Query(const QString& host, std::uint16_t port, int timeoutMs) const {
  SntpResult r;
  const QHostAddress server = Resolve(host.trimmed());
  if (server.isNull()) {
    r.status = SntpResult::Status::ResolveFailed;
    r.detail = QStringLiteral("unknown host %1").arg(host);
    return r;
  }
  QUdpSocket socket;
  const bool v4 = server.protocol() == QAbstractSocket::IPv4Protocol;
  // Port 0 lets the system pick a free local port; the socket family follows the server's address.
  if (!socket.bind(v4 ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(QHostAddress::AnyIPv6), 0)) {
    r.status = SntpResult::Status::SocketError;
    r.detail = socket.errorString();
    return r;
  }

  QByteArray request(kPacketSize, '\0');
  request[0] = char(0x23);  // no leap warning, version 4, client
  // t1 is read just before sending and t4 just after each datagram arrives, so only the network
  // and the server's time lie between them.
  const std::int64_t t1 = clock_.nowUtcMs();
  // The low bits of the fraction are below a millisecond; random there, they make the stamp a
  // nonce that an off-path sender cannot guess.
  const std::uint64_t transmit = (UnixMsToNtp(t1) & ~std::uint64_t(0xFFFFF)) | (QRandomGenerator::global()->generate() & 0xFFFFF);
  qToBigEndian<quint64>(transmit, reinterpret_cast<uchar*>(request.data()) + 40);
  if (socket.writeDatagram(request, server, port) != request.size()) {
    r.status = SntpResult::Status::SocketError;
    r.detail = socket.errorString();
    return r;
  }

  // A timeout of 0 or less still waits at least 1 ms.
  QDeadlineTimer deadline(std::max(1, timeoutMs));
  int wrongSender = 0, badReplies = 0;
  QString lastProblem;
  while (!deadline.hasExpired()) {
    // A wait that times out loops back to the deadline check; the wait is kept at 1 ms or more
    // because waitForReadyRead treats -1 as no limit.
    if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
      continue;
    while (socket.hasPendingDatagrams()) {
      // Larger datagrams are cut at 1024 bytes; only the first 48 bytes are read.
      const QNetworkDatagram d = socket.receiveDatagram(1024);
      const std::int64_t t4 = clock_.nowUtcMs();
      if (!SameAddress(d.senderAddress(), server) || d.senderPort() != port) {
        ++wrongSender;
        lastProblem = QStringLiteral("reply from %1:%2 ignored").arg(d.senderAddress().toString()).arg(d.senderPort());
        continue;
      }
      SntpResult candidate;
      const QString problem = EvaluateSntpReply(d.data(), transmit, t1, t4, candidate);
      if (!problem.isEmpty()) {
        ++badReplies;
        lastProblem = problem;
        continue;
      }
      candidate.status = SntpResult::Status::Ok;
      // Counts what was dropped before this reply arrived.
      candidate.ignored = wrongSender + badReplies;
      return candidate;
    }
  }
  r.ignored = wrongSender + badReplies;
  // A bad reply outranks a wrong sender, which outranks silence; detail is the last problem seen,
  // or the timeout text when nothing came.
  if (badReplies > 0) {
    r.status = SntpResult::Status::BadReply;
  } else if (wrongSender > 0) {
    r.status = SntpResult::Status::WrongSender;
  } else {
    r.status = SntpResult::Status::NoAnswer;
    lastProblem = QStringLiteral("no answer from %1 within %2 ms").arg(host).arg(timeoutMs);
  }
  r.detail = lastProblem;
  return r;
}

}  // namespace net
