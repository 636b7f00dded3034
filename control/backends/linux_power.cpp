/*
 * Reads the power state from UPower and takes sleep and shutdown inhibitor locks from
 * systemd-logind, both over the system D-Bus. Each class checks once, in its constructor, whether
 * its service is registered or can be activated; when it is not, the object stays inert: read
 * answers nothing and inhibit takes no lock. UPowerSource calls its change handler when OnBattery
 * changes. LogindInhibitor keeps the descriptors logind hands back, because a lock lasts as long
 * as its descriptor is open, and drops them once a shutdown is announced and its end handler has
 * run.
 */
#include "control/backends/linux_power.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDebug>
#include <QStringList>

namespace control::backends {
namespace {

constexpr char kUPower[] = "org.freedesktop.UPower";
constexpr char kUPowerPath[] = "/org/freedesktop/UPower";
constexpr char kDisplayDevice[] = "/org/freedesktop/UPower/devices/DisplayDevice";
constexpr char kLogin1[] = "org.freedesktop.login1";
constexpr char kLogin1Path[] = "/org/freedesktop/login1";
constexpr char kLogin1Manager[] = "org.freedesktop.login1.Manager";
constexpr char kProps[] = "org.freedesktop.DBus.Properties";

// Answers false when there is no connected system bus; otherwise true when the name is registered
// now or appears among the names the bus can activate.
bool serviceThere(const char* service) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  // Activatable services count as well: UPower is often started on first use.
  QDBusReply<bool> r = bus.interface()->isServiceRegistered(QString::fromLatin1(service));
  if (r.isValid() && r.value()) return true;
  QDBusReply<QStringList> act = bus.interface()->call(QStringLiteral("ListActivatableNames"));
  return act.isValid() && act.value().contains(QString::fromLatin1(service));
}

// Reads one property through the standard Properties.Get call; an invalid QVariant stands for any
// failure, and the callers read it as absent, false or zero.
QVariant upowerProperty(const char* path, const char* iface, const char* name) {
  QDBusInterface props(QString::fromLatin1(kUPower), QString::fromLatin1(path), QString::fromLatin1(kProps),
                       QDBusConnection::systemBus());
  QDBusReply<QDBusVariant> r = props.call(QStringLiteral("Get"), QString::fromLatin1(iface), QString::fromLatin1(name));
  return r.isValid() ? r.value().variant() : QVariant();
}

}  // namespace

