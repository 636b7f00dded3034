#pragma once
// TEndOfMeasurement: the window a measurement ends in. The last chance to run the function check
// after the measurement (when the preset demands it), to edit the hints, and to give the password the
// file is enciphered with. It never closes itself: Done or the close box ask the main window to
// finish, which reads the password and releases the window.

#include <QDialog>
#include <QTimer>

#include "record/questions.h"
#include "report/end_of_measurement.h"

class QLabel;
class QLineEdit;

namespace ui {

class TFlatButton;
class TSelBox;

class TEndOfMeasurement : public QDialog {
  Q_OBJECT
 public:
  // allowPW / forcePW and the shortest password of the program options.
  TEndOfMeasurement(record::Questions& questions, bool allowPassword, bool forcePassword, int minChars,
                    QWidget* parent = nullptr);

  void SetForceKal(bool needToKal);
  bool SetKalDone(engine::TDateTime kalTime, double pegelDiff);
  QString GetPW() const { return model_.GetPW(); }
  const report::EndOfMeasurementModel& model() const { return model_; }

  // Done or the close box: asks about a skipped check, then emits finishRequested when the
  // measurement may end. Answers whether it was emitted.
  bool RequestClose();
  // The program is quit while the window is open: a demanded check that was not made is skipped only
  // after the same question as at Done (at the end of the session, when nobody can answer, without
  // it), then finishRequested is emitted when the password rules allow it. Answers whether it was
  // emitted.
  bool RequestQuit(bool canAsk = true);

  QLineEdit* passwordEdit() const { return edPW; }
  QLineEdit* repeatEdit() const { return edPW2; }
  TSelBox* showBox() const { return CshowPW; }
  TSelBox* skipBox() const { return CheckNoCal; }
  TFlatButton* doneButton() const { return done_; }
  TFlatButton* checkButton() const { return check_; }
  TFlatButton* hintsButton() const { return hints_; }
  QString InfoText() const;
  QString ReasonText() const;

 signals:
  void checkRequested();   // run the function check after the measurement
  void hintsRequested();   // open the hints editor
  void finishRequested();  // finish the measurement with GetPW()

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Refresh();
  bool ConfirmSkip();
  void ShowPlain(bool plain);

  record::Questions& questions_;
  report::EndOfMeasurementModel model_;
  QLineEdit* edPW = nullptr;
  QLineEdit* edPW2 = nullptr;
  TSelBox* CshowPW = nullptr;
  TSelBox* CheckNoCal = nullptr;
  QLabel* info_ = nullptr;
  QLabel* reason_ = nullptr;
  QWidget* symbol_ = nullptr;
  QWidget* separator_ = nullptr;
  TFlatButton* hints_ = nullptr;
  TFlatButton* check_ = nullptr;
  TFlatButton* done_ = nullptr;
  QTimer tPWShow;
};

}  // namespace ui
