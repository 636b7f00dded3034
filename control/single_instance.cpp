#include "control/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <memory>

namespace control {
namespace {

constexpr char kRaise[] = "raise\n";
constexpr char kOpen[] = "open ";
// A request is a few lines: "open <file>" for each measurement file, then "raise". Longer lines or
// more files than a start can name are not taken.
constexpr qint64 kMaxLine = 4096;
constexpr int kMaxFiles = 16;

bool isMeasurementFile(const QString& file) {
  return file.startsWith('/') && file.endsWith(QStringLiteral(".rvm"), Qt::CaseInsensitive);
}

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
    auto files = std::make_shared<int>(0);
    connect(s, &QLocalSocket::readyRead, this, [this, s, files] {
      while (s->canReadLine()) {
        const QByteArray line = s->readLine(kMaxLine);
        if (line == kRaise) {
          emit raiseRequested();
          s->disconnectFromServer();
          return;
        }
        // Anything else ends the conversation.
        const bool isOpen = line.startsWith(kOpen) && line.endsWith('\n');
        const qsizetype from = qsizetype(sizeof kOpen) - 1;
        const QString file = isOpen ? QString::fromUtf8(line.mid(from, line.size() - from - 1)) : QString();
        if (!isOpen || ++*files > kMaxFiles || !isMeasurementFile(file)) {
          s->disconnectFromServer();
          return;
        }
        emit openRequested(file);
      }
      if (s->bytesAvailable() > kMaxLine) s->disconnectFromServer();
    });
    connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
  }
}

bool SingleInstance::send(const QByteArray& request, int timeoutMs) const {
  QLocalSocket s;
  s.connectToServer(socketPath_);
  if (!s.waitForConnected(timeoutMs)) return false;
  s.write(request);
  const bool ok = s.waitForBytesWritten(timeoutMs);
  s.disconnectFromServer();
  return ok;
}

bool SingleInstance::askRunningToRaise(int timeoutMs) const { return send(kRaise, timeoutMs); }

bool SingleInstance::askRunningToOpen(const QStringList& files, int timeoutMs) const {
  QByteArray request;
  int n = 0;
  for (const QString& f : files)
    if (isMeasurementFile(f) && n++ < kMaxFiles) request += kOpen + f.toUtf8() + '\n';
  return send(request + kRaise, timeoutMs);
}

qint64 SingleInstance::holderPid() const {
  qint64 pid = 0;
  QString host, app;
  if (lock_->getLockInfo(&pid, &host, &app)) return pid;
  return 0;
}

}  // namespace control
