#pragma once
// Keeps a running measurement alive against the computer (TBlocker is the shutdown blocker): the power-supply watch (a notebook running
// on battery), keep-awake and the shutdown blocker while measuring, the refusal to close the program
// while measuring, and the answer to the end of the user's session.
//
// The platform sits behind two small interfaces: PowerSource (battery state and its changes; UPower
// on Linux) and Inhibitor (sleep/shutdown/idle inhibitor locks; systemd-logind). Where a service is
// absent its implementation does nothing and says so once in the log.

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "record/questions.h"

namespace control {

// The platform's power status in the form the program has always kept it.
struct PowerStatus {
  std::uint8_t ACLineStatus = 255;       // 0 offline (battery), 1 online, 255 unknown
  std::uint8_t BatteryFlag = 128;        // 1 high, 2 low, 4 critical, 8 charging, 128 no battery
  std::uint8_t BatteryLifePercent = 255; // 255 unknown
  std::uint8_t SystemStatusFlag = 16;    // 16 = never read
  std::int32_t BatteryLifeTime = -1;     // seconds, -1 unknown
  std::int32_t BatteryFullLifeTime = -1;
};

class PowerSource {
 public:
  virtual ~PowerSource() = default;
  // The current status; nullopt when the query failed.
  virtual std::optional<PowerStatus> read() = 0;
  // Called (on the main thread) whenever the platform reports a change of the power status.
  virtual void setChangeHandler(std::function<void()> onChange) = 0;
};

class Inhibitor {
 public:
  virtual ~Inhibitor() = default;
  // Takes an inhibitor lock: `what` is a colon-separated list of "sleep", "shutdown", "idle";
  // `block` blocks, otherwise delays. Replaces a lock held before. False when not possible.
  virtual bool inhibit(const QString& what, const QString& why, bool block) = 0;
  virtual void release() = 0;
  virtual bool held() const = 0;
  // The platform announces that the session or system ends now (the lock's delay runs).
  virtual void setSessionEndHandler(std::function<void()> onEnd) = 0;
};

// The shutdown blocker: registers a reason text while a measurement runs. Without a working platform
// service every call does nothing and answers false; nothing is reported to the user.
class TBlocker {
 public:
  explicit TBlocker(Inhibitor* inhibitor) : inhibitor_(inhibitor) {}
  // `block`: refuse the shutdown (BlockWinExit); otherwise only delay it long enough to save.
  bool BlockIt(const QString& reason, bool block);
  bool UnBlock();
  bool blocked() const { return latched_; }

 private:
  Inhibitor* inhibitor_;
  bool latched_ = false;
};

class PowerGuard {
 public:
  PowerGuard(PowerSource& power, Inhibitor& inhibitor, record::Questions& questions);

  // --- power-supply watch ---
  // Reads the status; a failing query counts as mains (AC line status 255).
  void refresh();
  bool onMains(bool refreshFirst = false);
  bool batteryLow();
  // Shows the battery message when not on mains; answers whether on mains. Sets isAkku.
  bool powerSupplyCheck();
  bool isAkku() const { return isAkku_; }
  const PowerStatus& status() const { return status_; }
  // Called after every check so that the status panel repaints its battery symbol.
  std::function<void()> onStatusShown;

  // --- a measurement starts / stops ---
  // Keep-awake plus the shutdown blocker with text 76.
  void measurementStarted(bool blockWinExit);
  void measurementStopped();
  bool keepingAwake() const { return blocker_.blocked(); }

  // --- closing and session end ---
  // The close request of the main window: refused while measuring (with a message), otherwise the
  // user is asked once. `windowsEnde` lets it through at once.
  bool closeRequest(bool measuring);
  // The end-session query: refused (false) only while measuring with BlockWinExit.
  bool endSessionQuery(bool measuring, bool blockWinExit);
  // The session really ends: while measuring the controller records text 865 and stops with mode 2.
  std::function<void()> onSessionEnds;
  void sessionEnds();

  bool windowsEnde = false;
  bool canSetForeGround = true;

 private:
  PowerSource& power_;
  Inhibitor& inhibitor_;
  record::Questions& questions_;
  TBlocker blocker_;
  PowerStatus status_;
  bool isAkku_ = false;
  std::optional<bool> lastMains_;
};

// The Linux services behind the interfaces, over the system D-Bus. Each does nothing where its
// service is missing (a container, a system without UPower or logind) and logs that once.
std::unique_ptr<PowerSource> makeUPowerSource();
std::unique_ptr<Inhibitor> makeLogindInhibitor();

// Platform-free stand-ins: always on mains, never inhibiting.
class NoPowerSource : public PowerSource {
 public:
  std::optional<PowerStatus> read() override { return std::nullopt; }
  void setChangeHandler(std::function<void()>) override {}
};
class NoInhibitor : public Inhibitor {
 public:
  bool inhibit(const QString&, const QString&, bool) override { return false; }
  void release() override {}
  bool held() const override { return false; }
  void setSessionEndHandler(std::function<void()>) override {}
};

}  // namespace control
