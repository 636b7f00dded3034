#pragma once
// TGraphPanel: the main window's graph of the levels over time, drawn by the window's graph bitmap,
// with a cursor line.

#include <QImage>
#include <QWidget>
#include <functional>

#include "engine/clock.h"

namespace draw {
class TLeqGrafik;
}
namespace record {
class TDaten;
}

namespace ui {

// The graph bitmap redrawn on request, with a cursor line; a left click sets the cursor, the arrow
// keys move it by one value interval, a right click opens the graph menu.
class TGraphPanel : public QWidget {
 public:
  struct Traces {
    bool leq = true, leqK = true, peak = true, leqP = false, mark = false;
  };
  TGraphPanel(draw::TLeqGrafik& g, QWidget* parent);
  std::function<void(QPoint)> onMenu;
  void Redraw(record::TDaten* d, const Traces& t);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent*) override;

 private:
  double Margin() const;
  draw::TLeqGrafik& g_;
  QImage image_;
  engine::TDateTime cursor_ = 0;
  int interval_ = 60;
};

}  // namespace ui
