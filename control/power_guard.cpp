#include "control/power_guard.h"

#include "texts/text_ids.h"
#include "texts/texts.h"

namespace control {

bool TBlocker::BlockIt(const QString& reason, bool block) {
  if (!inhibitor_) {
    latched_ = false;
    return false;
  }
  // Keep-awake and the shutdown reason are one lock: blocked sleep, idle and shutdown with
  // BlockWinExit; otherwise idle is blocked and sleep and shutdown are delayed, which gives the
  // program the moment it needs to end the measurement and write the file.
  const bool ok = inhibitor_->inhibit(QStringLiteral("sleep:shutdown:idle"), reason, block);
  latched_ = ok;
  return ok;
}

bool TBlocker::UnBlock() {
  if (!inhibitor_ || !latched_) return false;
  inhibitor_->release();
  latched_ = false;
  return true;
}

PowerGuard::PowerGuard(PowerSource& power, Inhibitor& inhibitor, record::Questions& questions)
    : power_(power), inhibitor_(inhibitor), questions_(questions), blocker_(&inhibitor) {
  power_.setChangeHandler([this] {
    // Only a change between mains and battery runs the check, so that unplugging shows the message
    // once and not again at every percent the battery loses.
    refresh();
    const bool now = onMains(false);
    if (!lastMains_ || *lastMains_ != now) powerSupplyCheck();
  });
  inhibitor_.setSessionEndHandler([this] { sessionEnds(); });
}

void PowerGuard::refresh() {
  if (auto s = power_.read()) {
    status_ = *s;
    status_.SystemStatusFlag = 0;
  } else {
    status_ = PowerStatus{};
    status_.ACLineStatus = 255;
    status_.SystemStatusFlag = 0;
  }
}

bool PowerGuard::onMains(bool refreshFirst) {
  if (refreshFirst || status_.SystemStatusFlag == 16) refresh();
  return (status_.ACLineStatus & 1) != 0;
}

bool PowerGuard::batteryLow() {
  if (status_.SystemStatusFlag == 16) refresh();
  return !onMains(false) && (status_.BatteryFlag & (2 | 4)) != 0;
}

bool PowerGuard::powerSupplyCheck() {
  isAkku_ = false;
  refresh();
  const bool mains = onMains(false);
  lastMains_ = mains;
  if (onStatusShown) onStatusShown();
  if (mains) return true;
  isAkku_ = true;
  if (onStatusShown) onStatusShown();
  record::MessageQuestion q;
  q.title = texts::MainText(texts::id::kOnBattery);
  q.text = batteryLow() ? texts::MainText(texts::id::kBatteryLow) + QStringLiteral("\n\n") + texts::MainText(texts::id::kConnectPower)
                        : texts::MainText(texts::id::kConnectPower);
  q.right = texts::MainText(texts::id::kOk);
  questions_.ask(q);
  return false;
}

void PowerGuard::measurementStarted(bool blockWinExit) { blocker_.BlockIt(texts::MainText(texts::id::kAlreadyMeasuring), blockWinExit); }

void PowerGuard::measurementStopped() { blocker_.UnBlock(); }

bool PowerGuard::closeRequest(bool measuring) {
  if (windowsEnde) return true;
  if (measuring) {
    canSetForeGround = false;
    record::MessageQuestion q;
    q.text = texts::MainText(texts::id::kAlreadyMeasuring) + QStringLiteral("\n") + texts::MainText(texts::id::kStopMeasurementFirst);
    q.title = texts::MainText(texts::id::kStillMeasuringTitle);
    q.right = texts::MainText(texts::id::kOk);
    questions_.ask(q);
    canSetForeGround = true;
    return false;
  }
  record::MessageQuestion q;
  q.text = texts::MainText(texts::id::kConfirmQuit);
  q.title = texts::MainText(texts::id::kProgramName);
  q.left = texts::MainText(texts::id::kContinueProgram);
  q.right = texts::MainText(texts::id::kExit);
  return questions_.ask(q) == record::kAnswerRight;
}

bool PowerGuard::endSessionQuery(bool measuring, bool blockWinExit) {
  windowsEnde = !(measuring && blockWinExit);
  return windowsEnde;
}

void PowerGuard::sessionEnds() {
  windowsEnde = true;
  if (onSessionEnds) onSessionEnds();
}

}  // namespace control
