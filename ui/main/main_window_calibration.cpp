// The main window's calibration command: the calibration and function-check windows with the
// calculation reading relative to full scale while they are open, what an accepted result changes,
// the correction question after a calibration, and what the web display reads of it all.

#include <QTimer>
#include <algorithm>
#include <cmath>

#include "audio/audio_io.h"
#include "calibration/calibration_command.h"
#include "control/setting_keys.h"
#include "engine/message_codes.h"
#include "record/daten.h"
#include "texts/labels.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/calibration/calibration_window.h"
#include "ui/protocol/end_dialog.h"
#include "ui/main/main_window.h"
#include "ui/calibration/headroom_dialog.h"
#include "ui/calibration/prestart_window.h"
#include "ui/kit/tmessage.h"

namespace ui {

namespace key = control::key;

namespace {

double highestLimit(const control::ActivePreset& p) {
  double h = 0.0;
  for (const auto& m : p.messungen) h = std::max(h, m.Rot);
  return h;
}

}  // namespace

void TRVProMaster::openCalibration() { runCalibrationCommand(true, false); }
void TRVProMaster::openFunctionCheck() { runCalibrationCommand(true, true); }
void TRVProMaster::runFunctionCheckAfterMeasurement() { runCalibrationCommand(false, true); }

void TRVProMaster::runCalibrationCommand(bool before, bool check) {
  if (calWindow_ || calPending_ || measuring()) return;
  const control::CalCommand cmd{before, check};
  SetLoudestPlaceSearch(false);
  record::TDaten& d = controller_->defaultRecord();
  const engine::MeasureState previousState = controller_->statusMessung.load();
  controller_->statusMessung = engine::kStateDialogOpen;

  control::StationCalSource source(*station_);
  control::CalibrationWizard model(source, d.clock(), calLog_.get(), highestLimit(controller_->activePreset()),
                                   texts::CurrentLangId());
  QString why;
  if (!control::prepareCalibration(model, d, cmd, settings_.get(key::InputAssign), settings_.get(key::RefVal), why)) {
    ShowMessage(why, texts::MainText(texts::id::kCalButtonStart), texts::MainText(texts::id::kOk), this);
    controller_->statusMessung = previousState;
    return;
  }
  // With the audio session's volume control the input volume belongs to the calibration.
  audio::AudioIO* io = station_->audio();
  audio::AudioIO* volumeIo = io && settings_.get(key::IOMode) == 2 ? io : nullptr;
  if (volumeIo) source.volume = [volumeIo] { return volumeIo->GetInVol(); };
  model.SetRefVol(settings_.get(key::KalWasVol));
  model.onState = [this](int state) { kalStatus_ = state; };

  const bool accepted = ShowCalibrationWindow(model, source);
  calAccepted_ = accepted || model.GetMCG();
  calCheckAfter_ = check && !before;
  calPreviousState_ = previousState;
  calCheckTime_ = 0.0;
  const int editorMode = check ? (before ? 2 : 3) : 1;
  // With the remark editor open the command goes on once the editor's notice arrives.
  if (calAccepted_ && KeepCalibrationResult(model, cmd, volumeIo)) return;
  FinishCalibrationCommand(editorMode);
}

// The wizard's window over the model, with the calculation reading relative to full scale while it
// is open; its place is kept for the next time. True when the user accepted the result.
bool TRVProMaster::ShowCalibrationWindow(control::CalibrationWizard& model, control::StationCalSource& source) {
  control::CalibrationSettingsScope scope(*controller_, calcer_, controller_->timeOffsetMs);
  // Remote control is offered only while the web display serves.
  TKalibrierung window(model, webServer() && webServer()->running(), this);
  auto drawn = model.onChanged;
  model.onChanged = [this, drawn, &model] {
    if (drawn) drawn();
    controller_->statusMessung = model.IpEnabled() ? engine::kStateCalRemote : engine::kStateDialogOpen;
  };
  const QPoint pos(settings_.get(key::KalPosX, -1), settings_.get(key::KalPosY, -1));
  if (pos.x() >= 0 && pos.y() >= 0) window.move(pos);
  calSource_ = &source;
  calModel_ = &model;
  calWindow_ = &window;
  window.begin();
  const bool accepted = window.exec() == QDialog::Accepted;
  settings_.set(key::KalPosX, window.x());
  settings_.set(key::KalPosY, window.y());
  calSource_ = nullptr;
  calModel_ = nullptr;
  calWindow_ = nullptr;
  return accepted;
}

// Stores an accepted calibration or check in the records, the settings and the calibration log; a
// check after the measurement goes to the measurement waiting in its end window. True when the remark
// editor was shown and the command continues on its notice.
bool TRVProMaster::KeepCalibrationResult(control::CalibrationWizard& model, const control::CalCommand& cmd,
                                         audio::AudioIO* volumeIo) {
  record::TDaten& d = controller_->defaultRecord();
  control::CalAudioSetting audio = control::CalAudioSetting::fromSettings(settings_, d.GetSoundCard());
  if (volumeIo) audio.wasVolume = volumeIo->GetInVol();
  const control::CalStored stored = control::storeCalibration(model, cmd, *controller_, settings_, *calLog_,
                                                              control::calLogPath(folders_), audio,
                                                              d.clock().nowLocal());
  // A log that could not be read whole stays the history: the entry was not written into it.
  if (stored.logId >= 0 && !stored.logSaved && !calLog_->keptFile().isEmpty())
    ShowMessage(texts::fillText(texts::MainText(texts::id::kCalLogKeptUnchanged), {calLog_->keptFile()}),
                texts::id::kProgramName, texts::id::kOk, this);
  if (calCheckAfter_) {
    // The check belongs to the measurement that just ended, which waits in the end window.
    calCheckTime_ = d.GetOffTimeNach();
    calCheckDeviation_ = d.GetOffValNach();
    if (endDialog_) {
      for (record::TDaten* r : {&controller_->recordingRecord(), &controller_->displayRecord()}) {
        r->SetOffTimeNach(calCheckTime_);
        r->SetOffValNach(calCheckDeviation_);
      }
    }
  }
  if (!stored.remarkEditor || stored.logId < 0) return false;
  kalStatus_ = control::kKalRemarkEditor;
  if (calCheckAfter_ && endDialog_) endDialog_->showMinimized();
  calPending_ = true;
  {
    TCalLogEdit edit(*calLog_, stored.logId, this);
    if (edit.exec() == QDialog::Accepted) calLog_->SaveData(control::calLogPath(folders_));
  }
  sink_.post(engine::kCodeRemarkEditorClosed, stored.editorMode);
  return true;
}

void TRVProMaster::FinishCalibrationCommand(int editorMode) {
  calPending_ = false;
  controller_->statusMessung = engine::kStateDialogOpen;
  if (editorMode == 3 && endDialog_) ReturnToEndDialog();
  if (editorMode == 1 && calAccepted_) OfferCorrectionsAfterCalibration();
  controller_->statusMessung =
      calPreviousState_ == engine::kStateDialogOpen ? engine::kStateIdle : calPreviousState_;
  kalStatus_ = control::kKalReady;
  controller_->saveDefaultRecord();
  RefreshCommands();
  RefreshDisplays();
}

// A check after the measurement returns to the end window, which takes the check's result.
void TRVProMaster::ReturnToEndDialog() {
  if (calAccepted_ && calCheckTime_ > 0.0) endDialog_->SetKalDone(calCheckTime_, calCheckDeviation_);
  endDialog_->showNormal();
  endDialog_->raise();
  endDialog_->activateWindow();
}

// Corrections determined with the previous calibration: the user may clear them, and the correction
// wizard follows.
void TRVProMaster::OfferCorrectionsAfterCalibration() {
  record::TDaten& d = controller_->defaultRecord();
  const bool corrections = d.GetKorrVal(record::kFilterA) != 0.0 || d.GetKorrVal(record::kFilterC) != 0.0 ||
                           d.GetKorrVal(record::kFilterZ) != 0.0 || korrLocations().GetLocCount() > 0;
  if (!corrections) return;
  const int answer = ShowMessage(texts::id::kClearCorrectionsQuestion, texts::id::kCalNeededTitle,
                                 texts::id::kReset, this, texts::id::kKeep);
  if (answer == record::kAnswerLeft) {
    for (int f : {record::kFilterA, record::kFilterC, record::kFilterZ}) d.SetKorrVal(f, 0.0);
    for (int id : {1, 2, 4, 8}) d.SetKorrText(id, QString());
  }
  openCorrectionWizard();
}

void TRVProMaster::openCalibrationLog() {
  if (measuring() || calLog_->NumEntries() == 0) return;
  TShowCalTable table(*calLog_, this);
  table.exec();
  calLog_->SaveData(control::calLogPath(folders_));
  // An emptied log takes the list out of the menu.
  RefreshCommands();
}

int TRVProMaster::preStartAnswer(int fileStatus) {
  record::TDaten& d = controller_->defaultRecord();
  const QString name = controller_->DoFileName ? controller_->sRecFileName : QString();
  TPreStart window(d, controller_->activePreset(), d.clock().nowLocal(), fileStatus, name, this);
  switch (window.exec()) {
    case kPreStartMeasure: return record::kPreStartStart;
    case kPreStartCalibrate: return record::kPreStartCalibrate;
    case kPreStartSettings: return record::kPreStartEditPreset;
    case kPreStartData: return record::kPreStartEnterData;
    default: return record::kPreStartCancel;
  }
}

std::optional<QString> TRVProMaster::headroomAnswer(const record::HeadroomQuestion& q) {
  TiLevel dialog(q.text, q.limitText, this);
  if (headroomPrepare) headroomPrepare(dialog);
  dialogOpened();
  dialog.exec();
  dialogClosed();
  switch (dialog.answer()) {
    case TiLevel::kContinue: return dialog.limitText();
    case TiLevel::kCalibrate: QTimer::singleShot(0, this, [this] { openCalibration(); }); return std::nullopt;
    default: return std::nullopt;
  }
}

bool TRVProMaster::StartFromMenu(bool dinPreset) {
  askPreStart_ = true;
  const bool started = StartMeasurement(dinPreset);
  askPreStart_ = false;
  return started;
}

bool TRVProMaster::confirmPreStart() {
  switch (preStartAnswer(0)) {
    case record::kPreStartStart: return true;
    case record::kPreStartCalibrate: QTimer::singleShot(0, this, [this] { openCalibration(); }); return false;
    case record::kPreStartEditPreset:
      if (controller_->hooks.openPresetEditor) controller_->hooks.openPresetEditor();
      return false;
    case record::kPreStartEnterData:
      if (controller_->hooks.openProtocolEntry) controller_->hooks.openProtocolEntry();
      return false;
    default: return false;
  }
}

QStringList TRVProMaster::calibrationWebStatus() const {
  QStringList f{QString::number(kalStatus_.load())};
  if (calModel_) {
    f << QString::number(std::lround(calModel_->GetCrest() * 10.0))
      << QString::number(static_cast<long long>(std::trunc(calModel_->GetMaxDb())))
      << QString::number(calModel_->GetProz()) << QString::number(calModel_->GetMicId());
    if (kalStatus_.load() == control::kKalWarning) f << calModel_->GetInfoText();
  } else if (calLog_ && calLog_->NumEntries() > 0) {
    const record::TDaten& d = controller_->defaultRecord();
    f << QString::number(std::lround(calLog_->GetAverage(record::kCalFilterCalibrations))) << QString::number(d.GetWarnPeak())
      << QString::number(calLog_->NumEntries()) << QString::number(std::lround(d.GetOffDif() * 100.0));
  }
  return f;
}

void TRVProMaster::calibrationRemoteCommand(net::WebCommand::Kind command) {
  if (calModel_) calModel_->remoteCommand(command);
}

}  // namespace ui
