/*
 * Keeps the test noise's level, on/off state and playability, draws them as a filled wedge, a
 * switch and two arrow buttons, and turns mouse input into level steps and switch flips. All
 * geometry comes from the widget size and scale: the wedge sits at the bottom, the row with switch
 * and arrows one margin above it, and the caption above the row. Painting and hit testing call the
 * same rectangle methods, so what is drawn is what is clicked. Mouse changes go through ApplyLevel
 * and emit levelChanged, while the public setters only store and repaint. A held arrow runs on
 * repeat_: the press steps once and starts it, RepeatStep keeps stepping, and release, hiding or
 * reaching an end stops it.
 */
#include "ui/main/noise_panel.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "draw/draw_kit.h"
#include "draw/palette.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/kit_widgets.h"

namespace ui {

using draw::TPalette;
using draw::Palette;
using draw::PaletteNotifier;
using draw::RoundedBox;

namespace {

// 0 - (-80) = 80 dB, the span laid across the wedge's width.
constexpr double kRangeDb = TTestNoisePanel::kMaxLevelDb - TTestNoisePanel::kMinLevelDb;

QFont CaptionFont(double scale) { return PanelFont(9, scale, true); }

}  // namespace

// The switch is placed at once from the current size; resizeEvent places it again whenever the
// size changes.
TTestNoisePanel::TTestNoisePanel(QWidget* parent) : QWidget(parent), scale_(DisplayScale(parent)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);  // the arrow under the mouse is highlighted
  sPinkNoise.SetScale(scale_);
  repeat_.setSingleShot(false);
  connect(&repeat_, &QTimer::timeout, this, &TTestNoisePanel::RepeatStep);
  // A layout change can move colours or corner radii, so the panel repaints.
  connect(&PaletteNotifier::instance(), &PaletteNotifier::layoutChanged, this, [this] { update(); });
  PlaceSwitch();
}

// ---- state ----------------------------------------------------------------------------------------------

void TTestNoisePanel::SetLevel(int dB) {
  // Clamped, so SetLevel(5) stores 0; unlike ApplyLevel it emits nothing.
  const int v = std::clamp(dB, kMinLevelDb, kMaxLevelDb);
  if (v == level_) return;
  level_ = v;
  update();
}

void TTestNoisePanel::SetNoiseOn(bool on) {
  if (on == noiseOn_) return;
  noiseOn_ = on;
  update();
}

void TTestNoisePanel::SetCanPlay(bool canPlay) {
  canPlay_ = canPlay;
  // Repaints only when SetEnabled answers true.
  if (sPinkNoise.SetEnabled(canPlay)) update();
}

void TTestNoisePanel::SetScale(double s) {
  // A zero or negative scale falls back to 1.0, so the scaled sizes never collapse or turn
  // negative.
  scale_ = s > 0 ? s : 1.0;
  sPinkNoise.SetScale(scale_);
  PlaceSwitch();
  update();
}

void TTestNoisePanel::ApplyLevel(int dB) {
  const int v = std::clamp(dB, kMinLevelDb, kMaxLevelDb);
  if (v == level_) return;
  level_ = v;
  update();
  emit levelChanged(level_);
}

// At an end ApplyLevel clamps to the same value, so this answers false: at -1 dB a step of +1
// gives 0 and true, the next gives false, which ends a held arrow's repeats.
bool TTestNoisePanel::Step(int step) {
  const int before = level_;
  ApplyLevel(level_ + step);
  return level_ != before;
}

// ---- geometry -------------------------------------------------------------------------------------------

int TTestNoisePanel::Margin() const { return Scaled(17.5, scale_); }
int TTestNoisePanel::RowHeight() const { return Scaled(24, scale_); }

QRectF TTestNoisePanel::WedgeRect() const {
  const double c = Margin();
  // The wedge is 30% of the widget's height, rounded: a 200-pixel-high panel gets a 60-pixel
  // wedge.
  const double h = std::round(0.3 * height());
  const double bottom = height() - c;
  return QRectF(QPointF(c, bottom - h), QPointF(width() - c, bottom));
}

QRectF TTestNoisePanel::RowRect() const {
  const QRectF w = WedgeRect();
  const double e = RowHeight();
  // The row spans the wedge's width and ends one margin above the wedge's top.
  return QRectF(w.left(), w.top() - Margin() - e, w.width(), e);
}

QRectF TTestNoisePanel::SwitchRect() const { return sPinkNoise.BoundsRect(); }

QRectF TTestNoisePanel::RaiseRect() const {
  const QRectF row = RowRect();
  // The raise arrow is a square of the row's height at the row's right end; the lower arrow sits
  // one gap to its left.
  return QRectF(row.right() - row.height(), row.top(), row.height(), row.height());
}

