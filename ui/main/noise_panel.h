#pragma once
// TTestNoisePanel, the test-noise controls that stand in the peak display while the loudest place is searched: a switch
// for the program's own pink noise, two arrow buttons that step its level, and a level wedge from
// -80 dB (left) to 0 dB (right) that can be clicked or dragged. The panel only keeps and shows the
// state; whoever owns it plays the noise at the levels it reports.

#include <QRectF>
#include <QTimer>
#include <QWidget>

#include "ui/kit/schalter.h"

namespace ui {

class TTestNoisePanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinLevelDb = -80;
  static constexpr int kMaxLevelDb = 0;
  // An arrow held down steps once at once, again after the first delay and then at the repeat rate.
  static constexpr int kRepeatDelayMs = 350;
  static constexpr int kRepeatIntervalMs = 125;

  explicit TTestNoisePanel(QWidget* parent = nullptr);

  // Setters take the state from outside and send no signal.
  void SetLevel(int dB);
  int Level() const { return level_; }
  void SetNoiseOn(bool on);
  bool NoiseOn() const { return noiseOn_; }
  // Without a playable noise the switch is drawn disabled and ignores the mouse.
  void SetCanPlay(bool canPlay);
  bool CanPlay() const { return canPlay_; }
  void SetScale(double s);
  double Scale() const { return scale_; }

  // Geometry in widget coordinates.
  QRectF WedgeRect() const;   // the wedge's bounding box: bottom-left to top-right corner
  QRectF SwitchRect() const;  // the switch pill
  QRectF LowerRect() const;   // the arrow that lowers the level (pointing left)
  QRectF RaiseRect() const;   // the arrow that raises it (pointing right)
  QRectF ArrowArea() const;   // both arrows; its left half lowers, its right half raises
  QRectF CaptionRect() const;
  // Whether an arrow is offered: lowering above -80 dB, raising below 0 dB.
  bool LowerShown() const { return level_ > kMinLevelDb; }
  bool RaiseShown() const { return level_ < kMaxLevelDb; }
  // The level a press at x on the wedge stands for (x is clamped to the wedge).
  int LevelAt(double x) const;
  // The arrow under the mouse: -1 lower, +1 raise, 0 none.
  int Hovered() const { return (hover_ < 0 && LowerShown()) || (hover_ > 0 && RaiseShown()) ? hover_ : 0; }

  const TSchalterH& PinkNoiseSwitch() const { return sPinkNoise; }

 signals:
  // The level changed through the mouse (only when it really changed).
  void levelChanged(int dB);
  // The switch was flipped through the mouse.
  void noiseSwitched(bool on);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  int Margin() const;     // c: distance of the wedge from the sides and the bottom, and of the row
  int RowHeight() const;  // e: height of the switch row and side of an arrow button
  QRectF RowRect() const;
  void PlaceSwitch();
  // Moves the level by `step` dB within the range; answers whether it changed (and then signals).
  bool Step(int step);
  void ApplyLevel(int dB);
  void RepeatStep();
  void StopRepeat();
  int ArrowAt(QPointF pos) const;
  void SetHover(int h);

  int level_ = -40;
  bool noiseOn_ = false;
  bool canPlay_ = true;
  double scale_ = 1.0;
  TSchalterH sPinkNoise;
  QTimer repeat_;
  int repeatStep_ = 0;   // -1 / +1 while an arrow is held
  bool dragging_ = false;  // pressed on the wedge: moves follow the level
  int hover_ = 0;
};

}  // namespace ui
