#include "calibration/calibration_command.h"

#include <QFileInfo>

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
  a.channel = a.ioMode == 2 ? s.get(key::WasKanal) : s.get(key::Kanal);
  a.asioGuid = s.get(key::AsioGuid);
  a.wasIn = s.get(key::wasIn);
  return a;
}

QString calibratorTextFor(const record::TDaten& d, const CalCommand& cmd) {
  return cmd.check ? d.GetOffDeviceText() : d.GetCalText();
}

bool prepareCalibration(CalibrationWizard& w, record::TDaten& d, const CalCommand& cmd, int micConfig,
                        double currentNominal, QString& error) {
  if (d.GetSplRef(record::kRefCalibration) <= 0) d.SetSplRef(record::kRefCalibration, currentNominal);
  if (cmd.check && !cmd.before) {
    d.SetSplRef(record::kRefCheckAfter, d.GetSplRef(record::kRefLast));
    w.SetMode(0, d.GetSplRef(record::kRefLast), d.GetLastOffTime(), 0, d.GetCalVal(), kCheckAfter, false, 0.0, 0.0,
              d.GetPreviousValue());
  } else if (cmd.check) {
    if (d.GetSplRef(record::kRefCheckBefore) <= 0) d.SetSplRef(record::kRefCheckBefore, currentNominal);
    w.SetMode(0, d.GetSplRef(record::kRefCheckBefore), d.GetCalTime(), 0, d.GetCalVal(), kCheckBefore, false, 0.0,
              0.0, 0.0);
  } else if (micConfig == 1 || micConfig == 3) {
    w.SetMode(micConfig == 3 ? 1 : 0, d.GetSplRef(record::kRefCalibration), d.GetCalTime(), d.GetCalArt(),
              d.GetCalVal(), kCalRun, false, d.GetVMicCalDate(), d.GetVMicCalVal(), 0.0);
  } else {
    error = QStringLiteral("Invalid Mic Configuration, ID: ") + QString::number(micConfig);
    return false;
  }
  w.SetRecordCalTime(d.GetCalTime());
  w.SetCalibratorText(calibratorTextFor(d, cmd));
  w.EnableModeSelect(!cmd.check);
  w.EnableCalibratorEdit(cmd.before);
  return true;
}

namespace {

void rememberAudioSetting(Settings& s, const CalAudioSetting& a) {
  s.set(key::KalIODev, a.device);
  s.set(key::KalIOMode, a.ioMode);
  s.set(key::KalC1, a.channel);
  s.set(key::KalWasVol, 65551);
  switch (a.ioMode) {
    case 0: s.set(key::KalIOID, a.waveId); break;
    case 1:
      s.set(key::KalAsioIn, a.asioIn);
      s.set(key::KalAsioGuid, a.asioGuid);
      break;
    case 2:
      s.set(key::KalWasIn, a.wasIn);
      s.set(key::KalWasVol, a.wasVolume);
      break;
    default: break;
  }
  s.sync();
}

}  // namespace

CalStored storeCalibration(const CalibrationWizard& w, const CalCommand& cmd, MeasurementController& controller,
                           Settings& settings, record::TCalLog& log, const QString& logPath,
                           const CalAudioSetting& audio, engine::TDateTime now) {
  record::TDaten& d = controller.defaultRecord();
  CalStored out;
  // 1.
  d.SetCalArt(w.GetKalArtId());
  const double ref = w.GetRefVal();
  // 2.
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
  // 3.
  out.deviation = w.GetCalM() - d.GetCalVal();
  // 4.
  rememberAudioSetting(settings, audio);
  // 5.
  const engine::TDateTime accepted = w.GetCTM() > 0 ? w.GetCTM() : now;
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
    if (w.newCalMode() == 1 && w.GetCTR() > 0) {
      d.SetVMicCal(w.GetCalR());
      d.SetVMicCalTime(w.GetCTR());
    }
    out.logKind = record::kCalKindCalibration;
    out.editorMode = 1;
  }
  // 6.
  d.SetCopyMode(d.GetCopyMode() & ~kCopyModeCalibration);
  out.defaultSaved = controller.saveDefaultRecord();
  // 7.
  if (w.GetKalArtId() == 0 && !w.OnlyRef()) {
    const QString remark = record::TCalLog::PresetRemark(&d, settings.get(key::clModePreset));
    const double volume = audio.ioMode == 2 ? audio.wasVolume : record::kNoVolumeControl;
    if (cmd.check) {
      out.logId = log.AddOff(out.deviation, w.GetCalibratorText(), remark, audio.device, out.logKind, volume, accepted);
      out.logDifference = out.deviation;
    } else {
      out.logDifference =
          log.AddKal(w.GetCalM(), w.GetCalibratorText(), remark, audio.device, out.logKind, volume, accepted);
      out.logId = log.NumEntries() - 1;
    }
    out.logSaved = log.SaveData(logPath);
    const int rule = cmd.before ? settings.get(key::clModePre) : settings.get(key::clModePost);
    out.remarkEditor = record::TCalLog::ShowEdit(out.logDifference, rule);
  }
  return out;
}

QString calLogPath(const Folders& folders) { return folders.basisPfad + QStringLiteral("/") + QLatin1String(kCalLogName); }

record::CalLogLoad loadCalLog(record::TCalLog& log, const Folders& folders) {
  const QString own = calLogPath(folders);
  const QString previous = folders.previousBasisPfad() + QStringLiteral("/") + QLatin1String(kCalLogName);
  if (!QFileInfo::exists(own) && QFileInfo::exists(previous)) return log.LoadData(previous);
  return log.LoadData(own);
}

}  // namespace control
