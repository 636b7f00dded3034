#pragma once
// TLogoPanel, the program's logo on the right side of the main window: a day and a night variant, chosen by the
// colour layout, drawn as vectors so that it stays crisp at every size.

#include <QWidget>

class QPainter;

namespace ui {

// The logo's designed proportions (width : height).
inline constexpr double kLogoAspect = 466.34 / 85.34;

// The SVG source of the logo for a layout (kLayoutSunny: day, otherwise night).
QByteArray LogoSvg(int layout);
// Where the logo stands in `area`: as high as the area, narrowed to its width when needed, keeping the
// aspect, centred.
QRectF LogoRect(const QRectF& area);
// Draws the logo of the current layout into `area`; answers false when the logo cannot be rendered.
bool PaintLogo(QPainter& p, const QRectF& area);

class TLogoPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TLogoPanel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace ui
