/*
 * Builds and runs the audio configuration dialog: a mode row whose three choices switch a stacked
 * page of device lists, a status row, two level meters and the buttons. Every user change goes
 * through a combo or box callback into the IoSelection model, then Changed refills all controls
 * from the model with Fill and restarts a single-shot timer that restarts the preview, so a burst
 * of changes starts the input once. Fill always ends in Refresh, which derives the status and
 * calibration lines from the model and the preview. Messages from the audio threads arrive through
 * IoPreviewSink on a queued connection, and device events trigger a full rescan. OK runs Apply,
 * which stops the preview and then confirms and stores the model.
 */
#include "ui/settings/io_select.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <cmath>

#include "audio/audio_host.h"
#include "control/readiness.h"
#include "control/settings.h"
#include "draw/palette.h"
#include "engine/message_codes.h"
#include "texts/dates.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/dialog_style.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/selbox.h"
#include "ui/kit/tmessage.h"

namespace ui {

namespace tid = texts::id;

namespace {

QString T(int id) { return texts::MainText(id); }

// Bottom of the meter bar: a level at or below this draws an empty bar, 0 dBFS draws a full one.
constexpr double kMeterFloorDb = -60.0;
// Period of meterTimer_, which polls the preview's levels; the meters are not driven by the audio
// threads directly.
constexpr int kMeterRefreshMs = 100;
// A quick series of choices (arrow keys through a list) starts the preview once.
constexpr int kRestartDelayMs = 150;
// Indexed by mode, in the same order as modes_ and as the pages added to stack_, because Fill
// shows the page whose index is c.IoMode.
constexpr int kModeTexts[3] = {tid::kIoModeWave, tid::kIoModeAsio, tid::kIoModeWas};

// Fills a list and chooses the entry whose data is `current`; an entry that is not on the machine any
// more stays in the list, marked, so that the user sees what was chosen.
void FillList(QComboBox* box, const std::vector<control::IoDeviceLists::Device>& devices, const QString& current,
              const QString& noneText = {}) {
  // Clearing is safe against feedback only because every caller runs inside Fill, where filling_
  // makes the combo callbacks return early.
  box->clear();
  if (!noneText.isEmpty()) box->addItem(noneText, QString());
  for (const auto& d : devices) box->addItem(d.text, d.id);
  // The entry is found by its data (the device id), not by its text, so a renamed device text
  // still matches.
  int at = box->findData(current);
  // Example: current is an id missing from devices; it is appended with the not-connected text
  // after it and its own id as data, and selected.
  if (at < 0 && !current.isEmpty()) {
    box->addItem(current + QStringLiteral(" (") + T(tid::kDeviceNotConnected) + QLatin1Char(')'), current);
    at = box->count() - 1;
  }
  // With no match and an empty current, index 0 is chosen, which is the none entry when noneText
  // was given.
  box->setCurrentIndex(std::max(at, 0));
}

// Channel lists carry the channel's position as data, and -1 for the optional none entry, so a
// stored -1 selects "none".
void FillChannels(QComboBox* box, const QStringList& names, int current, const QString& noneText = {}) {
  box->clear();
  if (!noneText.isEmpty()) box->addItem(noneText, -1);
  for (int i = 0; i < names.size(); ++i) box->addItem(names[i], i);
  const int at = box->findData(current);
  // A stored channel beyond the current list (the driver now has fewer channels) falls back to the
  // first entry.
  box->setCurrentIndex(std::max(at, 0));
}

}  // namespace

// ---- level meter --------------------------------------------------------------------------------

TIOLevelMeter::TIOLevelMeter(double scale, QWidget* parent) : QWidget(parent), scale_(scale) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TIOLevelMeter::SetLabel(const QString& label) {
  label_ = label;
  update();
}

void TIOLevelMeter::SetLevel(double dB) {
  // Skipping equal values avoids a repaint every refresh tick while the level stays the same.
  if (dB == level_) return;
  level_ = dB;
  update();
}

QSize TIOLevelMeter::sizeHint() const { return {Scaled(360, scale_), Scaled(24, scale_)}; }

void TIOLevelMeter::paintEvent(QPaintEvent*) {
  const draw::TPalette& pal = draw::Palette();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), pal.ScreenBackground);
  const QFont font = PanelFont(9, scale_);
  const QFontMetrics fm(font);
  const int labelW = Scaled(130, scale_);
  // The value column is sized for the widest expected text so the bar does not shift as the number
  // changes.
  const int valueW = fm.horizontalAdvance(QStringLiteral("-100.0 dBFS")) + Scaled(8, scale_);
  p.setFont(font);
  p.setPen(pal.TextColor);
  p.drawText(QRect(0, 0, labelW, height()), Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(label_, Qt::ElideRight, labelW));
  // The bar takes what is left between label and value columns, but never less than 10 pixels on a
  // narrow widget.
  const QRectF track(labelW, Scaled(4, scale_), std::max(10, width() - labelW - valueW), height() - Scaled(8, scale_));
  p.setPen(QPen(pal.ControlFrameColor, 1));
  p.setBrush(pal.PanelFill);
  p.drawRect(track);
  // kNoLevel marks no signal; then no bar is drawn and the no-signal text replaces the number.
  const bool signal = level_ > control::IoPreview::kNoLevel;
  if (signal) {
    // Maps the floor to 0 and 0 dBFS to 1: for example -30 dB gives (-30 + 60) / 60 = 0.5; -70
    // gives 0 after clamping.
    const double f = std::clamp((level_ - kMeterFloorDb) / -kMeterFloorDb, 0.0, 1.0);
    // near full scale the converter clips: warn before it does
    const QColor c = level_ > -1.0 ? pal.OverColor : level_ > -6.0 ? pal.WarnColor : pal.NormalColor;
    // Example: -3 dB is above -6 but not above -1, so the bar is 95 % long in the warning colour.
    p.fillRect(QRectF(track.left() + 1, track.top() + 1, (track.width() - 2) * f, track.height() - 2), c);
  }
  p.setPen(pal.TextColor);
  const QString value = signal ? texts::numberText(level_, 1, texts::CurrentLangId()) + QStringLiteral(" dBFS") : T(tid::kIoNoSignal);
  p.drawText(QRectF(track.right() + Scaled(6, scale_), 0, valueW, height()), Qt::AlignVCenter | Qt::AlignLeft,
             fm.elidedText(value, Qt::ElideRight, valueW));
}

