/*
 * Runs the non-modal end-of-measurement window on top of an EndOfMeasurementModel that holds the
 * password, check and skip state. The widgets feed the model, and Refresh reads it back to show or
 * hide the skip box, the check button, the information text, the state symbol, Done and the reason
 * line. Done, Escape, Enter in the right places and the close box all go to RequestClose.
 * RequestClose emits finishRequested only when the model allows it, after asking through Questions
 * when a demanded check is being skipped. The caller reports a demanded or finished check through
 * SetForceKal and SetKalDone, and a program quit through RequestQuit.
 */
#include "ui/protocol/end_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "draw/palette.h"
#include "record/wall_clock.h"
#include "texts/dates.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/dialog_style.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/selbox.h"

namespace ui {

namespace id = texts::id;
using texts::MainText;

namespace {

// How long a revealed password stays readable; the single-shot timer then masks both fields again
// and unticks the box.
constexpr int kShowPasswordMs = 3000;
const QChar kBullet(0x2022);

// The state symbol beside the information: a tick when nothing is owed, a warning otherwise.
class StateSymbol : public QWidget {
 public:
  explicit StateSymbol(QWidget* parent) : QWidget(parent) { setFixedSize(Scaled(48, DisplayScale(parent)), Scaled(48, DisplayScale(parent))); }
  // Set by Refresh and read by paintEvent, so every change must be followed by update().
  bool ok = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 3 pixels so the thick stroke stays inside the widget.
    const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
    const draw::TPalette& pal = draw::Palette();
    if (ok) {
      p.setPen(QPen(pal.NormalColor, r.width() / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawEllipse(r);
      QPainterPath tick;
      // The tick points are fractions of the inset square, so the symbol scales with the widget
      // size.
      tick.moveTo(r.left() + r.width() * 0.27, r.top() + r.height() * 0.52);
      tick.lineTo(r.left() + r.width() * 0.44, r.top() + r.height() * 0.70);
      tick.lineTo(r.left() + r.width() * 0.74, r.top() + r.height() * 0.33);
      p.drawPath(tick);
    } else {
      QPainterPath tri;
      tri.moveTo(r.center().x(), r.top());
      tri.lineTo(r.right(), r.bottom());
      tri.lineTo(r.left(), r.bottom());
      tri.closeSubpath();
      p.setPen(Qt::NoPen);
      p.setBrush(pal.WarnColor);
      p.drawPath(tri);
      p.setPen(QPen(Qt::black, r.width() / 10, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(r.center().x(), r.top() + r.height() * 0.35), QPointF(r.center().x(), r.top() + r.height() * 0.68));
      p.drawPoint(QPointF(r.center().x(), r.top() + r.height() * 0.84));
    }
  }
};

// A one-pixel rule: a widget of height 1 filled with the frame colour through a style sheet.
QWidget* Line(QWidget* parent) {
  auto* l = new QWidget(parent);
  l->setFixedHeight(1);
  l->setAutoFillBackground(true);
  l->setStyleSheet(QStringLiteral("background: %1;").arg(draw::Palette().ControlFrameColor.name()));
  return l;
}

}  // namespace

// The model receives the option values; the password block is always built, but it is shown only
// when the model's passwordShown is true, and its label depends on passwordForced.
TEndOfMeasurement::TEndOfMeasurement(record::Questions& questions, bool allowPassword, bool forcePassword,
                                     int minChars, QWidget* parent)
    : QDialog(parent), questions_(questions), model_(allowPassword, forcePassword, minChars) {
  setWindowTitle(MainText(id::kEndOfMeasurement));
  setModal(false);
  ApplyDialogStyle(this);
  const double s = DisplayScale(parent);
  auto* root = new QVBoxLayout(this);
  root->setSpacing(Scaled(8, s));

  auto* pwLabel = new QLabel(MainText(model_.passwordForced() ? id::kPasswordMin5 : id::kPasswordLeaveBlank), this);
  edPW = new QLineEdit(this);
  edPW->setObjectName(QStringLiteral("edPW"));
  auto* pw2Label = new QLabel(MainText(id::kRepeatPassword), this);
  edPW2 = new QLineEdit(this);
  edPW2->setObjectName(QStringLiteral("edPW2"));
  for (QLineEdit* e : {edPW, edPW2}) {
    e->setEchoMode(QLineEdit::Password);
    e->setToolTip(MainText(id::kPasswordLeaveBlank));
    // The event filter takes Enter in both fields: from the first it moves to the second, from the
    // second it asks to close.
    e->installEventFilter(this);
    connect(e, &QLineEdit::textChanged, this, [this] { Refresh(); });
  }
  pwLabel->setBuddy(edPW);
  pw2Label->setBuddy(edPW2);
  CshowPW = new TSelBox(this);
  CshowPW->SetScale(s);
  CshowPW->SetLabel(id::kShowPassword);
  CshowPW->setFocusPolicy(Qt::StrongFocus);
  auto* pwBox = new QWidget(this);
  auto* pwLayout = new QVBoxLayout(pwBox);
  pwLayout->setContentsMargins(0, 0, 0, 0);
  pwLayout->addWidget(pwLabel);
  pwLayout->addWidget(edPW);
  pwLayout->addWidget(pw2Label);
  pwLayout->addWidget(edPW2);
  pwLayout->addWidget(CshowPW);
  pwLayout->addWidget(Line(this));
  pwBox->setVisible(model_.passwordShown());
  root->addWidget(pwBox);

  auto* last = new QLabel(MainText(id::kLastChance), this);
  last->setWordWrap(true);
  root->addWidget(last);

  auto* middle = new QHBoxLayout;
  auto* symbol = new StateSymbol(this);
  symbol_ = symbol;
  middle->addWidget(symbol, 0, Qt::AlignTop);
  info_ = new QLabel(this);
  info_->setObjectName(QStringLiteral("lbInfo"));
  info_->setWordWrap(true);
  info_->setMinimumHeight(Scaled(48, s));
  middle->addWidget(info_, 1);
  root->addLayout(middle);

  separator_ = Line(this);
  root->addWidget(separator_);
  CheckNoCal = new TSelBox(this);
  CheckNoCal->SetScale(s);
  CheckNoCal->SetLabel(id::kSkipCheckAfterMeasurement);
  CheckNoCal->setFocusPolicy(Qt::StrongFocus);
  root->addWidget(CheckNoCal);

  reason_ = new QLabel(this);
  reason_->setObjectName(QStringLiteral("lbReason"));
  reason_->setWordWrap(true);
  reason_->setStyleSheet(QStringLiteral("color: %1;").arg(draw::Palette().OverColor.name()));
  root->addWidget(reason_);

  auto* buttons = new QHBoxLayout;
  hints_ = new TFlatButton(MainText(id::kEditHints), this);
  check_ = new TFlatButton(MainText(id::kVerification), this);
  done_ = new TFlatButton(MainText(id::kDone), this);
  done_->setDefault(true);
  for (TFlatButton* b : {hints_, check_, done_}) {
    b->setScale(s);
    b->sizeToCaption();
    b->setFocusPolicy(Qt::StrongFocus);
    buttons->addWidget(b);
  }
  root->addLayout(buttons);

  connect(CshowPW, &TSelBox::clicked, this, [this](bool on) { ShowPlain(on); });
  // The skip choice goes into the model before Refresh, because it changes the information text
  // and whether Done is allowed.
  connect(CheckNoCal, &TSelBox::clicked, this, [this](bool on) {
    model_.SetSkip(on);
    Refresh();
  });
  connect(hints_, &TFlatButton::clicked, this, &TEndOfMeasurement::hintsRequested);
  // The check is requested only while none has been made; Refresh also hides the button once one
  // is made.
  connect(check_, &TFlatButton::clicked, this, [this] {
    if (!model_.checkMade()) emit checkRequested();
  });
  connect(done_, &TFlatButton::clicked, this, [this] { RequestClose(); });
  tPWShow.setSingleShot(true);
  tPWShow.setInterval(kShowPasswordMs);
  // On timeout the box is unticked and the fields are masked together, so the box and the echo
  // mode stay in step.
  connect(&tPWShow, &QTimer::timeout, this, [this] {
    CshowPW->SetSelected(false);
    ShowPlain(false);
  });
  setMinimumWidth(Scaled(520, s));
  Refresh();
}

// The skip box is cleared whenever the demand is set, then the window is redrawn from the model.
void TEndOfMeasurement::SetForceKal(bool needToKal) {
  model_.SetForceKal(needToKal);
  CheckNoCal->SetStatus(false, true);
  Refresh();
}

// When the model rejects the result, nothing changes and false is returned; otherwise the skip box
// is disabled.
bool TEndOfMeasurement::SetKalDone(engine::TDateTime kalTime, double pegelDiff) {
  if (!model_.SetKalDone(kalTime, pegelDiff)) return false;
  CheckNoCal->SetEnable(false);
  Refresh();
  return true;
}

void TEndOfMeasurement::Refresh() {
  // The current passwords go into the model first, so DoneAllowed and the other queries see the
  // typed text.
  model_.SetPasswords(edPW->text(), edPW2->text());
  const bool demanded = model_.checkDemanded();
  CheckNoCal->setVisible(demanded);
  separator_->setVisible(demanded);
  check_->setVisible(!model_.checkMade());
  QString info;
  if (model_.checkMade()) {
    info = MainText(id::kCheckMadeAfterMeasurement) + QStringLiteral(": ") +
           texts::dateTimeText(record::wallClock(model_.checkTime()), texts::CurrentLangId()) + QLatin1Char('\n') +
           MainText(id::kCheckDeviation).replace(QStringLiteral("%s"), texts::numberText(std::fabs(model_.checkDeviation()), 1, texts::CurrentLangId()));
  } else if (demanded) {
    info = MainText(id::kRepeatCheckAfterMeasurement);
  }
  info_->setText(info);
  // A tick when the check is made or not demanded, a warning triangle otherwise.
  static_cast<StateSymbol*>(symbol_)->ok = model_.checkMade() || !demanded;
  symbol_->update();
  const bool allowed = model_.DoneAllowed();
  done_->setVisible(allowed);
  reason_->setText(ReasonText());
  // Hidden when empty, so no blank line is left in the layout.
  reason_->setVisible(!reason_->text().isEmpty());
}

QString TEndOfMeasurement::ReasonText() const {
  // Why Done is missing, when the password is the reason; an owed check is told by the information.
  if (!model_.passwordShown()) return {};
  const QString pw = edPW->text(), pw2 = edPW2->text();
  // The comparison ignores case, and it runs only once the repeat field has text, so typing in the
  // first field alone never shows the mismatch message.
  if (!pw2.isEmpty() && pw.compare(pw2, Qt::CaseInsensitive) != 0) return MainText(id::kPasswordsDiffer);
  // With minChars 5, "abc" is too short; an empty password passes unless a password is forced.
  if ((model_.passwordForced() && pw.isEmpty()) || (!pw.isEmpty() && pw.size() < model_.minChars()))
    return MainText(id::kPasswordTooShort).arg(model_.minChars());
  return {};
}

QString TEndOfMeasurement::InfoText() const { return info_->text(); }

void TEndOfMeasurement::ShowPlain(bool plain) {
  const auto mode = plain ? QLineEdit::Normal : QLineEdit::Password;
  edPW->setEchoMode(mode);
  edPW2->setEchoMode(mode);
  if (plain)
    tPWShow.start();
  else
    tPWShow.stop();
}

bool TEndOfMeasurement::ConfirmSkip() {
  record::MessageQuestion q;
  q.text = MainText(id::kReallySkipCheck);
  q.title = MainText(id::kEndOfMeasurement);
  q.left = MainText(id::kCancel);
  q.right = MainText(id::kSkipCheck);
  // Only the right-hand answer (skip the check) counts as yes; Cancel and any other answer count
  // as no.
  return questions_.ask(q) == record::kAnswerRight;
}

bool TEndOfMeasurement::RequestClose() {
  if (model_.NeedsSkipConfirmation()) {
    // Even after a yes, DoneAllowed is still tested, because the password rules can still block
    // the finish.
    if (!ConfirmSkip()) return false;
    if (!model_.DoneAllowed()) return false;
  } else if (!model_.DoneAllowed()) {
    return false;
  }
  emit finishRequested();
  return true;
}

bool TEndOfMeasurement::RequestQuit(bool canAsk) {
  // Unlike RequestClose, this writes the skip into the box and the model, so DoneAllowed can pass.
  // With canAsk false the skip is taken without any question.
  if (model_.QuitNeedsSkipConfirmation()) {
    if (canAsk && !ConfirmSkip()) return false;
    CheckNoCal->SetSelected(true);
    model_.SetSkip(true);
    Refresh();
  }
  if (!model_.DoneAllowed()) return false;
  emit finishRequested();
  return true;
}

void TEndOfMeasurement::closeEvent(QCloseEvent* e) {
  // The window stays until the main window releases it.
  e->ignore();
  RequestClose();
}

void TEndOfMeasurement::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    RequestClose();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Enter finishes only from Done, the repeat field or with no focus; elsewhere it is consumed
    // so it does nothing.
    if (focusWidget() == done_ || focusWidget() == edPW2 || focusWidget() == nullptr) RequestClose();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TEndOfMeasurement::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Enter in the first field moves on to the repeat field instead of ending the measurement.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && o == edPW) {
      edPW2->setFocus();
      return true;
    }
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && o == edPW2) {
      RequestClose();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TEndOfMeasurement::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), draw::Palette().ScreenBackground); }

}  // namespace ui
