#pragma once
// SIGTERM, SIGHUP and SIGINT turned into a Qt signal on the main thread, so that a terminal closed or a
// session ended while measuring ends the measurement in order (emergency copy and file written)
// instead of killing it.

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace control {

class SignalWatch : public QObject {
  Q_OBJECT
 public:
  // Installs the handlers; one instance per process.
  explicit SignalWatch(QObject* parent = nullptr);
  ~SignalWatch() override;

 signals:
  void terminationRequested(int signalNumber);

 private:
  void readSignal();
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace control
