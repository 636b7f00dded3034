#pragma once
// The small windows around the calibration: the pre-start status window TPreStart (is there a valid
// and recent calibration, and what will be measured), the remark editor of one log entry TCalLogEdit,
// and the list of the calibration log TShowCalTable.

#include <QDialog>

#include "control/active_preset.h"
#include "engine/clock.h"

class QPlainTextEdit;
class QTableWidget;
class QLabel;

namespace record {
class TDaten;
class TCalLog;
}  // namespace record

namespace ui {

class TFlatButton;

// The pre-start window's results.
enum PreStartResult : int {
  kPreStartCancel = 1,
  kPreStartMeasure = 2,
  kPreStartCalibrate = 3,
  kPreStartSettings = 4,
  kPreStartData = 5,
};

class TPreStart : public QDialog {
  Q_OBJECT
 public:
  // `fileStatus`: 0 fine, 1 less than 300 MB free, 2 cannot be created, 3 name too short.
  TPreStart(const record::TDaten& d, const control::ActivePreset& preset, engine::TDateTime now, int fileStatus,
            const QString& fileName, QWidget* parent = nullptr);
  // What the calibration block says: 0 nothing (fine), 1 no calibration, 2 older than a day with a
  // calibration required on the day of the measurement.
  int calibrationState() const { return calState_; }
  TFlatButton* measureButton() const { return measure_; }
  TFlatButton* calibrateButton() const { return calibrate_; }
  QString settingsText() const { return settings_; }
  QString calibrationText() const { return calText_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  QString location_, settings_, fileLine_, calText_;
  int calState_ = 0;
  QRect locationRect_, settingsRect_, calRect_;
  TFlatButton* cancel_ = nullptr;
  TFlatButton* measure_ = nullptr;
  TFlatButton* calibrate_ = nullptr;
};

class TCalLogEdit : public QDialog {
  Q_OBJECT
 public:
  TCalLogEdit(record::TCalLog& log, int entryId, QWidget* parent = nullptr);
  QPlainTextEdit* memo() const { return memo_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  record::TCalLog& log_;
  int id_;
  QString header_;
  QPlainTextEdit* memo_ = nullptr;
};

class TShowCalTable : public QDialog {
  Q_OBJECT
 public:
  TShowCalTable(record::TCalLog& log, QWidget* parent = nullptr);
  void setFilter(int filter);
  QTableWidget* table() const { return table_; }
  QString summary() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void Fill();
  record::TCalLog& log_;
  int filter_;
  std::vector<int> ids_;
  QTableWidget* table_ = nullptr;
  TFlatButton* close_ = nullptr;
  TFlatButton* remove_ = nullptr;
  TFlatButton* edit_ = nullptr;
};

}  // namespace ui