// Called on audio threads; emitting only forwards the code and argument, the queued connection in
// TIOSelect carries them to the main thread.
void IoPreviewSink::post(int code, std::int64_t arg) { emit message(code, qint64(arg)); }

// ---- the window -----------------------------------------------------------------------------------

TIOSelect::TIOSelect(control::Settings& settings, const audio::AudioBackends& backends, QWidget* owner, double scale)
    : QDialog(owner),
      settings_(settings),
      model_(settings, backends),
      preview_(backends, model_.micConfig(), sink_),
      scale_(scale > 0 ? scale : DisplayScale(owner)) {
  // The initializers above depend on member order: model_ and sink_ are declared before preview_,
  // so both exist when preview_ is built from them.
  setModal(true);
  // posted from the audio threads; handled here on the main thread
  connect(&sink_, &IoPreviewSink::message, this, &TIOSelect::OnPreviewMessage, Qt::QueuedConnection);
  // Single shot: each Changed restarts the countdown, so only the last of several quick changes
  // restarts the preview.
  restart_.setSingleShot(true);
  restart_.setInterval(kRestartDelayMs);
  connect(&restart_, &QTimer::timeout, this, &TIOSelect::RestartPreview);
  meterTimer_.setInterval(kMeterRefreshMs);
  connect(&meterTimer_, &QTimer::timeout, this, &TIOSelect::RefreshMeters);
  // A new palette restyles the dialog and repaints; the texts and lists are left as they are.
  connect(&draw::PaletteNotifier::instance(), &draw::PaletteNotifier::layoutChanged, this, [this] {
    ApplyDialogStyle(this);
    update();
  });
  // Build must come first because Retranslate and Fill write into the widgets it creates; the
  // preview is started only after Fill has loaded the model into the controls.
  Build();
  Retranslate();
  RestartPreview();
  meterTimer_.start();
}

TIOSelect::~TIOSelect() {
  // The timers are stopped first so neither a pending restart nor a meter tick reaches the preview
  // after it has stopped.
  restart_.stop();
  meterTimer_.stop();
  preview_.stop();
}

