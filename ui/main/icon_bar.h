#pragma once
// TIconBar, the icon bar across the top of the main window, shown in place of the menu bar when that is hidden:
// from the right a close button (only while idle), a menu button that brings the menu bar back, and
// start or stop (stop while measuring, start while idle and ready to measure). The icons are drawn
// here, in the palette's text colour, so they follow the layout and the display scale.

#include <QWidget>
#include <array>

namespace ui {

class TIconBar : public QWidget {
  Q_OBJECT
 public:
  enum Button { kClose = 0, kMenu = 1, kStartStop = 2, kNone = -1 };

  explicit TIconBar(QWidget* parent = nullptr);
  // What the bar offers follows the measurement state and whether a start is possible.
  void SetState(bool measuring, bool canStart);
  bool measuring() const { return measuring_; }
  void SetScale(double s);
  // The strip's height: 30 pixels at 96 dpi.
  int BarHeight() const;
  // Where a button sits; empty while it is not offered.
  QRect ButtonRect(Button b) const;
  Button ButtonAt(QPoint pos) const;
  Button hovered() const { return hover_; }

 signals:
  void closeClicked();
  void menuClicked();
  void startClicked();
  void stopClicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;

 private:
  bool Offered(Button b) const;
  void SetHover(Button b);

  bool measuring_ = false;
  bool canStart_ = false;
  double scale_ = 1.0;
  Button hover_ = kNone;
  Button pressed_ = kNone;
};

}  // namespace ui
