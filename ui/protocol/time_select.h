#pragma once
// TTimeSelect: picks a moment of a measurement — a day (listed when the measurement runs over
// midnight, otherwise named) and a time — for the viewer to jump to.

#include <QDialog>

#include "engine/clock.h"

class QComboBox;
class QLabel;
class QTimeEdit;

namespace ui {

class TFlatButton;

class TTimeSelect : public QDialog {
  Q_OBJECT
 public:
  TTimeSelect(engine::TDateTime start, engine::TDateTime stop, QWidget* parent = nullptr);
  // The chosen moment, clamped to the measurement.
  engine::TDateTime GetTimeLatch() const;
  void SetTimeLatch(engine::TDateTime t);
  QComboBox* dateList() const { return dates_; }
  QLabel* dateText() const { return dateText_; }
  QTimeEdit* timeEdit() const { return time_; }
  TFlatButton* okButton() const { return ok_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  engine::TDateTime start_, stop_;
  QComboBox* dates_ = nullptr;
  QLabel* dateText_ = nullptr;
  QTimeEdit* time_ = nullptr;
  TFlatButton* ok_ = nullptr;
  TFlatButton* cancel_ = nullptr;
};

}  // namespace ui