QLabel* TIOSelect::AddRow(QGridLayout* grid, int row, QWidget* field) {
  // The label is empty here and gets its text in Retranslate through labels_; the buddy links it
  // to its field for the keyboard.
  auto* label = new QLabel(this);
  label->setBuddy(field);
  grid->addWidget(label, row, 0);
  grid->addWidget(field, row, 1);
  return label;
}

void TIOSelect::Build() {
  ApplyDialogStyle(this);
  setFont(ComboFont(scale_));
  auto* box = new QVBoxLayout(this);
  box->setSpacing(Scaled(8, scale_));
  box->setContentsMargins(Scaled(16, scale_), Scaled(12, scale_), Scaled(16, scale_), Scaled(12, scale_));
  BuildModeRow(box);
  stack_ = new QStackedWidget(this);
  stack_->addWidget(BuildWavePage());
  stack_->addWidget(BuildAsioPage());
  stack_->addWidget(BuildSessionPage());
  box->addWidget(stack_);
  BuildStatusRow(box);
  BuildLevelMeters(box);
  BuildButtons(box);
  // The dialog cannot be shrunk below what its layout needs, so hidden or refilled rows never clip
  // the controls.
  layout()->setSizeConstraint(QLayout::SetMinimumSize);
}

void TIOSelect::BuildModeRow(QVBoxLayout* box) {
  modeHeading_ = new QLabel(this);
  modeHeading_->setFont(PanelFont(9, scale_, true));
  box->addWidget(modeHeading_);
  auto* modeRow = new QHBoxLayout;
  // Each box carries its mode index; a click sets that mode in the model, and Fill then marks only
  // the chosen box and shows its page.
  for (int m = 0; m < 3; ++m) {
    modes_[m] = new TSelBox(this);
    modes_[m]->SetScale(scale_);
    modeRow->addWidget(modes_[m]);
    connect(modes_[m], &TSelBox::clicked, this, [this, m](bool) {
      model_.setMode(m);
      Changed();
    });
  }
  modeRow->addStretch();
  box->addLayout(modeRow);
}

// A device list; a choice the user makes goes to the selection (not while the window fills it).
QComboBox* TIOSelect::MakeCombo(std::function<void(const QVariant&)> onChange) {
  auto* c = new QComboBox(this);
  c->setFont(ComboFont(scale_));
  c->setMinimumWidth(Scaled(380, scale_));
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // The guard also ignores index -1, which a combo reports while it is empty; otherwise a user
  // choice reaches the model and the whole dialog is refilled.
  connect(c, &QComboBox::currentIndexChanged, this, [this, c, onChange = std::move(onChange)](int) {
    if (filling_ || c->currentIndex() < 0) return;
    onChange(c->currentData());
    Changed();
  });
  return c;
}

// One page of the driver stack: a grid of labelled rows.
QWidget* TIOSelect::MakePage(QGridLayout*& grid) {
  // The caller receives the grid through the reference parameter and adds its rows to it.
  auto* w = new QWidget(this);
  w->setObjectName(QStringLiteral("page"));
  grid = new QGridLayout(w);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(Scaled(12, scale_));
  // Only the field column grows, so all labels keep their natural width.
  grid->setColumnStretch(1, 1);
  return w;
}

QWidget* TIOSelect::BuildWavePage() {
  QGridLayout* g = nullptr;
  QWidget* wave = MakePage(g);
  waveIn_ = MakeCombo([this](const QVariant& v) { model_.setWaveIn(v.toString()); });
  // The assignment combo's data is a bool: true means the measurement input is the left channel,
  // as Fill sets it up.
  waveAssign_ = MakeCombo([this](const QVariant& v) { model_.setWaveAssignment(v.toBool()); });
  waveOut_ = MakeCombo([this](const QVariant& v) { model_.setWaveOut(v.toString()); });
  labels_.push_back({AddRow(g, 0, waveIn_), tid::kIoInput});
  labels_.push_back({AddRow(g, 1, waveAssign_), tid::kIoInputAssignment});
  labels_.push_back({AddRow(g, 2, waveOut_), tid::kIoNoiseOutput});
  g->setRowStretch(3, 1);
  return wave;
}

