#pragma once
// TMainInfo, what each display slot of the main window shows: the value text, its unit, the caption and the
// limit state, for every display type. Pure functions over the record and a snapshot of the levels,
// so that the panels, the web display and the tests all see the same thing.

#include <QString>
#include <cstdint>

#include "engine/clock.h"

namespace record {
class TDaten;
}

namespace ui {

// Display types a slot can show.
enum DisplayType : int {
  kDispNone = 0,
  kDispLeqK = 1,
  kDispLeq = 2,
  kDispLeqPercent = 3,
  kDispLeqExpected = 4,
  kDispLeqKExpected = 5,
  kDispMaxLeqK = 6,
  kDispMaxLeq = 7,
  kDispLeqDistance = 8,
  kDispLeqKDistance = 9,
  kDispLeqExpectedDistance = 10,
  kDispLeqKExpectedDistance = 11,
  kDispLeq120 = 12,
  kDispRmsFast = 13,
  kDispRmsSlow = 14,
  kDispLeqFull = 15,
  kDispPeak = 16,
  kDispBlockPeak = 17,
  kDispMeasurementPeak = 18,
  kDispPeakRmsFast = 19,
  kDispPeakRmsSlow = 20,
  kDispRmsSlowHold = 101,
  kDispDeltaRms = 102,
  kDispDeltaPeakRms = 103,
  kDispClockSeconds = 201,
  kDispClock = 202,
};

// Limit states of a displayed value: 0 no value, 1 normal, 2 warning, 3 over the limit, 4 and 5 the
// blinking forms of 2 and 3.
struct TMainInfo {
  QString mainText;  // "---" when there is no value
  QString unitText;
  int brushId = 0;
  double roughVal = -1;  // the level that decides the state; -1 when none
  QString caption;
};

// The levels at the moment of painting, as the main window reads them from the level store.
struct DisplayLevels {
  bool measuring = false;
  double leq = 0, leqK = 0, peak = 0;       // current levels in dB (0: none)
  double leqExpected = 0;                   // Leq at the end of the window if the level stays; <= 0 none
  double leqKExpected = 0;                  // the same computed from the short Leq
  double maxLeqK = 0, maxLeq = 0;
  engine::TDateTime maxLeqTime = 0;
  double leq120 = 0, leqFull = 0;
  double rmsFast = 0, rmsSlow = 0;          // amplitudes, full scale 1.0, of the Leq path
  double peakRmsFast = 0, peakRmsSlow = 0;  // of the peak path
  double rmsSlowHold = 0, peakRmsSlowHold = 0;
  double calOffsetDb = 0, peakCalOffsetDb = 0;  // full-scale amplitude to sound level
  bool peakCalibrated = true;
  double blockPeakMax = 0, measurementPeakMax = 0;
  engine::TDateTime blockPeakTime = 0, measurementPeakTime = 0;
  double leqFraction = 1.0;   // part of the Leq window filled so far (0..1)
  int leqKSeconds = -1;       // seconds in the short-Leq window so far (-1: full)
  engine::TDateTime now = 0;  // local time of the program clock
};

// The state of a value v against warning w and limit l with the blink setting (bit 4: blink over the
// limit; bits 0-3: blink this many dB below the limit).
int LimitState(double v, double warn, double limit, int blinkMode);
// The state to draw in a blink phase (the counter cycles 0..5): the blinking states show their colour
// while the counter is below 3 and the no-value colour otherwise.
int BlinkPhaseState(int state, int counter);
// Date and time as the interface language writes them (short date, hh:mm:ss).
QString DateTimeText(engine::TDateTime t, int lang);
// A level in the record's format: fixed point with `decimals`, or "---" outside 0.000001..200 dB.
QString FormatLevel(double db, int decimals);
// A level from an amplitude (full scale 1.0) plus the calibration offset; 0 when not measurable.
double AmplitudeLevel(double amplitude, double offsetDb);

// Whether samples still arrive: the input counts as stopped once its write position has not moved
// for kInputSilenceMs. Fed with the ring's write position and a monotonic time in ms.
class InputWatch {
 public:
  static constexpr std::int64_t kInputSilenceMs = 1000;
  // Returns whether the input is alive after this observation.
  bool Note(std::int32_t writePos, std::int64_t nowMs);
  bool alive() const { return alive_; }

 private:
  bool seen_ = false;
  bool alive_ = false;
  std::int32_t lastPos_ = 0;
  std::int64_t lastMoveMs_ = 0;
};

// The levels to show while no input arrives: nothing current (every running level, expectation and
// hold shows no value); the maxima of a measurement and its whole-measurement values stay.
DisplayLevels WithoutInput(DisplayLevels lv);

struct MainInfoOptions {
  int blinkMode = 0;     // BlinkMode
  int leqColorMode = 1;  // the active preset's colour mode of the Leq displays
  int langId = 2;
};

TMainInfo MakeMainInfo(int type, const record::TDaten& d, const DisplayLevels& lv, const MainInfoOptions& opt);

// Whether a display type has a value only while a measurement runs.
bool NeedsMeasurement(int type);

}  // namespace ui
