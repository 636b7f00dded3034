#pragma once
// A calibration and correction values given on a command line, standing in for ones already
// determined (e.g. to replay a recording whose full scale is known). The desktop program and the
// headless measurement read and take them the same way.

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

// Written into the default record as a calibration and a correction run would, so that a start finds
// them and the measurement file names when they were set.
void ApplyGivenValues(record::TDaten& d, const std::optional<double>& calibration,
                      const std::optional<std::array<double, 3>>& corrections, engine::TDateTime now);

}  // namespace control