QWidget* TIOSelect::BuildAsioPage() {
  QGridLayout* g = nullptr;
  QWidget* asio = MakePage(g);
  asioDevice_ = MakeCombo([this](const QVariant& v) { model_.setAsioDriver(v.toString()); });
  asioInput_ = MakeCombo([this](const QVariant& v) { model_.setAsioInput(v.toInt()); });
  asioRefInput_ = MakeCombo([this](const QVariant& v) { model_.setAsioReferenceInput(v.toInt()); });
  asioOut_ = MakeCombo([this](const QVariant& v) { model_.setAsioOutput(v.toInt()); });
  // The rate combo's data is the rate in Hz; only 96000 sets the 96 kHz flag, any other entry
  // clears it.
  asioRate_ = MakeCombo([this](const QVariant& v) { model_.setAsio96(v.toInt() == 96000); });
  asioBuffer_ = MakeCombo([this](const QVariant& v) { model_.setAsioBufferSize(v.toInt()); });
  labels_.push_back({AddRow(g, 0, asioDevice_), tid::kIoDevice});
  labels_.push_back({AddRow(g, 1, asioInput_), tid::kIoMainMicInput});
  // The reference input's label is kept apart so Fill can hide it together with its combo when
  // only one microphone is used.
  asioRefLabel_ = AddRow(g, 2, asioRefInput_);
  labels_.push_back({asioRefLabel_, tid::kIoSecondMicInput});
  labels_.push_back({AddRow(g, 3, asioOut_), tid::kIoNoiseOutput});
  labels_.push_back({AddRow(g, 4, asioRate_), tid::kIoSampleRate});
  labels_.push_back({AddRow(g, 5, asioBuffer_), tid::kIoBufferSize});
  asioRateNote_ = new QLabel(this);
  asioRateNote_->setWordWrap(true);
  g->addWidget(asioRateNote_, 6, 1);
  // Builds a checkbox-like box bound to one IoSelection setter through a member-function pointer,
  // so both options share the same click handling.
  auto option = [this](void (control::IoSelection::*set)(bool)) {
    auto* b = new TSelBox(this);
    b->SetScale(scale_);
    connect(b, &TSelBox::clicked, this, [this, set](bool on) {
      (model_.*set)(on);
      Changed();
    });
    return b;
  };
  asioEngineV1_ = option(&control::IoSelection::setAsioEngineV1);
  asioReportAll_ = option(&control::IoSelection::setAsioReportAll);
  g->addWidget(asioEngineV1_, 7, 0, 1, 2);
  g->addWidget(asioReportAll_, 8, 0, 1, 2);
  g->setRowStretch(9, 1);
  return asio;
}

QWidget* TIOSelect::BuildSessionPage() {
  QGridLayout* g = nullptr;
  QWidget* was = MakePage(g);
  wasIn_ = MakeCombo([this](const QVariant& v) { model_.setWasIn(v.toString()); });
  wasAssign_ = MakeCombo([this](const QVariant& v) { model_.setWasAssignment(v.toBool()); });
  wasOut_ = MakeCombo([this](const QVariant& v) { model_.setWasOut(v.toString()); });
  labels_.push_back({AddRow(g, 0, wasIn_), tid::kIoInput});
  labels_.push_back({AddRow(g, 1, wasAssign_), tid::kIoInputAssignment});
  labels_.push_back({AddRow(g, 2, wasOut_), tid::kIoNoiseOutput});
  g->setRowStretch(3, 1);
  return was;
}

// The device's state, with the way back to the default device.
void TIOSelect::BuildStatusRow(QVBoxLayout* box) {
  auto* statusRow = new QHBoxLayout;
  status_ = new QLabel(this);
  status_->setWordWrap(true);
  // The reset button is visible only while the chosen device is gone (see Refresh); it sets the
  // model back to its default and refills.
  reset_ = new TFlatButton(QString(), this);
  reset_->setScale(scale_);
  reset_->setFocusPolicy(Qt::StrongFocus);
  connect(reset_, &TFlatButton::clicked, this, [this] {
    model_.resetToDefault();
    Changed();
  });
  statusRow->addWidget(status_, 1);
  statusRow->addWidget(reset_);
  // the window keeps its size when a device comes or goes: the row is always reserved
  for (QWidget* w : {static_cast<QWidget*>(status_), static_cast<QWidget*>(reset_)}) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
  }
  // Room for two lines keeps the dialog from growing when a wrapped status message appears.
  status_->setMinimumHeight(2 * QFontMetrics(ComboFont(scale_)).lineSpacing());
  box->addLayout(statusRow);
}

