#pragma once
// TGraphSlider, the scroll slider under the graph: a button at the left that opens the graph menu, then a line from
// the start to the end of the measurement with the visible part in the accent colour, and a knob at
// the start of the visible window whose shape shows the view (triangle following the newest value,
// square in the block view, circle at a fixed position).

#include <QWidget>

#include "draw/leq_grafik.h"

namespace ui {

class TGraphSlider : public QWidget {
  Q_OBJECT
 public:
  explicit TGraphSlider(draw::TLeqGrafik& graph, QWidget* parent = nullptr);
  // Takes the graph's status after a drawing.
  void SetStatus(const draw::TGraphStatus& st);
  QRectF ButtonRect() const;
  QRectF TrackRect() const;
  // The value index under a pixel column of the track (never negative).
  int IndexAt(double x) const;

 signals:
  void menuRequested(QPoint globalPos);
  // The position changed by dragging, or following was asked for by a double click.
  void positionChanged();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;

 private:
  void DragTo(double x);

  draw::TLeqGrafik& graph_;
  draw::TGraphStatus st_;
  bool dragging_ = false;
  bool hoverButton_ = false;
};

}  // namespace ui
