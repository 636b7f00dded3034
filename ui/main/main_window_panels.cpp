// The main window's panels: how they are built, connected and laid out, and what the clock, the event
// list, the regulation panel, the block table and the info windows of the slots show.

#include <QAction>
#include <QActionGroup>
#include <QDateTime>
#include <QMenu>
#include <QScreen>
#include <QTimeZone>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "draw/leq_grafik.h"
#include "draw/palette.h"
#include "engine/message_codes.h"
#include "net/net_time.h"
#include "record/daten.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/logo.h"
#include "ui/main/display_presenter.h"
#include "ui/main/display_windows.h"
#include "ui/main/graph_panel.h"
#include "ui/main/graph_slider.h"
#include "ui/main/icon_bar.h"
#include "ui/main/main_window.h"
#include "ui/main/noise_panel.h"
#include "ui/main/panels.h"
#include "ui/main/tray_warning.h"
#include "ui/main/window_background.h"
#include "ui/protocol/end_dialog.h"

namespace ui {

namespace {

namespace key = control::key;
constexpr const auto& kSlotKeys = control::kDisplaySlotKeys;

QString ClockText(const engine::Clock& clock) {
  const std::int64_t utc = clock.nowUtcMs();
  const QDateTime t = QDateTime::fromMSecsSinceEpoch(utc + clock.localOffsetMs(utc), Qt::UTC);
  return t.time().toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

// The tray, the graph and the panels on the window's background, in their stacking order.
void TRVProMaster::buildPanels() {
  tray_ = new TTrayWarning(windowIcon(), [this] { ShowFromTray(); }, this);
  grafik_ = std::make_unique<draw::TLeqGrafik>(DisplayScale(this));
  grafik_->FollowPalette(true);
  ApplyGraphSettings();
  auto* central = new TBackground(this);
  setCentralWidget(central);
  top_ = new TDisplayPanel(TDisplayPanel::Arrangement::Stacked, central);
  mid_ = new TDisplayPanel(TDisplayPanel::Arrangement::SideBySide, central);
  graph_ = new TGraphPanel(*grafik_, central);
  slider_ = new TGraphSlider(*grafik_, central);
  vuMeter_ = new TVuMeter(central);
  vuMeter_->setContextMenuPolicy(Qt::CustomContextMenu);
  peak_ = new TPeakDisplay(central);
  noise_ = new TTestNoisePanel(central);
  noise_->hide();
  noise_->SetLevel(noiseLevel_);
  logo_ = new TLogoPanel(central);
  events_ = new TEventPanel(central);
  regulation_ = new TRegulationPanel(central);
  blocks_ = new TBlockTable(central);
  clockBar_ = new TClockBar(central);
  status_ = new TStatusBar(central);
  iconBar_ = new TIconBar(central);
  iconBar_->hide();
  info_ = new TinfoWindow(&sink_, this);
  const bool bold = settings_.get(key::BoldLabel);
  top_->SetBoldValues(bold);
  mid_->SetBoldValues(bold);
}

void TRVProMaster::connectPanels() {
  graph_->onMenu = [this](QPoint at) { GraphMenu(at); };
  connect(slider_, &TGraphSlider::menuRequested, this, [this](QPoint at) { GraphMenu(at); });
  connect(slider_, &TGraphSlider::positionChanged, this, [this] { RefreshGraph(); });
  connect(noise_, &TTestNoisePanel::levelChanged, this, [this](int dB) { SetNoiseLevel(dB); });
  connect(noise_, &TTestNoisePanel::noiseSwitched, this, [this](bool on) { OnNoiseSwitched(on); });
  // Clipping at the input brings the program forward (once per clipping episode).
  connect(vuMeter_, &TVuMeter::clipped, this, [this] { sink_.post(engine::kCodeClipped, 1); });
  connect(vuMeter_, &QWidget::customContextMenuRequested, this,
          [this](QPoint at) { LevelMeterMenu(vuMeter_->mapToGlobal(at)); });
  connect(events_, &TEventPanel::infoRequested, this, [this] { ShowEventsInfo(); });
  connect(regulation_, &TRegulationPanel::clicked, this, [this](bool upper) { OnRegulationClicked(upper); });
  connect(blocks_, &TBlockTable::infoRequested, this, [this] { ShowBlockInfo(); });
  connect(iconBar_, &TIconBar::closeClicked, this, [this] { close(); });
  connect(iconBar_, &TIconBar::menuClicked, this, [this] { SetMenuHidden(false); });
  connect(iconBar_, &TIconBar::startClicked, this, [this] {
    if (startAct_ && startAct_->isEnabled()) startAct_->trigger();
  });
  connect(iconBar_, &TIconBar::stopClicked, this, [this] { OnIconBarStop(); });
  connect(top_, &TDisplayPanel::slotClicked, this, [this](int slot, QPoint at) { ShowSlotInfo(slot, at); });
  // A right click clears the held peaks of the search (on the upper panel only while not measuring).
  connect(top_, &TDisplayPanel::rightClicked, this, [this] {
    if (search_ && !measuring()) ResetRmsPeaks();
  });
  connect(mid_, &TDisplayPanel::rightClicked, this, [this] {
    if (search_) ResetRmsPeaks();
  });
  connect(mid_, &TDisplayPanel::slotClicked, this, [this](int slot, QPoint at) { ShowSlotInfo(slot + 2, at); });
  connect(clockBar_, &TClockBar::clockClicked, this,
          [this](Qt::MouseButton button, QPoint at) { ClockClicked(button, at); });
  connect(&draw::PaletteNotifier::instance(), &draw::PaletteNotifier::layoutChanged, this, [this] {
    RefreshGraph();
    centralWidget()->update();
  });
}

// A move to a monitor with another scale resizes fonts, margins and the graph's labels.
void TRVProMaster::followScreen() {
  winId();
  if (QWindow* w = windowHandle()) connect(w, &QWindow::screenChanged, this, [this] { OnScreenChanged(); });
}

void TRVProMaster::OnScreenChanged() {
  grafik_->InitFontSettings(DisplayScale(this));
  grafik_->SetWidth(std::clamp(settings_.get(key::LineWidth), 1, 4) * DisplayScale(this));
  LayoutPanels();
}

void TRVProMaster::ShowFromTray() {
  showMaximized();
  raise();
  activateWindow();
}

// Idle: the upper quarter opens the documentation data, the rest the regulation choice. The windows
// behind these hooks belong to the dialogs; an unset hook does nothing.
void TRVProMaster::OnRegulationClicked(bool upperQuarter) {
  if (measuring()) return;
  if (!upperQuarter) return SelectRegulation();
  if (controller_->hooks.openProtocolEntry) controller_->hooks.openProtocolEntry();
}

// A stopped measurement waiting in its end window is still running for the bar: stop leads there.
void TRVProMaster::OnIconBarStop() {
  if (endDialog_) {
    endDialog_->show();
    endDialog_->raise();
    endDialog_->activateWindow();
    return;
  }
  StopMeasurement();
}

void TRVProMaster::ClockClicked(Qt::MouseButton button, QPoint at) {
  const int mode = settings_.get(key::Zeitanzeige);
  // A left click while measuring switches between the time of day and the elapsed time.
  if (button == Qt::LeftButton && measuring()) {
    settings_.set(key::Zeitanzeige, mode == 2 ? 1 : 2);
    RefreshClock();
    return;
  }
  ClockMenu(mode, at);
  RefreshClock();
}

// The clock's menu: what the clock shows, and whether the program clock follows the time server.
void TRVProMaster::ClockMenu(int mode, QPoint at) {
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
  const bool show = DisplayPresenter::BlockTableShown(rec, measuring());
  if (show != blocks_->property("hasRows").toBool()) {
    blocks_->setProperty("hasRows", show);
    LayoutPanels();
  }
  if (!show) return;
  blocks_->SetContent(DisplayPresenter::Blocks(rec, controller_->activePreset(), texts::CurrentLangId()));
}

void TRVProMaster::RefreshRegulation() {
  const bool running = measuring();
  record::TDaten& rec = controller_->recordingRecord();
  record::TDaten& d = DisplayPresenter::ShowsRecording(running, rec.GetWerteAnzahl()) ? rec : controller_->defaultRecord();
  // The highest values: live from the level store while measuring, else those of the record.
  const record::TMaxInfo m = d.GetMaxData();
  QuantityMaxima mx;
  mx.value = {m.maxLeqVal, m.maxLeqKVal, m.maxPeakVal};
  mx.time = {m.maxLeqTime, m.maxLeqKTime, m.maxPeakTime};
  if (running) {
    mx.value[0] = store_->GetMaxLeq();
    mx.time[0] = store_->GetMaxLeqTime();
    mx.value[1] = store_->GetMaxLeqK();
    mx.time[1] = store_->GetMaxLeqKTime();
    mx.value[2] = store_->GetMaxPeak();
    mx.time[2] = store_->GetMaxPeakTime();
  }
  regulation_->SetContent(DisplayPresenter::Regulation(d, controller_->activePreset(), mx, running, texts::CurrentLangId()));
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
  const int type = DisplayPresenter::SlotType(slot, search_, settings_.get(*kSlotKeys[slot]));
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
