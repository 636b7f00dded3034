#pragma once
// The non-visual part of the program's start-up and shut-down around the measurement controller: the
// order in which the settings, presets, default record and run-state values are taken up, the start-up
// continuation with its questions, and what is put down again when the main window goes. The desktop
// program and the headless measurement start through the same two calls; what differs (a restore
// window or a line on the terminal, a deferred automatic start, ...) comes in through StartupSteps
// and the questions interface.

#include <QString>
#include <QStringList>
#include <functional>

#include "control/controller.h"
#include "record/preset.h"

namespace control {

struct StartupResult {
  bool previousSettingsTaken = false;
  bool audioStartCrashed = false;      // IOStart was found set: the audio input falls back to none
  QString fileToOpen;                  // a measurement named on the command line (.rvm)
  QString presetFile;                  // a preset named on the command line (.rvo), remembered only
  InterruptedMeasurement interrupted;  // the restore window opens on it unless AutoStart
  bool autoStart = false;              // the measurement starts at once
  // --- filled by the continuation ---
  QString restoredFile;                // the measurement the restore window wrote
  bool correctionsCleared = false;     // the correction question was answered with "clear"
  bool inputRuns = false;              // an audio input runs after the audio step
  bool audioConfigurationOffered = false;
  bool calibrationValid = true;        // the reminder is shown only then
  QString reminder;                    // calibration/check reminder, empty when none is due
};

// What the program around the start-up does at the steps of the continuation. Every step may stay
// empty; the continuation then goes on to the next one.
struct StartupSteps {
  // The restore window on the folder the backups were moved to; answers the file it wrote (empty when
  // the user restored nothing).
  std::function<QString(const QString& folder)> restoreWindow;
  // The measurement-location store: whether it holds an entry, and emptying it.
  std::function<bool()> hasMeasurementLocations;
  std::function<void()> clearMeasurementLocations;
  // An audio file named on the command line is the configured input: the audio configuration is not
  // offered then, whatever became of the file.
  bool inputGiven = false;
  // Opens the audio input (the given file or the configured device) unless it runs already; answers
  // whether an input runs.
  std::function<bool()> openInput;
  // The audio configuration, offered when no device is set or the device is gone; answers whether
  // an input runs afterwards.
  std::function<bool()> audioConfiguration;
  // The basic setup, offered while `Grundeinstellung` is false.
  std::function<void()> basicSetup;
  // The power-supply check of the power guard.
  std::function<void()> powerSupplyCheck;
  // The automatic start (`AutoStart`).
  std::function<void()> startMeasurement;
  // Shows a measurement file: the one just restored, or the one named on the command line.
  std::function<void(const QString& file)> openMeasurementFile;
};

// Start-up, in the main window's order: previous-generation settings (asked), IamRunning, command-line
// files, presets from the settings store, the default record (Default.rvm or a fresh one with the
// active preset), the file and calibration settings, the active preset applied; then the first step
// of the continuation, the interrupted-measurement check, so that the backups of a measurement that
// did not end are moved out of reach before anything else runs; and the crashed audio opening.
StartupResult startUp(MeasurementController& ctl, Settings& settings, const Folders& folders,
                      record::TRVPresetHandler& presets, record::Questions& questions,
                      const QStringList& arguments, QSettings* previousSettings = nullptr);

// The start-up continuation, in its order: the restore window (unless AutoStart), the correction
// question, the audio input or the audio configuration, the validation of the calibration values,
// the display record, the basic setup, the power-supply check; then the automatic start, or the
// measurement file of the command line and the time-server check; last the calibration reminder.
void continueStartUp(MeasurementController& ctl, Settings& settings, record::Questions& questions,
                     StartupResult& r, const StartupSteps& steps);

// Shut-down: presets and settings written, Default.rvm written from the default record,
// IamRunning := false. The level engine and audio are stopped by their owners before.
void shutDown(MeasurementController& ctl, Settings& settings, record::TRVPresetHandler& presets);

}  // namespace control
