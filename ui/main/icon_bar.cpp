/*
 * Draws square icon buttons along the right edge and turns clicks on them into signals. Offered
 * derives the set of buttons from measuring_ and canStart_, and ButtonRect derives each position
 * from that set, so hit testing, hover and painting all follow a SetState call. A click fires on
 * release, and the start/stop button sends start or stop according to measuring_ at that moment.
 */
#include "ui/main/icon_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "draw/palette.h"
#include "ui/kit/kit_widgets.h"

namespace ui {

using draw::TPalette;
using draw::Palette;
using draw::PaletteNotifier;

// The scale is read from the parent once here, and later changes come only through SetScale.
TIconBar::TIconBar(QWidget* parent) : QWidget(parent), scale_(DisplayScale(parent)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  connect(&PaletteNotifier::instance(), &PaletteNotifier::layoutChanged, this, [this] { update(); });
}

void TIconBar::SetState(bool measuring, bool canStart) {
  // An unchanged state returns early without a repaint.
  if (measuring == measuring_ && canStart == canStart_) return;
  measuring_ = measuring;
  canStart_ = canStart;
  // A button that went away under the mouse must not stay highlighted or half pressed.
  if (hover_ != kNone && !Offered(hover_)) hover_ = kNone;
  if (pressed_ != kNone && !Offered(pressed_)) pressed_ = kNone;
  update();
}

void TIconBar::SetScale(double s) {
  // A zero or negative scale falls back to 1.0 so the bar and its icons keep a size.
  scale_ = s > 0 ? s : 1.0;
  update();
}

int TIconBar::BarHeight() const { return Scaled(30, scale_); }

bool TIconBar::Offered(Button b) const {
  switch (b) {
    case kClose: return !measuring_;
    case kMenu: return true;
    case kStartStop: return measuring_ || canStart_;
    default: return false;
  }
}

QRect TIconBar::ButtonRect(Button b) const {
  if (!Offered(b)) return {};
  // Square buttons packed from the right edge in the order close, menu, start/stop.
  const int side = height();
  int right = width();
  for (Button k : {kClose, kMenu, kStartStop}) {
    if (!Offered(k)) continue;
    if (k == b) return QRect(right - side, 0, side, side);
    right -= side;
  }
  return {};
}

TIconBar::Button TIconBar::ButtonAt(QPoint pos) const {
  for (Button k : {kClose, kMenu, kStartStop})
    if (ButtonRect(k).contains(pos)) return k;
  return kNone;
}

void TIconBar::SetHover(Button b) {
  if (b == hover_) return;
  hover_ = b;
  update();
}

void TIconBar::mouseMoveEvent(QMouseEvent* e) { SetHover(ButtonAt(e->position().toPoint())); }

void TIconBar::leaveEvent(QEvent*) { SetHover(kNone); }

void TIconBar::mousePressEvent(QMouseEvent* e) {
  // A press with any other mouse button clears pressed_, so a later left release completes no
  // click.
  pressed_ = e->button() == Qt::LeftButton ? ButtonAt(e->position().toPoint()) : kNone;
}

void TIconBar::mouseReleaseEvent(QMouseEvent* e) {
  // pressed_ is cleared before any check, so each release ends the press.
  const Button b = pressed_;
  pressed_ = kNone;
  // A click counts only when pressed and released on the same button.
  if (e->button() != Qt::LeftButton || b == kNone || ButtonAt(e->position().toPoint()) != b) return;
  switch (b) {
    case kClose: emit closeClicked(); break;
    case kMenu: emit menuClicked(); break;
    case kStartStop:
      if (measuring_) emit stopClicked();
      else emit startClicked();
      break;
    default: break;
  }
}

void TIconBar::paintEvent(QPaintEvent*) {
  const TPalette& pal = Palette();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillRect(rect(), pal.ScreenBackground);
  // The icon is 22 scaled pixels but at most the bar height less two, and the glyph g is inset by
  // a fifth of it on each side.
  const double icon = std::min<double>(Scaled(22, scale_), height() - 2);
  // The pen never gets thinner than 1.5 pixels.
  const double pen = std::max(1.5, 2.0 * scale_);
  for (Button k : {kClose, kMenu, kStartStop}) {
    const QRect r = ButtonRect(k);
    if (r.isEmpty()) continue;
    if (k == hover_) p.fillRect(r, pal.HoverColor);
    const QRectF ir(r.center().x() + 0.5 - icon / 2, r.center().y() + 0.5 - icon / 2, icon, icon);
    const QRectF g = ir.adjusted(icon * 0.2, icon * 0.2, -icon * 0.2, -icon * 0.2);
    p.setPen(QPen(pal.TextColor, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (k == kClose) {
      p.drawLine(g.topLeft(), g.bottomRight());
      p.drawLine(g.topRight(), g.bottomLeft());
    } else if (k == kMenu) {
      for (double y : {g.top(), g.center().y(), g.bottom()}) p.drawLine(QPointF(g.left(), y), QPointF(g.right(), y));
    } else if (measuring_) {
      // Stop: a filled square.
      p.setBrush(pal.TextColor);
      p.drawRect(g.adjusted(icon * 0.05, icon * 0.05, -icon * 0.05, -icon * 0.05));
    } else {
      // Start: a filled triangle pointing right.
      QPainterPath tri;
      tri.moveTo(g.left() + icon * 0.05, g.top());
      tri.lineTo(g.right(), g.center().y());
      tri.lineTo(g.left() + icon * 0.05, g.bottom());
      tri.closeSubpath();
      p.setBrush(pal.TextColor);
      p.drawPath(tri);
    }
  }
}

}  // namespace ui
