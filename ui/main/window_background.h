#pragma once
// TBackground: the main window's background between the panels, in the palette's screen colour.

#include <QPainter>
#include <QWidget>

#include "draw/palette.h"

namespace ui {

class TBackground : public QWidget {
 public:
  explicit TBackground(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), draw::Palette().ScreenBackground); }
};

}  // namespace ui
