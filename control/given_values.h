#pragma once
// A calibration and correction values given on a command line, standing in for ones already
// determined (e.g. to replay a recording whose full scale is known). The desktop program and the
// headless measurement read and take them the same way. They hold for that run only: the record
// that is stored for later starts keeps the calibration and corrections that were there before,
// and a measurement file says that its calibration value was given, not measured.

#include <QString>
#include <array>
#include <optional>

#include "engine/clock.h"

namespace record {
class TDaten;
}

namespace control {

// The range the calibration validation accepts (dB at full scale): a value outside it would be
// replaced at the start.
inline constexpr double kMinCalDb = 40.0;
inline constexpr double kMaxCalDb = 200.0;
// A correction moves the level from the measuring position to the loudest place; more than this is
// no correction but a wrong number.
inline constexpr double kMaxKorrDb = 60.0;

bool CalibrationInRange(double db);
bool CorrectionInRange(double db);
// "A,C,Z" -> three finite correction values in dB within the range; nothing otherwise.
std::optional<std::array<double, 3>> ParseCorrections(const QString& text);

// Written into the default record for this run: the calibration as a given one (kind "given", no
// calibrator, the highest measurable level it implies), the corrections as values of their own.
void ApplyGivenValues(record::TDaten& d, const std::optional<double>& calibration,
                      const std::optional<std::array<double, 3>>& corrections, engine::TDateTime now);

// What the default record held before values were given, so that storing it for later starts puts
// those back. A calibration, check or correction made during the run replaces a given value and is
// stored as usual.
class GivenValues {
 public:
  // Remembers what `d` holds, then applies the given values to it.
  void apply(record::TDaten& d, const std::optional<double>& calibration,
             const std::optional<std::array<double, 3>>& corrections, engine::TDateTime now);
  bool active() const { return calibration_.has_value() || corrections_.has_value(); }
  // In `toStore`, a copy of the default record about to be stored: every given value that is still in
  // place gives way to the value that was there before.
  void restoreStored(record::TDaten& toStore) const;

 private:
  struct StoredCalibration {
    double calVal = 0, rechMax = 0;
    engine::TDateTime calTime = 0;
    int calArt = 0;
    QString calText;
    engine::TDateTime offTimeVor = 0, offTimeNach = 0;
    double offValVor = 0, offValNach = 0;
  };
  struct StoredCorrections {
    std::array<double, 3> val{};
    std::array<engine::TDateTime, 3> time{};
    int korrArt = -1;
  };
  std::optional<double> calibration_;
  std::optional<std::array<double, 3>> corrections_;
  engine::TDateTime at_ = 0;
  StoredCalibration storedCal_;
  StoredCorrections storedKorr_;
};

}  // namespace control
