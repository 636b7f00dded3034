/*
 * Checks the calibration and correction values given on the command line, writes them into a
 * record, and lets GivenValues undo them in a copy that is about to be stored. apply must run
 * before restoreStored. The first time each kind is given, apply takes a snapshot of the record's
 * own values and stamps everything with one time, at_. restoreStored then recognises a given value
 * by that time, its kind and its value, and leaves any value changed since in place.
 */
#include "control/given_values.h"

#include <QStringList>
#include <cmath>

#include "record/daten.h"

namespace control {

namespace {
// Correction slots in A, C, Z order, matching the order of the parts in ParseCorrections.
constexpr int kFilters[3] = {record::kFilterA, record::kFilterC, record::kFilterZ};
}

// Both limits are included: 40 and 200 pass, 200.01 fails.
bool CalibrationInRange(double db) { return std::isfinite(db) && db >= kMinCalDb && db <= kMaxCalDb; }

bool CorrectionInRange(double db) { return std::isfinite(db) && std::abs(db) <= kMaxKorrDb; }

std::optional<std::array<double, 3>> ParseCorrections(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  // Needs exactly three comma-separated parts, so "1,2" and "1,2,3,4" give nothing. One part that
  // is unreadable or out of range discards all three.
  if (parts.size() != 3) return std::nullopt;
  std::array<double, 3> k{};
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    k[static_cast<size_t>(i)] = parts[i].trimmed().toDouble(&ok);
    if (!ok || !CorrectionInRange(k[static_cast<size_t>(i)])) return std::nullopt;
  }
  return k;
}

void ApplyGivenValues(record::TDaten& d, const std::optional<double>& calibration,
                      const std::optional<std::array<double, 3>>& corrections, engine::TDateTime now) {
  if (calibration) {
    d.SetCalVal(*calibration);
    d.SetCalTime(now);
    // No calibrator was used: the device of an earlier calibration does not belong to this value.
    d.SetCalArt(record::kCalArtGiven);
    d.SetCalText(QString());
    d.SetRechMax(*calibration);
  }
  if (corrections) {
    for (int i = 0; i < 3; ++i) {
      d.SetKorrVal(kFilters[i], (*corrections)[static_cast<size_t>(i)]);
      d.SetKorrTime(kFilters[i], now);
    }
    // A negative kind, which checkStoredCorrection takes as no corrections, becomes 0; a kind the
    // record already has is kept.
    if (d.GetKorrArt() < 0) d.SetKorrArt(0);
  }
}

void GivenValues::apply(record::TDaten& d, const std::optional<double>& calibration,
                        const std::optional<std::array<double, 3>>& corrections, engine::TDateTime now) {
  if (!calibration && !corrections) return;
  // The snapshot is taken only for the first calibration given, so a second apply cannot store the
  // earlier given value as the one to put back.
  if (calibration && !calibration_) {
    storedCal_ = {d.GetCalVal(),     d.GetRechMax(),    d.GetCalTime(),    d.GetCalArt(),   d.GetCalText(),
                  d.GetOffTimeVor(), d.GetOffTimeNach(), d.GetOffValVor(), d.GetOffValNach()};
  }
  if (corrections && !corrections_) {
    for (int i = 0; i < 3; ++i) {
      storedKorr_.val[static_cast<size_t>(i)] = d.GetKorrVal(kFilters[i]);
      storedKorr_.time[static_cast<size_t>(i)] = d.GetKorrTime(kFilters[i]);
    }
    storedKorr_.korrArt = d.GetKorrArt();
  }
  if (calibration) calibration_ = calibration;
  if (corrections) corrections_ = corrections;
  at_ = now;
  ApplyGivenValues(d, calibration, corrections, now);
}

void GivenValues::restoreStored(record::TDaten& r) const {
  // All of kind, time and value must still match; a calibration made during the run changes them,
  // so it stays.
  if (calibration_ && r.GetCalArt() == record::kCalArtGiven && r.GetCalTime() == at_ && r.GetCalVal() == *calibration_) {
    const StoredCalibration& s = storedCal_;
    r.SetCalVal(s.calVal);
    r.SetCalTime(s.calTime);
    r.SetCalArt(s.calArt);
    r.SetCalText(s.calText);
    r.SetRechMax(s.rechMax);
    // A start under the given value leaves no check of its own; a check made since is newer.
    if (r.GetLastOffTime() <= at_) {
      r.SetOffTimeVor(s.offTimeVor);
      r.SetOffValVor(s.offValVor);
      r.SetOffTimeNach(s.offTimeNach);
      r.SetOffValNach(s.offValNach);
    }
  }
  if (corrections_) {
    bool allGiven = true;
    for (int i = 0; i < 3; ++i) {
      const auto k = static_cast<size_t>(i);
      if (r.GetKorrTime(kFilters[i]) == at_ && r.GetKorrVal(kFilters[i]) == (*corrections_)[k]) {
        r.SetKorrVal(kFilters[i], storedKorr_.val[k]);
        r.SetKorrTime(kFilters[i], storedKorr_.time[k]);
      } else {
        allGiven = false;
      }
    }
    // The kind goes back only when none of the three filters' corrections was determined again
    // during the run; with a mix it stays as the record has it.
    if (allGiven) r.SetKorrArt(storedKorr_.korrArt);
  }
}

}  // namespace control
