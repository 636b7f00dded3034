#include "control/given_values.h"

#include <QStringList>
#include <cmath>

#include "record/daten.h"

namespace control {

bool CalibrationInRange(double db) { return std::isfinite(db) && db >= kMinCalDb && db <= kMaxCalDb; }

bool CorrectionInRange(double db) { return std::isfinite(db) && std::abs(db) <= kMaxKorrDb; }

std::optional<std::array<double, 3>> ParseCorrections(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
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
  }
  if (corrections) {
    const int filters[3] = {record::kFilterA, record::kFilterC, record::kFilterZ};
    for (int i = 0; i < 3; ++i) {
      d.SetKorrVal(filters[i], (*corrections)[static_cast<size_t>(i)]);
      d.SetKorrTime(filters[i], now);
    }
    if (d.GetKorrArt() < 0) d.SetKorrArt(0);
  }
}

}  // namespace control