QRectF TTestNoisePanel::LowerRect() const {
  const QRectF raise = RaiseRect();
  const double gap = Scaled(6, scale_);
  return raise.translated(-raise.width() - gap, 0);
}

QRectF TTestNoisePanel::ArrowArea() const { return LowerRect().united(RaiseRect()); }

QRectF TTestNoisePanel::CaptionRect() const {
  const QRectF row = RowRect();
  const double lineH = std::ceil(QFontMetricsF(CaptionFont(scale_)).height());
  const double gap = Scaled(6, scale_);
  // The caption takes the widget's full width and can start above the widget on a small panel,
  // which paintEvent checks.
  return QRectF(0, row.top() - gap - lineH, width(), lineH);
}

void TTestNoisePanel::PlaceSwitch() {
  const QRectF row = RowRect();
  const double e = row.height();
  // The switch is two row heights wide and is positioned one row height in from the row's left
  // edge, on the row's vertical centre.
  sPinkNoise.SetWidth(2 * e);
  sPinkNoise.SetPos(QPointF(row.left() + e, row.center().y()));
}

void TTestNoisePanel::resizeEvent(QResizeEvent*) { PlaceSwitch(); }

int TTestNoisePanel::LevelAt(double x) const {
  const QRectF w = WedgeRect();
  // A wedge with no width keeps the current level and avoids dividing by zero.
  if (w.width() <= 0) return level_;
  // x is clamped first, so a drag past the ends gives -80 or 0; the middle gives f = 0.5 and 0.5 ×
  // 80 − 80 = −40 dB.
  const double f = (std::clamp(x, w.left(), w.right()) - w.left()) / w.width();
  return std::clamp(int(std::lround(f * kRangeDb + kMinLevelDb)), kMinLevelDb, kMaxLevelDb);
}

int TTestNoisePanel::ArrowAt(QPointF pos) const {
  // An arrow that is not shown cannot be hovered.
  if (LowerShown() && LowerRect().contains(pos)) return -1;
  if (RaiseShown() && RaiseRect().contains(pos)) return 1;
  return 0;
}

// ---- mouse ----------------------------------------------------------------------------------------------

void TTestNoisePanel::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPointF pos = e->position();
  // The switch answers neither half while the noise cannot be played.
  if (sPinkNoise.IsOff(pos.x(), pos.y())) {
    if (noiseOn_) {
      noiseOn_ = false;
      update();
      emit noiseSwitched(false);
    }
    return;
  }
  if (sPinkNoise.IsOn(pos.x(), pos.y())) {
    if (!noiseOn_) {
      noiseOn_ = true;
      update();
      emit noiseSwitched(true);
    }
    return;
  }
  const QRectF arrows = ArrowArea();
  if (arrows.contains(pos)) {
    // The side is chosen by the area's centre, so the gap between the two arrows also counts for
    // one of them.
    repeatStep_ = pos.x() < arrows.center().x() ? -1 : 1;
    // The timer starts only if the first step moved the level; its first timeout comes after
    // kRepeatDelayMs.
    if (Step(repeatStep_)) repeat_.start(kRepeatDelayMs);
    else repeatStep_ = 0;
    return;
  }
  const QRectF w = WedgeRect();
  // Presses above or below the wedge's box do nothing. Beside its ends they step by 1 dB, and
  // inside the box they start a drag, even above the sloping edge.
  if (pos.y() < w.top() || pos.y() > w.bottom()) return;
  if (pos.x() < w.left()) {
    Step(-1);
  } else if (pos.x() > w.right()) {
    Step(1);
  } else {
    dragging_ = true;
    ApplyLevel(LevelAt(pos.x()));
  }
}

void TTestNoisePanel::mouseMoveEvent(QMouseEvent* e) {
  // Once pressed on the wedge, the level follows the mouse until the button is let go, wherever the
  // mouse wanders; beyond the ends it stays at the end.
  if (dragging_ && (e->buttons() & Qt::LeftButton)) ApplyLevel(LevelAt(e->position().x()));
  // The hover is tracked even during a drag.
  SetHover(ArrowAt(e->position()));
}

void TTestNoisePanel::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  StopRepeat();
  dragging_ = false;
}

void TTestNoisePanel::leaveEvent(QEvent*) { SetHover(0); }

void TTestNoisePanel::hideEvent(QHideEvent*) {
  // A hidden widget gets no release: a held arrow would otherwise go on raising the noise.
  StopRepeat();
  dragging_ = false;
  hover_ = 0;
}

