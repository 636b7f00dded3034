#include "control/lifecycle.h"

#include "control/readiness.h"
#include "texts/texts.h"

namespace control {

StartupResult startUp(MeasurementController& ctl, Settings& settings, const Folders& folders,
                      record::TRVPresetHandler& presets, record::Questions& questions,
                      const QStringList& arguments, QSettings* previousSettings) {
  StartupResult r;
  folders.create();
  if (previousSettings) r.previousSettingsTaken = offerPreviousSettings(*previousSettings, settings, folders, questions);
  texts::SetCurrentLangId(settings.langAtEntry());

  presets.SetCurrent(record::TRVPresetHandler::kDinId);
  presets.GetPresetIntern(settings.store());
  ctl.setActivePreset(presets.GetPreset(record::TRVPresetHandler::kCurrentId));

  settings.set(key::IamRunning, true);
  settings.sync();

  for (const QString& a : arguments) {
    if (a.endsWith(QStringLiteral(".RVM"), Qt::CaseInsensitive)) r.fileToOpen = a;
    else if (a.endsWith(QStringLiteral(".RVO"), Qt::CaseInsensitive)) r.presetFile = a;
  }

  ctl.loadDefaultRecord();
  ctl.readSettings();
  ctl.ApplyActivePreset();

  r.autoStart = ctl.autoStart;
  r.interrupted = ctl.detectInterrupted();
  r.audioStartCrashed = settings.recoverFromCrashedAudioStart();
  r.calibrationValid = ctl.validateCalibration(true);
  ctl.defaultRecord().CopyTo(ctl.displayRecord());

  if (r.calibrationValid) {
    const record::TDaten& d = ctl.defaultRecord();
    ReminderInputs in;
    in.kalErinnern = settings.get(key::kalErinnern);
    in.kalIntervall = settings.get(key::kalIntervall);
    in.offErinnern = settings.get(key::offErinnern);
    in.offIntervall = settings.get(key::offIntervall);
    in.calTime = d.GetCalTime();
    in.offTimeVor = d.GetOffTimeVor();
    in.offTimeNach = d.GetOffTimeNach();
    in.now = d.clock().nowLocal();
    r.reminder = calibrationReminder(in, texts::CurrentLangId());
    if (r.reminder.size() <= 1) r.reminder.clear();
  }
  return r;
}

void shutDown(MeasurementController& ctl, Settings& settings, record::TRVPresetHandler& presets) {
  presets.SavePresetIntern(settings.store());
  ctl.writeStartSettings();
  ctl.saveDefaultRecord();
  settings.set(key::IamRunning, false);
  settings.sync();
}

}  // namespace control
