/*
 * Draws the scroll slider under the graph and moves the graph's visible window with it. SetStatus
 * stores the graph's total value count, visible start and end and view mode. paintEvent maps these
 * onto the track, and DragTo maps a pixel back to a start index for the graph's SetAntPos. Both
 * geometry helpers are recomputed from the current size on each call, with the track starting to
 * the right of the button.
 */
#include "ui/main/graph_slider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "draw/draw_kit.h"
#include "draw/palette.h"
#include "ui/kit/kit_widgets.h"

namespace ui {

using draw::TPalette;
using draw::Palette;
using draw::PaletteNotifier;
using draw::WithAlpha;
using draw::RoundedBox;
using draw::TGraphStatus;
using draw::TLeqGrafik;

TGraphSlider::TGraphSlider(TLeqGrafik& graph, QWidget* parent) : QWidget(parent), graph_(graph) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  // Colours are read from the palette at paint time, so a layout change only needs a repaint.
  connect(&PaletteNotifier::instance(), &PaletteNotifier::layoutChanged, this, [this] { update(); });
}

void TGraphSlider::SetStatus(const TGraphStatus& st) {
  st_ = st;
  update();
}

QRectF TGraphSlider::ButtonRect() const {
  const double s = DisplayScale(this), m = std::round(16 * s / 2);
  const double side = std::min<double>(height() - 6, Scaled(28, s));
  return QRectF(m, (height() - side) / 2, side, side);
}

QRectF TGraphSlider::TrackRect() const {
  const QRectF b = ButtonRect();
  // The track begins at the graph's trace start plus the button inset, so slider columns line up
  // with the plotted traces, but it always starts at least 12 pixels to the right of the button.
  const double left = std::max<double>(b.right() + 12, graph_.GetTraceLeftStart() + b.left());
  // A width of at least 10 keeps IndexAt from dividing by zero or by a negative width.
  return QRectF(left, 0, std::max(10.0, width() - left - b.left()), height());
}

int TGraphSlider::IndexAt(double x) const {
  const QRectF t = TrackRect();
  if (st_.total <= 0) return 0;
  // Example: with total 1000, a click half way along the track gives 500, and clicks beyond either
  // end clamp to 0 or 1000.
  const double f = std::clamp((x - t.left()) / t.width(), 0.0, 1.0);
  return std::max(0, int(std::lround(f * st_.total)));
}

void TGraphSlider::paintEvent(QPaintEvent*) {
  const TPalette& pal = Palette();
  const double s = DisplayScale(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillRect(rect(), pal.ScreenBackground);
  // The menu button with a small "linked" glyph: two interlocked rings.
  const QRectF b = ButtonRect();
  RoundedBox(p, b, 6 * s, WithAlpha(pal.AccentColor, hoverButton_ ? 200 : 40));
  p.setPen(QPen(pal.TextColor, 1.6 * s));
  p.setBrush(Qt::NoBrush);
  const double r = b.width() * 0.18;
  p.drawEllipse(QPointF(b.center().x() - r * 0.6, b.center().y()), r, r * 0.75);
  p.drawEllipse(QPointF(b.center().x() + r * 0.6, b.center().y()), r, r * 0.75);

  const QRectF t = TrackRect();
  const double y = std::round(t.center().y()) + 0.5;
  p.setPen(QPen(pal.FrameColor, 2 * s, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(t.left(), y), QPointF(t.right(), y));
  if (st_.total <= 0) return;
  const double x0 = t.left() + t.width() * std::clamp(double(st_.showStart) / st_.total, 0.0, 1.0);
  const double x1 = t.left() + t.width() * std::clamp(double(st_.showEnd) / st_.total, 0.0, 1.0);
  p.setPen(QPen(pal.AccentColor, 4 * s, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(x0, y), QPointF(std::max(x0 + 1, x1), y));
  // The knob shows how the view moves.
  const double k = height() * 0.4;
  p.setPen(QPen(pal.FrameColor, 1.2 * s));
  p.setBrush(pal.AccentColor);
  if (st_.status == 1) {
    p.drawRect(QRectF(x0 - k / 2, y - k / 2, k, k));
  } else if (st_.status == 2) {
    p.drawEllipse(QPointF(x0, y), k / 2, k / 2);
  } else {
    QPainterPath tri;
    tri.moveTo(x0 - k / 2, y - k / 2);
    tri.lineTo(x0 + k / 2, y);
    tri.lineTo(x0 - k / 2, y + k / 2);
    tri.closeSubpath();
    p.drawPath(tri);
  }
}

void TGraphSlider::DragTo(double x) {
  const int w = st_.showEnd - st_.showStart;
  // The start is clamped so the visible window stays inside the measurement: with total 1000 and a
  // 200-value window, the start is at most 800.
  const int pos = std::max(0, std::min(IndexAt(x), st_.total - w));
  if (graph_.SetAntPos(pos)) emit positionChanged();
}

void TGraphSlider::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  if (ButtonRect().contains(e->position())) {
    emit menuRequested(e->globalPosition().toPoint());
    return;
  }
  // A press starts dragging only when the measurement holds more values than the window shows.
  if (st_.total > st_.showEnd - st_.showStart) {
    dragging_ = true;
    DragTo(e->position().x());
  }
}

void TGraphSlider::mouseMoveEvent(QMouseEvent* e) {
  const bool hover = ButtonRect().contains(e->position());
  if (hover != hoverButton_) {
    hoverButton_ = hover;
    update();
  }
  if (dragging_ && (e->buttons() & Qt::LeftButton)) DragTo(e->position().x());
}

void TGraphSlider::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void TGraphSlider::mouseDoubleClickEvent(QMouseEvent*) {
  // positionChanged follows every double click, whatever AntStart did.
  graph_.AntStart();
  emit positionChanged();
}

void TGraphSlider::leaveEvent(QEvent*) {
  hoverButton_ = false;
  update();
}

}  // namespace ui
