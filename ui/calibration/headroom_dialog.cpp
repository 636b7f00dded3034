/*
 * Builds TiLevel, the modal warning that shows the caller's text, an editable box prefilled with
 * the limit description and three buttons. Each button stores its answer in answer_ and closes the
 * dialog; callers read answer() and limitText() afterwards. Closing the window without a button
 * leaves answer_ at kCancel.
 */
#include "ui/calibration/headroom_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "draw/palette.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"

namespace ui {

namespace tid = texts::id;

TiLevel::TiLevel(const QString& text, const QString& limitText, QWidget* owner) : QDialog(owner) {
  setModal(true);
  setWindowTitle(texts::MainText(tid::kMaxSplBelowLimit));
  const draw::TPalette& pal = draw::Palette();
  const double s = DisplayScale(owner);
  // Turns each \r\n pair into a single \n so the label breaks every line once.
  auto* label = new QLabel(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(pal.TextColor.name()));
  memo_ = new QPlainTextEdit(limitText, this);
  memo_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; }")
                           .arg(pal.EditBackground.name(), pal.EditText.name(), pal.ControlFrameColor.name()));
  const std::pair<Answer, int> captions[] = {
      {kCancel, tid::kCancel}, {kCalibrate, tid::kCalibrateButton}, {kContinue, tid::kMeasureAnyway}};
  auto* row = new QHBoxLayout;
  for (auto [a, textId] : captions) {
    auto* b = new TFlatButton(texts::MainText(textId), this);
    b->setScale(s);
    b->setFocusPolicy(Qt::StrongFocus);
    const Answer answer = a;
    connect(b, &TFlatButton::clicked, this, [this, answer] {
      answer_ = answer;
      // Only measuring anyway accepts, so exec() returns Accepted just for kContinue; cancel and
      // calibrate both reject and are told apart through answer().
      if (answer == kContinue) accept();
      else reject();
    });
    buttons_[a] = b;
    row->addWidget(b);
    // A stretch follows the first two buttons only, which puts cancel at the left, calibrate in
    // the middle and continue at the right edge.
    if (a != kContinue) row->addStretch();
  }
  auto* box = new QVBoxLayout(this);
  box->addWidget(label);
  box->addWidget(memo_, 1);
  box->addLayout(row);
  resize(Scaled(520, s), Scaled(420, s));
}

QString TiLevel::limitText() const { return memo_->toPlainText(); }

TFlatButton* TiLevel::button(Answer a) const { return buttons_[a]; }

void TiLevel::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), draw::Palette().ScreenBackground); }

}  // namespace ui
