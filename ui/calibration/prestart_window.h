#pragma once
// The small windows around the calibration (TPreStart, TCalLogEdit, TShowCalTable): the pre-start status window TPreStart (is there a valid
// and recent calibration, and what will be measured), the remark editor of one log entry TCalLogEdit,
// and the list of the calibration log TShowCalTable.

#include <QDialog>
#include <QStringList>
#include <vector>

#include "control/active_preset.h"
#include "engine/clock.h"

class QPlainTextEdit;
class QTableWidget;
class QLabel;
class QMenu;
class QMenuBar;
class QAction;
class QPrinter;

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
  // What the calibration block says: nothing (fine), no calibration, or one older than a day with a
  // calibration required on the day of the measurement.
  enum CalibrationState : int { kCalibrationFine = 0, kCalibrationMissing = 1, kCalibrationOld = 2 };
  CalibrationState calibrationState() const { return calState_; }
  TFlatButton* measureButton() const { return measure_; }
  TFlatButton* calibrateButton() const { return calibrate_; }
  QString settingsText() const { return settings_; }
  QString calibrationText() const { return calText_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  void describeLocation(const record::TDaten& d);
  void describeSettings(const record::TDaten& d, const control::ActivePreset& preset);
  void describeFile(int fileStatus, const QString& fileName);
  void describeCalibration(const record::TDaten& d, const control::ActivePreset& preset, engine::TDateTime now);
  void buildButtons(bool fileFine);

  QString location_, settings_, fileLine_, calText_;
  CalibrationState calState_ = kCalibrationFine;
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
  // The kind filter (3 calibrations, 24 checks, 27 all) and the device filter (empty: every device).
  void setFilter(int filter);
  void setDevice(const QString& device);
  int filter() const { return filter_; }
  QString device() const { return device_; }
  // The ids shown, newest first.
  const std::vector<int>& shownIds() const { return ids_; }
  QTableWidget* table() const { return table_; }
  QMenuBar* menuBar() const { return menu_; }
  QMenu* deviceMenu() const { return deviceMenu_; }
  QAction* printAction() const { return mmPrint; }
  QAction* clearAllAction() const { return mmClearAll; }
  QAction* filterAction(int filter) const;
  // The line above the list: the selected entry, or spread and mean of the log.
  QString summary() const;
  // The device line: the selected entry's device, or the device filter.
  QString deviceLine() const;
  bool deviceLineBold() const;
  // Prints the shown entries on `printer` (no dialog); the pages printed.
  int printTo(QPrinter& printer) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void Fill();
  void FillDeviceMenu();
  void LayoutControls();
  int selectedId() const;
  void removeSelected();
  void clearAll();
  void print();
  record::TCalLog& log_;
  int filter_;
  QString device_;
  QStringList menuDevices_;
  std::vector<int> ids_;
  QMenuBar* menu_ = nullptr;
  QMenu* deviceMenu_ = nullptr;
  QAction* mmPrint = nullptr;
  QAction* mmClearAll = nullptr;
  QAction* mmExit = nullptr;
  QAction* miFilterKal = nullptr;
  QAction* miFilterOff = nullptr;
  QAction* miFilterAll = nullptr;
  QTableWidget* table_ = nullptr;
  TFlatButton* close_ = nullptr;
  TFlatButton* remove_ = nullptr;
  TFlatButton* edit_ = nullptr;
};

}  // namespace ui
