/*
 * Draws a labelled selection circle whose selection and enabling are packed into one state number
 * from 1 to 4. Every change goes through setState, which repaints only when that number actually
 * changes. A left-button release inside the widget, or the space key, calls DoClick, which toggles
 * only the enabled states and then emits clicked with the new selection. Paint draws into any
 * painter, and paintEvent adds a focus underline on top of it. All sizes are multiplied by
 * myScale, which starts from the parent's display scale.
 */
#include "ui/kit/selbox.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "draw/palette.h"
#include "texts/texts.h"
#include "ui/kit/kit_widgets.h"

namespace ui {

using draw::TPalette;
using draw::Palette;
using draw::PaletteNotifier;

TSelBox::TSelBox(QWidget* parent) : QWidget(parent), myScale(DisplayScale(parent)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  connect(&PaletteNotifier::instance(), &PaletteNotifier::layoutChanged, this, [this] { update(); });
}

void TSelBox::setState(int state) {
  if (state == myState) return;
  myState = state;
  update();
}

bool TSelBox::SetStatus(bool isOn, bool isEnabled) {
  // Example: isOn true with isEnabled false gives 3; isOn false with isEnabled true gives 2.
  const int next = isOn ? (isEnabled ? 1 : 3) : (isEnabled ? 2 : 4);
  const bool changed = next != myState;
  setState(next);
  return changed;
}

void TSelBox::SetSelected(bool isSelected) {
  // A disabled box ignores the request, so states 3 and 4 change selection only through SetStatus.
  if (!GetIsEnabled()) return;
  setState(isSelected ? 1 : 2);
}

void TSelBox::SetEnable(bool isEnabled) {
  // While hidden, the request is dropped, and the box keeps its previous enabling when shown
  // again.
  if (!myVisible) return;
  if (isEnabled) {
    if (myState == 3) setState(1);
    if (myState == 4) setState(2);
  } else {
    if (myState == 1) setState(3);
    if (myState == 2) setState(4);
  }
}

bool TSelBox::DoClick() {
  if (myState == 1) {
    setState(2);
    return true;
  }
  if (myState == 2) {
    setState(1);
    return true;
  }
  return false;
}

void TSelBox::SetLabel(const QString& text) {
  myLabel = text;
  setAccessibleName(text);
  updateGeometry();
  update();
}

void TSelBox::SetLabel(int textId) { SetLabel(texts::MainText(textId)); }

int TSelBox::GetWidth() const {
  const QFontMetricsF fm(PanelFont(9, myScale));
  // The label starts about 22.5 x scale from the left: half the stroke, the 14 circle and the 8
  // gap; 23 covers that. Example: label 60 at scale 1 gives 83.
  return int(std::ceil(fm.horizontalAdvance(myLabel) + 23.0 * myScale));
}

void TSelBox::SetVisible(bool visible) {
  if (visible == myVisible) return;
  myVisible = visible;
  update();
}

void TSelBox::SetScale(double scale) {
  myScale = scale > 0 ? scale : 1.0;
  updateGeometry();
  update();
}

QSize TSelBox::sizeHint() const {
  // Example at scale 1.5: width GetWidth() + 3, height 33; the 22 term is always at least the 16
  // term for a positive scale.
  return QSize(GetWidth() + Scaled(2, myScale), std::max(Scaled(22, myScale), int(std::ceil(16 * myScale))));
}

void TSelBox::Paint(QPainter& p, const QRectF& target) const {
  const TPalette& pal = Palette();
  p.save();
  p.fillRect(target, pal.ScreenBackground);
  if (myVisible) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const double d = 14.0 * myScale;
    const double stroke = myScale;
    // The circle sits at the left edge; its outline stays inside the target.
    const QRectF circle(target.left() + stroke / 2, target.center().y() - d / 2, d, d);
    p.setPen(QPen(pal.ControlFrameColor, stroke));
    p.setBrush(GetIsSelected() ? pal.AccentColor : pal.OffCircleColor);
    p.drawEllipse(circle);
    // The label takes the rest of the target after an 8 x scale gap beside the circle, at the
    // target's full height for vertical centring.
    const QRectF label(circle.right() + 8.0 * myScale, target.top(), target.right() - circle.right() - 8.0 * myScale,
                       target.height());
    p.setFont(PanelFont(9, myScale));
    p.setPen(GetIsEnabled() ? pal.TextColor : pal.DisabledTextColor);
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, myLabel);
  }
  p.restore();
}

void TSelBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  Paint(p, rect());
  if (hasFocus() && myVisible) {
    // A thin accent line under the label shows keyboard focus without a system focus frame.
    p.setPen(QPen(Palette().AccentColor, std::max(1.0, myScale)));
    // The underline starts where the label begins and ends at the label's needed width, clipped to
    // the widget.
    const double x = 22.0 * myScale;
    p.drawLine(QPointF(x, height() - 1.5), QPointF(std::min<double>(width() - 1, GetWidth()), height() - 1.5));
  }
}

void TSelBox::mouseReleaseEvent(QMouseEvent* e) {
  // The release must still be inside the widget, so a press dragged out and released elsewhere
  // does not toggle.
  if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint()) || !myVisible) return;
  if (DoClick()) emit clicked(GetIsSelected());
}

void TSelBox::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Space && myVisible) {
    if (DoClick()) emit clicked(GetIsSelected());
    return;
  }
  // Other keys go to the base class so that they still propagate.
  QWidget::keyPressEvent(e);
}

}  // namespace ui
