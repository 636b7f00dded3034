#pragma once
// TiLevel: the warning before a measurement when the highest level the calibrated input can measure
// lies below a limit that is to be monitored. The user cancels, calibrates again, or measures anyway
// and describes how the level is kept below the clipping point (the description goes into the
// protocol).

#include <QDialog>

#include "control/controller.h"

class QPlainTextEdit;

namespace ui {

class TFlatButton;

// The explanation for a highest measurable level of `maxLevelDb`, in the current language (the same
// text the measurement controller puts into its question).
inline QString TiLevelText(double maxLevelDb) { return control::HeadroomText(maxLevelDb); }

class TiLevel : public QDialog {
  Q_OBJECT
 public:
  enum Answer { kContinue = 0, kCancel = 1, kCalibrate = 2 };
  TiLevel(const QString& text, const QString& limitText, QWidget* owner = nullptr);
  int answer() const { return answer_; }
  QString limitText() const;
  TFlatButton* button(Answer a) const;
  QPlainTextEdit* memo() const { return memo_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QPlainTextEdit* memo_ = nullptr;
  TFlatButton* buttons_[3] = {};
  int answer_ = kCancel;
};

}  // namespace ui
