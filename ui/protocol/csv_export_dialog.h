#pragma once
// TcsvExportSettings: how the single values of a measurement go into a text file for spreadsheets —
// separator, decimal sign, a header row, the quantities, the target file.

#include <QDialog>

#include "record/questions.h"

class QComboBox;
class QLabel;

namespace ui {

class TFlatButton;
class TSelBox;

class TcsvExportSettings : public QDialog {
  Q_OBJECT
 public:
  explicit TcsvExportSettings(record::Questions& questions, QWidget* parent = nullptr);

  void PresetEntries(bool leq, bool leqK, bool peak);
  void LabelEntries(const QString& leq, const QString& leqK, const QString& peak);
  QChar getSep() const;
  QChar getDezi() const;
  bool GetUseHeader() const;
  bool GetELeq() const;
  bool GetELeqK() const;
  bool GetEPeak() const;
  QString getFile() const { return file_; }
  // The file chooser of the target label; false when cancelled.
  bool ChooseFile();
  void SetFile(const QString& file);
  void SetSeparator(int index);
  void SetDecimal(int index);
  void SetUseHeader(bool on);

  QComboBox* separatorList() const { return sep_; }
  QComboBox* decimalList() const { return dec_; }
  TSelBox* quantity(int i) const { return q_[i]; }
  TFlatButton* exportButton() const { return export_; }
  TFlatButton* fileButton() const { return fileButton_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Refresh();

  record::Questions& questions_;
  QComboBox* sep_ = nullptr;
  QComboBox* dec_ = nullptr;
  TSelBox* header_ = nullptr;
  TSelBox* q_[3] = {};
  TFlatButton* fileButton_ = nullptr;
  QLabel* fileLabel_ = nullptr;
  TFlatButton* export_ = nullptr;
  TFlatButton* cancel_ = nullptr;
  QString file_;
};

}  // namespace ui
