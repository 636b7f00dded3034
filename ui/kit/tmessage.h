#pragma once
// TTMessage: the program's own message box. Borderless and stay-on-top, drawn with the palette: a
// header with the title and a close icon, the word-wrapped text, and up to three flat buttons.
// Answers 4 for the right button, 8 for the centre, 2 for the left and 1 for the close icon (or any
// other way of closing: Escape, the window manager).

#include <QDialog>

class QWidget;

namespace ui {

class TFlatButton;

inline constexpr int kMsgClose = 1;
inline constexpr int kMsgLeft = 2;
inline constexpr int kMsgRight = 4;
inline constexpr int kMsgCentre = 8;

class TTMessage : public QDialog {
  Q_OBJECT
 public:
  TTMessage(const QString& text, const QString& header, const QString& labelL, const QString& labelC,
            const QString& labelR, QWidget* owner = nullptr);

  // The button that Return presses and that has the focus (kMsgLeft, kMsgCentre or kMsgRight); the
  // right button unless set.
  void SetDefaultAnswer(int answer);
  TFlatButton* defaultButton() const;
  // The answer once the box closed (1 until a button was used).
  int answer() const { return answer_; }
  // Lays the box out for the monitor it will appear on and places it over the owner.
  void placeOnScreen();

  // For tests and automation.
  QString text() const { return myText; }
  QString header() const { return myHeader; }
  TFlatButton* leftButton() const { return btnL_; }
  TFlatButton* centreButton() const { return btnC_; }
  TFlatButton* rightButton() const { return btnR_; }
  QRect closeIconRect() const;
  QRect headerRect() const { return header_; }
  double scale() const { return mySf; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void closeEvent(QCloseEvent*) override;

 private:
  void layoutFor(double scale);
  void finish(int answer);

  QString myText, myHeader, labelL, labelC, labelR;
  double mySf = 1.0;
  int mySp = 16;
  int myFrame = 1;
  int myIconSize = 22;
  QRect header_, body_, bottom_, textRect_;
  TFlatButton* btnL_ = nullptr;
  TFlatButton* btnC_ = nullptr;
  TFlatButton* btnR_ = nullptr;
  TFlatButton* default_ = nullptr;
  int answer_ = kMsgClose;
  bool closeHover_ = false;
  bool closePressed_ = false;
  bool dragging_ = false;
  QPoint dragOffset_;
  QWidget* owner_ = nullptr;
};

// Shows the box modally and answers which button closed it. A button is shown only when its caption
// has more than one character.
int ShowMessage(const QString& text, const QString& title, const QString& left, QWidget* owner = nullptr,
                const QString& right = {}, const QString& centre = {}, int defaultAnswer = kMsgRight);
// All six from the text table; a number of 0 or less means no text (and so no button).
int ShowMessage(int textId, int titleId, int leftId, QWidget* owner = nullptr, int rightId = 0,
                int centreId = 0);
// The body given, title and captions from the text table.
int ShowMessage(const QString& text, int titleId, int leftId, QWidget* owner = nullptr, int rightId = 0,
                int centreId = 0);

}  // namespace ui
