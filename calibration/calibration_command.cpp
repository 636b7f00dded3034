/*
 * Sets up the calibration wizard from the record's stored references and times, and writes an
 * accepted run back into the program's state. storeCalibration keeps a fixed order: reference
 * values and texts go into the record, the audio setting into the settings, the run's value and
 * time into the record, the default record is saved, and only then is a log entry made and the log
 * saved. The deviation it reports is read between the first and the third of these steps, while
 * the record still holds the old calibration. CalibrationSettingsScope brackets a run with the
 * controller's calibration settings, and loadCalLog picks which log file to read at start-up.
 */
#include "calibration/calibration_command.h"

#include <QFileInfo>

#include "audio/audio_config.h"
#include "control/controller.h"
#include "engine/calcer.h"
#include "control/folders.h"
#include "control/setting_keys.h"
#include "control/settings.h"
#include "record/cal_log.h"
#include "record/daten.h"

namespace control {

namespace {
constexpr const char* kCalLogName = "CalLog.RVL";
// The copy mode's bit that says the calibration was taken over from another file.
constexpr int kCopyModeCalibration = 1;
}  // namespace

// The calibration settings are switched on before the calculator is reset, so that the reset
// already runs with them; the destructor restores the settings first and then resets again with
// the same offset. A null calculator only switches the settings.
CalibrationSettingsScope::CalibrationSettingsScope(MeasurementController& controller, engine::TCalcer* calcer,
                                                   std::int32_t timeOffsetMs)
    : controller_(controller), calcer_(calcer), offset_(timeOffsetMs) {
  controller_.setCalibrationSettings(true);
  if (calcer_) calcer_->ResetCalculation(offset_);
}

CalibrationSettingsScope::~CalibrationSettingsScope() {
  controller_.setCalibrationSettings(false);
  if (calcer_) calcer_->ResetCalculation(offset_);
}

CalAudioSetting CalAudioSetting::fromSettings(const Settings& s, const QString& device) {
  CalAudioSetting a;
  a.device = device;
  a.ioMode = s.get(key::IOMode);
  a.waveId = s.get(key::WaveID);
  // The channel switch comes from a different key for the audio session mode than for every other
  // mode.
  a.channel = a.ioMode == audio::kIoWas ? s.get(key::WasKanal) : s.get(key::Kanal);
  a.asioGuid = s.get(key::AsioGuid);
  a.wasIn = s.get(key::wasIn);
  return a;
}

QString calibratorTextFor(const record::TDaten& d, const CalCommand& cmd) {
  return cmd.check ? d.GetOffDeviceText() : d.GetCalText();
}

bool prepareCalibration(CalibrationWizard& w, record::TDaten& d, const CalCommand& cmd, int micConfig,
                        double currentNominal, QString& error) {
  // A calibration reference of zero or below counts as unset and takes the current nominal level,
  // before any branch below reads it.
  if (d.GetSplRef(record::kRefCalibration) <= 0) d.SetSplRef(record::kRefCalibration, currentNominal);
  // A check after the measurement copies the last reference into the check-after slot, and the
  // wizard compares against the last check time and the previous value.
  if (cmd.check && !cmd.before) {
    d.SetSplRef(record::kRefCheckAfter, d.GetSplRef(record::kRefLast));
    CalSetup s;
    s.lastRefVal = d.GetSplRef(record::kRefLast);
    s.lastCalTimeM = d.GetLastOffTime();
    s.lastKalVal = d.GetCalVal();
    s.kalPos = kCheckAfter;
    s.previousVal = d.GetPreviousValue();
    w.SetMode(s);
  } else if (cmd.check) {
    // A check before the measurement gets its own reference, defaulted to the current nominal
    // level when it is unset.
    if (d.GetSplRef(record::kRefCheckBefore) <= 0) d.SetSplRef(record::kRefCheckBefore, currentNominal);
    CalSetup s;
    s.lastRefVal = d.GetSplRef(record::kRefCheckBefore);
    s.lastCalTimeM = d.GetCalTime();
    s.lastKalVal = d.GetCalVal();
    s.kalPos = kCheckBefore;
    w.SetMode(s);
  } else if (micConfig == 1 || micConfig == 3) {
    CalSetup s;
    s.newCalMode = micConfig == 3 ? 1 : 0;
    s.lastRefVal = d.GetSplRef(record::kRefCalibration);
    s.lastCalTimeM = d.GetCalTime();
    s.berechnungsArt = d.GetCalArt();
    s.lastKalVal = d.GetCalVal();
    s.kalPos = kCalRun;
    s.lastCalTimeR = d.GetVMicCalDate();
    s.lastCalValR = d.GetVMicCalVal();
    w.SetMode(s);
  } else {
    // Returns before the record's calibration time and the calibrator text reach the wizard, so a
    // rejected configuration leaves the wizard with no mode set.
    error = QStringLiteral("Invalid Mic Configuration, ID: ") + QString::number(micConfig);
    return false;
  }
  w.SetRecordCalTime(d.GetCalTime());
  w.SetCalibratorText(calibratorTextFor(d, cmd));
  // Only a calibration may choose its kind; the calibrator may be edited only in runs before the
  // measurement, so a check after it keeps the text it was checked with.
  w.EnableModeSelect(!cmd.check);
  w.EnableCalibratorEdit(cmd.before);
  return true;
}

namespace {

// KalWasVol is first set to the no-volume value, so a mode other than the audio session never
// keeps the volume of an earlier session calibration; sync writes the keys out at once.
void rememberAudioSetting(Settings& s, const CalAudioSetting& a) {
  s.set(key::KalIODev, a.device);
  s.set(key::KalIOMode, a.ioMode);
  s.set(key::KalC1, a.channel);
  s.set(key::KalWasVol, engine::kNoVolume);
  switch (a.ioMode) {
    case audio::kIoWave: s.set(key::KalIOID, a.waveId); break;
    case audio::kIoAsio:
      s.set(key::KalAsioIn, a.asioIn);
      s.set(key::KalAsioGuid, a.asioGuid);
      break;
    case audio::kIoWas:
      s.set(key::KalWasIn, a.wasIn);
      s.set(key::KalWasVol, a.wasVolume);
      break;
    default: break;
  }
  s.sync();
}

}  // namespace

namespace {

// The calibration kind, the calibrator's text and its nominal level go into the record.
void storeReferenceValues(const CalibrationWizard& w, const CalCommand& cmd, record::TDaten& d) {
  // A check files its text as the device text and moves only the check references (both for a
  // check before, only the after one for a check after). A calibration sets all three references,
  // so the next checks start from its nominal level.
  d.SetCalArt(w.GetKalArtId());
  const double ref = w.GetRefVal();
  if (cmd.check) {
    d.SetOffDeviceText(w.GetCalibratorText());
    if (cmd.before) d.SetSplRef(record::kRefCheckBefore, ref);
    d.SetSplRef(record::kRefCheckAfter, ref);
  } else {
    d.SetCalText(w.GetCalibratorText());
    d.SetRechMax(w.GetCalM());
    d.SetSplRef(record::kRefCheckBefore, ref);
    d.SetSplRef(record::kRefCheckAfter, ref);
    d.SetSplRef(record::kRefCalibration, ref);
  }
}

// A check stores its deviation and time; a calibration its value and time, for each microphone run.
void storeResult(const CalibrationWizard& w, const CalCommand& cmd, record::TDaten& d, engine::TDateTime accepted,
                 CalStored& out) {
  // The editor modes 1, 2 and 3 match the CalStored field's meaning; the log kind says which list
  // of the calibration log the entry belongs to.
  if (cmd.check && cmd.before) {
    d.SetOffTimeVor(accepted);
    d.SetOffValVor(out.deviation);
    out.logKind = record::kCalKindCheckBefore;
    out.editorMode = 2;
  } else if (cmd.check) {
    d.SetOffTimeNach(accepted);
    d.SetOffValNach(out.deviation);
    out.logKind = record::kCalKindCheckAfter;
    out.editorMode = 3;
  } else {
    // A run of the reference microphone alone leaves the measurement microphone's calibration as it was
    // (its accept time would otherwise date an old value anew).
    if (!w.OnlyRef()) {
      d.SetCalTime(accepted);
      d.SetCalVal(w.GetCalM());
    }
    // The reference microphone's value is stored only in the two-microphone mode, and only when
    // the wizard has an accept time for it.
    if (w.newCalMode() == 1 && w.GetCTR() > 0) {
      d.SetVMicCal(w.GetCalR());
      d.SetVMicCalTime(w.GetCTR());
    }
    out.logKind = record::kCalKindCalibration;
    out.editorMode = 1;
  }
}

// Runs with a calibrator on the measurement microphone enter the calibration log, which is saved, and
// the remark rule of the run's side says whether the remark editor opens.
void enterIntoLog(const CalibrationWizard& w, const CalCommand& cmd, const record::TDaten& d, Settings& settings,
                  record::TCalLog& log, const QString& logPath, const CalAudioSetting& audio,
                  engine::TDateTime accepted, CalStored& out) {
  // Only runs with a calibrator (kind 0) that include the measurement microphone go into the log;
  // a comparison or a reference-only run returns with logId still -1.
  if (w.GetKalArtId() != 0 || w.OnlyRef()) return;
  const QString remark = record::TCalLog::PresetRemark(&d, settings.get(key::clModePreset));
  const double volume = audio.ioMode == audio::kIoWas ? audio.wasVolume : double{engine::kNoVolume};
  if (cmd.check) {
    // For a check the log difference is the run's deviation; for a calibration it is what AddKal
    // returns, and the new entry is taken to be the log's last one.
    out.logId = log.AddOff(out.deviation, w.GetCalibratorText(), remark, audio.device, out.logKind, volume, accepted);
    out.logDifference = out.deviation;
  } else {
    out.logDifference =
        log.AddKal(w.GetCalM(), w.GetCalibratorText(), remark, audio.device, out.logKind, volume, accepted);
    out.logId = log.NumEntries() - 1;
  }
  out.logSaved = log.SaveData(logPath);
  const int rule = cmd.before ? settings.get(key::clModePre) : settings.get(key::clModePost);
  // A run before the measurement (calibration or check before) uses the pre rule, a check after it
  // the post rule.
  out.remarkEditor = record::TCalLog::ShowEdit(out.logDifference, rule);
}

}  // namespace

CalStored storeCalibration(const CalibrationWizard& w, const CalCommand& cmd, MeasurementController& controller,
                           Settings& settings, record::TCalLog& log, const QString& logPath,
                           const CalAudioSetting& audio, engine::TDateTime now) {
  record::TDaten& d = controller.defaultRecord();
  CalStored out;
  storeReferenceValues(w, cmd, d);
  // Read before storeResult overwrites the calibration value: wizard 12.40 against record 12.10
  // gives a deviation of 0.30.
  out.deviation = w.GetCalM() - d.GetCalVal();
  rememberAudioSetting(settings, audio);
  // A wizard accept time of zero or below falls back to the caller's clock value.
  const engine::TDateTime accepted = w.GetCTM() > 0 ? w.GetCTM() : now;
  storeResult(w, cmd, d, accepted, out);
  // The calibration is now the record's own, not one taken over from another file.
  d.SetCopyMode(d.GetCopyMode() & ~kCopyModeCalibration);
  // The default record is saved before the log is written, so a failing log save still leaves the
  // record stored; each outcome is reported separately.
  out.defaultSaved = controller.saveDefaultRecord();
  enterIntoLog(w, cmd, d, settings, log, logPath, audio, accepted, out);
  return out;
}

QString calLogPath(const Folders& folders) { return folders.basisPfad + QStringLiteral("/") + QLatin1String(kCalLogName); }

record::CalLogLoad loadCalLog(record::TCalLog& log, const Folders& folders) {
  const QString own = calLogPath(folders);
  const QString previous = folders.previousBasisPfad() + QStringLiteral("/") + QLatin1String(kCalLogName);
  // The previous installation's file is read only when the own file is missing and the previous
  // one exists; in every other case the own path is loaded, missing or not, and LoadData's result
  // tells the caller.
  if (!QFileInfo::exists(own) && QFileInfo::exists(previous)) return log.LoadData(previous);
  return log.LoadData(own);
}

}  // namespace control
