/*
 * A calibration dialog that acts as a view over control::CalibrationWizard. Widget signals and a
 * timer forward input and ticks to the model. The model reports back through onChanged, which runs
 * Refresh, and onFinished, which stops the timer and closes the dialog. `begin` must run first: it
 * starts the model, fills the edits from it and starts the ticks. Refresh shows only the widgets
 * of the current page and lays them out again; paintEvent draws the page text, the step list and
 * the status line directly, and records the click areas that mousePressEvent tests.
 */
#include "ui/calibration/calibration_window.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "draw/palette.h"
#include "texts/dates.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/dialog_style.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/selbox.h"

namespace ui {

using control::CalButton;
using control::CalPage;
using control::CalPhase;
using control::CalSquare;

namespace {
// Unscaled pixel sizes that are multiplied by DisplayScale. kStepWidth is the right-hand column
// for the step list; kButtonRow and kStatusRow are the bottom bands.
constexpr int kWidth = 780, kHeight = 470, kStepWidth = 230, kButtonRow = 56, kStatusRow = 26;
}  // namespace

// The model is held by reference. The constructor sets the model's onChanged and onFinished, which
// replaces any callbacks set there before.
TKalibrierung::TKalibrierung(control::CalibrationWizard& model, bool ipAvailable, QWidget* parent)
    : QDialog(parent), model_(model), ipAvailable_(ipAvailable) {
  const double s = DisplayScale(this);
  setFixedSize(Scaled(kWidth, s), Scaled(kHeight, s));
  left_ = new TFlatButton(texts::MainText(texts::id::kCancel), this);
  middle_ = new TFlatButton(QString(), this);
  right_ = new TFlatButton(QString(), this);
  right_->setDefault(true);
  level_ = new QLineEdit(this);
  calibrator_ = new QPlainTextEdit(this);
  kindCal_ = new TSelBox(this);
  kindCmp_ = new TSelBox(this);
  ipBox_ = new TSelBox(this);
  kindCal_->SetLabel(texts::id::kCalKindCalibrator);
  kindCmp_->SetLabel(texts::id::kCalKindComparison);
  ipBox_->SetLabel(texts::id::kCalIpControl);
  // The label index is the choice number passed to chooseMics: 0 only M, 1 only R, 2 both.
  const int micLabels[3] = {texts::id::kCalOnlyM, texts::id::kCalOnlyR, texts::id::kCalBothMics};
  for (int choice = 0; choice < 3; ++choice) {
    micBoxes_[choice] = new TSelBox(this);
    micBoxes_[choice]->SetLabel(micLabels[choice]);
    connect(micBoxes_[choice], &TSelBox::clicked, this, [this, choice](bool) { model_.chooseMics(choice); });
  }
  // The level edit's popup offers the usual calibrator levels and the one used last time.
  level_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu is rebuilt on every request, so the last-used entry is compared with the level in
  // force at that moment.
  connect(level_, &QLineEdit::customContextMenuRequested, this,
          [this](const QPoint& at) { buildLevelMenu()->popup(level_->mapToGlobal(at)); });
  timer_ = new QTimer(this);
  timer_->setInterval(control::CalibrationWizard::kTickMs);

  connect(left_, &TFlatButton::clicked, this, [this] { model_.cancel(); });
  connect(middle_, &TFlatButton::clicked, this, [this] { model_.middleButton(); });
  connect(right_, &TFlatButton::clicked, this, [this] { model_.rightButton(); });
  // Every keystroke reaches the model as raw text; the model judges it, and Refresh shows
  // refValid.
  connect(level_, &QLineEdit::textChanged, this, [this](const QString& t) { model_.setRefText(t); });
  connect(calibrator_, &QPlainTextEdit::textChanged, this,
          [this] { model_.setCalibratorText(calibrator_->toPlainText()); });
  connect(kindCal_, &TSelBox::clicked, this, [this](bool) { model_.chooseKind(0); });
  connect(kindCmp_, &TSelBox::clicked, this, [this](bool) { model_.chooseKind(1); });
  connect(ipBox_, &TSelBox::clicked, this, [this](bool on) { model_.setIpEnabled(on); });
  connect(timer_, &QTimer::timeout, this, [this] { model_.tick(); });
  // The edits in the colours of the program's layout; the description wraps at the edge.
  calibrator_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  calibrator_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The style is applied now and again on every layout change, followed by a repaint.
  ApplyDialogStyle(this);
  connect(&draw::PaletteNotifier::instance(), &draw::PaletteNotifier::layoutChanged, this, [this] {
    ApplyDialogStyle(this);
    update();
  });
  model_.onChanged = [this] { Refresh(); };
  // The timer stops before done() so that no tick reaches the model after it has finished.
  model_.onFinished = [this](bool ok) {
    timer_->stop();
    done(ok ? QDialog::Accepted : QDialog::Rejected);
  };
}

// The model is started before its values are read. Setting the edits fires textChanged, which
// writes the same values back into the model before the timer starts.
void TKalibrierung::begin() {
  model_.start();
  // The level is typed with the system's decimal sign, as the page says.
  level_->setText(texts::numberText(model_.refVal(), 1, texts::CurrentLangId()));
  calibrator_->setPlainText(model_.GetCalibratorText());
  timer_->start();
  Refresh();
}

// One menu is created and then cleared on each call. It holds a disabled bold heading, the fixed
// 94 and 114 dB entries, and the last-used level when that differs from the current one at 0.1 dB.
// For example, 93.96 against 94.0 gives 940 = 940, so no last-used entry is added.
QMenu* TKalibrierung::buildLevelMenu() {
  if (!levelMenu_) levelMenu_ = new QMenu(this);
  levelMenu_->clear();
  QAction* heading = levelMenu_->addAction(texts::MainText(texts::id::kCalRefMenuTitle));
  heading->setEnabled(false);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  levelMenu_->addSeparator();
  for (double v : {94.0, 114.0})
    levelMenu_->addAction(QStringLiteral("%1 dB").arg(v, 0, 'f', 0), this, [this, v] { enterLevel(v); });
  const double last = model_.oldKalRef();
  if (std::lround(last * 10.0) != std::lround(model_.refVal() * 10.0)) {
    levelMenu_->addSeparator();
    levelMenu_->addAction(texts::MainText(texts::id::kCalLastUsed) + QStringLiteral(": ") +
                              texts::numberText(last, 1, texts::CurrentLangId()) + QStringLiteral(" dB"),
                          this, [this, last] { enterLevel(last); });
  }
  return levelMenu_;
}

// The level goes through the edit, so textChanged forwards it to the model just as typing would.
void TKalibrierung::enterLevel(double v) { level_->setText(texts::numberText(v, 1, texts::CurrentLangId())); }

// Shared by LayoutControls and paintPage, so the microphone heading and its boxes line up. It
// moves 130 scaled pixels down when the kind choice stands above it.
int TKalibrierung::micHeadingTop() const {
  const double s = DisplayScale(this);
  return pageRect().top() + (model_.comparisonOffered() ? Scaled(130, s) : 0);
}

// The page area leaves out the step-list column and the bottom bands. At s = 1 it is at (16,16)
// and 510 × 364.
QRect TKalibrierung::pageRect() const {
  const double s = DisplayScale(this);
  return QRect(Scaled(16, s), Scaled(16, s), width() - Scaled(kStepWidth + 40, s),
               height() - Scaled(kButtonRow + kStatusRow + 24, s));
}

// Widgets of different pages share positions; only the current page's widgets are visible.
void TKalibrierung::LayoutControls() {
  const double s = DisplayScale(this);
  const QRect r = pageRect();
  // At s = 1 this is 470 − 82 + 8 = 396.
  const int y = height() - Scaled(kButtonRow + kStatusRow, s) + Scaled(8, s);
  for (TFlatButton* b : {left_, middle_, right_}) b->sizeToCaption(Scaled(220, s));
  left_->move(r.left(), y);
  right_->move(r.right() - right_->width(), y);
  middle_->move(right_->x() - middle_->width() - Scaled(12, s), y);
  level_->setGeometry(r.left(), r.top() + Scaled(60, s), Scaled(160, s), Scaled(30, s));
  calibrator_->setGeometry(r.left(), r.top() + Scaled(50, s), r.width(), Scaled(140, s));
  kindCal_->setGeometry(r.left(), r.top() + Scaled(50, s), r.width(), Scaled(26, s));
  kindCmp_->setGeometry(r.left(), r.top() + Scaled(84, s), r.width(), Scaled(26, s));
  ipBox_->setGeometry(r.left(), r.bottom() - Scaled(30, s), r.width(), Scaled(26, s));
  // Both microphones first: it is the preselected choice.
  const int micTop = micHeadingTop() + Scaled(34, s);
  // Maps the row to the choice: row 0 is both, row 1 only M, row 2 only R.
  const int order[3] = {2, 0, 1};
  for (int i = 0; i < 3; ++i)
    micBoxes_[order[i]]->setGeometry(r.left(), micTop + i * Scaled(34, s), r.width(), Scaled(26, s));
}

void TKalibrierung::resizeEvent(QResizeEvent*) { LayoutControls(); }

// Runs on every model change. The button captions are set even when the buttons are hidden, so
// their sizes are already right when they appear.
void TKalibrierung::Refresh() {
  const double s = DisplayScale(this);
  setWindowTitle(model_.caption());
  const CalPage page = model_.page();
  const bool finished = model_.finished();
  middle_->setVisible(!finished && model_.modeBMitte() != control::kBtnHidden);
  right_->setVisible(!finished && model_.modeBRechts() != control::kBtnHidden);
  middle_->setCaption(model_.buttonCaption(model_.modeBMitte()));
  right_->setCaption(model_.buttonCaption(model_.modeBRechts()));
  level_->setVisible(page == CalPage::Kalibrierung || page == CalPage::Ref);
  // A level outside the range stands out in red until it is right again.
  const auto& pal = draw::Palette();
  // An empty style sheet brings back the edit's normal look.
  level_->setStyleSheet(model_.refValid() ? QString()
                                          : QStringLiteral("QLineEdit { background: %1; }").arg(pal.OverColor.name()));
  calibrator_->setVisible(page == CalPage::Beschreibung);
  calibrator_->setReadOnly(false);
  const bool art = page == CalPage::Art;
  const bool kinds = art && model_.comparisonOffered();
  // Each TSelBox gets both its own SetVisible and QWidget::setVisible.
  kindCal_->SetVisible(kinds);
  kindCmp_->SetVisible(kinds);
  kindCal_->setVisible(kinds);
  kindCmp_->setVisible(kinds);
  if (kinds) {
    kindCal_->SetStatus(model_.berechnungsArt() == 0, true);
    kindCmp_->SetStatus(model_.berechnungsArt() == 1, true);
  }
  const bool mics = art && model_.micChoiceOffered();
  for (int choice = 0; choice < 3; ++choice) {
    micBoxes_[choice]->SetVisible(mics);
    micBoxes_[choice]->setVisible(mics);
    if (mics) micBoxes_[choice]->SetStatus(model_.micChoice() == choice, true);
  }
  // The IP box appears only on the VGL page while idle and when IP is available, except when
  // currentMic and dualMode both equal 2.
  const bool ip = ipAvailable_ && page == CalPage::VGL && model_.phase() == CalPhase::Idle &&
                  !(model_.currentMic() == 2 && model_.dualMode() == 2);
  ipBox_->SetVisible(ip);
  ipBox_->setVisible(ip);
  if (ip) ipBox_->SetStatus(model_.IpEnabled(), true);
  // Layout runs again because the caption widths and micHeadingTop may have changed.
  LayoutControls();
  (void)s;
  update();
}

// Escape goes through the model, so the dialog closes only through onFinished. Enter is sent to
// the right button except on the Beschreibung page, where the multi-line edit receives it.
void TKalibrierung::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    model_.cancel();
    return;
  }
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && model_.page() != CalPage::Beschreibung) {
    model_.rightButton();
    return;
  }
  QDialog::keyPressEvent(e);
}