void TTestNoisePanel::RepeatStep() {
  // Ends when StopRepeat has cleared the step or when the level has reached an end.
  if (repeatStep_ == 0 || !Step(repeatStep_)) {
    StopRepeat();
    return;
  }
  // The first tick came after the longer delay; the following ticks use the repeat rate.
  if (repeat_.interval() != kRepeatIntervalMs) repeat_.setInterval(kRepeatIntervalMs);
}

void TTestNoisePanel::StopRepeat() {
  repeat_.stop();
  repeatStep_ = 0;
}

void TTestNoisePanel::SetHover(int h) {
  if (h == hover_) return;
  hover_ = h;
  // Only the arrows are repainted, with 2 pixels spare for the antialiased hover box and strokes.
  update(ArrowArea().toAlignedRect().adjusted(-2, -2, 2, 2));
}

// ---- painting -------------------------------------------------------------------------------------------

namespace {

// An outlined play triangle pointing right or left, h high and equilateral, placed so that its centre
// of mass sits a little towards the middle of the box: a triangle centred by its bounding box looks
// shifted towards its flat side.
void ArrowGlyph(QPainter& p, const QRectF& box, bool right, double scale, const QColor& colour) {
  const double stroke = std::max(1.0, std::round(1.5 * scale));
  const double h = std::round(box.height() * 0.58);
  // An equilateral triangle is h·√3/2 wide: a box 24 high gives h = 14 and w = 12.
  const double w = std::round(h * std::sqrt(3.0) / 2);
  const QPointF c = box.center();
  // The flat side on the pixel grid (a whole-pixel stroke centred on a pixel edge) stays sharp.
  const double base = std::round(right ? c.x() - 0.42 * w : c.x() + 0.42 * w);
  const double tip = right ? base + w : base - w;
  QPolygonF tri({QPointF(base, c.y() - h / 2), QPointF(tip, c.y()), QPointF(base, c.y() + h / 2)});
  QPen pen(colour, stroke);
  pen.setJoinStyle(Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(tri);
}

}  // namespace

void TTestNoisePanel::paintEvent(QPaintEvent*) {
  const TPalette& pal = Palette();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.fillRect(rect(), pal.ScreenBackground);
  const QRectF w = WedgeRect();
  // A panel too small for a wedge shows only the background.
  if (w.width() < 4 || w.height() < 2) return;

  // The wedge: the empty part in the panel colour, the part up to the level in the normal colour, the
  // outline over both.
  const double stroke = 2.0 * scale_;
  const QPolygonF wedge({w.bottomLeft(), w.bottomRight(), w.topRight()});
  p.setPen(Qt::NoPen);
  p.setBrush(pal.PanelFill);
  p.drawPolygon(wedge);
  // At -40 dB f = 0.5, so the filled triangle reaches half the width and half the height; at -80
  // dB nothing is filled.
  const double f = double(level_ - kMinLevelDb) / kRangeDb;
  if (f > 0) {
    const double x = w.left() + f * w.width();
    const double y = w.bottom() - f * w.height();
    p.setBrush(pal.NormalColor);
    p.drawPolygon(QPolygonF({w.bottomLeft(), QPointF(x, w.bottom()), QPointF(x, y)}));
  }
  QPen outline(pal.TextColor, stroke);
  outline.setJoinStyle(Qt::MiterJoin);
  p.setPen(outline);
  p.setBrush(Qt::NoBrush);
  // The outline is drawn after the fills so that it covers their edges.
  p.drawPolygon(wedge);

  // The switch row with its caption.
  sPinkNoise.SetColors(pal.SwitchOffColor, pal.NormalColor);
  sPinkNoise.DrawSwitch(p, !noiseOn_, pal.ScreenBackground);
  const QRectF cap = CaptionRect();
  // The caption is left out when it would start above the widget.
  if (cap.top() >= 0) {
    p.setFont(CaptionFont(scale_));
    p.setPen(canPlay_ ? pal.TextColor : pal.DisabledTextColor);
    p.drawText(cap, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, texts::MainText(texts::id::kPinkNoise));
  }

  // The arrows, each only while it can still move the level.
  const double radius = std::min(pal.CornerRadius * scale_, LowerRect().height() / 4);
  for (int dir : {-1, 1}) {
    if (dir < 0 ? !LowerShown() : !RaiseShown()) continue;
    const QRectF box = dir < 0 ? LowerRect() : RaiseRect();
    // Hovered() is used rather than hover_, so a hover left over an arrow that has just been
    // hidden draws nothing.
    if (Hovered() == dir) RoundedBox(p, box, radius, pal.HoverColor);
    ArrowGlyph(p, box, dir > 0, scale_, pal.TextColor);
  }
}

}  // namespace ui
