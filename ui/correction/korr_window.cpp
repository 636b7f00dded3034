/*
 * Draws a wizard whose steps, checks and results all live in control::TaKorr. The constructor
 * builds eight pages in a QStackedWidget, a title, a status line and the Cancel, middle and Next
 * buttons. Refresh is hooked to the model's onChanged: it maps the model's page to a stacked page
 * and title, fills that page from the model and updates the status and buttons. Next and the
 * middle button first copy typed inputs into the model with TakeInputs and then advance it. A
 * timer ticks the model at its own interval. refreshing_ stops signals fired by Refresh's own
 * setter calls from being fed back into the model.
 */
#include "ui/correction/korr_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

#include "draw/palette.h"
#include "record/daten_types.h"
#include "record/questions.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"

namespace ui {

namespace id = texts::id;
using control::KorrPage;
using control::KorrStep;
using texts::MainText;

namespace {

// Joins the texts of the given ids, one per line, into a single label text.
QString lines(std::initializer_list<int> ids) {
  QStringList l;
  for (int i : ids) l << MainText(i);
  return l.join(QLatin1Char('\n'));
}

// Numbers as the window's language writes them (a decimal comma in German).
QString db(double v) {
  // For example, 3.5 becomes "3,50 dB" in German and "3.50 dB" in English.
  const QLocale loc(texts::CurrentLangId() == texts::kGerman ? QLocale::German : QLocale::English);
  return loc.toString(v, 'f', 2) + QStringLiteral(" dB");
}

// Seconds offered for the measurement duration. Each value is stored as the combo item's data and
// passed to SetDauer.
constexpr int kDurations[] = {15, 30, 45, 60, 120};

}  // namespace

TKorrWindow::TKorrWindow(control::TaKorr& model, record::Questions& questions, const QString& userFolder,
                         QWidget* parent)
    : QDialog(parent), model_(model), questions_(questions), userFolder_(userFolder) {
  scale_ = DisplayScale(parent);
  const double s = scale_;
  const draw::TPalette& pal = draw::Palette();
  setModal(true);
  setWindowTitle(MainText(id::kKorrWizardCaption));
  setStyleSheet(QStringLiteral("QLabel, QCheckBox, QRadioButton { color: %1; }"
                               "QLineEdit, QPlainTextEdit, QSpinBox, QDoubleSpinBox, QComboBox, QListWidget {"
                               " background: %2; color: %3; border: 1px solid %4; }")
                    .arg(pal.TextColor.name(), pal.EditBackground.name(), pal.EditText.name(),
                         pal.ControlFrameColor.name()));
  const int sp = Scaled(16, s);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(sp, sp, sp, sp);
  root->setSpacing(Scaled(10, s));
  title_ = label(this, 12, true);
  root->addWidget(title_);
  pages_ = new QStackedWidget(this);
  // This order must match the Stack enum, because showPage selects pages by index.
  for (QWidget* p : {makeChoice(), makeConfig(), makePlace(), makeList(), makeText(), makeDirect(), makeFile(), makeResult()})
    pages_->addWidget(p);
  root->addWidget(pages_, 1);
  status_ = label(this, 10, true);
  root->addWidget(status_);
  auto* buttons = new QHBoxLayout;
  cancel_ = new TFlatButton(MainText(id::kCancel), this);
  middle_ = new TFlatButton(QString(), this);
  next_ = new TFlatButton(MainText(id::kNext), this);
  for (TFlatButton* b : {cancel_, middle_, next_}) {
    b->setScale(s);
    b->sizeToCaption();
  }
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  buttons->addWidget(middle_);
  buttons->addWidget(next_);
  root->addLayout(buttons);
  setFixedSize(Scaled(640, s), Scaled(470, s));

  // TakeInputs has to run before next(), so the model moves on with what is typed on the current
  // page.
  connect(next_, &TFlatButton::clicked, this, [this] {
    TakeInputs();
    model_.next();
    if (model_.finished()) accept();
  });
  connect(middle_, &TFlatButton::clicked, this, [this] {
    TakeInputs();
    model_.middle();
  });
  // Goes through the reject override, so the model is cancelled and the timer stopped.
  connect(cancel_, &TFlatButton::clicked, this, [this] { reject(); });
  connect(&timer_, &QTimer::timeout, this, [this] { model_.tick(); });
  timer_.start(control::TaKorr::kTickMs);
  // Set only after every page widget exists, since Refresh reaches into all of them.
  model_.onChanged = [this] { Refresh(); };
  Refresh();
}

QLabel* TKorrWindow::label(QWidget* parent, int points, bool bold) {
  auto* l = new QLabel(parent);
  l->setFont(PanelFont(points, scale_, bold));
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

QWidget* TKorrWindow::makeChoice() {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  auto* group = new QButtonGroup(w);
  const int modes[5] = {control::kKorrOneMic, control::kKorrTwoMics, control::kKorrDirect, control::kKorrFromFile,
                        control::kKorrNoCorrection};
  const int captions[5] = {id::kKorrOneMicButton, id::kKorrTwoMicsButton, id::kEnterCorrectionsDirectly,
                           id::kKorrFromFileButton, id::kKorrNoneButton};
  for (int i = 0; i < 5; ++i) {
    modeButtons_[i] = new QRadioButton(MainText(captions[i]), w);
    modeButtons_[i]->setFont(PanelFont(10, scale_));
    // The button's group id is the model's mode value, so the click handler and showChoice both
    // read the mode straight from the group.
    group->addButton(modeButtons_[i], modes[i]);
    l->addWidget(modeButtons_[i]);
  }
  l->addStretch(1);
  connect(group, &QButtonGroup::idClicked, this, [this](int m) { model_.ChooseMode(m); });
  return w;
}

QWidget* TKorrWindow::makeConfig() {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  auto* row = new QHBoxLayout;
  QLabel* dl = label(w, 10);
  dl->setText(MainText(id::kMeasurementDuration));
  duration_ = new QComboBox(w);
  for (int d : kDurations) duration_->addItem(QStringLiteral("%1 s").arg(d), d);
  row->addWidget(dl);
  row->addWidget(duration_);
  row->addStretch(1);
  l->addLayout(row);
  internalNoise_ = new QCheckBox(MainText(id::kUseInternalNoise), w);
  remote_ = new QCheckBox(MainText(id::kAllowRemoteControl), w);
  for (QCheckBox* c : {internalNoise_, remote_}) {
    c->setFont(PanelFont(10, scale_));
    l->addWidget(c);
  }
  l->addStretch(1);
  // activated fires only on a user choice, so showConfig's setCurrentIndex does not call back into
  // the model.
  connect(duration_, &QComboBox::activated, this, [this](int i) { model_.SetDauer(duration_->itemData(i).toInt()); });
  // The guard skips the toggled signal that showConfig's setChecked raises during Refresh.
  connect(internalNoise_, &QCheckBox::toggled, this, [this](bool on) {
    if (!refreshing_) model_.SetUseInternalNoise(on);
  });
  connect(remote_, &QCheckBox::toggled, this, [this](bool on) { model_.UseIp(on); });
  return w;
}

QWidget* TKorrWindow::makePlace() {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  placeInfo_ = label(w, 9);
  l->addWidget(placeInfo_);
  placeTextLabel_ = label(w, 9);
  placeTextLabel_->setText(MainText(id::kDescribeImmissionPlace));
  l->addWidget(placeTextLabel_);
  placeText_ = new QLineEdit(w);
  placeText_->setFont(ComboFont(scale_));
  l->addWidget(placeText_);
  levelButtons_ = new QWidget(w);
  auto* row = new QHBoxLayout(levelButtons_);
  row->setContentsMargins(0, 0, 0, 0);
  QLabel* ll = label(levelButtons_, 10);
  ll->setText(MainText(id::kPinkNoiseLevel));
  ll->setWordWrap(false);
  row->addWidget(ll);
  level_ = new QSpinBox(levelButtons_);
  level_->setRange(control::TaKorr::kMinNoiseDb, control::TaKorr::kMaxNoiseDb);
  level_->setSuffix(QStringLiteral(" dB"));
  row->addWidget(level_);
  // Shortcut buttons that set the pink-noise level directly.
  for (int dB : {-50, -40, -30, -20, -10}) {
    auto* b = new TFlatButton(QString::number(dB), levelButtons_);
    b->setScale(scale_);
    b->sizeToCaption();
    row->addWidget(b);
    connect(b, &TFlatButton::clicked, this, [this, dB] { model_.SetNoiseLevel(dB); });
  }
  row->addStretch(1);
  l->addWidget(levelButtons_);
  monitor_ = label(w, 11, true);
  l->addWidget(monitor_);
  l->addStretch(1);
  // The guard skips the valueChanged that showMeasuring's setValue raises during Refresh.
  connect(level_, &QSpinBox::valueChanged, this, [this](int v) {
    if (!refreshing_) model_.SetNoiseLevel(v);
  });
  return w;
}

QWidget* TKorrWindow::makeList() {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  list_ = new QListWidget(w);
  list_->setFont(PanelFont(9, scale_));
  l->addWidget(list_);
  // Double-clicking an entry removes that location by its row index in the list.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { model_.RemoveLocation(list_->currentRow()); });
  return w;
}

QWidget* TKorrWindow::makeText() {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  textInfo_ = label(w, 9);
  l->addWidget(textInfo_);
  positionText_ = new QPlainTextEdit(w);
  positionText_->setFont(ComboFont(scale_));
  l->addWidget(positionText_, 1);
  return w;
}

QWidget* TKorrWindow::makeDirect() {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  const int captions[3] = {id::kKorrValueLeq, id::kKorrValueLCpeak, id::kKorrValueFlat};
  for (int i = 0; i < 3; ++i) {
    auto* row = new QHBoxLayout;
    QLabel* c = label(w, 10);
    c->setText(MainText(captions[i]));
    direct_[i] = new QDoubleSpinBox(w);
    // Correction values are limited to ±60 dB with two decimals. TakeInputs reads the boxes by the
    // record weighting indices.
    direct_[i]->setRange(-60.0, 60.0);
    direct_[i]->setDecimals(2);
    direct_[i]->setSuffix(QStringLiteral(" dB"));
    // Typed and shown with the decimal sign of the interface language.
    direct_[i]->setLocale(QLocale(texts::CurrentLangId() == texts::kGerman ? QLocale::German : QLocale::English));
    row->addWidget(c, 1);
    row->addWidget(direct_[i]);
    l->addLayout(row);
  }
  QLabel* c = label(w, 9);
  c->setText(MainText(id::kDescribeCalculation));
  l->addWidget(c);
  calcText_ = new QPlainTextEdit(w);
  calcText_->setFont(ComboFont(scale_));
  l->addWidget(calcText_, 1);
  QLabel* p = label(w, 9);
  p->setText(MainText(id::kDescribeImmissionPlace));
  l->addWidget(p);
  directPlace_ = new QLineEdit(w);
  l->addWidget(directPlace_);
  return w;
}

QWidget* TKorrWindow::makeFile() {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  auto* row = new QHBoxLayout;
  file_ = new QLineEdit(w);
  file_->setReadOnly(true);
  auto* pick = new TFlatButton(MainText(id::kSelectTheFile), w);
  pick->setScale(scale_);
  pick->sizeToCaption();
  row->addWidget(file_, 1);
  row->addWidget(pick);
  l->addLayout(row);
  fileInfo_ = label(w, 9);
  l->addWidget(fileInfo_);
  l->addStretch(1);
  connect(pick, &TFlatButton::clicked, this, [this] {
    // Returns an empty result when the user dismisses the dialog, and then nothing changes.
    const auto f = questions_.openFile({MainText(id::kPickFileForCorrection), userFolder_, {}, {MainText(id::kReportFileFilter)}});
    if (!f) return;
    file_->setText(*f);
    QString why;
    // The label stays empty on a successful load and shows the model's reason when loading fails.
    fileInfo_->setText(model_.LoadFromFile(*f, why) ? QString() : why);
    Refresh();
  });
  return w;
}

QWidget* TKorrWindow::makeResult() {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  result_ = label(w, 12, true);
  error_ = label(w, 10);
  l->addWidget(result_);
  l->addWidget(error_);
  l->addStretch(1);
  return w;
}

QString TKorrWindow::pageTitle() const { return title_->text(); }

void TKorrWindow::TakeInputs() {
  // Only these three pages hold typed text or numbers; the others send their inputs as they
  // change, or have none.
  switch (model_.page()) {
    case KorrPage::Place:
      model_.SetPlaceText(placeText_->text().trimmed());
      break;
    case KorrPage::PositionText:
      model_.SetEOrtText(positionText_->toPlainText().trimmed());
      break;
    case KorrPage::Direct:
      model_.SetDirectValues(direct_[record::kWeightA]->value(), direct_[record::kWeightC]->value(),
                             direct_[record::kWeightZ]->value());
      model_.SetDirectTexts(calcText_->toPlainText().trimmed(), directPlace_->text().trimmed());
      break;
    default:
      break;
  }
}

// The widgets of the page stack, in the order the constructor adds them.
enum TKorrWindow::Stack : int {
  kStackChoice, kStackConfig, kStackMeasuring, kStackList, kStackPositionText, kStackDirect, kStackFile,
  kStackMessage,
};

void TKorrWindow::Refresh() {
  // Set for the whole refresh so guarded handlers ignore the signals raised by the setters below.
  refreshing_ = true;
  // Cleared first because several pages share the message page and each fills only the labels it
  // needs.
  error_->clear();
  result_->clear();
  const ShownPage shown = showPage(model_.page());
  title_->setText(shown.title);
  pages_->setCurrentWidget(pages_->widget(shown.stack));
  refreshStatus();
  refreshButtons();
  refreshing_ = false;
}

TKorrWindow::ShownPage TKorrWindow::showPage(KorrPage p) {
  switch (p) {
    case KorrPage::Choice:
      showChoice();
      return {MainText(id::kChooseKorrMethod), kStackChoice};
    case KorrPage::TwoMicCheck:
      // The two-microphone check and the error and result pages share the message page, using
      // result_ and error_ for different texts.
      result_->setText(lines({id::kTwoMicCheckLine1, id::kTwoMicCheckLine2, id::kTwoMicCheckLine3}));
      error_->setText(lines({id::kCheckInputsLine1, id::kCheckInputsLine2, id::kCheckInputsLine3}));
      return {MainText(id::kCompareTwoMics), kStackMessage};
    case KorrPage::Config:
      showConfig();
      return {MainText(id::kMeasurementDuration), kStackConfig};
    case KorrPage::Place:
    case KorrPage::Position:
      showMeasuring(p == KorrPage::Place);
      return {MainText(p == KorrPage::Place ? id::kMeasurePlaceTitle : id::kMeasurePositionTitle), kStackMeasuring};
    case KorrPage::LocList:
      showPlaceList();
      return {MainText(id::kMeasuredPlaces), kStackList};
    case KorrPage::PositionText:
      textInfo_->setText(lines({id::kDescribeMeasurementPosition, id::kMicPositionDuringShow, id::kMicPositionLine2}));
      // Filled from the model only while the editor is empty, so later refreshes keep what the
      // user has typed.
      if (positionText_->toPlainText().isEmpty()) positionText_->setPlainText(model_.eOrtText);
      return {MainText(id::kMeasurementPositionData), kStackPositionText};
    case KorrPage::Direct:
      return {MainText(id::kCalculationAndValues), kStackDirect};
    case KorrPage::FromFile:
      return {MainText(id::kImportFromFile), kStackFile};
    case KorrPage::Error:
      error_->setText(model_.errorText());
      return {model_.errorHeader(), kStackMessage};
    case KorrPage::Result:
      showResult();
      return {MainText(id::kCorrectionFactorsDetermined), kStackMessage};
  }
  // Reached only for a page value none of the cases covers; it shows an empty title on the message
  // page.
  return {QString(), kStackMessage};
}

void TKorrWindow::showChoice() {
  // Reads the mode back from the button's group id.
  auto modeOf = [](QRadioButton* b) { return static_cast<QButtonGroup*>(b->group())->id(b); };
  for (QRadioButton* b : modeButtons_)
    if (modeOf(b) == control::kKorrTwoMics) b->setEnabled(model_.canDual());
  // Clears every button, then checks the one whose id equals the model's mode.
  for (QRadioButton* b : modeButtons_) b->setChecked(false);
  for (QRadioButton* b : modeButtons_)
    if (modeOf(b) == model_.mode()) b->setChecked(true);
}

void TKorrWindow::showConfig() {
  // If no entry's data equals the model's duration, the current index stays as it was.
  for (int i = 0; i < duration_->count(); ++i)
    if (duration_->itemData(i).toInt() == model_.dauer()) duration_->setCurrentIndex(i);
  internalNoise_->setChecked(model_.useInternalNoise());
  remote_->setChecked(model_.GetUseIP());
}

// The immission place or the measurement position, with the live levels while a measurement runs.
void TKorrWindow::showMeasuring(bool place) {
  placeInfo_->setText(place ? lines({id::kPlaceMicAtImmission, id::kLoudestPlaceForAudience})
                            : lines({id::kPlaceMicAtPosition, id::kPlaceMicAtPosition2, id::kSameNoiseLevel1,
                                     id::kSameNoiseLevel2}));
  placeText_->setVisible(place);
  placeTextLabel_->setVisible(place);
  // The level controls can be used only on the place page while no measurement step is running.
  // They are shown only when internal noise is in use.
  levelButtons_->setEnabled(place && model_.step() == KorrStep::Idle);
  levelButtons_->setVisible(model_.useInternalNoise());
  level_->setValue(model_.noiseLevel());
  // Live levels are shown only during the Measuring step; at any other step the monitor line is
  // blank.
  if (model_.step() != KorrStep::Measuring) {
    monitor_->clear();
    return;
  }
  using record::kWeightA, record::kWeightC, record::kWeightZ;
  const auto m = model_.monitor();
  // In two-microphone mode the monitor values are already differences in dB and are shown as they
  // are.
  if (model_.mode() == control::kKorrTwoMics) {
    monitor_->setText(QStringLiteral("ΔA %1   ΔC %2   ΔZ %3").arg(db(m[kWeightA]), db(m[kWeightC]), db(m[kWeightZ])));
    return;
  }
  // Turns each amplitude into a level with 20·log10 plus calM. For example, 0.1 gives −20 dB, so
  // 74 dB with a calM of 94. The 1e-10 floor keeps log10(0) from giving minus infinity and caps
  // the result at −200 dB plus calM.
  auto level = [&](int w) { return db(20 * std::log10(std::max(m[std::size_t(w)], 1e-10)) + model_.calM()); };
  monitor_->setText(QStringLiteral("LA %1   LC %2   LZ %3").arg(level(kWeightA), level(kWeightC), level(kWeightZ)));
}

void TKorrWindow::showPlaceList() {
  list_->clear();
  // If the model has no location list, the list stays empty. Each item shows the location text,
  // then its value info on a second line.
  if (const control::TKorrLocation* loc = model_.locations()) {
    for (int i = 0; i < loc->GetLocCount(); ++i)
      list_->addItem(loc->GetLocText(i, true) + QStringLiteral("\n") + loc->GetValueInfoString(i));
  }
}

void TKorrWindow::showResult() {
  using record::kWeightA, record::kWeightC, record::kWeightZ;
  const auto r = model_.results();
  result_->setText(QStringLiteral("A: %1\nC: %2\nZ: %3").arg(db(r[kWeightA]), db(r[kWeightC]), db(r[kWeightZ])));
  // With no valid audio data this notice takes the place of the OK and Cancel hint.
  if (model_.noteNoValidData()) error_->setText(MainText(id::kNoValidAudioData));
  else error_->setText(lines({id::kClickOkToUse, id::kClickCancelToDiscard}));
}

// The status line: the model's text, or the seconds left while it waits for the signal.
void TKorrWindow::refreshStatus() {
  QString st = model_.statusText();
  // Replaces "%d" in the waiting text with the seconds left; for example, 12 seconds left turns
  // "%d" into "12".
  if (model_.step() == KorrStep::Waiting)
    st = MainText(id::kWaitingForSignal).replace(QStringLiteral("%d"), QString::number(model_.secondsLeft()));
  // Left blank on the error page, where the error text is already shown.
  status_->setText(model_.page() == KorrPage::Error ? QString() : st);
}

void TKorrWindow::refreshButtons() {
  const KorrPage p = model_.page();
  const QString mid = model_.middleCaption();
  middle_->setCaption(mid);
  middle_->sizeToCaption();
  // Hidden whenever the model gives no caption for the current page.
  middle_->setVisible(!mid.isEmpty());
  const bool measuring = model_.step() == KorrStep::Waiting || model_.step() == KorrStep::Measuring;
  next_->setCaption(p == KorrPage::Result ? MainText(id::kOk) : MainText(id::kNext));
  next_->sizeToCaption();
  // Hidden on the error page and while the model is waiting for the signal or measuring, so the
  // wizard cannot move on during a measurement.
  next_->setVisible(p != KorrPage::Error && !measuring);
}

void TKorrWindow::reject() {
  // Cancels the model and stops the ticks before the dialog closes. This override runs for every
  // rejection, including the Cancel button and the Escape key.
  model_.cancel();
  timer_.stop();
  QDialog::reject();
}

void TKorrWindow::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), draw::Palette().ScreenBackground); }

}  // namespace ui
