#include "report/end_of_measurement.h"

#include <cmath>

namespace report {

namespace {
// A deviation this large is no check result but a wrong reading (microphone off the calibrator).
constexpr double kMaxPlausibleDeviationDb = 50.0;
}  // namespace

EndOfMeasurementModel::EndOfMeasurementModel(bool allowPassword, bool forcePassword, int minChars)
    : allowPW(allowPassword), forcePW(allowPassword && forcePassword), minChars_(minChars) {}

void EndOfMeasurementModel::SetForceKal(bool needToKal) {
  noForceKal = !needToKal;
  calIgnore = !needToKal;
}

bool EndOfMeasurementModel::SetKalDone(engine::TDateTime kalTime, double pegelDiff) {
  if (!(kalTime > 0) || !std::isfinite(pegelDiff) || std::fabs(pegelDiff) >= kMaxPlausibleDeviationDb) return false;
  calDone = true;
  cnt = kalTime;
  cnd = pegelDiff;
  return true;
}

void EndOfMeasurementModel::SetSkip(bool skip) {
  if (noForceKal || calDone) return;
  calIgnore = skip;
}

void EndOfMeasurementModel::SetPasswords(const QString& pw, const QString& repeat) {
  pw_ = pw;
  pw2_ = repeat;
}

bool EndOfMeasurementModel::DoneAllowed() const {
  bool allowed = calIgnore || noForceKal || calDone;
  if (!allowPW) return allowed;
  if (forcePW && pw_.isEmpty()) allowed = false;
  // A password shorter than the rule asks (or than the cipher needs, which would leave the file
  // plain while the user believes it protected) is refused rather than silently ignored.
  if (!pw_.isEmpty() && pw_.size() < minChars_) allowed = false;
  if (pw_.compare(pw2_, Qt::CaseInsensitive) != 0) allowed = false;
  return allowed;
}

}  // namespace report
