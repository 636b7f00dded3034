/*
 * Implements two painted buttons. TFlatButton keeps its state in a tag of hover, pressed and
 * default bits, updated by mouse, enter/leave and enable events, and hands tag, caption and style
 * to PaintFlatButton. TNavButton tracks only a pressed flag and draws through PaintNavButton. Both
 * repaint when the palette notifier reports a layout change, and both emit clicked on a left
 * release inside the button after a press.
 */
#include "ui/kit/flat_button.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "draw/draw_kit.h"
#include "draw/palette.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace ui {

using draw::TPalette;
using draw::Palette;
using draw::PaletteNotifier;
using draw::WithAlpha;
using draw::RoundedBox;

// The scale is taken from the parent's screen at construction; setScale overrides it.
TFlatButton::TFlatButton(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption), scale_(DisplayScale(parent)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  resize(sizeHint());
  connect(&PaletteNotifier::instance(), &PaletteNotifier::layoutChanged, this, [this] { update(); });
}

void TFlatButton::setCaption(const QString& caption) {
  caption_ = caption;
  setAccessibleName(caption);
  updateGeometry();
  update();
}

void TFlatButton::setDefault(bool isDefault) {
  // Only the default bit changes; hover or pressed state is kept.
  tag_ = (tag_ & ~kBtnDefault) | (isDefault ? kBtnDefault : 0);
  update();
}

void TFlatButton::setOnPanel(bool onPanel) {
  onPanel_ = onPanel;
  update();
}

void TFlatButton::setBoxInside(bool inside) {
  boxInside_ = inside;
  update();
}

void TFlatButton::setScale(double scale) {
  // A zero or negative scale falls back to 1.
  scale_ = scale > 0 ? scale : 1.0;
  updateGeometry();
  update();
}

void TFlatButton::sizeToCaption(int maxWidth) {
  // Once set, this width replaces the caption-based width in sizeHint.
  fixedWidth_ = FlatButtonWidth(caption_, scale_, maxWidth);
  resize(sizeHint());
  updateGeometry();
}

QSize TFlatButton::sizeHint() const {
  const int w = fixedWidth_ > 0 ? fixedWidth_ : std::max(Scaled(110, scale_), FlatButtonWidth(caption_, scale_));
  return QSize(w, FlatButtonHeight(scale_));
}

void TFlatButton::setState(int state) {
  // The default bit survives every state change, and nothing repaints when the tag is unchanged.
  const int next = (tag_ & kBtnDefault) | state;
  if (next == tag_) return;
  tag_ = next;
  update();
}

void TFlatButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  FlatButtonStyle style;
  style.scale = scale_;
  style.onPanel = onPanel_;
  style.boxInside = boxInside_;
  if (!isEnabled()) {
    // A disabled button keeps its shape but fades, and its caption turns grey.
    const TPalette& pal = Palette();
    p.fillRect(rect(), onPanel_ ? pal.PanelFill : pal.ScreenBackground);
    QRectF box = QRectF(rect()).adjusted(1.5 * scale_, 1.5 * scale_, -1.5 * scale_, -1.5 * scale_);
    RoundedBox(p, box, 6.0 * scale_, WithAlpha(pal.AccentColor, 20));
    CentredText(p, rect(), caption_, PanelFont(9, scale_), pal.DisabledTextColor);
    return;
  }
  // Keyboard focus counts as hover so that the button under focus is visible.
  int state = tag_;
  // Only an idle state gets the hover bit: a focused default button with tag 256 paints as 257.
  if ((state & ~kBtnDefault) == kBtnIdle && hasFocus()) state |= kBtnHover;
  PaintFlatButton(p, rect(), caption_, state, style);
}

void TFlatButton::enterEvent(QEnterEvent*) { setState(kBtnHover); }
void TFlatButton::leaveEvent(QEvent*) { setState(kBtnIdle); }

void TFlatButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) setState(kBtnPressed);
}

void TFlatButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const bool inside = rect().contains(e->position().toPoint());
  // A click needs the press to have started on the button; releasing outside just returns to idle.
  const bool wasPressed = (tag_ & ~kBtnDefault) == kBtnPressed;
  setState(inside ? kBtnHover : kBtnIdle);
  if (inside && wasPressed) emit clicked();
}

void TFlatButton::keyPressEvent(QKeyEvent* e) {
  // These keys fire at once on key press, without passing through a pressed state.
  if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    emit clicked();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TFlatButton::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) {
    // Clears any hover or pressed state left over from before the button was enabled or disabled.
    setState(kBtnIdle);
    update();
  }
  QWidget::changeEvent(e);
}

TNavButton::TNavButton(NavGlyph glyph, QWidget* parent) : QWidget(parent), glyph_(glyph) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::PointingHandCursor);
  resize(sizeHint());
  connect(&PaletteNotifier::instance(), &PaletteNotifier::layoutChanged, this, [this] { update(); });
}

QSize TNavButton::sizeHint() const {
  const int side = Scaled(56, DisplayScale(this));
  return QSize(side, side);
}

void TNavButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // tagSet is true only while the left button is held down on it.
  PaintNavButton(p, rect(), glyph_, tag_ != 0, DisplayScale(this), texts::MainText(texts::id::kFull));
}

void TNavButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  tag_ = 1;
  update();
}

void TNavButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // Fires only when a left press was recorded and the release lands inside the button.
  const bool fire = tag_ != 0 && rect().contains(e->position().toPoint());
  tag_ = 0;
  update();
  if (fire) emit clicked();
}

}  // namespace ui
