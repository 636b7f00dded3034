#include "ui/main/main_window.h"

#include "control/artnet_link.h"
#include "calibration/calibration_command.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLocale>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSessionManager>
#include <QGuiApplication>
#include <QTimeZone>
#include <QWindow>
#include <cmath>

#include "control/given_values.h"
#include "control/level_check.h"
#include "draw/draw_kit.h"
#include "draw/leq_grafik.h"
#include "draw/palette.h"
#include "engine/message_codes.h"
#include "record/daten.h"
#include "texts/labels.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/main/display_windows.h"
#include "ui/kit/kit_widgets.h"
#include "ui/main/graph_slider.h"
#include "ui/protocol/end_dialog.h"
#include "ui/main/icon_bar.h"
#include "ui/kit/logo.h"
#include "ui/main/main_info.h"
#include "ui/main/noise_panel.h"
#include "ui/main/panels.h"
#include "ui/main/restore_dialog.h"
#include "ui/kit/tmessage.h"
#include "ui/main/tray_warning.h"

#include "audio/audio_host.h"
#include "audio/audio_io.h"

namespace ui {

using draw::Palette;
using draw::PaletteNotifier;
using draw::SetDisplayLayout;
using draw::DisplayLayout;
using draw::kLayoutSunny;
using draw::kLayoutDark;
using draw::ToWinColor;
using draw::TLeqGrafik;

void QueuedSink::post(int code, std::int64_t arg) {
  QMetaObject::invokeMethod(this, [this, code, arg] { emit message(code, arg); }, Qt::QueuedConnection);
}

namespace {

constexpr int kFeedChunk = 1200;  // 25 ms at 48 kHz
namespace key = control::key;
constexpr const auto& kSlotKeys = control::kDisplaySlotKeys;
// An automatic start waits until the level meter has read the replayed or captured input for a few of
// its 50 ms periods; right after the input opened it would still read silence and ask about it.
constexpr int kAutoStartDelayMs = 500;
// What the four slots show while the loudest place is searched.
const int kSearchTypes[4] = {kDispRmsSlow, kDispPeakRmsSlow, kDispDeltaRms, kDispDeltaPeakRms};

double ToDbFs(double amplitude) { return amplitude > 1e-10 ? 20.0 * std::log10(amplitude) : -200.0; }

QString ClockText(const engine::Clock& clock) {
  const std::int64_t utc = clock.nowUtcMs();
  const QDateTime t = QDateTime::fromMSecsSinceEpoch(utc + clock.localOffsetMs(utc), Qt::UTC);
  return t.time().toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

// The window's background between the panels, in the palette's screen colour.
class TBackground : public QWidget {
 public:
  explicit TBackground(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Palette().ScreenBackground); }
};

// The graph panel: the window's graph bitmap, redrawn on request, with a cursor line; a left click sets
// the cursor, the arrow keys move it by one value interval, a right click opens the graph menu.
class TGraphPanel : public QWidget {
 public:
  struct Traces {
    bool leq = true, leqK = true, peak = true, leqP = false, mark = false;
  };
  TGraphPanel(TLeqGrafik& g, QWidget* parent) : QWidget(parent), g_(g) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
  }
  std::function<void(QPoint)> onMenu;
  void Redraw(record::TDaten* d, const Traces& t) {
    const double m = Margin();
    if (width() <= 2 * m || height() <= 10) return;
    if (image_.size() != QSize(width() - int(2 * m), height()))
      image_ = QImage(width() - int(2 * m), height(), QImage::Format_ARGB32_Premultiplied);
    g_.DrawGraph(&image_, d, texts::CurrentLangId(), t.mark, false, t.peak, t.leqK, t.leqP, t.leq, false);
    interval_ = d ? std::max(1, d->GetDrawInterval()) : 60;
    update();
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::RightButton) {
      if (onMenu) onMenu(e->globalPosition().toPoint());
      return;
    }
    cursor_ = g_.GetTime(e->position().x() - Margin());
    update();
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (cursor_ > 0 && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
      // With Shift ten storage intervals at a time.
      const int step = (e->modifiers() & Qt::ShiftModifier) ? 10 * interval_ : interval_;
      cursor_ += (e->key() == Qt::Key_Left ? -step : step) / 86400.0;
      update();
      return;
    }
    QWidget::keyPressEvent(e);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Palette().ScreenBackground);
    const double m = Margin();
    if (!image_.isNull()) p.drawImage(QPointF(m, 0), image_);
    if (cursor_ > 0) {
      const double x = g_.GetXPos(cursor_);
      if (x >= 0) p.fillRect(QRectF(m + x, g_.GetTraceTop(), 1.5, height() - g_.GetTraceTop()), Palette().OverColor);
    }
  }

 private:
  double Margin() const { return std::round(16 * DisplayScale(this) / 2); }
  TLeqGrafik& g_;
  QImage image_;
  engine::TDateTime cursor_ = 0;
  int interval_ = 60;
};

