/*
 * Shows the level graph as a bitmap rendered by the shared graph object, inset by a horizontal
 * margin, with a vertical cursor line at a chosen time. Redraw fills the bitmap, and paintEvent
 * only copies it and adds the cursor, so the picture changes only after a Redraw. A left click
 * takes the cursor time from the graph's x-to-time mapping, and the arrow keys step it.
 */
#include "ui/main/graph_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "draw/leq_grafik.h"
#include "draw/palette.h"
#include "record/daten.h"
#include "texts/texts.h"
#include "ui/kit/kit_widgets.h"

namespace ui {

using draw::Palette;

TGraphPanel::TGraphPanel(draw::TLeqGrafik& g, QWidget* parent) : QWidget(parent), g_(g) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
}

void TGraphPanel::Redraw(record::TDaten* d, const Traces& t) {
  const double m = Margin();
  if (width() <= 2 * m || height() <= 10) return;
  if (image_.size() != QSize(width() - int(2 * m), height()))
    image_ = QImage(width() - int(2 * m), height(), QImage::Format_ARGB32_Premultiplied);
  g_.DrawGraph(&image_, d, texts::CurrentLangId(), t.mark, false, t.peak, t.leqK, t.leqP, t.leq, false);
  // Without a record the step is 60 seconds, and an interval of 0 or less becomes 1.
  interval_ = d ? std::max(1, d->GetDrawInterval()) : 60;
  update();
}

void TGraphPanel::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    if (onMenu) onMenu(e->globalPosition().toPoint());
    return;
  }
  cursor_ = g_.GetTime(e->position().x() - Margin());
  update();
}

void TGraphPanel::keyPressEvent(QKeyEvent* e) {
  if (cursor_ > 0 && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
    // With Shift ten storage intervals at a time.
    const int step = (e->modifiers() & Qt::ShiftModifier) ? 10 * interval_ : interval_;
    // cursor_ counts days, so an interval of 60 moves it by 60/86400 of a day.
    cursor_ += (e->key() == Qt::Key_Left ? -step : step) / 86400.0;
    update();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TGraphPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Palette().ScreenBackground);
  const double m = Margin();
  if (!image_.isNull()) p.drawImage(QPointF(m, 0), image_);
  if (cursor_ > 0) {
    const double x = g_.GetXPos(cursor_);
    if (x >= 0) p.fillRect(QRectF(m + x, g_.GetTraceTop(), 1.5, height() - g_.GetTraceTop()), Palette().OverColor);
  }
}

double TGraphPanel::Margin() const { return std::round(16 * DisplayScale(this) / 2); }

}  // namespace ui