void TIOSelect::BuildLevelMeters(QVBoxLayout* box) {
  levelHeading_ = new QLabel(this);
  levelHeading_->setFont(PanelFont(9, scale_, true));
  box->addWidget(levelHeading_);
  meterM_ = new TIOLevelMeter(scale_, this);
  meterR_ = new TIOLevelMeter(scale_, this);
  box->addWidget(meterM_);
  box->addWidget(meterR_);

  calNote_ = new QLabel(this);
  calNote_->setWordWrap(true);
  box->addWidget(calNote_);
  box->addStretch();
}

void TIOSelect::BuildButtons(QVBoxLayout* box) {
  rescan_ = new TFlatButton(QString(), this);
  cancel_ = new TFlatButton(QString(), this);
  ok_ = new TFlatButton(QString(), this);
  // Besides the default button, keyPressEvent sends Return from anywhere to the OK handler.
  ok_->setDefault(true);
  for (TFlatButton* b : {rescan_, cancel_, ok_}) {
    b->setScale(scale_);
    b->setFocusPolicy(Qt::StrongFocus);
  }
  connect(rescan_, &TFlatButton::clicked, this, &TIOSelect::Rescan);
  connect(cancel_, &TFlatButton::clicked, this, &QDialog::reject);
  connect(ok_, &TFlatButton::clicked, this, [this] {
    // The dialog closes only when Apply succeeded; on a failed write it stays open.
    if (Apply()) accept();
  });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(rescan_);
  buttons->addStretch();
  buttons->addWidget(cancel_);
  buttons->addWidget(ok_);
  box->addLayout(buttons);
}

void TIOSelect::Retranslate() {
  setWindowTitle(T(tid::kIoSelectCaption));
  modeHeading_->setText(T(tid::kIoAudioMode));
  // Called again on each language change; it resets every caption, resizes the buttons to their
  // new captions and refills the lists, whose entries carry translated texts too.
  for (int m = 0; m < 3; ++m) modes_[m]->SetLabel(T(kModeTexts[m]));
  asioEngineV1_->SetLabel(T(tid::kIoAsioEngineV1));
  asioReportAll_->SetLabel(T(tid::kIoAsioReportAll));
  for (auto& [label, id] : labels_) label->setText(T(id));
  levelHeading_->setText(T(tid::kIoInputLevel));
  meterM_->SetLabel(T(tid::kIoMeterMeasurement));
  meterR_->SetLabel(T(tid::kIoMeterReference));
  reset_->setCaption(T(tid::kReset));
  rescan_->setCaption(T(tid::kIoRescan));
  cancel_->setCaption(T(tid::kCancel));
  ok_->setCaption(T(tid::kOk));
  for (TFlatButton* b : {reset_, rescan_, cancel_, ok_}) b->sizeToCaption();
  Fill();
}