// The click areas are empty unless the last paint drew the idle VGL page, so clicks elsewhere do
// nothing.
void TKalibrierung::mousePressEvent(QMouseEvent* e) {
  if (calibratorHit_.contains(e->pos())) model_.editCalibrator();
  else if (nominalHit_.contains(e->pos())) model_.editNominalLevel();
}

void TKalibrierung::paintEvent(QPaintEvent*) {
  const auto& pal = draw::Palette();
  const double s = DisplayScale(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), pal.ScreenBackground);
  paintPage(p, s);
  paintStepList(p, s);
  // The status line: the last calibration, in two halves with two microphones.
  const QRect status(Scaled(16, s), height() - Scaled(kStatusRow, s), width() - Scaled(32, s), Scaled(kStatusRow, s));
  p.setPen(pal.FrameColor);
  p.drawLine(status.topLeft(), status.topRight());
  p.setFont(PanelFont(7.5, s));
  p.setPen(pal.CaptionColor);
  p.drawText(status, Qt::AlignLeft | Qt::AlignVCenter, model_.statusL());
  p.drawText(status, Qt::AlignRight | Qt::AlignVCenter, model_.statusR());
}

// Hidden steps are skipped without leaving gaps; the current step gets an accent outline and the
// value text colour.
void TKalibrierung::paintStepList(QPainter& p, double s) {
  const auto& pal = draw::Palette();
  const QRect list(width() - Scaled(kStepWidth + 8, s), Scaled(16, s), Scaled(kStepWidth - 8, s),
                   height() - Scaled(kButtonRow + kStatusRow + 24, s));
  p.setPen(pal.FrameColor);
  p.setBrush(pal.PanelFill);
  p.drawRoundedRect(list, Scaled(6, s), Scaled(6, s));
  const auto visible = model_.stepVisible();
  const int current = model_.currentStep();
  int y = list.top() + Scaled(10, s);
  const int h = Scaled(26, s);
  p.setFont(PanelFont(8, s));
  for (int i = 0; i < control::CalibrationWizard::kSteps; ++i) {
    if (!visible[static_cast<size_t>(i)]) continue;
    const QRect row(list.left() + Scaled(8, s), y, list.width() - Scaled(16, s), h);
    if (i == current) {
      p.setPen(QPen(pal.AccentColor, 1.5 * s));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(row, Scaled(8, s), Scaled(8, s));
    }
    p.setPen(i == current ? pal.ValueTextColor : pal.CaptionColor);
    p.drawText(row.adjusted(Scaled(8, s), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, model_.stepText(i));
    y += h + Scaled(4, s);
  }
}

// The click areas are reset first, so only the page that draws them makes them active. `line`
// draws wrapped text in a box 200 scaled pixels tall and moves y below the space the text used.
void TKalibrierung::paintPage(QPainter& p, double s) {
  const auto& pal = draw::Palette();
  const QRect r = pageRect();
  calibratorHit_ = nominalHit_ = QRect();
  auto line = [&](int& y, const QString& text, bool bold = false, const QColor& c = QColor()) {
    p.setFont(PanelFont(9, s, bold));
    p.setPen(c.isValid() ? c : pal.TextColor);
    const QRect box(r.left(), y, r.width(), Scaled(200, s));
    const QRect used = p.boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    p.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    y += used.height() + Scaled(4, s);
  };
  int y = r.top();
  switch (model_.page()) {
    case CalPage::Art:
      if (model_.comparisonOffered()) line(y, texts::MainText(texts::id::kCalUsing), true);
      if (model_.micChoiceOffered()) {
        // The heading goes to the same top that LayoutControls uses for the microphone boxes.
        y = micHeadingTop();
        line(y, texts::MainText(texts::id::kCalWhichMic), true);
      }
      break;
    case CalPage::Beschreibung:
      line(y, texts::MainText(model_.berechnungsArt() == 1 ? texts::id::kCalDescribeMeter
                                                           : texts::id::kCalDescribeCalibrator), true);
      break;
    case CalPage::Kalibrierung:
    case CalPage::Ref: {
      line(y, texts::MainText(model_.page() == CalPage::Ref ? texts::id::kCalMeterReading
                                                            : texts::id::kCalEnterNominal), true);
      // The second block starts 100 scaled pixels down, below the level edit placed at 60 to 90.
      y = r.top() + Scaled(100, s);
      if (model_.page() == CalPage::Ref) line(y, texts::MainText(texts::id::kCalMeterInstruction));
      else line(y, texts::MainText(texts::id::kCalFinishWithNext));
      // Every interface language other than German is told to use a decimal point.
      const bool dot = texts::CurrentLangId() != texts::kGerman;
      // The German sentence is split in two rows, the English stands in the second alone.
      line(y, texts::MainText(texts::id::kCalDecimalPrefix) +
                  texts::MainText(dot ? texts::id::kCalUseDot : texts::id::kCalUseComma));
      break;
    }
    case CalPage::VGL: paintMeasuringPage(p, r, s); break;
    case CalPage::Ende: {
      const QStringList lines = model_.resultLines();
      for (int i = 0; i < lines.size(); ++i) line(y, lines[i], i == 0);
      if (!model_.logDifferenceLine().isEmpty()) line(y, model_.logDifferenceLine(), true);
      break;
    }
    case CalPage::Warnung: {
      // The symbol: a triangle in the warning colour when the user may go on, red when the run stopped;
      // the header beside it in the text colour, readable in both layouts.
      const int side = Scaled(24, s);
      const QRect sym(r.left(), y, side, side);
      p.setPen(Qt::NoPen);
      p.setBrush(model_.warningOk() ? pal.WarnColor : pal.OverColor);
      p.drawPolygon(QPolygon({QPoint(sym.center().x(), sym.top()), sym.bottomLeft(), sym.bottomRight()}));
      // The "!" is black on the warning colour and white on red.
      p.setPen(model_.warningOk() ? QColor(Qt::black) : QColor(Qt::white));
      p.setFont(PanelFont(8, s, true));
      p.drawText(sym.adjusted(0, Scaled(6, s), 0, 0), Qt::AlignCenter, QStringLiteral("!"));
      {
        // The header is centred vertically beside the symbol, and the text continues 12 scaled
        // pixels below the symbol.
        const int keep = y;
        QRect head = r.adjusted(side + Scaled(10, s), 0, 0, 0);
        p.setFont(PanelFont(10, s, true));
        p.setPen(pal.TextColor);
        head.setTop(y);
        head.setHeight(side);
        p.drawText(head, Qt::AlignLeft | Qt::AlignVCenter, model_.warningHeader());
        y = keep + side + Scaled(12, s);
      }
      // CRLF pairs become plain newlines so that each break produces one line.
      line(y, QString(model_.warningText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
      if (!model_.logDifferenceLine().isEmpty()) line(y, model_.logDifferenceLine(), true);
      break;
    }
  }
}

// Three branches: the idle summary, which returns early without a crest factor; measuring with a
// progress bar; and otherwise the pre-check squares. `text` works like paintPage's `line`, but
// with a box 120 tall and a caller-chosen size and colour.
void TKalibrierung::paintMeasuringPage(QPainter& p, const QRect& r, double s) {
  const auto& pal = draw::Palette();
  int y = r.top();
  auto text = [&](const QString& t, double pt, bool bold, const QColor& c) {
    p.setFont(PanelFont(pt, s, bold));
    p.setPen(c);
    const QRect box(r.left(), y, r.width(), Scaled(120, s));
    const QRect used = p.boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, t);
    p.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, t);
    y += used.height() + Scaled(4, s);
    return used;
  };
  const CalPhase phase = model_.phase();
  if (phase == CalPhase::Idle) {
    for (const QString& l : model_.instructionLines()) text(l, 9, false, pal.TextColor);
    y += Scaled(10, s);
    // The calibrator and its nominal level; a click on either goes back to enter them again.
    const QRect box(r.left(), y, r.width(), Scaled(70, s));
    p.setPen(pal.FrameColor);
    p.setBrush(pal.PanelFill);
    p.drawRoundedRect(box, Scaled(6, s), Scaled(6, s));
    y += Scaled(6, s);
    const int x0 = r.left();
    p.setFont(PanelFont(9, s, true));
    p.setPen(pal.CaptionColor);
    // This area covers both the caption and the description below it. The nominal-level area
    // starts 40 scaled pixels lower.
    calibratorHit_ = QRect(x0 + Scaled(8, s), y, r.width() - Scaled(16, s), Scaled(36, s));
    p.drawText(calibratorHit_, Qt::AlignLeft | Qt::AlignTop, texts::MainText(texts::id::kCalibrator));
    p.setFont(PanelFont(9, s));
    p.setPen(pal.TextColor);
    p.drawText(calibratorHit_.adjusted(0, Scaled(16, s), 0, 0), Qt::AlignLeft | Qt::AlignTop,
               model_.GetCalibratorText().simplified());
    nominalHit_ = QRect(x0 + Scaled(8, s), y + Scaled(40, s), r.width() - Scaled(16, s), Scaled(20, s));
    p.drawText(nominalHit_, Qt::AlignLeft | Qt::AlignVCenter,
               texts::MainText(texts::id::kCalNominalSpl) + QStringLiteral(": ") +
                   texts::numberText(model_.refVal(), 1, texts::CurrentLangId()) + QStringLiteral(" dB"));
    return;
  }
  // Pre-check and measuring: the running text, the squares, the crest factor and the time left.
  if (phase == CalPhase::Measuring) {
    text(model_.runningText(), 12, true, pal.ValueTextColor);
    text(model_.remainingText(), 10, false, pal.TextColor);
    // The divisor is kept at least 1 and the fraction is clamped to 0..1. For example, 30 of 120
    // samples fills a quarter of the bar.
    const double frac = double(model_.sampleCounter()) / std::max(1, model_.maxSamples());
    const QRectF bar(r.left(), y, r.width(), Scaled(12, s));
    p.setPen(pal.FrameColor);
    p.setBrush(pal.PanelFill);
    p.drawRoundedRect(bar, bar.height() / 2, bar.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(pal.ProgressColor);
    p.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * std::clamp(frac, 0.0, 1.0), bar.height()),
                      bar.height() / 2, bar.height() / 2);
    y += Scaled(24, s);
  } else {
    text(texts::MainText(model_.verification() ? texts::id::kCalPreVerification : texts::id::kCalCalculatedMax), 9,
         true, pal.CaptionColor);
    const int n = model_.squareCount();
    const int side = Scaled(40, s), gap = Scaled(8, s);
    for (int i = 0; i < n; ++i) {
      // Squares run left to right, one side plus gap apart.
      const QRect sq(r.left() + i * (side + gap), y, side, side);
      QColor c = pal.EditBackground;
      switch (model_.squares()[static_cast<size_t>(i)]) {
        case CalSquare::Green: c = pal.NormalColor; break;
        case CalSquare::Yellow: c = pal.WarnColor; break;
        case CalSquare::Red: c = pal.OverColor; break;
        case CalSquare::White: c = QColor(Qt::white); break;
      }
      p.setPen(pal.FrameColor);
      p.setBrush(c);
      p.drawRoundedRect(sq, Scaled(4, s), Scaled(4, s));
    }
    // The level stands to the right of the last square.
    if (!model_.verification() && !model_.checkCalibratorShown()) {
      p.setFont(PanelFont(11, s, true));
      p.setPen(pal.ValueTextColor);
      p.drawText(QRect(r.left() + n * (side + gap), y, Scaled(120, s), side), Qt::AlignCenter, model_.levelText());
    }
    y += side + Scaled(10, s);
    if (model_.checkCalibratorShown() && !model_.verification())
      text(model_.runningText(), 12, true, pal.OverColor);
    for (const QString& h : model_.hintLines()) text(h, 9, false, pal.OverColor);
  }
  const double crest = model_.crestVal();
  // 2.8 to 3.2 is shown in the normal text colour, otherwise 2.0 to 4.0 in the warning colour,
  // anything else in the over colour. For example, 3.5 is yellow and 1.5 is red.
  const QColor cc = crest >= 2.8 && crest <= 3.2 ? pal.TextColor : crest >= 2.0 && crest <= 4.0 ? pal.WarnColor
                                                                                                 : pal.OverColor;
  // The crest line sits 40 scaled pixels above the page bottom, or lower if the content above
  // already reached further.
  y = std::max(y, r.bottom() - Scaled(40, s));
  p.setFont(PanelFont(14, s, true));
  p.setPen(cc);
  // A crest factor above 99 is shown as "---".
  const QString cv = crest > 99 ? QStringLiteral("---") : texts::numberText(crest, 1, texts::CurrentLangId());
  const QRect cr(r.left(), y, Scaled(70, s), Scaled(30, s));
  p.drawText(cr, Qt::AlignLeft | Qt::AlignVCenter, cv);
  p.setFont(PanelFont(9, s));
  p.setPen(pal.CaptionColor);
  p.drawText(QRect(cr.right() + Scaled(6, s), y, r.width() - cr.width(), Scaled(30, s)), Qt::AlignLeft | Qt::AlignVCenter,
             texts::MainText(texts::id::kCalCrestHint));
}

}  // namespace ui
