#include "control/lifecycle.h"

#include <cmath>

#include "control/readiness.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace control {
namespace {

namespace id = texts::id;
using texts::MainText;

// The restore window, unless the program starts measuring on its own: an automatic start must not
// wait for somebody to answer. The backups are safe in their folder either way.
void offerRestore(StartupResult& r, const StartupSteps& steps) {
  if (!r.interrupted.found || r.autoStart || !steps.restoreWindow) return;
  r.restoredFile = steps.restoreWindow(r.interrupted.restorePfad);
}

bool correctionsExist(const record::TDaten& d, const StartupSteps& steps) {
  for (int f : {record::kFilterA, record::kFilterC, record::kFilterZ})
    if (d.GetKorrVal(f) != 0.0) return true;
  return steps.hasMeasurementLocations && steps.hasMeasurementLocations();
}

// Corrections belong to one place and one set-up: a new session is asked whether they still apply.
// Not after a run that ended while measuring (the same show goes on), and not for an automatic start.
void askAboutCorrections(MeasurementController& ctl, const Settings& settings, record::Questions& questions,
                         StartupResult& r, const StartupSteps& steps) {
  if (r.autoStart || !settings.get(key::CheckStart) || settings.get(key::Laeuft))
    return;
  record::TDaten& d = ctl.defaultRecord();
  if (!correctionsExist(d, steps)) return;
  const record::MessageQuestion q{MainText(id::kClearCorrectionsQuestion), MainText(id::kProgramName), MainText(id::kClear), {},
                                    MainText(id::kUse)};
  if (questions.ask(q) != record::kAnswerLeft) return;
  for (int f : {record::kFilterA, record::kFilterC, record::kFilterZ}) d.SetKorrVal(f, 0.0);
  for (int id : {1, 2, 4, 8}) d.SetKorrText(id, QString());
  if (steps.clearMeasurementLocations) steps.clearMeasurementLocations();
  r.correctionsCleared = true;
}

// The input named on the command line or the configured device; the audio configuration in place of
// a device that is not set or gone.
void openAudioInput(StartupResult& r, const StartupSteps& steps) {
  r.inputRuns = steps.openInput && steps.openInput();
  if (r.inputRuns || steps.inputGiven) return;
  r.audioConfigurationOffered = true;
  if (steps.audioConfiguration) r.inputRuns = steps.audioConfiguration();
}

// The restored measurement is shown, unless the command line names one to show. Shown after the
// display record took the default record's settings, so that it stays on screen.
void showFiles(const StartupResult& r, const StartupSteps& steps) {
  if (!steps.openMeasurementFile) return;
  if (!r.restoredFile.isEmpty()) steps.openMeasurementFile(r.restoredFile);
  if (!r.fileToOpen.isEmpty()) steps.openMeasurementFile(r.fileToOpen);
}

// What the time server says about the PC's clock, in the program's message box.
void checkTimeServer(MeasurementController& ctl, record::Questions& questions) {
  const QString host = ctl.chosenTimeServer();
  if (host.isEmpty() || !ctl.hooks.timeServer) return;
  QString text;
  if (const auto server = ctl.hooks.timeServer(host)) {
    const double pc = ctl.defaultRecord().clock().nowLocal();
    const long long seconds = std::llround(std::fabs(*server - pc) * 86'400.0);
    text = seconds <= 0 ? texts::fillText(MainText(id::kTimeServerMatches), {host})
                        : texts::fillText(MainText(id::kTimeServerDifference), {host, QString::number(seconds)});
  } else {
    text = texts::fillText(MainText(id::kTimeServerUnavailable), {host});
  }
  questions.ask({text, MainText(id::kWebTime), {}, {}, MainText(id::kOk)});
}

void remind(MeasurementController& ctl, const Settings& settings, record::Questions& questions, StartupResult& r) {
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
  if (r.reminder.size() <= 1) {
    r.reminder.clear();
    return;
  }
  questions.ask({r.reminder, MainText(id::kReminder), {}, {}, MainText(id::kGotIt)});
}

}  // namespace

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
  return r;
}

void continueStartUp(MeasurementController& ctl, Settings& settings, record::Questions& questions,
                     StartupResult& r, const StartupSteps& steps) {
  offerRestore(r, steps);
  askAboutCorrections(ctl, settings, questions, r, steps);
  openAudioInput(r, steps);
  r.calibrationValid = ctl.validateCalibration(true);
  ctl.defaultRecord().CopyTo(ctl.displayRecord());
  if (!settings.get(key::Grundeinstellung) && steps.basicSetup) steps.basicSetup();
  if (steps.powerSupplyCheck) steps.powerSupplyCheck();
  if (r.autoStart) {
    if (steps.startMeasurement) steps.startMeasurement();
  } else {
    showFiles(r, steps);
    if (settings.get(key::tsUse) && settings.get(key::tsStartUp))
      checkTimeServer(ctl, questions);
  }
  if (r.calibrationValid) remind(ctl, settings, questions, r);
}

void shutDown(MeasurementController& ctl, Settings& settings, record::TRVPresetHandler& presets) {
  presets.SavePresetIntern(settings.store());
  ctl.writeStartSettings();
  ctl.saveDefaultRecord();
  settings.set(key::IamRunning, false);
  settings.sync();
}

}  // namespace control