TRVProMaster::TRVProMaster(control::Settings& settings, const control::Folders& folders, const Options& options)
    : settings_(settings), folders_(folders), questions_(this), clock_(engine::SystemClock::instance()) {
  setWindowTitle(texts::MainText(texts::id::kProgramName));
  SetDisplayLayout(settings_.get(key::DisplayLayout));
  folders_.create();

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
  // The program's start-up: settings, presets and the default record are taken up, and the backups
  // of a measurement that did not end are moved out of reach before anything else runs.
  presets_ = std::make_unique<record::TRVPresetHandler>(folders_.programPresetPfad, folders_.userPresetPfad, &clock);
  startup_ = control::startUp(*controller_, settings_, folders_, *presets_, questions_, options.arguments,
                              options.previousSettings);
  inputFile_ = options.inputFile;
  controller_->giveValues(options.calibration, options.corrections);
  calLog_ = std::make_unique<record::TCalLog>(clock);
  control::loadCalLog(*calLog_, folders_);
  controller_->hooks.openCalibration = [this] { QTimer::singleShot(0, this, [this] { openCalibration(); }); };
  // A start without correction values opens the correction wizard first; the start goes on only when
  // the wizard left a correction kind in the default record.
  controller_->hooks.openCorrectionAssistant = [this] {
    openCorrectionWizard();
    return controller_->defaultRecord().GetKorrArt() >= 0;
  };
  questions_.onPreStart = [this](const record::PreStartQuestion& q) {
    return askPreStart_ ? preStartAnswer(q.fileStatus) : record::kPreStartStart;
  };
  // The headroom warning comes, like the pre-start window, before a start from the menu (or the icon
  // bar); an automatic or remote start keeps the limiter description it has.
  questions_.onHeadroom = [this](const record::HeadroomQuestion& q) -> std::optional<QString> {
    if (q.automatic || !askPreStart_) return q.limitText;
    return headroomAnswer(q);
  };
  controller_->hooks.openPresetEditor = [this] { QTimer::singleShot(0, this, [this] { OpenMeasurementOptions(); }); };
  // While measuring the status line follows the controller's period line.
  controller_->hooks.statusInfoChanged = [this](int i) {
    if (i == 0 && controller_->statusMessung == engine::kStateMeasuring) SetStatus(0, controller_->aStatusInfo[0]);
  };
  controller_->hooks.eventAdded = [this](const QString&) { RefreshInfoPanels(); };
  // A moved input volume spoils the stored immission places.
  controller_->hooks.inputVolumeInvalid = [this] { korrLocations().InVolInvalid(); };
  // A silent input at the start is almost always a cable not plugged in: the user is asked first.
  controller_->hooks.inputLevelSuffices = [this] {
    return control::IsLevelHighEnough(*vu_, questions_, texts::CurrentLangId());
  };
  tray_ = new TTrayWarning(windowIcon(), [this] {
    showMaximized();
    raise();
    activateWindow();
  }, this);
  controller_->hooks.balloon = [this](const QString& text, engine::TDateTime when) {
    tray_->ShowEvent(text, DateTimeText(when, texts::CurrentLangId()));
  };
  controller_->hooks.measurementEnded = [this] {
    SetStatusWorded(0, [this, name = controller_->recordingRecord().GetSaveName()] {
      return texts::MainText(texts::id::kMeasurementEnded) + QStringLiteral(": ") + name;
    });
    RefreshGraph();
    RefreshDisplays();
    RefreshInfoPanels();
    RefreshIconBar();
  };
  controller_->hooks.openEndDialog = [this] { openEndDialog(); };
  controller_->hooks.openProtocolEntry = [this] { openProtocolEntry(true); };
  controller_->hooks.menusMeasuring = [this](bool on) {
    RefreshCommands(on);
    // Called as the state turns, before the controller reports it: the bar takes it from here.
    RefreshIconBar(on);
  };

  grafik_ = std::make_unique<TLeqGrafik>(DisplayScale(this));
  grafik_->FollowPalette(true);
  grafik_->SetColorByIdWin(2, settings_.get(key::Leq));
  grafik_->SetColorByIdWin(3, settings_.get(key::LeqP));
  grafik_->SetColorByIdWin(0, settings_.get(key::Peak));
  grafik_->SetColorByIdWin(1, settings_.get(key::LEQKurz));
  grafik_->SetWidth(std::clamp(settings_.get(key::LineWidth), 1, 4) * DisplayScale(this));

  auto* central = new TBackground(this);
  setCentralWidget(central);
  top_ = new TDisplayPanel(TDisplayPanel::Arrangement::Stacked, central);
  mid_ = new TDisplayPanel(TDisplayPanel::Arrangement::SideBySide, central);
  graph_ = new TGraphPanel(*grafik_, central);
  slider_ = new TGraphSlider(*grafik_, central);
  graph_->onMenu = [this](QPoint at) { GraphMenu(at); };
  connect(slider_, &TGraphSlider::menuRequested, this, [this](QPoint at) { GraphMenu(at); });
  connect(slider_, &TGraphSlider::positionChanged, this, [this] { RefreshGraph(); });
  vuMeter_ = new TVuMeter(central);
  peak_ = new TPeakDisplay(central);
  noise_ = new TTestNoisePanel(central);
  noise_->hide();
  noise_->SetLevel(noiseLevel_);
  connect(noise_, &TTestNoisePanel::levelChanged, this, [this](int dB) { SetNoiseLevel(dB); });
  connect(noise_, &TTestNoisePanel::noiseSwitched, this, [this](bool on) {
    sink_.post(engine::kCodeNoiseSwitch, on ? 1 : 0);
    controller_->statusMessung = on && noise_->CanPlay() ? engine::kStateSearchNoise : engine::kStateSearch;
  });
  // Clipping at the input brings the program forward (once per clipping episode).
  connect(vuMeter_, &TVuMeter::clipped, this, [this] { sink_.post(engine::kCodeClipped, 1); });
  vuMeter_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(vuMeter_, &QWidget::customContextMenuRequested, this,
          [this](QPoint at) { LevelMeterMenu(vuMeter_->mapToGlobal(at)); });
  logo_ = new TLogoPanel(central);
  events_ = new TEventPanel(central);
  connect(events_, &TEventPanel::infoRequested, this, [this] { ShowEventsInfo(); });
  regulation_ = new TRegulationPanel(central);
  // Idle: the upper quarter opens the documentation data, the rest the regulation choice. The windows
  // behind these hooks belong to the dialogs; an unset hook does nothing.
  connect(regulation_, &TRegulationPanel::clicked, this, [this](bool upperQuarter) {
    if (measuring()) return;
    if (!upperQuarter) return SelectRegulation();
    if (controller_->hooks.openProtocolEntry) controller_->hooks.openProtocolEntry();
  });
  blocks_ = new TBlockTable(central);
  connect(blocks_, &TBlockTable::infoRequested, this, [this] { ShowBlockInfo(); });
  clockBar_ = new TClockBar(central);
  status_ = new TStatusBar(central);
  powerGuard_->onStatusShown = [this] { status_->SetOnBattery(powerGuard_->isAkku()); };
  powerGuard_->onSessionEnds = [this] { controller_->sessionEnds(); };
  // The desktop session is about to end: refused only while measuring with the shutdown block on;
  // otherwise a running measurement is stopped and saved before the session manager ends the program.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    if (!powerGuard_->endSessionQuery(measuring(), settings_.get(key::BlockWinExit))) {
      manager.cancel();
      return;
    }
    if (measuring()) powerGuard_->sessionEnds();
  });
  // A click on the battery symbol checks again and warns while still on battery.
  connect(status_, &TStatusBar::batteryClicked, this, [this] {
    if (powerGuard_->isAkku()) powerGuard_->powerSupplyCheck();
  });
  iconBar_ = new TIconBar(central);
  iconBar_->hide();
  connect(iconBar_, &TIconBar::closeClicked, this, [this] { close(); });
  connect(iconBar_, &TIconBar::menuClicked, this, [this] { SetMenuHidden(false); });
  connect(iconBar_, &TIconBar::startClicked, this, [this] {
    if (startAct_ && startAct_->isEnabled()) startAct_->trigger();
  });
  connect(iconBar_, &TIconBar::stopClicked, this, [this] {
    // A stopped measurement waiting in its end window is still running for the bar: stop leads there.
    if (endDialog_) {
      endDialog_->show();
      endDialog_->raise();
      endDialog_->activateWindow();
      return;
    }
    StopMeasurement();
  });
  info_ = new TinfoWindow(&sink_, this);
  const bool bold = settings_.get(key::BoldLabel);
  top_->SetBoldValues(bold);
  mid_->SetBoldValues(bold);
  connect(top_, &TDisplayPanel::slotClicked, this, [this](int slot, QPoint at) { ShowSlotInfo(slot, at); });
  // A right click clears the held peaks of the search (on the upper panel only while not measuring).
  connect(top_, &TDisplayPanel::rightClicked, this, [this] {
    if (search_ && !measuring()) ResetRmsPeaks();
  });
  connect(mid_, &TDisplayPanel::rightClicked, this, [this] {
    if (search_) ResetRmsPeaks();
  });
  connect(mid_, &TDisplayPanel::slotClicked, this, [this](int slot, QPoint at) { ShowSlotInfo(slot + 2, at); });
  connect(clockBar_, &TClockBar::clockClicked, this, [this](Qt::MouseButton button, QPoint at) {
    const int mode = settings_.get(key::Zeitanzeige);
    // A left click while measuring switches between the time of day and the elapsed time.
    if (button == Qt::LeftButton && measuring()) {
      settings_.set(key::Zeitanzeige, mode == 2 ? 1 : 2);
      RefreshClock();
      return;
    }
    QMenu menu(this);
    auto* modes = new QActionGroup(&menu);
    for (auto [textId, m] : {std::pair{texts::id::kShowCurrentTime, 1}, std::pair{texts::id::kShowDuration, 2}, std::pair{texts::id::kShowCountDown, 3}}) {
      QAction* a = menu.addAction(texts::MainText(textId));
      a->setCheckable(true);
      a->setChecked(m == mode);
      a->setData(m);
      // The countdown stays reachable through the setting but is not offered in the menu.
      a->setVisible(m != 3);
      modes->addAction(a);
    }
    menu.addSeparator();
    QAction* web = menu.addAction(texts::MainText(texts::id::kSyncTime));
    web->setCheckable(true);
    web->setChecked(netTime_ && netTime_->SyncWebTime());
    web->setEnabled(!measuring());
    QAction* chosen = menu.exec(at);
    if (chosen == web && netTime_) {
      settings_.set(key::SyncWebTime, web->isChecked());
      netTime_->SetSyncWebTime(web->isChecked());
    } else if (chosen && chosen->data().isValid()) {
      settings_.set(key::Zeitanzeige, chosen->data().toInt());
    }
    RefreshClock();
  });
  connect(&PaletteNotifier::instance(), &PaletteNotifier::layoutChanged, this, [this] {
    RefreshGraph();
    centralWidget()->update();
  });

  connect(&sink_, &QueuedSink::message, this, &TRVProMaster::OnMessage);
  BuildMenus();
  Retranslate();
  resize(int(1437 * 0.8 * DisplayScale(this)), int(1070 * 0.8 * DisplayScale(this)));

  feedBuffer_.resize(kFeedChunk * 8);
  connect(&feedTimer_, &QTimer::timeout, this, &TRVProMaster::FeedAudio);
  feedTimer_.setTimerType(Qt::PreciseTimer);
  // The level meter computes on its own thread every 50 ms; the panel reads its result at that rate.
  inputClock_.start();
  connect(&vuTimer_, &QTimer::timeout, this, [this] { NoteInput(inputClock_.elapsed()); });
  vuTimer_.start(50);
  // Measurement places that changed (marked by a changed input volume, say) are written while the
  // program is idle, not in the middle of a measurement or a correction run.
  auto* idleSave = new QTimer(this);
  connect(idleSave, &QTimer::timeout, this, [this] {
    if (korrLocations_ && !measuring() && !korrWizard_) korrLocations_->CheckAndSave();
  });
  idleSave->start(5000);

  station_->startThreads();
  clockThread_ = std::make_unique<net::TUpdateTime>(clock_, net::TUpdateTime::PostTo(sink_, engine::kCodeClockTick));
  clockThread_->Start();

  // Network time: the calculator takes every new offset, the clock thread re-aligns, and a failed
  // exchange switches the setting off (the offset stays as it was).
  net::TNetTime::Hooks timeHooks;
  timeHooks.newOffset = [this](int ms) { calcer_->NewOffset(ms); };
  timeHooks.syncSettingChanged = [this](bool on) { settings_.set(key::SyncWebTime, on); };
  timeHooks.realignClock = [this] { clockThread_->SyncNew(); };
  timeHooks.repaintEvents = [this] { RefreshClock(); };
  netTime_ = std::make_unique<net::TNetTime>(clock_, timeHooks, this);
  netTime_->SetHost(settings_.get(key::tsHost));
  if (settings_.get(key::SyncWebTime) && settings_.get(key::tsUse) &&
      settings_.get(key::tsStartUp))
    netTime_->SetSyncWebTime(true);

  // A move to a monitor with another scale resizes fonts, margins and the graph's labels.
  winId();
  if (QWindow* w = windowHandle())
    connect(w, &QWindow::screenChanged, this, [this] {
      grafik_->InitFontSettings(DisplayScale(this));
      grafik_->SetWidth(std::clamp(settings_.get(key::LineWidth), 1, 4) * DisplayScale(this));
      LayoutPanels();
    });
  // The input runs from the start, so that the level meter shows it; the start-up continuation offers
  // the audio configuration when none runs.
  if (!options.inputFile.isEmpty()) OpenAudioFile(options.inputFile);
  if (!source_) StartLiveAudio();
  RefreshDisplays();
  RefreshInfoPanels();
  RefreshGraph();
  RefreshClock();
  restartArtNet();
}

