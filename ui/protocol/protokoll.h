#pragma once
// TProtokoll: the protocol viewer. Shows a stored measurement, or a copy of the running one, as the
// text protocol, as the list of every single value with its exceedances marked, or as the level
// graph. It works on its own copy of the record, so nothing it does reaches the running measurement.
// The single-value list is a model/view list: a 24-hour measurement of 86 400 values costs one model,
// not one widget per row.

#include <QAbstractTableModel>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <vector>

#include "engine/level_records.h"
#include "record/daten.h"
#include "record/questions.h"
#include "report/viewer_model.h"

class QAction;
class QActionGroup;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QTableView;

namespace draw {
class TLeqGrafik;
}

namespace ui {

class TFlatButton;
class TNavButton;

// The rows of the single-value list: one per value, and a bold date row wherever the day changes.
class SingleValueModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit SingleValueModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  // Takes the values, their marks and the shown quantities; `decimals` of the record. `zones`: the
  // zone written after each value's time (a measurement across a change of the UTC offset), or empty.
  void Reset(std::vector<engine::TSaveIT6> values, std::vector<std::uint32_t> marks, int decimals,
             bool leq, bool leqK, bool peak, const QStringList& labels, std::vector<QString> zones = {});
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Value index of a row (the value after it for a date row); row of a value index.
  int ValueOfRow(int row) const;
  int RowOfValue(int value) const;
  int ValueCount() const { return static_cast<int>(values_.size()); }
  const std::vector<std::uint32_t>& Marks() const { return marks_; }
  const std::vector<engine::TSaveIT6>& Values() const { return values_; }

 private:
  enum Column { kId, kTime, kLeq, kLeqK, kPeak, kClip };
  std::vector<int> columns_;
  std::vector<engine::TSaveIT6> values_;
  std::vector<std::uint32_t> marks_;
  std::vector<QString> zones_;
  std::vector<int> rowToValue_;  // >= 0 value index; < 0: date row before value -(v+1)
  std::vector<int> valueToRow_;
  QStringList labels_;
  int decimals_ = 1;
};

class TProtokoll : public QMainWindow {
  Q_OBJECT
 public:
  enum Mode : int { kModeGraph = 1, kModeValues = 2, kModeText = 3 };

  TProtokoll(record::Questions& questions, QWidget* parent = nullptr);
  ~TProtokoll() override;

  // Loads a measurement file into the viewer's own record. A missing file is told and leaves the
  // view empty; a file that cannot be loaded, or whose password prompt was cancelled or answered
  // wrongly, leaves the viewer as it was. False in those cases.
  bool LoadProt(const QString& fileName);
  // A copy of the running measurement; false when it has no values yet.
  bool LoadProt(const record::TDaten& daten);
  // The file chooser, then LoadProt.
  bool DoFileSelect(const QString& folder = {});
  // The shown file's measurement after its texts were completed: the record as written replaces the
  // shown one.
  void ShowAmended(std::unique_ptr<record::TDaten> daten);
  void SetMode(int anzeigeMode);
  int getMode() const { return lastMode; }
  void SetRunning(bool running);
  bool Running() const { return running_; }
  void Retranslate();

  // Single-value list: the value at the top, and the jumps of the navigation.
  int FirstRow() const;
  void SetFirstRow(int valueIndex);
  int ListRows() const;
  enum class Jump { NextMarked, PreviousMarked, NextHour, ThisHour, HourLater, HourEarlier, Start, End,
                    RowUp, RowDown, PageUp, PageDown };
  void DoJump(Jump j);
  // The time picker's answer as the first shown value.
  void JumpToTime(engine::TDateTime t);
  bool ScrollArrowVisible() const;

  const record::TDaten& daten() const { return *pdaten; }
  record::TDaten& daten() { return *pdaten; }
  QString fileName() const { return proName; }
  const std::vector<std::uint32_t>& markList() const { return model_.Marks(); }
  SingleValueModel& model() { return model_; }
  QTableView* valueList() const { return list_; }
  QPlainTextEdit* textView() const { return MemoProt; }
  QWidget* graphView() const { return graphBox_; }
  draw::TLeqGrafik& grafik() { return *grafik_; }
  QAction* printAction() const { return aPrintProt; }
  QAction* csvAction() const { return aCSVEinzelwerte; }
  QAction* loadAction() const { return DIN159055Laden1; }
  QAction* amendAction() const { return aProtData; }
  QAction* timeSearchAction() const { return mbZeitSuchen; }
  QAction* directPrintAction() const { return pmPPrintDirekt; }
  void SetDirectPrint(const QString& printerName);  // empty: hidden

 signals:
  void printRequested(bool direct);   // the viewer's record is to be printed
  void csvRequested();
  void amendRequested();  // the texts of the shown file are to be completed or corrected
  void languageRequested(int langId);
  void modeChanged(int mode);
  void closed();  // the user closed the window (it is kept, only hidden)

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void BuildMenus();
  void BuildValuesPage();
  void BuildGraphPage();
  void PrepareViewData();
  void UpdateCaption();
  void UpdateMenus();
  void RepaintGraph();
  void PickTime();
  void GraphStep(int which);
  void RebuildList();

  record::Questions& questions_;
  std::unique_ptr<record::TDaten> pdaten;
  QString proName;
  int lastMode = kModeText;
  bool running_ = false;
  bool bkLeq = true, bkLeqK = true, bkPeak = true;  // graph curves
  bool bwleq = true, bwleqk = true, bwPeak = true;  // list columns
  bool showAll_ = true;

  SingleValueModel model_;
  QStackedWidget* stack_ = nullptr;
  QPlainTextEdit* MemoProt = nullptr;
  QWidget* valuesPage_ = nullptr;
  QTableView* list_ = nullptr;
  QWidget* pbInfo = nullptr;
  QWidget* graphPage_ = nullptr;
  QWidget* graphBox_ = nullptr;
  std::vector<TFlatButton*> navButtons_;
  std::vector<TNavButton*> listButtons_;
  std::vector<TNavButton*> graphButtons_;
  std::unique_ptr<draw::TLeqGrafik> grafik_;
  QImage graphImage_;

  QMenu *Datei1 = nullptr, *Anzeige1 = nullptr, *Optionen1 = nullptr, *Obergrenze1 = nullptr,
        *Anzeigebereich1 = nullptr, *Kurven1 = nullptr, *Werte1 = nullptr;
  QAction *DIN159055Laden1 = nullptr, *aCSVEinzelwerte = nullptr, *aPrintProt = nullptr, *pmPPrintDirekt = nullptr,
          *Fensterschlieen1 = nullptr, *Informationen1 = nullptr, *aEinzelwerte = nullptr, *Grafik1 = nullptr,
          *mbZeitSuchen = nullptr, *aShowAll = nullptr, *aProtData = nullptr;
  QAction* curves_[3] = {};
  QAction* columns_[3] = {};
  QString directPrinter_;
};

}  // namespace ui
