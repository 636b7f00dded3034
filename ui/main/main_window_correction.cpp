// The main window's entries around the correction values: the wizard, the loudest-place search and
// the description texts of the immission places and the measurement position.

#include <QCursor>
#include <QMenu>

#include "audio/audio_io.h"
#include "engine/message_codes.h"
#include "record/daten.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/correction/edit_korr.h"
#include "ui/correction/korr_window.h"
#include "ui/main/main_window.h"
#include "ui/main/noise_panel.h"

namespace ui {

// Connects the main window to the correction wizard, the loudest-place search with its test noise,
// and the editors for the immission and substitute texts. The wizard and the search share the
// station's pink-noise output, so opening the wizard ends a running search first. Both set
// controller_->statusMessung while they run and set it back to idle afterwards. The wizard, the
// search and both editors refuse to start while measuring() is true. Edited texts go into the
// default record, which is saved only when an editor is accepted.
control::TKorrLocation& TRVProMaster::korrLocations() {
  if (!korrLocations_) {
    // The output flag is captured only when the store is first built; openCorrectionWizard
    // refreshes it on every call through SetOutputRunning.
    const bool output = station_->audio() && station_->audio()->outputRunning();
    korrLocations_ = std::make_unique<control::TKorrLocation>(folders_.basisPfad, clock_, output);
  }
  return *korrLocations_;
}

void TRVProMaster::openCorrectionWizard() {
  // A non-null korrWizard_ means the modal wizard is already open, so a second call does nothing.
  if (measuring() || korrWizard_) return;
  // The search for the loudest place and the wizard share the noise output: the search ends first.
  if (search_) SetLoudestPlaceSearch(false);
  record::TDaten& d = controller_->defaultRecord();
  audio::AudioIO* io = station_->audio();
  if (io) io->StartPinkNoise();
  control::TKorrLocation& loc = korrLocations();
  loc.SetOutputRunning(io && io->outputRunning());
  control::KorrEnv env;
  env.station = station_.get();
  env.locations = &loc;
  env.clock = &clock_;
  env.questions = &questions_;
  control::TaKorr model(std::move(env));
  const bool inputs = io && io->inputRunning();
  // Microphone inputs are used only when MicConfig() is 3 and the audio inputs are actually
  // running.
  model.SetMode(controller_->MicConfig() == 3 && inputs, d.GetMinKorrSpl(), d.GetMusicKorr());
  model.SetCalibration(d.GetCalVal(), d.GetVMicCalVal());
  model.SetEOrtText(d.GetKorrText(record::kKorrSubstitute));
  if (d.GetKorrArt() == control::kKorrDirect)
    model.SetDirectInfo(d.GetKorrText(record::kFilterA), d.GetKorrText(record::kFilterC), d.GetKorrText(record::kFilterZ));
  model.SetCorrMode(d.GetKorrArt());
  // Without a stored copy source, the user folder is offered as the correction file location.
  model.SetCorrFileName(d.GetCopyKorFrom().isEmpty() ? folders_.userPfad : d.GetCopyKorFrom());
  calcer_->ResetCalculation(0);
  model.OfferReuse();

  // korrWizard_ points at a stack object and is valid only until exec() returns; it is cleared
  // right after.
  korrWizard_ = &model;
  controller_->statusMessung = engine::kStateDialogOpen;
  TKorrWindow window(model, questions_, folders_.userPfad, this);
  // The web display may follow and drive the wizard only while the user allows it.
  QObject::connect(&window, &QDialog::finished, this, [] {});
  auto remoteState = [this, &model] {
    controller_->statusMessung = model.IsIpEnabled() ? engine::kStateCorrRemote : engine::kStateDialogOpen;
  };
  // The earlier handler is kept and called first. The new lambda captures locals by reference, so
  // it is removed again once exec() returns.
  auto previous = model.onChanged;
  model.onChanged = [&, previous] {
    if (previous) previous();
    remoteState();
  };
  const int result = window.exec();
  korrWizard_ = nullptr;
  model.onChanged = nullptr;
  // Results are written only when the dialog is accepted and the wizard has finished. Otherwise a
  // cancel mode of -1 leaves the correction type unchanged.
  if (result == QDialog::Accepted && model.finished()) {
    model.SetKorrResults(d);
    controller_->saveDefaultRecord();
  } else if (model.GetCancelMode() != -1) {
    d.SetKorrArt(model.GetCancelMode());
  }
  // The location store is checked and saved whatever the outcome of the wizard.
  loc.CheckAndSave();
  controller_->statusMessung = engine::kStateIdle;
  calcer_->ResetCalculation(0);
  if (io) io->StopAudioOut();
  controller_->validateCalibration(false);
  RefreshDisplays();
}

void TRVProMaster::toggleLoudestPlaceSearch(bool reference) {
  // For example, with a search running on the measuring microphone, a call with reference true
  // switches to the reference one and keeps the search on.
  if (search_ && searchRef_ != reference) {
    // The other microphone: the search goes on with the peaks of that one.
    searchRef_ = reference;
    ResetRmsPeaks();
    return;
  }
  // searchRef_ changes only when the switch succeeds; stopping the search always leaves it false.
  if (SetLoudestPlaceSearch(!search_)) searchRef_ = search_ && reference;
  RefreshCommands();
}

void TRVProMaster::editImmissionTexts(int filterMask, const QPoint& at) {
  // The low three bits select the filters. With a mask of 6, only C and Z are edited, and the
  // editor opens with the C text.
  if (measuring() || (filterMask & 7) == 0) return;
  record::TDaten& d = controller_->defaultRecord();
  TEditKorr editor(this);
  editor.SetMode(filterMask & 7);
  const int first = (filterMask & 1) ? record::kFilterA : (filterMask & 2) ? record::kFilterC : record::kFilterZ;
  editor.SetIt(d.GetKorrText(first));
  // A null point places the editor at the mouse cursor.
  editor.move(at.isNull() ? QCursor::pos() : at);
  if (editor.exec() != QDialog::Accepted) return;
  for (int f : {record::kFilterA, record::kFilterC, record::kFilterZ})
    if (filterMask & f) d.SetKorrText(f, editor.GetIt().trimmed());
  controller_->saveDefaultRecord();
}

void TRVProMaster::editSubstituteText() {
  if (measuring()) return;
  record::TDaten& d = controller_->defaultRecord();
  TEditKorr editor(this);
  editor.SetMode(TEditKorr::kSubstitute);
  editor.SetIt(d.GetKorrText(record::kKorrSubstitute));
  if (editor.exec() != QDialog::Accepted) return;
  d.SetKorrText(record::kKorrSubstitute, editor.GetIt().trimmed());
  controller_->saveDefaultRecord();
}

bool TRVProMaster::SetLoudestPlaceSearch(bool on) {
  // Asking for the current state counts as success; only starting a search during a measurement
  // fails.
  if (on == search_) return true;
  if (on && measuring()) return false;
  search_ = on;
  controller_->statusMessung = on ? engine::kStateSearch : engine::kStateIdle;
  bool canPlay = false;
  if (audio::AudioIO* io = station_->audio()) {
    if (on) {
      canPlay = io->StartPinkNoise();
      // The stored level is applied only when the noise actually starts.
      if (canPlay) io->SetLevel(noiseLevel_);
    } else {
      io->StopAudioOut();
    }
  }
  if (on) {
    ResetRmsPeaks();
    // The panel always starts with the noise switched off, even when an output is available.
    noise_->SetNoiseOn(false);
    noise_->SetCanPlay(canPlay);
    noise_->SetLevel(noiseLevel_);
    // Without an output for the program's own noise the search runs with an outside signal.
    if (canPlay)
      SetStatus(1, QString());
    else
      SetStatusWorded(1, [] { return texts::MainText(texts::id::kNoInternalPinkNoise); });
  } else {
    SetStatus(1, QString());
  }
  // The panel is shown only while searching with a working output.
  noise_->setVisible(on && canPlay);
  if (noise_->isVisible()) noise_->raise();
  if (!on) searchRef_ = false;
  RefreshCommands();
  RefreshDisplays();
  return true;
}

void TRVProMaster::ResetRmsPeaks() {
  store_->ResetRMSPeak();
  store_->ResetRMSPeakP();
  RefreshDisplays();
}

void TRVProMaster::SetNoiseLevel(int dB) {
  // The level is clamped to the panel's range before the panel and the engine receive it.
  noiseLevel_ = std::clamp(dB, TTestNoisePanel::kMinLevelDb, TTestNoisePanel::kMaxLevelDb);
  noise_->SetLevel(noiseLevel_);
  sink_.post(engine::kCodeNoiseLevel, noiseLevel_);
}

void TRVProMaster::LevelMeterMenu(QPoint at) {
  if (!search_) return;
  QMenu menu(this);
  // The entry matching the current level is shown checked.
  for (int dB : {-60, -50, -40, -30, -20, -10}) {
    QAction* a = menu.addAction(QStringLiteral("%1 dB").arg(dB), this, [this, dB] { SetNoiseLevel(dB); });
    a->setCheckable(true);
    a->setChecked(dB == noiseLevel_);
  }
  menu.exec(at);
}

// The test noise switched on or off on the peak display; the state says whether the program's own
// noise plays.
void TRVProMaster::OnNoiseSwitched(bool on) {
  sink_.post(engine::kCodeNoiseSwitch, on ? 1 : 0);
  // The search state differs depending on whether the program's own noise is audible or an outside
  // signal is used.
  controller_->statusMessung = on && noise_->CanPlay() ? engine::kStateSearchNoise : engine::kStateSearch;
}

}  // namespace ui
