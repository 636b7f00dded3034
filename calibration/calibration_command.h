#pragma once
// The main window's calibration command without its window: how a run of the wizard is prepared
// from the record, and where an accepted result is stored — the record and the default record, the
// calibration's audio setting in the settings (which the readiness check compares with the current
// one), and the calibration log. The desktop program and `auralon-cli calibrate` both go through here.

#include <QString>
#include <cstdint>

#include "calibration/calibration_wizard.h"
#include "engine/clock.h"
#include "record/cal_log.h"

namespace engine {
class TCalcer;
}
namespace record {
class TDaten;
class TCalLog;
}  // namespace record

namespace control {

class MeasurementController;
class Settings;
struct Folders;

// Which run: a calibration before the measurement, or a function check before or after it.
struct CalCommand {
  bool before = true;
  bool check = false;
  int kalPos() const { return check ? (before ? kCheckBefore : kCheckAfter) : kCalRun; }
  static CalCommand calibration() { return {true, false}; }
  static CalCommand checkBefore() { return {true, true}; }
  static CalCommand checkAfter() { return {false, true}; }
};

// While it lives, the calculation reads relative to full scale (offsets 0, peak window 2 samples,
// short Leq 10 s); the previous settings come back when it ends. Both reset the calculator.
class CalibrationSettingsScope {
 public:
  explicit CalibrationSettingsScope(MeasurementController& controller, engine::TCalcer* calcer,
                                    std::int32_t timeOffsetMs = 0);
  ~CalibrationSettingsScope();
  CalibrationSettingsScope(const CalibrationSettingsScope&) = delete;
  CalibrationSettingsScope& operator=(const CalibrationSettingsScope&) = delete;

 private:
  MeasurementController& controller_;
  engine::TCalcer* calcer_;
  std::int32_t offset_;
};

// The audio setting a calibration belongs to.
struct CalAudioSetting {
  QString device;        // the device name as the record's sound card text gives it
  int ioMode = 0;        // 0 wave, 1 low-latency, 2 audio session
  bool channel = false;  // the channel switch of the driver kind
  int waveId = -1;
  QString asioIn, asioGuid;
  QString wasIn;
  int wasVolume = engine::kNoVolume;
  // The current one, from the audio settings.
  static CalAudioSetting fromSettings(const Settings& s, const QString& device);
};

// The wizard set up from the record. False (and `error` the message, titled "Start
// Calibration") for a microphone configuration other than 1 or 3.
bool prepareCalibration(CalibrationWizard& w, record::TDaten& d, const CalCommand& cmd, int micConfig,
                        double currentNominal, QString& error);
// The calibrator text passed to the wizard: a check's device text or the calibration's.
QString calibratorTextFor(const record::TDaten& d, const CalCommand& cmd);

// What storing an accepted run gave.
struct CalStored {
  int logKind = 0;              // 1, 8 or 16
  double deviation = 0.0;       // the new value minus the record's calibration before
  double logDifference = 0.0;   // a calibration against the last one in the log
  int logId = -1;               // the new log entry, -1 when none was made
  bool remarkEditor = false;    // the remark rule asks to open the editor for it
  int editorMode = 0;           // 1 calibration, 2 check before, 3 check after
  bool defaultSaved = false;
  bool logSaved = false;
};

// Stores an accepted run: when the wizard returned OK, or M was accepted in a run of both microphones.
CalStored storeCalibration(const CalibrationWizard& w, const CalCommand& cmd, MeasurementController& controller,
                           Settings& settings, record::TCalLog& log, const QString& logPath,
                           const CalAudioSetting& audio, engine::TDateTime now);

// The calibration log's file, and where an older installation kept it.
QString calLogPath(const Folders& folders);
// Loads the log at start-up: the data folder's file, else the previous installation's.
record::CalLogLoad loadCalLog(record::TCalLog& log, const Folders& folders);

}  // namespace control