// The lists and choices from the model.
void TIOSelect::Fill() {
  // While filling_ is set, combo index changes caused by clear and addItem do not reach the model;
  // it is cleared before Refresh, which only reads.
  filling_ = true;
  const control::IoDeviceLists& l = model_.lists();
  const audio::AudioConfig& c = model_.config();
  const bool two = model_.twoMics();
  // Exactly one mode box is selected, the one equal to c.IoMode.
  for (int m = 0; m < 3; ++m) modes_[m]->SetStatus(c.IoMode == m, true);
  stack_->setCurrentIndex(c.IoMode);

  FillList(waveIn_, l.waveIn, c.WaveInName);
  FillList(waveOut_, l.waveOut, c.WaveOutName, T(tid::kIoNoOutput));
  for (QComboBox* a : {waveAssign_, wasAssign_}) {
    a->clear();
    // the first entry is the measurement input on the left
    a->addItem(T(two ? tid::kAssignMeasureLeft : tid::kLeftInput), true);
    a->addItem(T(two ? tid::kAssignMeasureRight : tid::kRightInput), false);
  }
  // Entry 0 carries true, so Kanal true selects entry 0 and false selects entry 1.
  waveAssign_->setCurrentIndex(c.Kanal ? 0 : 1);
  wasAssign_->setCurrentIndex(c.WasKanal ? 0 : 1);

  FillList(asioDevice_, l.asioDrivers, c.ASIOGuid);
  FillChannels(asioInput_, l.asioInputs, c.AsioInputID);
  FillChannels(asioRefInput_, l.asioInputs, c.ASIOInputIDV, T(tid::kIoNoInput));
  FillChannels(asioOut_, l.asioOutputs, c.ASIOOutputID, T(tid::kIoNoOutput));
  asioRefInput_->setVisible(two);
  asioRefLabel_->setVisible(two);
  asioRate_->clear();
  asioRate_->addItem(QStringLiteral("48000 Hz"), 48000);
  asioRate_->addItem(QStringLiteral("96000 Hz"), 96000);
  asioRate_->setCurrentIndex(c.ASIO96 ? 1 : 0);
  // a rate the driver cannot run at is shown but not offered
  if (auto* items = qobject_cast<QStandardItemModel*>(asioRate_->model())) {
    // With no driver listed both rates stay selectable, since there is no driver to ask.
    items->item(0)->setEnabled(l.asioDrivers.empty() || l.asio48k);
    items->item(1)->setEnabled(l.asioDrivers.empty() || l.asio96k);
  }
  asioBuffer_->clear();
  for (int frames : audio::AudioConfig::kBufferSizes) asioBuffer_->addItem(QString::number(frames), frames);
  // A stored buffer size not in kBufferSizes falls back to the first size.
  asioBuffer_->setCurrentIndex(std::max(0, asioBuffer_->findData(c.amb)));
  asioEngineV1_->SetStatus(c.cbm1, true);
  asioReportAll_->SetStatus(c.arar, true);
  if (l.asioDrivers.empty())
    asioRateNote_->setText(T(tid::kIoNoJackServer));
  else if (!l.asioError.isEmpty())
    asioRateNote_->setText(l.asioError);
  else
    asioRateNote_->setText(T(tid::kIoDriverRate).replace(QStringLiteral("%s"), QString::number(l.asioRate, 'f', 0)));

  // With no stored session input, the session's default input is selected instead.
  FillList(wasIn_, l.wasIn, c.wasIn.isEmpty() ? l.wasDefaultIn : c.wasIn);
  FillList(wasOut_, l.wasOut, c.wasOut, T(tid::kIoNoOutput));
  filling_ = false;
  Refresh();
}

// The device state, the meters' rows and the calibration line.
void TIOSelect::Refresh() {
  // gone_ is kept for deviceGone and decides whether the reset button shows.
  gone_ = !model_.inputPresent();
  const audio::AudioConfig& c = model_.config();
  QString status;
  bool warn = false;
  // The cases are tried in order and only the first matching one is shown; a missing session
  // server outranks a missing device.
  if (c.IoMode == audio::kIoWas && !model_.lists().wasAvailable) {
    status = T(tid::kIoNoPulseServer);
    warn = true;
  } else if (gone_ && c.IoMode == audio::kIoWave && model_.lists().waveIn.empty()) {
    status = T(tid::kNoAudioDeviceFound);
    warn = true;
  } else if (gone_) {
    status = T(tid::kDeviceNotConnected) + QStringLiteral(". ") + T(tid::kIoDeviceGone);
    warn = true;
  } else if (!preview_.running() && !preview_.failure().isEmpty() && !restart_.isActive()) {
    status = T(tid::kIoInputNotStarting) + preview_.failure();
    warn = true;
  }
  status_->setText(status);
  status_->setVisible(!status.isEmpty());
  const draw::TPalette& pal = draw::Palette();
  status_->setStyleSheet(QStringLiteral("color: %1;").arg((warn ? pal.OverColor : pal.TextColor).name()));
  // Hidden widgets keep their space (see BuildStatusRow), so this toggling does not resize the
  // window.
  reset_->setVisible(gone_);
  meterR_->setVisible(model_.twoMics());

  QString note;
  // A negative ioMode in the stored calibration means there is none; otherwise the model's
  // mismatch value chooses between the fitting and the other-setting text.
  if (model_.calibration().ioMode < 0) {
    note = T(tid::kIoNoCalibrationSetting);
  } else {
    note = T(model_.calibrationMismatch() != 0 ? tid::kIoCalibrationOtherSetting : tid::kIoCalibrationFits);
    if (!model_.calibration().device.isEmpty()) note += QLatin1Char('\n') + T(tid::kCalibratedWith) + model_.calibration().device;
  }
  calNote_->setText(note);
  // a calibration that does not fit stands out; the warning colour is too pale on the light layout
  calNote_->setStyleSheet(QStringLiteral("color: %1; font-weight: %2;")
                              .arg(pal.TextColor.name())
                              .arg(model_.calibrationMismatch() != 0 ? QStringLiteral("bold") : QStringLiteral("normal")));
}

