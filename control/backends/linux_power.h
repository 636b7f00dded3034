/*
 * Declares the two D-Bus backends. Each is a QObject, so that bus signals can reach its private
 * slots, and each implements one interface of the power guard. Both carry an availability flag
 * that is set once, at construction. The inhibitor reports held exactly when it keeps at least one
 * descriptor, and release drops them all.
 */
#pragma once
// UPower and systemd-logind over the system D-Bus. Internal to the power guard.

#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

#include "control/power_guard.h"

namespace control::backends {

class UPowerSource : public QObject, public PowerSource {
  Q_OBJECT
 public:
  UPowerSource();
  std::optional<PowerStatus> read() override;
  void setChangeHandler(std::function<void()> onChange) override { onChange_ = std::move(onChange); }
  bool available() const { return available_; }

 private slots:
  void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

 private:
  // False when the service was neither registered nor activatable at construction; it is not
  // checked again later.
  bool available_ = false;
  std::function<void()> onChange_;
};

class LogindInhibitor : public QObject, public Inhibitor {
  Q_OBJECT
 public:
  LogindInhibitor();
  bool inhibit(const QString& what, const QString& why, bool block) override;
  void release() override { locks_.clear(); }
  bool held() const override { return !locks_.empty(); }
  void setSessionEndHandler(std::function<void()> onEnd) override { onEnd_ = std::move(onEnd); }
  bool available() const { return available_; }

 private slots:
  void prepareForShutdown(bool start);

 private:
  // Answers the descriptor of one lock, or nothing when logind refused it.
  std::optional<QDBusUnixFileDescriptor> take(const QString& what, const QString& why, const QString& mode);
  bool available_ = false;
  // Each descriptor keeps its lock; closing it (destroying the object) releases the lock.
  std::vector<QDBusUnixFileDescriptor> locks_;
  std::function<void()> onEnd_;
};

}  // namespace control::backends
