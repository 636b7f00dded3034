#pragma once
// One running instance per user: the desktop program and `auralon-cli measure` share one lock, so two
// measurements never run at once. A second desktop start asks the running instance, over a local
// socket, to bring its window to the front (and to show the measurement files it was given, as a double
// click in the file manager asks), and then ends.

#include <QLockFile>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace control {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // `folder`: where the lock file and the socket live; empty = the user's runtime folder.
  explicit SingleInstance(const QString& folder = {}, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Takes the lock. True: this is the only instance, and it now listens for raise requests.
  bool acquire();
  bool isPrimary() const { return primary_; }

  // Asks the running instance to come to the front; false when none answers within `timeoutMs`.
  bool askRunningToRaise(int timeoutMs = 2000) const;
  // Asks the running instance to show these measurement files (.rvm, absolute paths) and to come to
  // the front; false when none answers within `timeoutMs`.
  bool askRunningToOpen(const QStringList& files, int timeoutMs = 2000) const;

  // The process id that holds the lock (0 when unknown).
  qint64 holderPid() const;

  QString lockPath() const { return lockPath_; }
  QString socketPath() const { return socketPath_; }

 signals:
  // Another start asked this instance to bring its window to the front.
  void raiseRequested();
  // Another start asked this instance to show a measurement file.
  void openRequested(const QString& file);

 private:
  void onConnection();
  bool send(const QByteArray& request, int timeoutMs) const;

  QString lockPath_;
  QString socketPath_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
  bool primary_ = false;
};

}  // namespace control
