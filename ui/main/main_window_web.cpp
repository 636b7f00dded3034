// The main window's side of the web display: what the server reads of the window and its wizards,
// and the four value displays as browsers read them.

#include "correction/korr_wizard.h"
#include "control/setting_keys.h"
#include "control/outputs.h"
#include "texts/text_ids.h"
#include "ui/main/main_info.h"
#include "ui/main/main_window.h"
#include "ui/main/noise_panel.h"
#include "ui/kit/tmessage.h"

namespace ui {

namespace key = control::key;

void TRVProMaster::PublishWebDisplays(const std::array<const TMainInfo*, 4>& shown, bool running) {
  // A measurement starting or stopping changes what the page's header shows.
  if (running != webWasRunning_) {
    webWasRunning_ = running;
    ++webInfoCounter_;
  }
  PublishWizardStatus();
  for (int i = 0; i < 4; ++i) {
    const TMainInfo& m = *shown[i];
    outputs().publishDisplay(i, (m.mainText + ';' + m.unitText).toStdString(), m.caption.toStdString(), m.brushId);
  }
}

const net::WebDisplayState& TRVProMaster::webDisplay() const {
  static const net::WebDisplayState kNothingShown;
  return outputs_ ? outputs_->webDisplay() : kNothingShown;
}

void TRVProMaster::restartWebServer() {
  net::WebLink link = webLink_;
  // Connection threads read only what is safe there: the state word, and the records, which keep
  // their own locks.
  link.statusMessung = [this] { return int(controller_->statusMessung.load()); };
  link.eventName = [this] {
    const bool running = controller_->statusMessung.load() == engine::kStateMeasuring;
    const record::TDaten& d = running ? controller_->recordingRecord() : controller_->defaultRecord();
    return d.GetVeranstaltung().toStdString();
  };
  link.completedBlocks = [this] { return controller_->recordingRecord().GetNumBlocks(); };
  link.infoCounter = [this] { return webInfoCounter_.load(); };
  // The wizards live on the main thread: browsers read what it last published, and their commands
  // reach the wizards through the main thread's queue (the server posts them there).
  link.calibrationStatus = [this] {
    std::lock_guard lock(webWizardMutex_);
    return webCalibrationStatus_;
  };
  link.correctionStatus = [this] {
    std::lock_guard lock(webWizardMutex_);
    return webCorrectionStatus_;
  };
  link.correctionRemote = [this] { return webCorrectionRemote_.load(); };
  link.calibrationCommand = [this](const net::WebCommand& c) { return CalibrationFromWeb(c); };
  link.correctionCommand = [this](const net::WebCommand& c) { return CorrectionFromWeb(c); };
  link.searchCommand = [this](const net::WebCommand& c) { return SearchFromWeb(c); };
  const control::Outputs::WebStart started = outputs().restartWeb(std::move(link));
  if (started.kind != control::Outputs::WebStart::Failed) return;
  // Off until the user chooses addresses or a port that work, so the next start does not fail again.
  settings_.set(key::UseIps, 0);
  ShowMessage(started.failure, texts::id::kWebStartFailedTitle, texts::id::kGotIt, this);
}

void TRVProMaster::PublishWizardStatus() {
  const QString cal = kalStatus_.load() != 0 || calModel_ || (calLog_ && calLog_->NumEntries() > 0)
                          ? calibrationWebStatus().join(QLatin1Char(';'))
                          : QString();
  const QString korr = korrWizard_ ? korrWizard_->GetWebString() : QString();
  webCorrectionRemote_ = korrWizard_ && korrWizard_->IsIpEnabled();
  std::lock_guard lock(webWizardMutex_);
  webCalibrationStatus_ = cal.toStdString();
  webCorrectionStatus_ = korr.toStdString();
}

bool TRVProMaster::CalibrationFromWeb(const net::WebCommand& c) {
  using K = net::WebCommand::Kind;
  // The calibration window's own remote words: right button, cancel, middle button.
  const bool calibrationWord = c.kind == K::KalNext || c.kind == K::KalCancel || c.kind == K::KalRepeat;
  if (!calibrationWord || !calModel_ || !calModel_->IpEnabled()) return false;
  calibrationRemoteCommand(c.kind);
  return true;
}

bool TRVProMaster::CorrectionFromWeb(const net::WebCommand& c) {
  if (!korrWizard_) return false;
  using K = net::WebCommand::Kind;
  if (c.kind == K::AbsVolFixed) {
    // The fixed levels of the page's level buttons, -10 .. -50 dB.
    return korrWizard_->RemoteCommand(QStringLiteral("ABSVOL%1").arg(-c.arg, 2, 10, QLatin1Char('0')));
  }
  const char* word = nullptr;
  switch (c.kind) {
    case K::KorNext: word = "KORNEXT"; break;
    case K::KorCancel: word = "KORCANCEL"; break;
    case K::KorVPlus: word = "KORVPLUS"; break;
    case K::KorVMinus: word = "KORVMINUS"; break;
    case K::INoiseOn: word = "INOISEON"; break;
    case K::INoiseOff: word = "INOISEOFF"; break;
    case K::KorRepeat: word = "KORREPEAT"; break;
    case K::KorAbsVol: return korrWizard_->RemoteCommand(QString::fromStdString(c.text));
    default: return false;
  }
  return korrWizard_->RemoteCommand(QString::fromLatin1(word));
}

bool TRVProMaster::SearchFromWeb(const net::WebCommand& c) {
  if (!search_) return false;
  using K = net::WebCommand::Kind;
  if (c.kind == K::PeakReset) {
    ResetRmsPeaks();
    return true;
  }
  const bool on = c.kind == K::StartPink;
  if (!on && c.kind != K::StopPink) return false;
  noise_->SetNoiseOn(on);
  sink_.post(engine::kCodeNoiseSwitch, on ? 1 : 0);
  controller_->statusMessung = on && noise_->CanPlay() ? engine::kStateSearchNoise : engine::kStateSearch;
  return true;
}

}  // namespace ui