// A hidden status line reads as empty even if the label still holds old text.
QString TIOSelect::deviceStatus() const { return status_->isHidden() ? QString() : status_->text(); }
QString TIOSelect::calibrationNote() const { return calNote_->text(); }

void TIOSelect::Changed() {
  // The controls are refilled at once from the model; the preview follows later through the timer.
  Fill();
  restart_.start();
}

void TIOSelect::RestartPreview() {
  // A direct call, as from the constructor or Rescan, also cancels any pending timer restart.
  restart_.stop();
  // A missing input stops the preview instead of starting it on a device that is not there.
  if (model_.inputPresent())
    preview_.start(model_.config());
  else
    preview_.stop();
  RefreshMeters();
  Refresh();
}

void TIOSelect::RefreshMeters() {
  // Input 0 is the measurement meter and input 1 the reference meter, as in meter().
  meterM_->SetLevel(preview_.levelDb(0));
  meterR_->SetLevel(preview_.levelDb(1));
}

void TIOSelect::Rescan() {
  // The preview is stopped before the device lists are read again and restarted afterwards through
  // RestartPreview, which starts it only if the chosen input is still present.
  preview_.stop();
  model_.rescan();
  Fill();
  RestartPreview();
}

// A device went away or came, the input failed, or the driver asked for a reset: the lists are read
// again and the chosen input restarted when it is still there.
void TIOSelect::OnPreviewMessage(int code, qint64 arg) {
  // Only these three events lead to a rescan; every other message code is ignored here.
  const bool deviceEvent = (code == engine::kCodeAudioFailed && arg == audio::kArgDeviceFailed) ||
                           (code == engine::kCodeSessionEvent && arg == audio::kArgEndpointsChanged) ||
                           code == engine::kCodeDriverReset;
  if (deviceEvent) Rescan();
}

bool TIOSelect::Apply() {
  // Both stops come first so the preview no longer uses the device while the choice is confirmed
  // and stored.
  restart_.stop();
  preview_.stop();
  const control::IoSelection::Confirmed c = model_.confirm();
  // The fallback is only reported; the confirmed selection already holds the wave driver when this
  // flag is set.
  if (c.fellBackToWave)
    ShowMessage(T(tid::kAsioDeviceUnusable) + QLatin1Char('\n') + c.asioDevice + QLatin1Char('\n') + T(tid::kResetToWaveDefault),
                tid::kSelectAudioDevice, tid::kOk, this);
  if (model_.store()) return true;
  // After a failed write the preview is restarted so the dialog works on as before.
  ShowMessage(T(tid::kSettingsNotSaved) + QStringLiteral("\n") + settings_.fileName(), tid::kIoSelectCaption, tid::kOk, this);
  Fill();
  RestartPreview();
  return false;
}

void TIOSelect::changeEvent(QEvent* e) {
  if (e->type() == QEvent::LanguageChange) Retranslate();
  QDialog::changeEvent(e);
}

void TIOSelect::keyPressEvent(QKeyEvent* e) {
  // Return confirms from anywhere in the window, as the default button does
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
    // Emitting the button's signal runs the same Apply-then-accept handler as a click.
    emit ok_->clicked();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Fills the whole dialog with the palette's background, so it follows layout changes after the
// update() in the palette handler.
void TIOSelect::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), draw::Palette().ScreenBackground); }

}  // namespace ui
