/*
 * Turns a record's stored single values into what the viewer needs besides drawing: one mark mask
 * per value, row jumps over runs of marks, hour steps, the clipped-time text, the calendar days
 * covered and a strip of column maxima. The vector BuildMarkList returns is indexed like the
 * values, and NextMarked, PreviousMarked and BuildOverview read it. No function keeps state
 * between calls.
 */
#include "report/viewer_model.h"

#include <algorithm>
#include <cmath>

#include "record/daten.h"
#include "record/wall_clock.h"

namespace report {

namespace {
// Each counted clipped sample is taken to last one sample period at 48 kHz.
constexpr double kClipSampleSeconds = 1.0 / 48000.0;
}  // namespace

// A quantity is compared only when ForceProt is true for its index (0 Leq, 1 short Leq, 2 peak).
// Only a strict excess over the real limit marks it. Clipping is marked whether or not anything is
// judged.
std::vector<std::uint32_t> BuildMarkList(const record::TDaten& d, const std::vector<engine::TSaveIT6>& values) {
  const bool judgeLeq = d.ForceProt(0), judgeLeqK = d.ForceProt(1), judgePeak = d.ForceProt(2);
  const double rLeq = d.GetRealLeqLimit(), rLeqK = d.GetRealLeqKLimit(), rPeak = d.GetRealPeakLimit();
  std::vector<std::uint32_t> marks(values.size(), 0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const engine::TSaveIT6& v = values[i];
    std::uint32_t m = 0;
    if (judgeLeq && v.leq > rLeq) m |= kMarkLeq;
    if (judgeLeqK && v.LeqK > rLeqK) m |= kMarkLeqK;
    if (judgePeak && v.Peak > rPeak) m |= kMarkPeak;
    if (v.clipCount > 0) m |= kMarkClip;
    marks[i] = m;
  }
  return marks;
}

int NextMarked(const std::vector<std::uint32_t>& marks, int row) {
  const int n = static_cast<int>(marks.size());
  if (row < 0 || row >= n) return row;
  // From an unmarked row the first loop does nothing. Example: for marks 0,5,5,0,8, row 1 gives 4.
  // Row 4 has no later run, so 4 is returned unchanged.
  int i = row;
  while (i < n && marks[i] != 0) ++i;  // the run the list stands in
  while (i < n && marks[i] == 0) ++i;  // the quiet stretch after it
  return i < n ? i : row;
}

int PreviousMarked(const std::vector<std::uint32_t>& marks, int row) {
  const int n = static_cast<int>(marks.size());
  // Row 0 has nothing before it.
  if (row <= 0 || row >= n) return row;
  int i = row;
  while (i >= 0 && marks[i] != 0) --i;  // back over the run the list stands in
  while (i >= 0 && marks[i] == 0) --i;  // and over the quiet stretch before it
  // Example: for marks 8,8,0,5, row 3 steps back to 1 and then on to 0.
  if (i < 0) return row;
  while (i > 0 && marks[i - 1] != 0) --i;  // to the first value of the previous run
  return i;
}

int StepToNextHour(int secondsPastHour, int intervalSeconds) {
  if (intervalSeconds <= 0) return 0;
  // The rest of the hour in rows, rounded to the nearest row: 1800 s past the hour with 600 s
  // values gives 3.
  return static_cast<int>(std::lround(double(3600 - secondsPastHour) / intervalSeconds));
}

int StepToThisHour(int secondsPastHour, int intervalSeconds) {
  if (intervalSeconds <= 0) return 0;
  // A list already on the full hour steps back a whole hour rather than 0.
  if (secondsPastHour == 0) return -StepOneHour(intervalSeconds);
  return -static_cast<int>(std::lround(double(secondsPastHour) / intervalSeconds));
}

int StepOneHour(int intervalSeconds) {
  if (intervalSeconds <= 0) return 0;
  // A non-positive interval gives no step; 3600/7 rounds to 514 rows.
  return static_cast<int>(std::lround(3600.0 / intervalSeconds));
}

QString ClipTimeText(std::int32_t clipCount, QChar decimal) {
  if (clipCount <= 0) return QStringLiteral("---");
  // Example: 240 samples give "5.0 ms", 2400 give "50 ms" and 9600 give "0.20 s".
  const double t = clipCount * kClipSampleSeconds;
  QString s;
  if (t < 0.01)
    s = QString::number(t * 1000.0, 'f', 1) + QStringLiteral(" ms");
  else if (t < 0.1)
    s = QString::number(std::lround(t * 1000.0)) + QStringLiteral(" ms");
  else
    s = QString::number(t, 'f', 2) + QStringLiteral(" s");
  s.replace(QLatin1Char('.'), decimal);
  return s;
}

std::vector<QDate> MeasurementDays(engine::TDateTime start, engine::TDateTime stop) {
  std::vector<QDate> days;
  const QDate first = record::wallClock(start).date();
  QDate last = record::wallClock(stop).date();
  // An unreadable start yields no days.
  if (!first.isValid()) return days;
  // An unreadable stop, or one before the start, yields only the start day.
  if (!last.isValid() || last < first) last = first;
  for (QDate d = first; d <= last && days.size() < 3700; d = d.addDays(1)) days.push_back(d);
  return days;
}

std::vector<OverviewColumn> BuildOverview(const std::vector<engine::TSaveIT6>& values,
                                          const std::vector<std::uint32_t>& marks, int columns) {
  std::vector<OverviewColumn> cols;
  const std::size_t n = values.size();
  if (columns <= 0 || n == 0) return cols;
  // Columns that receive no value (more columns than values) keep zero levels and no marks.
  cols.resize(static_cast<std::size_t>(columns));
  std::vector<bool> filled(cols.size(), false);
  for (std::size_t i = 0; i < n; ++i) {
    // Example: 10 values over 4 columns land in columns 0,0,0,1,1,2,2,2,3,3.
    const std::size_t c = std::min(cols.size() - 1, i * cols.size() / n);
    OverviewColumn& o = cols[c];
    // The stored records are packed: their fields are read by value, never bound to a reference.
    const double leq = values[i].leq, leqK = values[i].LeqK, peak = values[i].Peak;
    // The first value overwrites the zero defaults, so negative levels such as dBFS still become
    // the column maximum.
    if (!filled[c]) {
      o.leq = leq; o.leqK = leqK; o.peak = peak;
      filled[c] = true;
    } else {
      o.leq = std::max(o.leq, leq); o.leqK = std::max(o.leqK, leqK); o.peak = std::max(o.peak, peak);
    }
    // When marks is shorter than values, the later values add levels but no marks.
    if (i < marks.size()) o.marks |= marks[i];
  }
  return cols;
}

}  // namespace report
