#pragma once
// One calibration or function check without windows: the wizard's model driven by the station on an
// audio file (as fast as it can be read) or a live input (in real time), accepted as "Apply" would
// accept it, and stored where the desktop program stores it. `auralon-cli calibrate` and the tests
// run it.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "calibration/calibration_command.h"
#include "control/folders.h"
#include "control/settings.h"
#include "record/questions.h"

namespace control {

struct HeadlessCalOptions {
  QString input;            // audio file replayed as the calibrator signal
  int ioMode = -1;          // live capture: 0 wave, 1 low-latency, 2 session
  QString device;           // live capture device; empty: the configured one
  double ref = 94.0;        // the calibrator's nominal level (dB)
  CalCommand command = CalCommand::calibration();
  std::optional<QString> calibrator;  // the calibrator's description; none: the record's
  bool referenceMic = false;
  QString instanceFolder;   // where the single-instance lock lives; empty: default
  int maxPreCheckTicks = 80;  // 20 s for the pre-check to offer the start
};

struct HeadlessCalResult {
  int exitCode = 0;
  QString reason;           // why the run failed
  double value = 0.0;       // calibration value, or a check's deviation
  double crest = 0.0;
  double maxLevel = 0.0;
  double logDifference = 0.0;
  QStringList warnings;
  engine::TDateTime time = 0.0;
  CalStored stored;
};

HeadlessCalResult runHeadlessCalibration(const HeadlessCalOptions& options, Settings& settings, const Folders& folders,
                                         record::Questions& questions,
                                         const std::function<void(const QString&)>& printError);

}  // namespace control
