#include "control/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace control {
namespace {

constexpr char kRaise[] = "raise\n";

QString runtimeFolder() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir;
}

}  // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent) : QObject(parent) {
  const QString dir = folder.isEmpty() ? runtimeFolder() : folder;
  QDir().mkpath(dir);
  lockPath_ = dir + QStringLiteral("/AuralonRun.lock");
  socketPath_ = dir + QStringLiteral("/AuralonRun.sock");
  lock_ = std::make_unique<QLockFile>(lockPath_);
  // A measurement can run for days: the lock must never be taken as stale because of its age. A lock
  // whose process died is still recognised as stale by its process id.
  lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
  if (primary_) lock_->unlock();
}

bool SingleInstance::acquire() {
  if (primary_) return true;
  if (!lock_->tryLock(0)) return false;
  primary_ = true;
  // A socket left behind by a crashed instance would block listening.
  QLocalServer::removeServer(socketPath_);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::onConnection);
  server_->listen(socketPath_);
  return true;
}

void SingleInstance::onConnection() {
  while (QLocalSocket* s = server_->nextPendingConnection()) {
    connect(s, &QLocalSocket::readyRead, this, [this, s] {
      // Only the one request is understood; anything else is dropped.
      const QByteArray line = s->readLine(64);
      if (line == kRaise) emit raiseRequested();
      s->disconnectFromServer();
    });
    connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
  }
}

bool SingleInstance::askRunningToRaise(int timeoutMs) const {
  QLocalSocket s;
  s.connectToServer(socketPath_);
  if (!s.waitForConnected(timeoutMs)) return false;
  s.write(kRaise);
  const bool ok = s.waitForBytesWritten(timeoutMs);
  s.disconnectFromServer();
  return ok;
}

qint64 SingleInstance::holderPid() const {
  qint64 pid = 0;
  QString host, app;
  if (lock_->getLockInfo(&pid, &host, &app)) return pid;
  return 0;
}

}  // namespace control
