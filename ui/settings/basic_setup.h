#pragma once
// TGrundeinstellung: the basic setup — microphones, level-meter arrangement, passwords, instrument
// class and the calibration and check reminders. Opened from the settings menu and at the first start.

#include <QDialog>
#include <QSpinBox>
#include <vector>

namespace control {
class Settings;
}

namespace ui {

class TSelBox;
class TFlatButton;

class TGrundeinstellung : public QDialog {
  Q_OBJECT
 public:
  TGrundeinstellung(control::Settings& settings, QWidget* owner = nullptr);

  // What OK does: every value of the dialog into the settings, the basic setup marked done, the
  // file written. False when the file could not be written (the message was shown).
  bool Apply();
  TFlatButton* okButton() const { return ok_; }
  TFlatButton* cancelButton() const { return cancel_; }
  // The option boxes by their text id (tests and keyboard use).
  TSelBox* box(int textId) const;
  void setInterval(bool calibration, int days);

 private:
  TSelBox* AddBox(int textId, QWidget* group);
  void Load();
  void Exclusive(std::initializer_list<int> ids, int chosen);

  control::Settings& settings_;
  std::vector<std::pair<int, TSelBox*>> boxes_;
  QSpinBox* kalDays_ = nullptr;
  QSpinBox* offDays_ = nullptr;
  TFlatButton* ok_ = nullptr;
  TFlatButton* cancel_ = nullptr;
};

}  // namespace ui
