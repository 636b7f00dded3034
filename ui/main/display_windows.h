#pragma once
// The two small windows beside the main displays (TinfoWindow, TSelectDisplay): the info window (a translucent pop-up that explains
// a display or shows a short message, with up to two buttons, closing by itself) and the display
// chooser (the list of display types a slot can show).

#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "engine/message_codes.h"

namespace engine {
class MessageSink;
}
namespace record {
class TDaten;
}

namespace ui {

class TFlatButton;

// What a display type shows, in the interface language.
QString DisplayDescription(int type, const record::TDaten& d, int langId);

struct InfoRequest {
  QPoint at;               // x < 0: centred horizontally; y above the work area: centred vertically
  QString text;
  bool keepOpenOnce = false;
  int placement = 1;       // 0 top-left at the point, 1 centred on it, 2 bottom-right at it
  int maxWidth = 0;
  int rightArg = 0, leftArg = 0;  // sent with the info-close command by the right/left button
  QString rightCaption, leftCaption;  // empty: no button
  int timeoutMs = 4000;    // 0: stays until a button or the close icon is used
  QString title;
};

class TinfoWindow : public QWidget {
  Q_OBJECT
 public:
  // Button clicks and the close icon post (engine::kCodeInfoClose, arg) to `sink` (may be null) and emit
  // `closeRequested`.
  explicit TinfoWindow(engine::MessageSink* sink, QWidget* owner = nullptr);

  void ShowInfo(const InfoRequest& r);
  QString Title() const { return head_; }
  QString Text() const { return info_; }
  bool ScrollBarShown() const { return scrollShown_; }
  int ScrollLine() const { return scroll_; }
  QRect CloseIconRect() const;
  TFlatButton* LeftButton() const { return left_; }
  TFlatButton* RightButton() const { return right_; }

 signals:
  void closeRequested(int arg);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;

 private:
  void Request(int arg);
  void OnTimer();

  engine::MessageSink* sink_;
  QWidget* owner_;
  QString head_, info_;
  TFlatButton* left_ = nullptr;
  TFlatButton* right_ = nullptr;
  int leftArg_ = 0, rightArg_ = 0;
  QTimer tEnd_;
  bool myNoClose_ = false;
  bool scrollShown_ = false;
  int scroll_ = 0, lines_ = 0, visibleLines_ = 0;
  double scale_ = 1.0;
  int titleH_ = 0, buttonBarH_ = 0;
  bool dragging_ = false;
  QPoint dragOffset_;
};

class TSelectDisplay : public QDialog {
  Q_OBJECT
 public:
  struct Row {
    int textId;  // text of the row (formatted with the weighting letter for the RMS rows)
    int type;    // -1: a heading
    bool peakLetter = false;
  };
  static const std::vector<Row>& Rows();

  TSelectDisplay(const record::TDaten& d, engine::MessageSink* sink, QWidget* owner = nullptr);
  // The slot (1..4) the choice is for and the type highlighted at first.
  void SetCurrentId(int type, int slot);
  int CurrentId() const { return currentId; }
  int RowAt(QPoint pos) const;
  QRect RowRect(int row) const;
  QString RowText(int row) const;
  TFlatButton* OkButton() const { return ok_; }
  TFlatButton* CancelButton() const { return cancel_; }

 signals:
  // slot x 65536 + type, or -1 when cancelled.
  void chosen(int value);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  void Select(int row);
  int RowOf(int type) const;
  void Answer(int value);

  const record::TDaten& d_;
  engine::MessageSink* sink_;
  int currentId = -1;
  int myTargetId = 1;
  double yStep = 20;
  double scale_ = 1.0;
  TFlatButton* ok_ = nullptr;
  TFlatButton* cancel_ = nullptr;
};

}  // namespace ui
