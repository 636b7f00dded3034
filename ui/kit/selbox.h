#pragma once
// TSelBox: a labelled selection circle (a radio or check choice drawn by the program itself).
// States: 1 selected and enabled, 2 not selected and enabled, 3 selected and disabled,
// 4 not selected and disabled.

#include <QWidget>

namespace ui {

class TSelBox : public QWidget {
  Q_OBJECT
 public:
  explicit TSelBox(QWidget* parent = nullptr);

  // Sets selection and enabling together; answers whether the state changed.
  bool SetStatus(bool isOn, bool isEnabled);
  // Selects or deselects; only while enabled.
  void SetSelected(bool isSelected);
  bool GetIsEnabled() const { return myState == 1 || myState == 2; }
  bool GetIsSelected() const { return myState == 1 || myState == 3; }
  // Enables or disables, keeping the selection; only while visible.
  void SetEnable(bool isEnabled);
  // A click toggles an enabled box; answers whether the state changed.
  bool DoClick();
  void SetLabel(const QString& text);
  void SetLabel(int textId);
  QString GetLabel() const { return myLabel; }
  // Width the box needs: label width + 23 x scale.
  int GetWidth() const;
  void SetVisible(bool visible);
  bool GetVisible() const { return myVisible; }
  int GetState() const { return myState; }
  double GetScale() const { return myScale; }
  void SetScale(double scale);

  // Paints the box into `target` of any painter (the widget paints itself the same way).
  void Paint(QPainter& p, const QRectF& target) const;

  QSize sizeHint() const override;

 signals:
  // The user toggled the box.
  void clicked(bool selected);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  void setState(int state);

  int myState = 2;
  bool myVisible = true;
  QString myLabel;
  double myScale = 1.0;
};

}  // namespace ui