UPowerSource::UPowerSource() {
  available_ = serviceThere(kUPower);
  if (!available_) {
    qInfo("power: UPower is not available; the battery is not watched");
    return;
  }
  // Only the manager object's PropertiesChanged signal is connected; the slot below filters it
  // down to OnBattery.
  QDBusConnection::systemBus().connect(QString::fromLatin1(kUPower), QString::fromLatin1(kUPowerPath),
                                       QString::fromLatin1(kProps), QStringLiteral("PropertiesChanged"), this,
                                       SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

// Both the changed map and the invalidated list are checked, since a service may announce a change
// without sending the new value.
void UPowerSource::propertiesChanged(const QString&, const QVariantMap& changed, const QStringList& invalidated) {
  if ((changed.contains(QStringLiteral("OnBattery")) || invalidated.contains(QStringLiteral("OnBattery"))) && onChange_)
    onChange_();
}

std::optional<PowerStatus> UPowerSource::read() {
  if (!available_) return std::nullopt;
  const QVariant onBattery = upowerProperty(kUPowerPath, kUPower, "OnBattery");
  // Without a readable OnBattery the whole status is unknown and nothing is answered.
  if (!onBattery.isValid()) return std::nullopt;
  PowerStatus s;
  s.ACLineStatus = onBattery.toBool() ? 0 : 1;
  const char* dev = "org.freedesktop.UPower.Device";
  const QVariant present = upowerProperty(kDisplayDevice, dev, "IsPresent");
  // A display device that is absent or cannot be read gives the flag 128 alone, with no percentage
  // and no remaining time.
  if (!present.toBool()) {
    s.BatteryFlag = 128;
    return s;
  }
  const double pct = upowerProperty(kDisplayDevice, dev, "Percentage").toDouble();
  const uint state = upowerProperty(kDisplayDevice, dev, "State").toUInt();          // 1 charging, 2 discharging
  const uint warning = upowerProperty(kDisplayDevice, dev, "WarningLevel").toUInt();  // 3 low, 4 critical, 5 action
  s.BatteryLifePercent = static_cast<std::uint8_t>(qBound(0.0, pct, 100.0));
  // Worked example: 50 % gives 0, 20 % gives 2 and 80 % gives 1; at 3 % the 4 is added, giving 6;
  // warning level 3 at 80 % gives 3, and a charging device (state 1) at 80 % gives 9.
  s.BatteryFlag = pct > 66 ? 1 : pct < 33 ? 2 : 0;
  if (pct < 5 || warning >= 4) s.BatteryFlag |= 4;
  if (warning == 3) s.BatteryFlag |= 2;
  if (state == 1) s.BatteryFlag |= 8;
  const qint64 toEmpty = upowerProperty(kDisplayDevice, dev, "TimeToEmpty").toLongLong();
  // A positive TimeToEmpty is narrowed to 32 bits; zero or an unreadable value becomes -1.
  s.BatteryLifeTime = toEmpty > 0 ? static_cast<std::int32_t>(toEmpty) : -1;
  return s;
}

LogindInhibitor::LogindInhibitor() {
  available_ = serviceThere(kLogin1);
  if (!available_) {
    qInfo("power: systemd-logind is not available; sleep and shutdown are not inhibited while measuring");
    return;
  }
  QDBusConnection::systemBus().connect(QString::fromLatin1(kLogin1), QString::fromLatin1(kLogin1Path),
                                       QString::fromLatin1(kLogin1Manager), QStringLiteral("PrepareForShutdown"), this,
                                       SLOT(prepareForShutdown(bool)));
}

// Asks logind for one lock through the Inhibit call; the descriptor in the reply is the lock
// itself. A failed call or an invalid descriptor is logged with the error message and answers
// nothing.
std::optional<QDBusUnixFileDescriptor> LogindInhibitor::take(const QString& what, const QString& why,
                                                             const QString& mode) {
  QDBusInterface mgr(QString::fromLatin1(kLogin1), QString::fromLatin1(kLogin1Path), QString::fromLatin1(kLogin1Manager),
                     QDBusConnection::systemBus());
  QDBusReply<QDBusUnixFileDescriptor> r =
      mgr.call(QStringLiteral("Inhibit"), what, QStringLiteral("Auralon 2026"), why, mode);
  if (!r.isValid() || !r.value().isValid()) {
    qInfo() << "power: inhibitor lock" << what << mode << "refused:" << r.error().message();
    return std::nullopt;
  }
  return r.value();
}

// Every call first drops the locks held, so each call replaces the earlier locks instead of adding
// to them. With block set, the whole colon-separated list gets one blocking lock. Otherwise idle
// is split off into a blocking lock and the rest into a delay lock: "sleep:idle:shutdown" gives a
// block lock for "idle" and a delay lock for "sleep:shutdown". Answers whether any lock is held
// afterwards.
bool LogindInhibitor::inhibit(const QString& what, const QString& why, bool block) {
  locks_.clear();
  if (!available_) return false;
  if (block) {
    if (auto fd = take(what, why, QStringLiteral("block"))) locks_.push_back(*fd);
  } else {
    // A delay lock exists only for sleep and shutdown; idle can only be blocked.
    QStringList delayed, blocked;
    for (const QString& w : what.split(':', Qt::SkipEmptyParts))
      (w == QLatin1String("idle") ? blocked : delayed) << w;
    if (!blocked.isEmpty())
      if (auto fd = take(blocked.join(':'), why, QStringLiteral("block"))) locks_.push_back(*fd);
    if (!delayed.isEmpty())
      if (auto fd = take(delayed.join(':'), why, QStringLiteral("delay"))) locks_.push_back(*fd);
  }
  return !locks_.empty();
}

// A signal with false is ignored; only the announcement of a coming shutdown runs the end handler
// and then lets the locks go.
void LogindInhibitor::prepareForShutdown(bool start) {
  if (!start) return;
  if (onEnd_) onEnd_();
  // The measurement is saved by now: let the shutdown go on.
  release();
}

}  // namespace control::backends

namespace control {
// Factories for the D-Bus backends behind the power guard's interfaces; each object checks its own
// service as it is built.
std::unique_ptr<PowerSource> makeUPowerSource() { return std::make_unique<backends::UPowerSource>(); }
std::unique_ptr<Inhibitor> makeLogindInhibitor() { return std::make_unique<backends::LogindInhibitor>(); }
}  // namespace control
