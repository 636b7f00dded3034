/*
 * Holds a toggle switch's size, centre, colours and enabling, and derives two half rectangles from
 * them for hit tests. SetSize and SetPos only raise newRects, and Recalc rebuilds the rectangles
 * and the cap measures the next time any reader calls it. That is why every hit test, bounds query
 * and draw calls Recalc first. TSchalterH ties the height to the width and paints the pill, with
 * the knob at the left or right end cap.
 */
#include "ui/kit/schalter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "draw/palette.h"

namespace ui {

using draw::TPalette;
using draw::Palette;

TSchalter::TSchalter() : clOn(0, 127, 0), clOff(255, 0, 0) {}

void TSchalter::SetSizeAndPos(double width, double height, QPointF centre) {
  SetSize(width, height);
  SetPos(centre);
}

void TSchalter::SetPos(QPointF centre) {
  myCenter = centre;
  newRects = true;
}

void TSchalter::SetSize(double width, double height) {
  myB = width;
  myH = height;
  newRects = true;
}

bool TSchalter::SetEnabled(bool enabled) {
  if (enabled == isEnabled) return false;
  isEnabled = enabled;
  return true;
}

void TSchalter::SetColors(const QColor& cOff, const QColor& cOn) {
  clOff = cOff;
  clOn = cOn;
}

void TSchalter::Recalc() const {
  if (!newRects) return;
  // dy is the half height, that is, the end-cap radius, and dx60 is the distance from the centre
  // to each cap centre, where the knob sits. Example: width 66 and height 34 give dy 17 and dx60
  // 16, so rOff spans cx−33..cx and rOn spans cx..cx+33.
  dy = myH / 2.0;
  dx60 = myB / 2.0 - dy;
  const double cx = myCenter.x(), cy = myCenter.y();
  rOff = QRectF(QPointF(cx - dx60 - dy, cy - dy), QPointF(cx, cy + dy));
  rOn = QRectF(QPointF(cx, cy - dy), QPointF(cx + dx60 + dy, cy + dy));
  newRects = false;
}

namespace {
// Half-open on the right and bottom, so a point on the centre line belongs to exactly one half.
bool Inside(const QRectF& r, double x, double y) {
  return x >= r.left() && x < r.right() && y >= r.top() && y < r.bottom();
}
}  // namespace

bool TSchalter::IsOff(double x, double y) const {
  if (!isEnabled) return false;
  Recalc();
  return Inside(rOff, x, y);
}

bool TSchalter::IsOn(double x, double y) const {
  if (!isEnabled) return false;
  Recalc();
  return Inside(rOn, x, y);
}

QRectF TSchalter::BoundsRect() const {
  Recalc();
  return rOff.united(rOn);
}

// Example: width 66 gives round(33.99999) = 34.
void TSchalterH::SetWidth(double width) { TSchalter::SetSize(width, std::round(width * 0.5151515)); }

// The height is ignored so the proportion also holds when SetSizeAndPos reaches this override
// through the virtual call.
void TSchalterH::SetSize(double width, double) { SetWidth(width); }

void TSchalterH::DrawSwitch(QPainter& p, bool isLeft, const QColor& background) const {
  Recalc();
  const TPalette& pal = Palette();
  const double stroke = 2.0 * myScale;
  const double cx = myCenter.x(), cy = myCenter.y();
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // The outline is drawn inside the bounds so that neighbouring panels are never overdrawn.
  const QRectF pill = QRectF(QPointF(cx - dx60 - dy, cy - dy), QPointF(cx + dx60 + dy, cy + dy))
                          .adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
  // Half the inset height as the corner radius makes both ends full semicircles.
  const double r = pill.height() / 2.0;
  const QColor fill = !isEnabled ? background : (isLeft ? clOff : clOn);
  p.setPen(QPen(pal.ControlFrameColor, stroke));
  p.setBrush(fill);
  p.drawRoundedRect(pill, r, r);
  if (isEnabled) {
    // Two scaled pixels less than the cap radius, clamped at zero; the stroke is then taken off
    // again. Example at scale 1 with dy 17: knob 15, drawn radius 13.
    const double knob = std::max(0.0, dy - 2.0 * myScale);
    // The knob's own rim in the pill colour keeps it apart from the outline.
    p.setPen(Qt::NoPen);
    p.setBrush(pal.ControlFrameColor);
    p.drawEllipse(QPointF(isLeft ? cx - dx60 : cx + dx60, cy), knob - stroke, knob - stroke);
  }
  p.restore();
}

}  // namespace ui
