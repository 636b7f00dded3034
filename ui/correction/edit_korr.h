#pragma once
// TEditKorr, the description editor of the correction values: the text of the immission place of one or more
// weightings (A, C, Z) or of the measurement position (the substitute immission place). "Anwenden" is
// offered only once the text says something (more than five characters).

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;

namespace ui {

class TFlatButton;

class TEditKorr : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kSubstitute = 8;
  explicit TEditKorr(QWidget* parent = nullptr);

  // Bits 1 A, 2 C, 4 Z (shown as "Flat"); 8 the measurement position.
  void SetMode(int newMode);
  void SetIt(const QString& theText);
  QString GetIt() const;
  bool canApply() const;

  TFlatButton* applyButton() const { return apply_; }
  TFlatButton* cancelButton() const { return cancel_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void Refresh();
  int mode_ = 1;
  QLabel* labels_[3] = {};
  QLabel* hint_ = nullptr;
  QPlainTextEdit* mDaten = nullptr;
  TFlatButton* apply_ = nullptr;
  TFlatButton* cancel_ = nullptr;
};

}  // namespace ui
