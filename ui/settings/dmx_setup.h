#pragma once
// TDMXSetup (with TDMXMatrix): the scene editor. It shows the 512 channels of one scene as a matrix of 8 rows of 10
// channels with a bar to scroll by rows, a slider for the selected channel and a menu of quick
// values; every change goes into the scene at once, so that the node in preview follows the editing.

#include <QDialog>

#include "net/dmx_data.h"

class QScrollBar;
class QSlider;

namespace ui {

class TFlatButton;

// pbMatrix: the visible 80 channels from `first`.
class TDMXMatrix : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRows = 8;
  static constexpr int kCols = 10;
  TDMXMatrix(const net::TDMXData& data, int mode, QWidget* parent = nullptr);
  void setFirst(int first);
  void setSelected(int channel);
  int selected() const { return selected_; }
  QSize sizeHint() const override;
  // The channel under a point, -1 outside.
  int channelAt(QPoint p) const;
 signals:
  void channelClicked(int channel);
  void menuRequested(int channel, QPoint globalPos);
  void wheelRows(int rows);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;

 private:
  QRect cellRect(int index) const;
  const net::TDMXData& data_;
  int mode_;
  int first_ = 0;
  int selected_ = 0;
  double scale_;
};

class TDMXSetup : public QDialog {
  Q_OBJECT
 public:
  // `mode` 16 normal, 17 warning, 18 over the limit, 20 no measurement.
  TDMXSetup(net::TDMXData& data, int mode, QWidget* parent = nullptr);

  void selectChannel(int channel);  // 0..511
  int selectedChannel() const { return matrix_->selected(); }
  // Sets the selected channel's value (clamped 0..255).
  void setValue(int value);
  int value() const;
  void setAllZero();
  // The caption: "DMX Einstellung: " + the scene's name.
  static QString caption(int mode);

 protected:
  void keyPressEvent(QKeyEvent*) override;
  void paintEvent(QPaintEvent*) override;

 private:
  void showMenu(int channel, QPoint at);
  void syncSlider();

  net::TDMXData& data_;
  int mode_;
  TDMXMatrix* matrix_ = nullptr;
  QScrollBar* gbPos_ = nullptr;
  QSlider* gbDMX_ = nullptr;
  TFlatButton* ok_ = nullptr;
  TFlatButton* cancel_ = nullptr;
};

}  // namespace ui
