/*
 * Runs a small NTP server on its own thread for the SNTP tests, on a port the system picks on
 * 127.0.0.1. The constructor starts the thread and waits until the socket is bound, so port() and
 * address() are valid once it returns; the destructor raises stop_ and joins. Every datagram that
 * arrives is counted. Requests shorter than 48 bytes, and every request in Silent mode, get no
 * answer. The others get a correct reply built from the request's transmit stamp, which the mode
 * then spoils or sends from a second socket.
 */
#pragma once
// A time server in the test process that answers well, badly or not at all, on 127.0.0.1.

#include <QByteArray>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtEndian>
#include <atomic>
#include <cstdint>
#include <thread>

#include "engine/clock.h"
#include "net/sntp_client.h"

class FakeNtpServer {
 public:
  // Each mode except Good and Silent spoils the reply in one way, or sends it from the wrong
  // source; the comments give which.
  enum class Mode {
    Good,
    Silent,
    Garbage,          // random bytes of packet size
    Short,            // a truncated reply
    ClientMode,       // mode 3 instead of 4
    WrongOriginate,   // does not echo the request's stamp
    KissOfDeath,      // stratum 0, "RATE"
    Unsynchronised,   // leap indicator 3
    ZeroStamps,
    WrongSenderPort,  // a good reply, but from another port
    WrongSenderHost,  // a good reply, but from 127.0.0.2
    ForgedThenGood,   // a forged reply from another port first, then the real one
  };

  // Busy-waits until Run has bound the socket and set port_, so the port is known before the first
  // request is sent.
  explicit FakeNtpServer(Mode mode, std::int64_t shiftMs = 0) : mode_(mode), shiftMs_(shiftMs) {
    ready_ = false;
    thread_ = std::thread([this] { Run(); });
    while (!ready_) std::this_thread::yield();
  }
  // The loop checks stop_ at least every 20 ms, so the join does not wait for traffic.
  ~FakeNtpServer() {
    stop_ = true;
    thread_.join();
  }
  std::uint16_t port() const { return port_; }
  int requests() const { return requests_; }
  QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

 private:
  // NTP stamps are 64-bit big-endian values; this writes one at the given byte offset.
  static void PutStamp(QByteArray& p, int at, std::uint64_t v) {
    qToBigEndian<quint64>(v, reinterpret_cast<uchar*>(p.data()) + at);
  }

  QByteArray Reply(const QByteArray& request) const {
    QByteArray p(48, '\0');
    p[0] = char(0x24);  // version 4, server
    p[1] = char(2);     // stratum 2
    // The stamps are shifted by shiftMs_, so a client measures an offset of about shiftMs_.
    const std::uint64_t now = net::UnixMsToNtp(engine::SystemClock::instance().nowUtcMs() + shiftMs_);
    // The request's transmit stamp at byte 40 is echoed as the originate stamp at 24, which lets
    // the client match the reply to its request.
    const std::uint64_t originate = qFromBigEndian<quint64>(reinterpret_cast<const uchar*>(request.constData()) + 40);
    PutStamp(p, 24, originate);
    // Receive and transmit carry the same time, so the server appears to take no time to answer.
    PutStamp(p, 32, now);
    PutStamp(p, 40, now);
    switch (mode_) {
      case Mode::Garbage:
        for (auto& c : p) c = char(std::rand());
        p[0] = char(0x24 ^ 0x05);  // never a valid server reply by accident
        break;
      case Mode::Short: p.truncate(40); break;
      case Mode::ClientMode: p[0] = char(0x23); break;
      // One bit of the echoed stamp is flipped, so it no longer matches the request.
      case Mode::WrongOriginate: PutStamp(p, 24, originate ^ 0x10000); break;
      case Mode::KissOfDeath:
        p[1] = 0;
        // Stratum 0 with "RATE" in the four bytes at 12.
        p.replace(12, 4, "RATE");
        break;
      // 0xE4 is 0x24 with the top two leap bits set.
      case Mode::Unsynchronised: p[0] = char(0xE4); break;
      case Mode::ZeroStamps:
        PutStamp(p, 32, 0);
        PutStamp(p, 40, 0);
        break;
      default: break;
    }
    return p;
  }

  void Run() {
    QUdpSocket socket;
    // Port 0 lets the system choose a free port.
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    port_ = socket.localPort();
    QUdpSocket other;
    if (mode_ == Mode::WrongSenderHost)
      other.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0);
    else
      other.bind(QHostAddress(QHostAddress::LocalHost), 0);
    // Set only after port_, which the constructor is waiting for.
    ready_ = true;
    while (!stop_) {
      if (!socket.waitForReadyRead(20)) continue;
      while (socket.hasPendingDatagrams()) {
        const QNetworkDatagram d = socket.receiveDatagram();
        // Every datagram is counted, including short ones and those left unanswered.
        ++requests_;
        // Reply reads bytes 40 to 47 of the request, so shorter requests get no answer.
        if (d.data().size() < 48 || mode_ == Mode::Silent) continue;
        const QByteArray reply = Reply(d.data());
        switch (mode_) {
          case Mode::WrongSenderPort:
          case Mode::WrongSenderHost: other.writeDatagram(reply, d.senderAddress(), d.senderPort()); break;
          case Mode::ForgedThenGood: {
            QByteArray forged = reply;
            // The forged reply is an hour ahead and sent first from the other socket; the real
            // reply follows from the server's own port.
            PutStamp(forged, 40, net::UnixMsToNtp(engine::SystemClock::instance().nowUtcMs() + 3'600'000));
            PutStamp(forged, 32, net::UnixMsToNtp(engine::SystemClock::instance().nowUtcMs() + 3'600'000));
            other.writeDatagram(forged, d.senderAddress(), d.senderPort());
            socket.writeDatagram(reply, d.senderAddress(), d.senderPort());
            break;
          }
          default: socket.writeDatagram(reply, d.senderAddress(), d.senderPort());
        }
      }
    }
  }

  Mode mode_;
  std::int64_t shiftMs_;
  std::thread thread_;
  std::atomic<bool> ready_{false};
  std::atomic<bool> stop_{false};
  // The atomic members are written by the server thread and read by the test thread.
  std::atomic<std::uint16_t> port_{0};
  std::atomic<int> requests_{0};
};
