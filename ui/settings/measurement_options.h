#pragma once
// TOptionenMessung: the user's own measurement definition — the three measured quantities with their
// weighting, averaging, warning and limit and whether each is monitored or only reported, the decimals,
// the checks around a measurement and the name under which the definition is listed. It works on a
// copy of the user preset; OK makes the copy the user preset, Cancel leaves the user preset as it was
// (also after a definition was loaded from a file). The definition can be loaded from and saved to a
// preset file.

#include <QDialog>
#include <functional>

#include "record/preset.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace control {
class Settings;
}
namespace record {
class TDaten;
}

namespace ui {

class TFlatButton;
class TSelBox;

class TOptionenMessung : public QDialog {
  Q_OBJECT
 public:
  // The levels a warning or a limit may take.
  static constexpr int kMinDb = 30;
  static constexpr int kMaxDb = 170;
  enum Quantity { kLeq = 0, kLeqK = 1, kPeak = 2 };

  TOptionenMessung(record::TRVPresetHandler& presets, control::Settings& settings, record::TDaten& record,
                   QWidget* owner = nullptr);

  // Fills every control from `p` (values not in their lists replaced as documented).
  void SetPreset(const record::TRVPreset& p);
  // The definition the controls show.
  record::TRVPreset GetPreset() const;

  // What OK does: refuses (message shown, false) while a level field holds no value in range;
  // otherwise the decimals go into the record, the three checks into the settings, the shown
  // definition becomes the user preset and the presets and settings are written.
  bool Apply();
  void reject() override;

  // Load and save without the file choosers; false (message shown) when the file cannot be used.
  bool LoadFrom(const QString& fileName);
  bool SaveTo(const QString& fileName);
  // The file name proposed when saving: the first 30 characters of the name, as a user preset file.
  QString ProposedFileName() const;

  // The controls, for the keyboard-free use in tests.
  QSpinBox* warning(Quantity q) const { return warn_[q]; }
  QSpinBox* limit(Quantity q) const { return limit_[q]; }
  QComboBox* weighting(Quantity q) const { return filter_[q]; }
  QComboBox* leqTime() const { return leqTime_; }
  QComboBox* leqKTime() const { return leqKTime_; }
  QComboBox* peakAveraging() const { return peakMode_; }
  QComboBox* decimals() const { return nks_; }
  QLineEdit* nameEdit() const { return info_; }
  TSelBox* monitorBox(Quantity q) const { return monitor_[q]; }
  TSelBox* reportBox(Quantity q) const { return report_[q]; }
  TSelBox* linkBox() const { return link_; }
  TSelBox* calibrationCheckBox() const { return checkCal_; }
  TSelBox* headroomBox() const { return checkMax_; }
  TSelBox* afterCheckBox() const { return checkAfter_; }
  TSelBox* endDirectBox() const { return endDirect_; }
  TSelBox* previewBox() const { return preview_; }
  TFlatButton* okButton() const { return ok_; }
  TFlatButton* cancelButton() const { return cancel_; }
  TFlatButton* loadButton() const { return load_; }
  TFlatButton* saveButton() const { return save_; }

  // The popup values offered on every level field.
  static const QList<int>& PopupLevels();

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  void Build();
  void ApplyStyle();
  QLabel* MakeLabel(int id, bool bold = false);
  TSelBox* MakeBox(int id, double scale);
  QGridLayout* BuildQuantityGrid(double s);
  void ConnectQuantity(Quantity q);
  QGridLayout* BuildChecks(double s);
  QHBoxLayout* BuildNameRow();
  QHBoxLayout* BuildFileButtons(double s);
  void FillLists();
  void WarningChanged(Quantity q);
  void LimitChanged(Quantity q);
  void FollowChecks();
  void ChooseLoad();
  void ChooseSave();
  bool LevelsInRange() const;

  record::TRVPresetHandler& presets_;
  control::Settings& settings_;
  record::TDaten& record_;
  record::TRVPreset before_;   // the user preset when the dialog opened
  record::TRVPreset shown_;    // fields of the definition the dialog does not edit
  QSpinBox* warn_[3] = {};
  QSpinBox* limit_[3] = {};
  QComboBox* filter_[3] = {};
  QComboBox* leqTime_ = nullptr;
  QComboBox* leqKTime_ = nullptr;
  QComboBox* peakMode_ = nullptr;
  QComboBox* nks_ = nullptr;
  QLineEdit* info_ = nullptr;
  TSelBox* monitor_[3] = {};
  TSelBox* report_[3] = {};
  TSelBox* link_ = nullptr;
  TSelBox* checkCal_ = nullptr;
  TSelBox* checkMax_ = nullptr;
  TSelBox* checkAfter_ = nullptr;
  TSelBox* endDirect_ = nullptr;
  TSelBox* preview_ = nullptr;
  TFlatButton* ok_ = nullptr;
  TFlatButton* cancel_ = nullptr;
  TFlatButton* load_ = nullptr;
  TFlatButton* save_ = nullptr;
  bool applied_ = false;
  bool filling_ = false;
};

// The Leq averaging as the list shows it: values up to 30 in magnitude are list positions of older
// files and are converted; the result is one of the list's values, or nothing when it is not.
std::optional<int> LeqAveragingOnLoad(int stored);

}  // namespace ui
