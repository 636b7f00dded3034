#pragma once
// What the protocol viewer computes from a measurement, apart from drawing it: the marks of the
// single values (exceedances of each judged real limit, clipping), the jumps of the single-value
// list (next/previous marked run, hours), the clipped-time text and the days a measurement covers.

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

#include "engine/level_records.h"

namespace record {
class TDaten;
}

namespace report {

// Bits of a mark mask.
inline constexpr std::uint32_t kMarkLeq = 1;
inline constexpr std::uint32_t kMarkLeqK = 2;
inline constexpr std::uint32_t kMarkPeak = 4;
inline constexpr std::uint32_t kMarkClip = 8;

// One mark mask per stored value; a quantity is marked only when the record judges it.
std::vector<std::uint32_t> BuildMarkList(const record::TDaten& d, const std::vector<engine::TSaveIT6>& values);

// First row of the next run of marked values after the run `row` stands in; `row` when there is none.
int NextMarked(const std::vector<std::uint32_t>& marks, int row);
// First row of the previous marked run (stepping back over the run `row` stands in); `row` when none.
int PreviousMarked(const std::vector<std::uint32_t>& marks, int row);

// The row steps of the hour buttons for a list whose first shown value has `secondsPastHour`
// seconds past its full hour, with values every `intervalSeconds`.
int StepToNextHour(int secondsPastHour, int intervalSeconds);
int StepToThisHour(int secondsPastHour, int intervalSeconds);  // negative
int StepOneHour(int intervalSeconds);

// The time the clipped samples of a value last: "5.0ms", "50ms", "0.20s"; "---" without clipping.
// `decimal` is the decimal sign of the language.
QString ClipTimeText(std::int32_t clipCount, QChar decimal = QLatin1Char('.'));

// Every calendar day from the start to the stop of a measurement (one entry when both lie on it).
std::vector<QDate> MeasurementDays(engine::TDateTime start, engine::TDateTime stop);

// Per column of an overview strip: the highest levels of the values falling into it and their marks.
struct OverviewColumn {
  double leq = 0, leqK = 0, peak = 0;
  std::uint32_t marks = 0;
};
std::vector<OverviewColumn> BuildOverview(const std::vector<engine::TSaveIT6>& values,
                                          const std::vector<std::uint32_t>& marks, int columns);

}  // namespace report
