#pragma once
// TKorrWindow, the window of the correction-value wizard ("Korrekturwerte für die Aufstellung"): it draws the pages
// of the model (control::TaKorr), forwards clicks and keys, and ticks the model every 100 ms. All
// steps, checks and results are the model's.

#include <QDialog>
#include <QTimer>

#include "correction/korr_wizard.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;
class QRadioButton;

namespace ui {

class TFlatButton;

class TKorrWindow : public QDialog {
  Q_OBJECT
 public:
  TKorrWindow(control::TaKorr& model, record::Questions& questions, const QString& userFolder,
              QWidget* parent = nullptr);

  control::TaKorr& model() { return model_; }
  TFlatButton* nextButton() const { return next_; }
  TFlatButton* middleButton() const { return middle_; }
  TFlatButton* cancelButton() const { return cancel_; }
  QString pageTitle() const;
  // Copies what the user typed into the model (called before every step).
  void TakeInputs();
  void Refresh();

 protected:
  void paintEvent(QPaintEvent*) override;
  void reject() override;

 private:
  QWidget* makeChoice();
  QWidget* makeConfig();
  QWidget* makePlace();
  QWidget* makeList();
  QWidget* makeText();
  QWidget* makeDirect();
  QWidget* makeFile();
  QWidget* makeResult();
  QLabel* label(QWidget* parent, int points = 9, bool bold = false);
  enum Stack : int;
  struct ShownPage {
    QString title;
    Stack stack;
  };
  ShownPage showPage(control::KorrPage p);
  void showChoice();
  void showConfig();
  void showMeasuring(bool place);
  void showPlaceList();
  void showResult();
  void refreshStatus();
  void refreshButtons();

  control::TaKorr& model_;
  record::Questions& questions_;
  QString userFolder_;
  double scale_ = 1.0;
  QTimer timer_;
  QLabel* title_ = nullptr;
  QLabel* status_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QRadioButton* modeButtons_[5] = {};
  QComboBox* duration_ = nullptr;
  QCheckBox* internalNoise_ = nullptr;
  QCheckBox* remote_ = nullptr;
  QLabel* placeInfo_ = nullptr;
  QLabel* placeTextLabel_ = nullptr;
  QLineEdit* placeText_ = nullptr;
  QSpinBox* level_ = nullptr;
  QWidget* levelButtons_ = nullptr;
  QLabel* monitor_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* textInfo_ = nullptr;
  QPlainTextEdit* positionText_ = nullptr;
  QDoubleSpinBox* direct_[3] = {};
  QPlainTextEdit* calcText_ = nullptr;
  QLineEdit* directPlace_ = nullptr;
  QLineEdit* file_ = nullptr;
  QLabel* fileInfo_ = nullptr;
  QLabel* result_ = nullptr;
  QLabel* error_ = nullptr;
  TFlatButton* cancel_ = nullptr;
  TFlatButton* middle_ = nullptr;
  TFlatButton* next_ = nullptr;
  bool refreshing_ = false;
};

}  // namespace ui