void TRVProMaster::ContinueStartUp() {
  restartWebServer();
  control::StartupSteps steps;
  steps.restoreWindow = [this](const QString& folder) {
    TRestoreDialog dialog(questions_, folders_, folder, this);
    dialog.exec();
    return dialog.RestoredFile();
  };
  steps.inputGiven = !inputFile_.isEmpty();
  steps.openInput = [this] { return source_ != nullptr || liveAudio(); };
  // A confirmed window has already started the chosen input.
  steps.audioConfiguration = [this] { return openAudioConfiguration && openAudioConfiguration() && liveAudio(); };
  steps.powerSupplyCheck = [this] { powerGuard_->powerSupplyCheck(); };
  steps.basicSetup = [this] { OpenBasicSetup(); };
  steps.startMeasurement = [this] {
    QTimer::singleShot(kAutoStartDelayMs, this, [this] {
      if (!measuring()) StartMeasurement(false, true);
    });
  };
  steps.openMeasurementFile = [this](const QString& file) { openProtocolViewer(file); };
  control::continueStartUp(*controller_, settings_, questions_, startup_, steps);
  RefreshDisplays();
  RefreshInfoPanels();
  RefreshGraph();
}

TRVProMaster::~TRVProMaster() {
  // The lights go dark before the measurement station they follow goes away.
  artNet_.reset();
  web_.reset();  // browsers get nothing more once the window goes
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

// The input in the status line, worded in the current language: a replayed file, or the end it came to.
void TRVProMaster::RefreshSourceStatus() {
  if (source_)
    SetStatus(2, texts::MainText(texts::id::kFilePrefix) + sourceName_);
  else if (!sourceName_.isEmpty() && !liveAudio())
    SetStatus(2, sourceName_ + QStringLiteral(" \u2014 ") + texts::MainText(texts::id::kEndOfFileReached));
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

void TRVProMaster::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  LayoutPanels();
}

void TRVProMaster::LayoutPanels() {
  QWidget* c = centralWidget();
  if (!c || !iconBar_) return;
  const double s = DisplayScale(this);
  const int W = c->width(), H = c->height();
  const int statusH = Scaled(19, s), clockH = Scaled(36, s);
  const int leftW = std::min(int(W * 0.75), W - int(320 * s)) > 0 ? std::max(int(W * 0.75), 0) : W;
  const int lw = W - leftW < int(320 * s) ? W - int(320 * s) : leftW;
  const int graphH = Scaled(190, s), midH = Scaled(144, s), sliderH = Scaled(36, s);
  iconBar_->SetScale(s);
  const int barH = menuHidden_ ? iconBar_->BarHeight() : 0;
  iconBar_->setGeometry(0, 0, W, barH);
  iconBar_->setVisible(menuHidden_);
  // Below the icon bar, when shown, the panels keep their arrangement in the remaining height.
  const int y0 = barH;
  const int bodyH = H - statusH - barH;
  top_->setGeometry(0, y0, lw, std::max(40, bodyH - graphH - midH));
  mid_->setGeometry(0, y0 + top_->height(), lw, midH);
  graph_->setGeometry(0, y0 + top_->height() + midH, lw, graphH - sliderH);
  slider_->setGeometry(0, y0 + top_->height() + midH + graphH - sliderH, lw, sliderH);
  const int rw = W - lw, m = Scaled(16, s);
  const int peakH = std::max(120, int(bodyH * 0.38));
  vuMeter_->setGeometry(lw + m / 2, y0 + m, 6 * m, peakH - m);
  peak_->setGeometry(lw + m / 2 + 6 * m, y0, rw - 6 * m - m / 2, peakH);
  // The test-noise controls take the place of the block and measurement rows.
  const int noiseTop = int(std::floor(peak_->RowRect(1).top()));
  noise_->setGeometry(peak_->x(), peak_->y() + noiseTop, peak_->width(), std::max(0, peakH - noiseTop));
  noise_->SetScale(s);
  // The logo stands under the peak display, a margin inside the right side; it gives way first when
  // the window is low.
  const int spare = std::max(0, bodyH - peakH - clockH - Scaled(60, s));
  const int logoH = std::min(Scaled(44, s) + m, spare / 4);
  logo_->setGeometry(lw + m, y0 + peakH, std::max(0, rw - 2 * m), logoH);
  logo_->setVisible(logoH >= Scaled(16, s));
  const int regH = std::min(graphH + midH / 2, std::max(0, spare - logoH));
  const int listH = bodyH - peakH - logoH - clockH - regH;
  const bool withBlocks = blocks_->property("hasRows").toBool();
  const int blocksH = withBlocks ? listH / 2 : 0;
  blocks_->setGeometry(lw, y0 + peakH + logoH, rw, blocksH);
  blocks_->setVisible(withBlocks);
  events_->setGeometry(lw, y0 + peakH + logoH + blocksH, rw, listH - blocksH);
  regulation_->setGeometry(lw, y0 + bodyH - clockH - regH, rw, regH);
  regulation_->SetScale(s);
  clockBar_->setGeometry(lw, y0 + bodyH - clockH, rw, clockH);
  status_->setGeometry(0, y0 + bodyH, W, statusH);
  for (TDisplayPanel* p : {top_, mid_}) p->SetScale(s);
  peak_->SetScale(s);
  vuMeter_->SetScale(s);
  clockBar_->SetScale(s);
  status_->SetScale(s);
  RefreshGraph();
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

bool TRVProMaster::liveAudio() const { return station_ && station_->audio(); }

void TRVProMaster::StartLiveAudio() {
  QString why;
  if (station_->openAudio(why) == control::MeasurementStation::AudioOpen::Opened) {
    SetStatus(2, station_->audio()->deviceName());
    // a device chosen after a start without one: the complaint about it is over
    if (!measuring() && StatusText(0).startsWith(texts::MainText(texts::id::kNoAudioDeviceSelected))) SetStatus(0, QString());
    RefreshIconBar();
    return;
  }
  // No usable device: the program runs on, says so, and the audio file source stays offered.
  why = station_->lastAudioInform();
  SetStatusWorded(0, [why] {
    return texts::MainText(texts::id::kNoAudioDeviceSelected) + (why.isEmpty() ? QString() : QStringLiteral("  (") + why + ')');
  });
}

bool TRVProMaster::OpenAudioFile(const QString& path) {
  std::string error;
  auto f = engine::SoundFile::open(QFile::encodeName(path).toStdString(), error);
  if (!f) {
    ShowMessage(texts::MainText(texts::id::kFileNotFound) + QStringLiteral("\n") + path + QStringLiteral("\n") + QString::fromStdString(error),
                texts::id::kProgramName, 0, this, texts::id::kOk);
    return false;
  }
  // One writer to the input ring at a time: the file replaces the device.
  station_->closeAudio();
  source_ = std::move(f);
  sourceName_ = QFileInfo(path).fileName();
  fedFrames_ = 0;
  sourceClock_.start();
  controller_->defaultRecord().SetSoundCard(texts::MainText(texts::id::kFilePrefix) + sourceName_);
  RefreshSourceStatus();
  SetStatus(0, QString());
  feedTimer_.start(25);
  RefreshIconBar();
  return true;
}

bool TRVProMaster::OpenMeasurementFile(const QString& path) {
  record::TDaten& d = controller_->displayRecord();
  if (d.LoadFromFile(path, record::kLoadFull, &questions_) != record::kLoadOk) {
    ShowMessage(texts::MainText(texts::id::kFileNotFound) + QStringLiteral("\n") + path, texts::id::kProgramName, 0, this, texts::id::kOk);
    return false;
  }
  SetStatus(1, QFileInfo(path).fileName());
  RefreshGraph();
  return true;
}

void TRVProMaster::FeedAudio() {
  if (!source_) return;
  // The file is replayed in real time: as many frames as the wall clock says are due.
  const std::int64_t due = sourceClock_.elapsed() * 48;
  while (fedFrames_ + kFeedChunk <= due) {
    const std::int64_t n = source_->read48k(0, feedBuffer_.data(), kFeedChunk);
    if (n > 0) station_->ring().write(feedBuffer_.data(), nullptr, std::int32_t(n));
    fedFrames_ += kFeedChunk;
    if (n < kFeedChunk) {
      // The end of the file ends the measurement as its planned end would.
      source_.reset();
      feedTimer_.stop();
      RefreshSourceStatus();
      if (measuring()) controller_->StopMessung(control::kStopEndTime);
      return;
    }
  }
}

bool TRVProMaster::StartMeasurement(bool dinPreset, bool automatic) {
  SetLoudestPlaceSearch(false);
  const control::StartResult r = controller_->StartMessung(dinPreset, automatic);
  if (r != control::StartResult::Started) {
    // A too-low input was already asked about (the user chose not to measure), and a headroom too
    // small for a binding limit was already explained: only the other refusals are told here.
    static const int kReasonText[] = {0, texts::id::kAlreadyMeasuring, 0, 0, texts::id::kCorrectionMissing,
                                      texts::id::kNoFileAssigned, 0, 0};
    const int id = kReasonText[static_cast<int>(r)];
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
    double p1 = 0, p2 = 0;
    store_->GetPeak(p1, p2);
    double korr = 0;
    {
      std::lock_guard lock(store_->valuesLock);
      korr = store_->share.levelKorr[2];
    }
    if (p1 > 0) lastPeakDb_ = 20.0 * std::log10(p1) + korr;
    if (calSource_) calSource_->notePeaks(p1, p2);
  }
  station_->handleMessage(int(code), arg);
  if (code == engine::kCodeBlocksClosed) RefreshDisplays();
  if (code == engine::kCodeRedrawGraph || code == engine::kCodeSaveClosed) RefreshGraph();
}

void TRVProMaster::RefreshClock() {
  // While measuring the clock may show the elapsed or the remaining time instead of the time of day.
  const int mode = settings_.get(key::Zeitanzeige);
  if (measuring() && (mode == 2 || mode == 3)) {
    const record::TDaten& d = controller_->recordingRecord();
    // The time measured, not the difference of wall-clock readings (a clock change lies between them).
    const std::int64_t elapsed = std::max<std::int64_t>(0, controller_->measuredMs() / 1000);
    auto hms = [](std::int64_t t) {
      return QStringLiteral("%1:%2:%3").arg(t / 3600, 2, 10, QChar('0')).arg(t / 60 % 60, 2, 10, QChar('0')).arg(t % 60, 2, 10, QChar('0'));
    };
    if (mode == 2) {
      clockBar_->SetClock(hms(elapsed));
    } else {
      const int planned = d.GetMessDauer();
      clockBar_->SetClock(planned > 0 ? hms(std::max<std::int64_t>(0, planned * 60LL - elapsed)) : texts::kPlaceholder);
    }
    return;
  }
  clockBar_->SetClock(ClockText(clock_));
}

void TRVProMaster::RefreshGraph() {
  if (!graph_ || !controller_) return;
  // After a measurement its record stays on screen until the next one starts.
  record::TDaten& rec = controller_->recordingRecord();
  record::TDaten& d = measuring() || rec.GetWerteAnzahl() > 0 ? rec : controller_->displayRecord();
  TGraphPanel::Traces t;
  t.leq = settings_.get(key::dLeq);
  t.leqK = settings_.get(key::dLeqk);
  t.peak = settings_.get(key::dPeak);
  t.leqP = settings_.get(key::dLeqP);
  t.mark = settings_.get(key::DrawMark);
  graph_->Redraw(&d, t);
  slider_->SetStatus(grafik_->GetGraphStatus());
}

void TRVProMaster::NoteInput(std::int64_t nowMs) {
  const bool wasAlive = inputWatch_.alive();
  const bool alive = inputWatch_.Note(station_->ring().writePos(), nowMs);
  if (!alive) {
    // A stopped input leaves no level behind: the meter goes dark and the displays show no value.
    vuMeter_->SetLevels(-200, -200);
    lastPeakDb_ = 0;
    if (wasAlive) RefreshDisplays();
    return;
  }
  double p1 = 0, p2 = 0, r2 = 0, r1 = 0;
  vu_->getLevels(p1, p2, r2, r1);
  vuMeter_->SetLevels(ToDbFs(r1), ToDbFs(p1));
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
  {
    std::lock_guard lock(store_->valuesLock);
    lv.calOffsetDb = store_->share.levelKorr[0];
    lv.peakCalOffsetDb = store_->share.levelKorr[2];
  }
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
    const int type = search_ ? kSearchTypes[i] : settings_.get(*kSlotKeys[i]);
    c.info = MakeMainInfo(type, d, lv, opt);
    if ((type == kDispLeq || type == kDispLeqPercent) && running && !d.IsLeqFull() &&
        settings_.get(key::showProgress))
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

// The event list, the regulation panel and the block table change at most once a second; they follow
// the clock tick, the events and the end of a measurement rather than every display refresh.
void TRVProMaster::RefreshInfoPanels() {
  QStringList lines;
  const auto sms = ShownEvents();
  for (auto it = sms.rbegin(); it != sms.rend(); ++it) {
    const QString when = QString::fromStdString(engine::formatIsoMs(it->zeitpunkt)).mid(11, 8);
    lines << when + QStringLiteral(": ") + it->meldung;
  }
  events_->SetLines(lines);
  RefreshRegulation();
  RefreshBlocks();
}

void TRVProMaster::RefreshBlocks() {
  record::TDaten& rec = controller_->recordingRecord();
  const bool show = rec.GetIsInterval() && rec.GetNumBlocks() > 0 && (measuring() || rec.GetWerteAnzahl() > 0);
  if (show != blocks_->property("hasRows").toBool()) {
    blocks_->setProperty("hasRows", show);
    LayoutPanels();
  }
  if (!show) return;
  const int lang = texts::CurrentLangId();
  const int nks = rec.GetNKS();
  const control::ActivePreset& preset = controller_->activePreset();
  BlockTableContent c;
  c.headers = {rec.GetLEQLabel(lang), rec.GetLEQKLabel(lang), rec.GetPeakLabel(lang)};
  const double limits[3] = {rec.GetRealLeqLimit(), rec.GetRealLeqKLimit(), rec.GetRealPeakLimit()};
  for (int q = 0; q < 3; ++q) {
    c.shown[std::size_t(q)] = preset.messungen[std::size_t(q)].Status != record::PresetStatus::NotEvaluated;
    c.bold[std::size_t(q)] = preset.messungen[std::size_t(q)].Status == record::PresetStatus::Binding;
  }
  const auto blocks = rec.GetBlocks();
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
    BlockRow row;
    row.end = QString::fromStdString(engine::formatIsoMs(it->ende)).mid(11, 5);
    const double v[3] = {it->leq, it->leqK, it->dBCMax};
    for (int q = 0; q < 3; ++q) {
      row.values[std::size_t(q)] = FormatLevel(v[q], nks);
      if (texts::CurrentLangId() == texts::kGerman) row.values[std::size_t(q)].replace(QLatin1Char('.'), QLatin1Char(','));
      row.over[std::size_t(q)] = c.bold[std::size_t(q)] && v[q] > limits[q];
    }
    c.rows.push_back(row);
  }
  blocks_->SetContent(c);
}

void TRVProMaster::RefreshRegulation() {
  const bool running = measuring();
  record::TDaten& rec = controller_->recordingRecord();
  record::TDaten& d = running || rec.GetWerteAnzahl() > 0 ? rec : controller_->defaultRecord();
  const control::ActivePreset& preset = controller_->activePreset();
  const int lang = texts::CurrentLangId();
  const int nks = d.GetNKS();
  const QLocale loc(lang == texts::kGerman ? QLocale::German : QLocale::English);
  // The highest values: live from the level store while measuring, else those of the record.
  const record::TMaxInfo mx = d.GetMaxData();
  double maxVal[3] = {mx.maxLeqVal, mx.maxLeqKVal, mx.maxPeakVal};
  engine::TDateTime maxTime[3] = {mx.maxLeqTime, mx.maxLeqKTime, mx.maxPeakTime};
  if (running) {
    maxVal[0] = store_->GetMaxLeq();
    maxTime[0] = store_->GetMaxLeqTime();
    maxVal[1] = store_->GetMaxLeqK();
    maxTime[1] = store_->GetMaxLeqKTime();
    maxVal[2] = store_->GetMaxPeak();
    maxTime[2] = store_->GetMaxPeakTime();
  }
  const QString labels[3] = {d.GetLEQLabel(lang), d.GetLEQKLabel(lang), d.GetPeakLabel(lang)};
  const double warn[3] = {d.GetRealLeqWarn(), d.GetRealLeqKWarn(), d.GetRealPeakWarn()};
  const double limit[3] = {d.GetRealLeqLimit(), d.GetRealLeqKLimit(), d.GetRealPeakLimit()};
  const bool started = d.GetStartTime() > 0 && (running || d.GetWerteAnzahl() > 0);
  const bool shown[3] = {started, maxTime[1] > 0, maxVal[2] > 0};
  const bool bindK = preset.messungen[1].Status == record::PresetStatus::Binding, bindP = preset.messungen[2].Status == record::PresetStatus::Binding;
  std::array<int, 3> order = {0, 1, 2};
  if (bindK && !bindP && preset.messungen[0].Status != record::PresetStatus::Binding) order = {1, 0, 2};
  else if (bindP && !bindK && preset.messungen[0].Status != record::PresetStatus::Binding) order = {2, 0, 1};
  else if (bindK && bindP && preset.messungen[0].Status != record::PresetStatus::Binding) order = {1, 2, 0};
  RegulationContent c;
  c.eventName = d.GetVeranstaltung();
  c.location = d.GetORT();
  for (int q : order) {
    const record::TPresetMessung& m = preset.messungen[std::size_t(q)];
    if (m.Status == record::PresetStatus::NotEvaluated) continue;
    RegulationItem it;
    it.binding = m.Status == record::PresetStatus::Binding;
    it.label = labels[q] + QStringLiteral("   ") + loc.toString(m.Rot, 'f', nks) + QStringLiteral(" dB");
    if (shown[q] && maxVal[q] > 0) {
      it.maximum = (maxTime[q] > 0 ? DateTimeText(maxTime[q], lang) + QStringLiteral("   ") : QString()) +
                   loc.toString(maxVal[q], 'f', nks) + QStringLiteral(" dB");
      it.state = maxVal[q] > limit[q] ? 3 : (maxVal[q] > warn[q] ? 2 : 1);
    }
    c.items.push_back(it);
  }
  regulation_->SetContent(c);
}

void TRVProMaster::ShowSlotInfo(int slot, QPoint at) {
  // During the search the lower slots clear their held peak instead of explaining themselves.
  if (search_ && slot >= 2) {
    if (slot == 2)
      store_->ResetRMSPeak();
    else
      store_->ResetRMSPeakP();
    RefreshDisplays();
    return;
  }
  if (!settings_.get(key::ShowInfo)) return;
  static const int kTitles[] = {texts::id::kSlotTop, texts::id::kSlotMiddle, texts::id::kSlotLowerLeft, texts::id::kSlotLowerRight};
  InfoRequest r;
  r.at = at;
  r.placement = 1;
  r.title = texts::MainText(kTitles[slot]);
  const int type = search_ ? kSearchTypes[slot] : settings_.get(*kSlotKeys[slot]);
  r.text = DisplayDescription(type, controller_->defaultRecord(), texts::CurrentLangId());
  // The forced displays of the search cannot be changed.
  if (!search_) {
    r.leftCaption = texts::MainText(texts::id::kChangeDisplay);
    r.leftArg = 3;
  }
  r.rightCaption = texts::MainText(texts::id::kClose);
  r.timeoutMs = 5000;
  infoSlot_ = slot;
  info_->ShowInfo(r);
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

bool TRVProMaster::SetLoudestPlaceSearch(bool on) {
  if (on == search_) return true;
  if (on && measuring()) return false;
  search_ = on;
  controller_->statusMessung = on ? engine::kStateSearch : engine::kStateIdle;
  bool canPlay = false;
  if (audio::AudioIO* io = station_->audio()) {
    if (on) {
      canPlay = io->StartPinkNoise();
      if (canPlay) io->SetLevel(noiseLevel_);
    } else {
      io->StopAudioOut();
    }
  }
  if (on) {
    ResetRmsPeaks();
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
  noiseLevel_ = std::clamp(dB, TTestNoisePanel::kMinLevelDb, TTestNoisePanel::kMaxLevelDb);
  noise_->SetLevel(noiseLevel_);
  sink_.post(engine::kCodeNoiseLevel, noiseLevel_);
}

void TRVProMaster::LevelMeterMenu(QPoint at) {
  if (!search_) return;
  QMenu menu(this);
  for (int dB : {-60, -50, -40, -30, -20, -10}) {
    QAction* a = menu.addAction(QStringLiteral("%1 dB").arg(dB), this, [this, dB] { SetNoiseLevel(dB); });
    a->setCheckable(true);
    a->setChecked(dB == noiseLevel_);
  }
  menu.exec(at);
}

std::vector<record::TSMS> TRVProMaster::ShownEvents() {
  // The running or last measurement's events; before any measurement those of the default record.
  record::TDaten& rec = controller_->recordingRecord();
  return (measuring() || rec.GetSmsCount() > 0 ? rec : controller_->defaultRecord()).GetSmsList();
}

void TRVProMaster::ShowEventsInfo() {
  // Every event, oldest first, with its date.
  const auto sms = ShownEvents();
  if (sms.empty()) return;
  QStringList lines;
  for (const auto& e : sms) lines << DateTimeText(e.zeitpunkt, texts::CurrentLangId()) + QStringLiteral(": ") + e.meldung;
  InfoRequest r;
  r.at = events_->mapToGlobal(QPoint(0, 0));
  r.placement = 2;
  r.title = texts::MainText(texts::id::kSpecialEvents);
  r.text = lines.join(QLatin1Char('\n'));
  r.rightCaption = texts::MainText(texts::id::kClose);
  r.timeoutMs = 15000;
  infoSlot_ = -1;
  info_->ShowInfo(r);
}

void TRVProMaster::ShowBlockInfo() {
  if (controller_->mMemoLines.isEmpty()) return;
  InfoRequest r;
  r.at = blocks_->mapToGlobal(QPoint(blocks_->width(), 0));
  r.placement = 2;
  r.title = controller_->recordingRecord().GetVeranstaltung();
  r.text = controller_->mMemoLines.join(QLatin1Char('\n'));
  r.rightCaption = texts::MainText(texts::id::kClose);
  r.timeoutMs = 15000;
  infoSlot_ = -1;
  info_->ShowInfo(r);
}

}  // namespace ui

namespace ui {

void TRVProMaster::GraphMenu(QPoint at) {
  QMenu menu(this);
  record::TDaten& main = controller_->defaultRecord();
  const int range = main.GetGraRange(), top = main.GetGraGap();
  QAction* follow = menu.addAction(texts::MainText(texts::id::kFollowCurrentValues), this, [this] { grafik_->AntStart(); });
  follow->setCheckable(true);
  follow->setChecked(grafik_->GetAntPos() == -1 && !grafik_->GetBlock());
  QAction* block = menu.addAction(texts::MainText(texts::id::kShowCurrentPeriodOnly), this, [this] { grafik_->SetBlock(!grafik_->GetBlock()); });
  block->setCheckable(true);
  block->setChecked(grafik_->GetBlock());
  block->setEnabled(measuring() && controller_->recordingRecord().GetIsInterval());
  menu.addAction(texts::MainText(texts::id::kShowMeasurementStart), this, [this] { grafik_->SetAntPos(0); });
  menu.addAction(texts::MainText(texts::id::kShowCurrentValues), this, [this] { grafik_->AntEnd(); });
  menu.addSeparator();
  // Range and top apply to every record the window shows.
  auto forRecords = [this](const std::function<void(record::TDaten&)>& f) {
    f(controller_->defaultRecord());
    f(controller_->displayRecord());
    f(controller_->recordingRecord());
  };
  QMenu* rangeMenu = menu.addMenu(texts::MainText(texts::id::kDisplayRange));
  for (int r : {40, 60, 80, 100}) {
    QAction* a = rangeMenu->addAction(QStringLiteral("%1 dB").arg(r), this,
                                      [forRecords, r] { forRecords([r](record::TDaten& d) { d.SetGraRange(r); }); });
    a->setCheckable(true);
    a->setChecked(r == range);
    a->setEnabled(r <= top && (r < 100 || top > 80));
  }
  QMenu* topMenu = menu.addMenu(texts::MainText(texts::id::kDisplayTop));
  for (int t : {160, 140, 120, 100, 80}) {
    QAction* a = topMenu->addAction(QStringLiteral("%1 dB").arg(t), this,
                                    [forRecords, t] { forRecords([t](record::TDaten& d) { d.SetGraGap(t); }); });
    a->setCheckable(true);
    a->setChecked(t == top);
    a->setEnabled(t >= range && (t > 80 || range < 100));
  }
  QMenu* colours = menu.addMenu(texts::MainText(texts::id::kColour));
  const int colourIds[] = {0, 1, 2, 3, 4};
  const QString colourNames[] = {texts::MainText(texts::id::kPeakTrace), texts::MainText(texts::id::kShortLeqTrace), texts::MainText(texts::id::kLeqTrace),
                                 QStringLiteral("% ") + texts::MainText(texts::id::kLeqTrace), texts::MainText(texts::id::kLabels)};
  const control::ColourKey* colourKeys[] = {&key::Peak, &key::LEQKurz, &key::Leq, &key::LeqP, &key::Label};
  for (int i = 0; i < 5; ++i) {
    const int id = colourIds[i];
    const control::ColourKey* colourKey = colourKeys[i];
    colours->addAction(colourNames[i], this, [this, id, colourKey] {
      const QColor c = QColorDialog::getColor(grafik_->GetColorById(id), this);
      if (!c.isValid()) return;
      grafik_->SetColorById(id, c);
      settings_.set(*colourKey, ToWinColor(c));
    });
  }
  QMenu* widths = menu.addMenu(texts::MainText(texts::id::kLineWidth));
  const int current = std::clamp(settings_.get(key::LineWidth), 1, 4);
  for (auto [textId, w] : {std::pair{texts::id::kThin, 1}, std::pair{texts::id::kNormal, 2}, std::pair{texts::id::kThick, 4}}) {
    QAction* a = widths->addAction(texts::MainText(textId), this, [this, w] {
      settings_.set(key::LineWidth, w);
      grafik_->SetWidth(w * DisplayScale(this));
    });
    a->setCheckable(true);
    a->setChecked(w == current);
  }
  QMenu* traces = menu.addMenu(texts::MainText(texts::id::kTracesToShow));
  record::TDaten& shown = controller_->defaultRecord();
  const std::pair<const control::BoolKey*, QString> traceItems[] = {
      {&key::dLeq, shown.GetLEQLabel(texts::CurrentLangId())},
      {&key::dLeqk, shown.GetLEQKLabel(texts::CurrentLangId())},
      {&key::dPeak, shown.GetPeakLabel(texts::CurrentLangId())},
      {&key::dLeqP, QStringLiteral("% ") + shown.GetLEQLabel(texts::CurrentLangId())}};
  for (const auto& [traceKey, label] : traceItems) {
    const control::BoolKey* k = traceKey;
    QAction* a = traces->addAction(label, this, [this, k](bool on) { settings_.set(*k, on); });
    a->setCheckable(true);
    a->setChecked(settings_.get(*k));
  }
  QAction* mark = menu.addAction(texts::MainText(texts::id::kSolidRangeMarker), this,
                                 [this](bool on) { settings_.set(key::DrawMark, on); });
  mark->setCheckable(true);
  mark->setChecked(settings_.get(key::DrawMark));
  menu.exec(at);
  RefreshGraph();
}

}  // namespace ui
