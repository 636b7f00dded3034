#pragma once
// A small SNTP client (RFC 4330) over UDP. One blocking exchange per call; run it off the main thread.
//
// A reply counts only when it comes from the address and port the request went to, is a well-formed
// server reply to exactly this request (its originate time stamp echoes our transmit time stamp) and
// the server says it is synchronised. Anything else is ignored while the exchange waits on, so a
// stray or forged datagram can neither end the wait early nor change the clock.

#include <QString>
#include <cstdint>

namespace engine {
class Clock;
}

namespace net {

inline constexpr std::uint16_t kNtpPort = 123;
inline constexpr int kSntpTimeoutMs = 1000;

struct SntpResult {
  enum class Status {
    Ok,
    ResolveFailed,  // host name unknown
    SocketError,    // could not send
    NoAnswer,       // nothing came back in time
    WrongSender,    // only datagrams from other addresses or ports came back
    BadReply,       // the server answered, but not with a usable time
  };
  Status status = Status::NoAnswer;
  std::int64_t offsetMs = 0;       // server time minus local time, corrected for the network delay
  std::int64_t serverUtcMs = 0;    // server's time when its reply arrived here
  std::int64_t roundTripMs = 0;
  int ignored = 0;                 // datagrams dropped while waiting
  QString detail;                  // why it failed, for logs and the options dialog

  bool ok() const { return status == Status::Ok; }
};

// NTP time stamps: seconds since 1900 in the upper 32 bits, fractions of a second in the lower.
std::uint64_t UnixMsToNtp(std::int64_t unixMs);
// Inverse; era 0 (1968-2036) when the top bit is set, era 1 (2036-2104) otherwise.
std::int64_t NtpToUnixMs(std::uint64_t ntp);

// Checks a reply against the request's transmit stamp; on success fills offset, server time and round
// trip from the four stamps (t1 sent, t4 received, both local UTC ms). Answers an empty string when the
// reply is good, else the reason it is not.
QString EvaluateSntpReply(const QByteArray& reply, std::uint64_t sentTransmit, std::int64_t t1, std::int64_t t4,
                          SntpResult& out);

class SntpClient {
 public:
  // `clock` gives the local UTC time the offset is measured against.
  explicit SntpClient(const engine::Clock& clock) : clock_(clock) {}
  SntpResult Query(const QString& host, std::uint16_t port = kNtpPort, int timeoutMs = kSntpTimeoutMs) const;

 private:
  const engine::Clock& clock_;
};

}  // namespace net
