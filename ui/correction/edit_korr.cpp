/*
 * Edits one free-text description in a fixed-size modal dialog. SetMode picks the title and the
 * three caption lines, SetIt loads the text and GetIt reads it back. Each edit calls Refresh,
 * which shows either the apply button or, in its place, a greyed hint that the text is too short.
 * The apply click checks canApply again before accepting. Cancel rejects the dialog.
 */
#include "ui/correction/edit_korr.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStringList>

#include "draw/palette.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"

namespace ui {

namespace id = texts::id;
using texts::MainText;

namespace {
// Counted after trimming, so leading and trailing blanks never count toward the minimum.
constexpr int kMinChars = 6;
}

TEditKorr::TEditKorr(QWidget* parent) : QDialog(parent) {
  const double s = DisplayScale(parent);
  const draw::TPalette& pal = draw::Palette();
  setModal(true);
  const int sp = Scaled(14, s);
  const int w = Scaled(520, s);
  int y = sp;
  // Stacks the three caption labels top-down. The first is the bold 10-point heading, 26 scaled
  // pixels high; the other two are 8-point lines, 20 pixels high.
  for (QLabel*& l : labels_) {
    l = new QLabel(this);
    l->setFont(PanelFont(l == labels_[0] ? 10 : 8, s, l == labels_[0]));
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(pal.TextColor.name()));
    l->setGeometry(sp, y, w - 2 * sp, Scaled(l == labels_[0] ? 26 : 20, s));
    y += l->height();
  }
  y += Scaled(6, s);
  mDaten = new QPlainTextEdit(this);
  mDaten->setFont(ComboFont(s));
  mDaten->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; }")
                            .arg(pal.EditBackground.name(), pal.EditText.name(), pal.ControlFrameColor.name()));
  mDaten->setGeometry(sp, y, w - 2 * sp, Scaled(150, s));
  y += mDaten->height() + sp;
  cancel_ = new TFlatButton(MainText(id::kCancel), this);
  apply_ = new TFlatButton(MainText(id::kApply), this);
  for (TFlatButton* b : {cancel_, apply_}) {
    b->setScale(s);
    b->sizeToCaption();
  }
  cancel_->move(sp, y);
  apply_->move(w - sp - apply_->width(), y);
  // Shares the button row with apply_ and covers the right half of the dialog, so it fills the
  // spot apply_ leaves while the text is too short.
  hint_ = new QLabel(MainText(id::kTextTooShort), this);
  hint_->setFont(PanelFont(8, s));
  hint_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  hint_->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(pal.DisabledTextColor.name()));
  hint_->setGeometry(w / 2, y, w / 2 - sp, apply_->height());
  setFixedSize(w, y + apply_->height() + sp);
  connect(mDaten, &QPlainTextEdit::textChanged, this, [this] { Refresh(); });
  // Checks canApply again rather than relying on the button being visible.
  connect(apply_, &TFlatButton::clicked, this, [this] {
    if (canApply()) accept();
  });
  connect(cancel_, &TFlatButton::clicked, this, &QDialog::reject);
  // Runs after every widget exists, because SetMode ends in Refresh, which touches apply_ and
  // hint_.
  SetMode(1);
}

void TEditKorr::SetMode(int newMode) {
  mode_ = newMode;
  // Only the exact value 8 selects the measurement-position texts; any other value is read as
  // weighting bits.
  if (mode_ == kSubstitute) {
    setWindowTitle(MainText(id::kMeasurementPositionData));
    labels_[0]->setText(MainText(id::kDescribeMeasurementPosition));
    labels_[1]->setText(MainText(id::kMicPositionDuringShow));
    labels_[2]->setText(MainText(id::kMicPositionLine2));
  } else {
    // Lists each set bit in A, C, Flat order. For example, mode 5 (1 + 4) gives the title suffix
    // "(A + Flat)", and a mode with none of these bits gives "()".
    QStringList parts;
    if (mode_ & 1) parts << QStringLiteral("A");
    if (mode_ & 2) parts << QStringLiteral("C");
    if (mode_ & 4) parts << QStringLiteral("Flat");
    setWindowTitle(MainText(id::kImmissionPlaceData) + QStringLiteral(" (") + parts.join(QStringLiteral(" + ")) +
                   QStringLiteral(")"));
    labels_[0]->setText(MainText(id::kDescribeImmissionPlace));
    labels_[1]->setText(MainText(id::kLoudestPlaceLine1));
    labels_[2]->setText(MainText(id::kLoudestPlaceLine2));
  }
  Refresh();
}

void TEditKorr::SetIt(const QString& theText) { mDaten->setPlainText(theText); }
QString TEditKorr::GetIt() const { return mDaten->toPlainText(); }
// For example, "  abc  " trims to 3 characters and fails, while "Stage1" has 6 and passes.
bool TEditKorr::canApply() const { return GetIt().trimmed().size() >= kMinChars; }

void TEditKorr::Refresh() {
  apply_->setVisible(canApply());
  hint_->setVisible(!canApply());
}

void TEditKorr::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), draw::Palette().ScreenBackground); }

}  // namespace ui
