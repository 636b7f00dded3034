#pragma once
// What the main window is doing, as the measurement controller keeps it (statusMessung). The audio
// layer reads it before it switches the test noise; outside the program it is shown as its number.

namespace engine {

enum MeasureState : int {
  kStateIdle = 0,
  kStateSearch = 1,          // loudest-place search running, the test-noise output is open
  kStateMeasuring = 2,
  kStateCalRemote = 3,       // the calibration window is open and allows remote control
  kStateSearchNoise = 4,     // loudest-place search with the test noise switched on
  kStateCorrRemote = 5,      // the correction-value window is open and allows remote control
  kStateDialogOpen = 6,      // options, or a calibration or correction window without remote control
};

}  // namespace engine
