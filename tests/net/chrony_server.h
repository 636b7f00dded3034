#pragma once
// A real NTP server for the tests: chronyd started on the loopback address, on an unprivileged port,
// serving its local clock and never touching the system clock. Used by the time tests and by the
// measurement tests whose records carry the time server's stamps.

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <cstdint>
#include <unistd.h>

#include "engine/clock.h"
#include "net/sntp_client.h"

namespace testing_ntp {

inline std::uint16_t FreeUdpPort() {
  QUdpSocket s;
  s.bind(QHostAddress(QHostAddress::LocalHost), 0);
  return s.localPort();
}

class ChronyServer {
 public:
  ~ChronyServer() { stop(); }

  static QString findChronyd() {
    QString exe = QStandardPaths::findExecutable("chronyd");
    if (exe.isEmpty()) exe = QStandardPaths::findExecutable("chronyd", {"/usr/sbin", "/sbin"});
    return exe;
  }

  // Starts the server and waits until it answers; false with the reason otherwise.
  bool start(QString& why) {
    const QString exe = findChronyd();
    if (exe.isEmpty() || !dir_.isValid()) {
      why = exe.isEmpty() ? QStringLiteral("chronyd not installed") : QStringLiteral("no temporary folder");
      return false;
    }
    port_ = FreeUdpPort();
    const QString conf = dir_.filePath("chrony.conf");
    QFile f(conf);
    if (!f.open(QIODevice::WriteOnly)) {
      why = QStringLiteral("cannot write ") + conf;
      return false;
    }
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
    if (!chrony_.waitForStarted(5000)) {
      why = chrony_.errorString();
      return false;
    }
    // Ready once it answers.
    for (int i = 0; i < 50; ++i) {
      if (net::SntpClient(engine::SystemClock::instance()).Query("127.0.0.1", port_, 200).ok()) return true;
      if (chrony_.state() != QProcess::Running) break;
    }
    why = QStringLiteral("chronyd did not answer: ") + QString::fromLocal8Bit(chrony_.readAll());
    return false;
  }

  void stop() {
    if (chrony_.state() != QProcess::Running) return;
    chrony_.terminate();
    if (!chrony_.waitForFinished(3000)) {
      chrony_.kill();
      chrony_.waitForFinished(3000);
    }
  }

  std::uint16_t port() const { return port_; }
  // "127.0.0.1:port", as the time-server setting names it.
  QString hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

 private:
  QTemporaryDir dir_;
  QProcess chrony_;
  std::uint16_t port_ = 0;
};

}  // namespace testing_ntp
