#pragma once
// The calibration window TKalibrierung: it shows the wizard's model (pages, step list, squares, crest
// factor, remaining seconds, results and warnings) and forwards clicks and keys to it. The model does
// the work; a 250 ms timer drives it while the window is open.

#include <QDialog>

#include "calibration/calibration_wizard.h"

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTimer;

namespace ui {

class TFlatButton;
class TSelBox;

class TKalibrierung : public QDialog {
  Q_OBJECT
 public:
  TKalibrierung(control::CalibrationWizard& model, bool ipAvailable, QWidget* parent = nullptr);

  control::CalibrationWizard& model() { return model_; }
  // Starts the model and its timer; the window closes itself when the model finishes.
  void begin();
  TFlatButton* leftButton() const { return left_; }
  TFlatButton* middleButton() const { return middle_; }
  TFlatButton* rightButton() const { return right_; }
  QLineEdit* levelEdit() const { return level_; }
  QTimer* timer() const { return timer_; }
  TSelBox* micBox(int choice) const { return micBoxes_[choice]; }
  // The popup of the level edit, built as it would open now: the heading, "94 dB", "114 dB" and the
  // last used level when it differs from the one entered.
  QMenu* buildLevelMenu();

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void Refresh();
  void LayoutControls();
  QRect pageRect() const;
  int micHeadingTop() const;
  void enterLevel(double v);
  void paintStepList(QPainter& p, double s);
  void paintPage(QPainter& p, double s);
  void paintMeasuringPage(QPainter& p, const QRect& r, double s);

  control::CalibrationWizard& model_;
  bool ipAvailable_;
  TFlatButton* left_ = nullptr;
  TFlatButton* middle_ = nullptr;
  TFlatButton* right_ = nullptr;
  QLineEdit* level_ = nullptr;
  QPlainTextEdit* calibrator_ = nullptr;
  TSelBox* kindCal_ = nullptr;
  TSelBox* kindCmp_ = nullptr;
  TSelBox* ipBox_ = nullptr;
  TSelBox* micBoxes_[3] = {nullptr, nullptr, nullptr};  // M only, R only, M and then R
  QMenu* levelMenu_ = nullptr;
  QTimer* timer_ = nullptr;
  QRect calibratorHit_, nominalHit_;
};

}  // namespace ui
