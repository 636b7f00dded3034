#pragma once
// The non-visual part of the program's start-up and shut-down around the measurement controller: the
// order in which the settings, presets, default record and run-state values are taken up, and put
// down again when the main window goes.

#include <QString>
#include <QStringList>

#include "control/controller.h"
#include "record/preset.h"

namespace control {

struct StartupResult {
  bool previousSettingsTaken = false;
  bool audioStartCrashed = false;      // IOStart was found set: the audio input falls back to none
  QString fileToOpen;                  // a measurement named on the command line (.rvm)
  QString presetFile;                  // a preset named on the command line (.rvo), remembered only
  InterruptedMeasurement interrupted;  // the restore dialog opens on it unless AutoStart
  bool calibrationValid = true;        // the reminder is shown only then
  QString reminder;                    // calibration/check reminder, empty when none is due
  bool autoStart = false;              // the measurement starts at once
};

// Start-up, in the main window's order: previous-generation settings (asked), IamRunning, command-line
// files, presets from the settings store, the default record (Default.rvm or a fresh one with the
// active preset), the file and calibration settings, the interrupted-measurement check, the crashed
// audio opening, the validation of the calibration values and the reminder text.
StartupResult startUp(MeasurementController& ctl, Settings& settings, const Folders& folders,
                      record::TRVPresetHandler& presets, record::Questions& questions,
                      const QStringList& arguments, QSettings* previousSettings = nullptr);

// Shut-down: presets and settings written, Default.rvm written from the default record,
// IamRunning := false. The level engine and audio are stopped by their owners before.
void shutDown(MeasurementController& ctl, Settings& settings, record::TRVPresetHandler& presets);

}  // namespace control
