#pragma once
// TSchalter (and TSchalterH): an owner-drawn toggle switch that lives inside a larger panel bitmap. It keeps its
// geometry and answers hit tests for its off (left) and on (right) half; TSchalterH draws the
// horizontal pill with its knob.

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace ui {

class TSchalter {
 public:
  TSchalter();
  virtual ~TSchalter() = default;

  // The centre is the middle of the switch in the panel's coordinates.
  void SetSizeAndPos(double width, double height, QPointF centre);
  void SetPos(QPointF centre);
  virtual void SetSize(double width, double height);
  // Answers whether the enabling changed.
  bool SetEnabled(bool enabled);
  bool GetIsEnabled() const { return isEnabled; }
  void SetColors(const QColor& cOff, const QColor& cOn);
  QColor OffColor() const { return clOff; }
  QColor OnColor() const { return clOn; }
  void SetScale(double scale) { myScale = scale > 0 ? scale : 1.0; }
  double GetCenterY() const { return myCenter.y(); }
  double GetWidth() const { return myB; }
  double GetHeight() const { return myH; }
  // Hit tests on the off (left) and on (right) half; a disabled switch is never hit.
  bool IsOff(double x, double y) const;
  bool IsOn(double x, double y) const;
  QRectF BoundsRect() const;

 protected:
  void Recalc() const;

  bool isEnabled = true;
  QColor clOn;
  QColor clOff;
  double myB = 0;
  double myH = 0;
  QPointF myCenter;
  double myScale = 1.0;
  // Hit rectangles, recomputed lazily after the size or the position changed.
  mutable bool newRects = true;
  mutable QRectF rOff;
  mutable QRectF rOn;
  mutable double dx60 = 0;
  mutable double dy = 0;
};

class TSchalterH : public TSchalter {
 public:
  // The width decides the height: round(width x 0.5151515).
  void SetWidth(double width);
  void SetSize(double width, double height) override;
  // Draws the pill: off colour when the knob is left, on colour when right, background when disabled.
  void DrawSwitch(QPainter& p, bool isLeft, const QColor& background) const;
};

}  // namespace ui
