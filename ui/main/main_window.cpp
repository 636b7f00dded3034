#include "ui/main/main_window.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QSessionManager>
#include <QWindow>
#include <cmath>

#include "calibration/calibration_command.h"
#include "control/artnet_link.h"
#include "control/given_values.h"
#include "control/level_check.h"
#include "draw/leq_grafik.h"
#include "draw/palette.h"
#include "engine/message_codes.h"
#include "record/daten.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/kit_widgets.h"
#include "ui/main/display_presenter.h"
#include "ui/main/display_windows.h"
#include "ui/main/icon_bar.h"
#include "ui/main/main_info.h"
#include "ui/main/panels.h"
#include "ui/main/restore_dialog.h"
#include "ui/kit/tmessage.h"
#include "ui/main/tray_warning.h"
#include "ui/protocol/end_dialog.h"

namespace ui {

using draw::SetDisplayLayout;
using draw::DisplayLayout;

namespace {

namespace key = control::key;
constexpr const auto& kSlotKeys = control::kDisplaySlotKeys;
// An automatic start waits until the level meter has read the replayed or captured input for a few of
// its 50 ms periods; right after the input opened it would still read silence and ask about it.
constexpr int kAutoStartDelayMs = 500;

}  // namespace

TRVProMaster::TRVProMaster(control::Settings& settings, const control::Folders& folders, const Options& options)
    : settings_(settings), folders_(folders), questions_(this), clock_(engine::SystemClock::instance()) {
  setWindowTitle(texts::MainText(texts::id::kProgramName));
  SetDisplayLayout(settings_.get(key::DisplayLayout));
  folders_.create();
  buildStation(options);
  connectControllerHooks();
  buildPanels();
  connectPanels();
  connectPowerGuard();
  BuildMenus();
  Retranslate();
  resize(int(1437 * 0.8 * DisplayScale(this)), int(1070 * 0.8 * DisplayScale(this)));
  startTimers();
  startThreads();
  followScreen();
  // The input runs from the start, so that the level meter shows it; the start-up continuation offers
  // the audio configuration when none runs.
  openInput(options.inputFile);
  RefreshDisplays();
  RefreshInfoPanels();
  RefreshGraph();
  RefreshClock();
  startOutputs();
}

// The whole measurement: rings, level store, calculator and level meter on their threads, power guard,
// controller and the capture device live in the station; the window keeps views into it. The program's
// start-up takes up settings, presets and the default record, and moves the backups of a measurement
// that did not end out of reach before anything else runs.
void TRVProMaster::buildStation(const Options& options) {
  const engine::Clock& clock = engine::SystemClock::instance();
  control::MeasurementStation::Config sc;
  sc.clock = &clock;
  sc.settings = &settings_;
  sc.folders = folders_;
  sc.questions = &questions_;
  sc.sink = &sink_;
  station_ = std::make_unique<control::MeasurementStation>(std::move(sc));
  controller_ = &station_->controller();
  store_ = &station_->store();
  calcer_ = &station_->calcer();
  vu_ = &station_->levelMeter();
  powerGuard_ = &station_->power();
  presets_ = std::make_unique<record::TRVPresetHandler>(folders_.programPresetPfad, folders_.userPresetPfad, &clock);
  startup_ = control::startUp(*controller_, settings_, folders_, *presets_, questions_, options.arguments,
                              options.previousSettings);
  inputFile_ = options.inputFile;
  controller_->giveValues(options.calibration, options.corrections);
  calLog_ = std::make_unique<record::TCalLog>(clock);
  control::loadCalLog(*calLog_, folders_);
}

void TRVProMaster::connectControllerHooks() {
  control::ControllerHooks& h = controller_->hooks;
  h.openCalibration = [this] { QTimer::singleShot(0, this, [this] { openCalibration(); }); };
  h.openCorrectionAssistant = [this] { return CorrectBeforeStart(); };
  questions_.onPreStart = [this](const record::PreStartQuestion& q) { return AnswerPreStart(q); };
  questions_.onHeadroom = [this](const record::HeadroomQuestion& q) { return AnswerHeadroom(q); };
  h.openPresetEditor = [this] { QTimer::singleShot(0, this, [this] { OpenMeasurementOptions(); }); };
  h.statusInfoChanged = [this](int i) { FollowStatusInfo(i); };
  h.eventAdded = [this](const QString&) { RefreshInfoPanels(); };
  // A moved input volume spoils the stored immission places.
  h.inputVolumeInvalid = [this] { korrLocations().InVolInvalid(); };
  // A silent input at the start is almost always a cable not plugged in: the user is asked first.
  h.inputLevelSuffices = [this] { return control::IsLevelHighEnough(*vu_, questions_, texts::CurrentLangId()); };
  h.balloon = [this](const QString& text, engine::TDateTime when) {
    tray_->ShowEvent(text, DateTimeText(when, texts::CurrentLangId()));
  };
  h.measurementEnded = [this] { OnMeasurementEnded(); };
  h.openEndDialog = [this] { openEndDialog(); };
  h.openProtocolEntry = [this] { openProtocolEntry(true); };
  h.menusMeasuring = [this](bool on) { OnMeasuringChanged(on); };
}

// A start without correction values opens the correction wizard first; the start goes on only when
// the wizard left a correction kind in the default record.
bool TRVProMaster::CorrectBeforeStart() {
  openCorrectionWizard();
  return controller_->defaultRecord().GetKorrArt() >= 0;
}

int TRVProMaster::AnswerPreStart(const record::PreStartQuestion& q) {
  return askPreStart_ ? preStartAnswer(q.fileStatus) : record::kPreStartStart;
}

// The headroom warning comes, like the pre-start window, before a start from the menu (or the icon
// bar); an automatic or remote start keeps the limiter description it has.
std::optional<QString> TRVProMaster::AnswerHeadroom(const record::HeadroomQuestion& q) {
  if (q.automatic || !askPreStart_) return q.limitText;
  return headroomAnswer(q);
}

// While measuring the status line follows the controller's period line.
void TRVProMaster::FollowStatusInfo(int i) {
  if (i == 0 && controller_->statusMessung == engine::kStateMeasuring) SetStatus(0, controller_->aStatusInfo[0]);
}

void TRVProMaster::OnMeasurementEnded() {
  SetStatusWorded(0, [this, name = controller_->recordingRecord().GetSaveName()] {
    return texts::MainText(texts::id::kMeasurementEnded) + QStringLiteral(": ") + name;
  });
  RefreshGraph();
  RefreshDisplays();
  RefreshInfoPanels();
  RefreshIconBar();
}

void TRVProMaster::OnMeasuringChanged(bool on) {
  RefreshCommands(on);
  // Called as the state turns, before the controller reports it: the bar takes it from here.
  RefreshIconBar(on);
}

void TRVProMaster::connectPowerGuard() {
  powerGuard_->onStatusShown = [this] { status_->SetOnBattery(powerGuard_->isAkku()); };
  powerGuard_->onSessionEnds = [this] { controller_->sessionEnds(); };
  connect(qApp, &QGuiApplication::commitDataRequest, this, &TRVProMaster::OnCommitDataRequest);
  // A click on the battery symbol checks again and warns while still on battery.
  connect(status_, &TStatusBar::batteryClicked, this, [this] {
    if (powerGuard_->isAkku()) powerGuard_->powerSupplyCheck();
  });
}

// The desktop session is about to end: refused only while measuring with the shutdown block on;
// otherwise a running measurement is stopped and saved before the session manager ends the program.
void TRVProMaster::OnCommitDataRequest(QSessionManager& manager) {
  if (!powerGuard_->endSessionQuery(measuring(), settings_.get(key::BlockWinExit))) {
    manager.cancel();
    return;
  }
  if (measuring()) powerGuard_->sessionEnds();
}

void TRVProMaster::startTimers() {
  prepareFeed();
  // The level meter computes on its own thread every 50 ms; the panel reads its result at that rate.
  inputClock_.start();
  connect(&vuTimer_, &QTimer::timeout, this, [this] { NoteInput(inputClock_.elapsed()); });
  vuTimer_.start(50);
  auto* idleSave = new QTimer(this);
  connect(idleSave, &QTimer::timeout, this, &TRVProMaster::SaveLocationsWhenIdle);
  idleSave->start(5000);
}

// Measurement places that changed (marked by a changed input volume, say) are written while the
// program is idle, not in the middle of a measurement or a correction run.
void TRVProMaster::SaveLocationsWhenIdle() {
  if (korrLocations_ && !measuring() && !korrWizard_) korrLocations_->CheckAndSave();
}

// The posted codes reach OnMessage; then the station's threads, the clock thread and the network
// time start: the calculator takes every new offset, the clock thread re-aligns, and a failed exchange
// switches the setting off (the offset stays as it was).
void TRVProMaster::startThreads() {
  connect(&sink_, &QueuedSink::message, this, &TRVProMaster::OnMessage);
  station_->startThreads();
  clockThread_ = std::make_unique<net::TUpdateTime>(clock_, net::TUpdateTime::PostTo(sink_, engine::kCodeClockTick));
  clockThread_->Start();
  net::TNetTime::Hooks timeHooks;
  timeHooks.newOffset = [this](int ms) { calcer_->NewOffset(ms); };
  timeHooks.syncSettingChanged = [this](bool on) { settings_.set(key::SyncWebTime, on); };
  timeHooks.realignClock = [this] { clockThread_->SyncNew(); };
  timeHooks.repaintEvents = [this] { RefreshClock(); };
  netTime_ = std::make_unique<net::TNetTime>(clock_, timeHooks, this);
  netTime_->SetHost(settings_.get(key::tsHost));
  if (settings_.get(key::SyncWebTime) && settings_.get(key::tsUse) && settings_.get(key::tsStartUp))
    netTime_->SetSyncWebTime(true);
}

// The outputs that follow the measurement; the web display starts with the start-up continuation.
void TRVProMaster::startOutputs() { restartArtNet(); }

void TRVProMaster::ContinueStartUp() {
  restartWebServer();
  control::StartupSteps steps;
  steps.restoreWindow = [this](const QString& folder) { return ShowRestoreWindow(folder); };
  steps.inputGiven = !inputFile_.isEmpty();
  steps.openInput = [this] { return source_ != nullptr || liveAudio(); };
  // A confirmed window has already started the chosen input.
  steps.audioConfiguration = [this] { return openAudioConfiguration && openAudioConfiguration() && liveAudio(); };
  steps.powerSupplyCheck = [this] { powerGuard_->powerSupplyCheck(); };
  steps.basicSetup = [this] { OpenBasicSetup(); };
  steps.startMeasurement = [this] { QTimer::singleShot(kAutoStartDelayMs, this, [this] { AutoStart(); }); };
  steps.openMeasurementFile = [this](const QString& file) { openProtocolViewer(file); };
  control::continueStartUp(*controller_, settings_, questions_, startup_, steps);
  RefreshDisplays();
  RefreshInfoPanels();
  RefreshGraph();
}

// The restore window for the backups the start-up moved to `folder`; the file it rebuilt, if any.
QString TRVProMaster::ShowRestoreWindow(const QString& folder) {
  TRestoreDialog dialog(questions_, folders_, folder, this);
  dialog.exec();
  return dialog.RestoredFile();
}

void TRVProMaster::AutoStart() {
  if (!measuring()) StartMeasurement(false, true);
}

TRVProMaster::~TRVProMaster() {
  // The lights go dark and browsers get nothing more before the measurement station they follow
  // goes away.
  if (outputs_) outputs_->stop();
  netTime_.reset();
  station_->closeAudio();
  feedTimer_.stop();
  vuTimer_.stop();
  if (clockThread_) clockThread_->Stop();
  control::shutDown(*controller_, settings_, *presets_);
  // The station stops a running measurement (with its emergency copy) before its threads end.
  station_.reset();
  settings_.set(key::DisplayLayout, DisplayLayout());
}

void TRVProMaster::Retranslate() {
  RetranslateCommands();
  top_->setToolTip(texts::MainText(texts::id::kClickForInfo));
  mid_->setToolTip(texts::MainText(texts::id::kClickForInfo));
}

void TRVProMaster::SetLanguage(int langId) {
  texts::SetCurrentLangId(langId);
  settings_.set(key::Lang, langId);
  Retranslate();
  // The status line in the new language: what was worded from the text table, and the period line.
  for (std::size_t i = 0; i < statusWords_.size(); ++i)
    if (statusWords_[i]) status_->SetText(int(i), statusWords_[i]());
  if (measuring()) controller_->RetranslateStatus();
  RefreshSourceStatus();
  RefreshDisplays();
  RefreshInfoPanels();
  RefreshGraph();
}

void TRVProMaster::SetLayout(int layout) {
  SetDisplayLayout(layout);
  settings_.set(key::DisplayLayout, DisplayLayout());
  Retranslate();
}

QString TRVProMaster::StatusText(int i) const { return status_->Text(i); }

QString TRVProMaster::startActionText() const { return startAct_->text(); }

void TRVProMaster::SetMenuHidden(bool hidden) {
  menuHidden_ = hidden;
  menuBar()->setVisible(!hidden);
  RefreshIconBar();
  LayoutPanels();
}

void TRVProMaster::RefreshIconBar(std::optional<bool> measuringNow) {
  if (!iconBar_) return;
  // Ready to measure: idle, the start offered, and an input (a replayed file or a running device).
  const bool input = source_ != nullptr || liveAudio();
  // A stopped measurement is not over while its end window is open: no closing, no new start.
  const bool running = measuringNow.value_or(measuring()) || !endDialog_.isNull();
  iconBar_->SetState(running, !running && startAct_ && startAct_->isEnabled() && input);
}

void TRVProMaster::SetStatus(int i, const QString& text) {
  statusWords_[std::size_t(std::clamp(i, 0, 2))] = nullptr;
  status_->SetText(i, text);
}

void TRVProMaster::SetStatusWorded(int i, std::function<QString()> words) {
  const std::size_t slot = std::size_t(std::clamp(i, 0, 2));
  statusWords_[slot] = std::move(words);
  status_->SetText(i, statusWords_[slot]());
}

void TRVProMaster::closeEvent(QCloseEvent* e) {
  // The viewer goes first, its view and place remembered. Then closing is refused while a measurement
  // runs (with a message); otherwise the user confirms once. The end of the session lets it through.
  ReleaseProtocolViewer();
  if (!powerGuard_->closeRequest(measuring())) {
    e->ignore();
    return;
  }
  if (endDialog_ && !FinishBeforeQuit()) {
    e->ignore();
    return;
  }
  e->accept();
}

// A stopped measurement whose end window is still open is finished as Done finishes it (the same
// question about a skipped check, the password given there, the file made read-only) before the
// program goes. When the user keeps the window, the program stays.
bool TRVProMaster::FinishBeforeQuit() {
  const bool sessionEnds = powerGuard_->windowsEnde;
  if (endDialog_->RequestQuit(!sessionEnds)) return endDialog_.isNull();
  if (sessionEnds) return true;
  endDialog_->show();
  endDialog_->raise();
  endDialog_->activateWindow();
  return false;
}

bool TRVProMaster::StartMeasurement(bool dinPreset, bool automatic) {
  SetLoudestPlaceSearch(false);
  const control::StartResult r = controller_->StartMessung(dinPreset, automatic);
  if (r != control::StartResult::Started) {
    const int id = control::StartRefusalText(r).textId;
    if (id > 0) ShowMessage(id, texts::id::kStartMeasurement, 0, this, texts::id::kOk);
    return false;
  }
  // When the next period begins, as the controller words it.
  SetStatus(0, controller_->aStatusInfo[0]);
  RefreshGraph();
  return true;
}

void TRVProMaster::StopMeasurement() {
  if (!measuring()) return;
  controller_->StopMessung(control::kStopUser);
}

void TRVProMaster::OnMessage(int code, qint64 arg) {
  switch (code) {
    case engine::kCodeClockTick:
      RefreshClock();
      RefreshInfoPanels();
      return;
    case engine::kCodeInfoClose:
      info_->hide();
      // The remedy offered when the program was not ready to measure.
      if (arg == texts::id::kAudioSettingsButton || arg == texts::id::kGetCorrectionButton ||
          arg == texts::id::kCalibrationButton) {
        QAction* remedy = commandAction(arg == texts::id::kAudioSettingsButton ? Command::AudioConfiguration
                                              : arg == texts::id::kCalibrationButton  ? Command::Calibrate
                                                                                       : Command::CorrectionWizard);
        remedy->trigger();
        return;
      }
      if (arg == 3 && infoSlot_ >= 0) {
        TSelectDisplay chooser(controller_->defaultRecord(), nullptr, this);
        chooser.SetCurrentId(settings_.get(*kSlotKeys[infoSlot_]), infoSlot_ + 1);
        connect(&chooser, &TSelectDisplay::chosen, this, [this](int v) {
          if (v < 0) return;
          settings_.set(*kSlotKeys[(v >> 16) - 1], v & 0xFFFF);
          RefreshDisplays();
        });
        chooser.exec();
      }
      return;
    case engine::kCodeDisplayChosen: return;
    case engine::kCodeCheckAfterMeasurement: runFunctionCheckAfterMeasurement(); return;
    case engine::kCodeRemarkEditorClosed:
      if (calPending_) FinishCalibrationCommand(int(arg));
      return;
    case engine::kCodeAutoPopup: {
      // A binding quantity came close to its limit: the window comes forward as the user chose.
      if (!measuring()) return;
      const control::AutoPopupMode mode = controller_->AEMode;
      if (mode == control::kPopupOff) return;
      PopUp(mode == control::kPopupFullScreen || mode == control::kPopupFullScreenFront,
            mode == control::kPopupNormalFront || mode == control::kPopupFullScreenFront);
      return;
    }
    case engine::kCodeClipped:
      if (powerGuard_->canSetForeGround) PopUp(false, true);
      return;
    default: break;
  }
  if (code == engine::kCodeBlocksClosed) {
    const auto peaks = station_->takeBlockPeaks();
    if (peaks.peakDb) lastPeakDb_ = *peaks.peakDb;
    if (calSource_) calSource_->notePeaks(peaks.peak1, peaks.peak2);
  }
  station_->handleMessage(int(code), arg);
  if (code == engine::kCodeBlocksClosed) RefreshDisplays();
  if (code == engine::kCodeRedrawGraph || code == engine::kCodeSaveClosed) RefreshGraph();
}

void TRVProMaster::RefreshDisplays() {
  if (!controller_) return;
  const bool running = measuring();
  record::TDaten& d = running ? controller_->recordingRecord() : controller_->defaultRecord();
  DisplayLevels lv;
  lv.measuring = running;
  double factor = 0;
  store_->GetLeq(lv.leq, factor);
  lv.leqFraction = factor;
  std::int32_t kCount = 0;
  store_->GetLeqk(lv.leqK, kCount);
  lv.leqExpected = store_->GetErwartungLeq();
  lv.leqKExpected = store_->GetErwartungLeqK();
  lv.maxLeqK = store_->GetMaxLeqK();
  lv.maxLeq = store_->GetMaxLeq();
  lv.maxLeqTime = store_->GetMaxLeqTime();
  lv.leq120 = store_->GetLeq120();
  lv.leqFull = store_->GetLeqFull();
  store_->GetRMS(lv.rmsSlow, lv.rmsFast);
  store_->GetRMSP(lv.peakRmsSlow, lv.peakRmsFast);
  lv.rmsSlowHold = store_->GetRMSPeak();
  lv.peakRmsSlowHold = store_->GetRMSPeakP();
  lv.calOffsetDb = store_->GetLevelKorr(0);
  lv.peakCalOffsetDb = store_->GetLevelKorr(2);
  lv.peak = lastPeakDb_;
  lv.peakCalibrated = d.IsValidCal();
  lv.blockPeakMax = store_->GetCurrentBlockPeak();
  lv.blockPeakTime = store_->GetCurrentBlockPeakTime();
  lv.measurementPeakMax = store_->GetMaxPeak();
  lv.measurementPeakTime = store_->GetMaxPeakTime();
  lv.now = clock_.nowLocal();
  if (!inputWatch_.alive()) lv = WithoutInput(lv);

  MainInfoOptions opt;
  opt.blinkMode = settings_.get(key::BlinkMode);
  opt.langId = texts::CurrentLangId();
  auto slot = [&](int i) {
    SlotContent c;
    const int type = DisplayPresenter::SlotType(i, search_, settings_.get(*kSlotKeys[i]));
    c.info = MakeMainInfo(type, d, lv, opt);
    if (DisplayPresenter::ShowsLeqProgress(type, running, d.IsLeqFull(), settings_.get(key::showProgress)))
      c.progress = lv.leqFraction;
    return c;
  };
  top_->SetDecimals(d.GetNKS());
  mid_->SetDecimals(d.GetNKS());
  const SlotContent s0 = slot(0), s1 = slot(1), s2 = slot(2), s3 = slot(3);
  top_->SetSlots(s0, s1);
  mid_->SetSlots(s2, s3);
  PublishWebDisplays({&s0.info, &s1.info, &s2.info, &s3.info}, running);
  // The peak rows never blink.
  opt.blinkMode = 0;
  peak_->SetDecimals(d.GetNKS());
  peak_->SetRows({MakeMainInfo(kDispPeak, d, lv, opt), MakeMainInfo(kDispBlockPeak, d, lv, opt),
                  MakeMainInfo(kDispMeasurementPeak, d, lv, opt)});
}

void TRVProMaster::PopUp(bool maximise, bool toFront) {
  if (maximise)
    showMaximized();
  else if (isMinimized())
    showNormal();
  if (toFront && !isActiveWindow()) {
    raise();
    activateWindow();
  }
}

}  // namespace ui
