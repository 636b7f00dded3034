/*
 * Converts colours between Windows 0x00BBGGRR values, ARGB values and QColor, and paints with
 * them: CanvasBrushes sets the pen and brush on a QPainter, RoundedBox paints through those
 * brushes with the radius from BoxRadius, and FontPx builds pixel-sized fonts on BaseFont.
 */
#include "draw/draw_kit.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace draw {

std::uint32_t ColorToArgb(std::uint32_t winColor, std::uint8_t alpha) {
  // Only the red and blue bytes swap places; pure red 0x000000FF becomes 0xFFFF0000 with the
  // default alpha.
  const std::uint32_t r = winColor & 0xFF, g = (winColor >> 8) & 0xFF, b = (winColor >> 16) & 0xFF;
  return (std::uint32_t(alpha) << 24) | (r << 16) | (g << 8) | b;
}

std::uint32_t ArgbToColor(std::uint32_t argb) {
  const std::uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  // The alpha byte is dropped, because Windows colours have none.
  return r | (g << 8) | (b << 16);
}

QColor WinColor(std::uint32_t winColor, int alpha) {
  return QColor(int(winColor & 0xFF), int((winColor >> 8) & 0xFF), int((winColor >> 16) & 0xFF), alpha);
}

std::uint32_t ToWinColor(const QColor& c) {
  return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

QColor WithAlpha(const QColor& c, int alpha) {
  QColor out = c;
  out.setAlpha(std::clamp(alpha, 0, 255));
  return out;
}

void CanvasBrushes::apply(QPainter& p) const {
  // Qt draws a pen of width 0 as a one-pixel cosmetic line, so a width of 0 or less means no
  // outline at all.
  if (strokeVisible && strokeWidth > 0) {
    QPen pen(stroke, strokeWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
  } else {
    p.setPen(Qt::NoPen);
  }
  p.setBrush(fillVisible ? QBrush(fill) : QBrush(Qt::NoBrush));
}

QRectF InsetRect(const QRectF& r, double strokeWidth) {
  const double h = strokeWidth / 2.0;
  return r.adjusted(h, h, -h, -h);
}

double BoxRadius(const QRectF& box, double radius) {
  if (box.width() <= 10.0) return 0.0;
  // A radius of 0.5 on a box 40 high gives 0.5 × 40 / 2 = 10 pixels; a radius of 8 stays 8 pixels;
  // either is capped at half the width.
  double r = radius > 1.0 ? radius : radius * box.height() / 2.0;
  return std::clamp(r, 0.0, box.width() / 2.0);
}

void RoundedBox(QPainter& p, const QRectF& box, double radius, const CanvasBrushes& brushes) {
  // Saving and restoring keeps this box's pen, brush and antialiasing from reaching the caller's
  // later painting.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  brushes.apply(p);
  const double r = BoxRadius(box, radius);
  if (r <= 0.0)
    p.drawRect(box);
  else
    p.drawRoundedRect(box, r, r);
  p.restore();
}

void RoundedBox(QPainter& p, const QRectF& box, double radius, const QColor& fill) {
  CanvasBrushes b;
  b.fill = fill;
  b.strokeVisible = false;
  RoundedBox(p, box, radius, b);
}

QFont BaseFont() {
  QFont f;
  f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("Bitstream Vera Sans"),
                 QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")});
  f.setStyleHint(QFont::SansSerif);
  f.setHintingPreference(QFont::PreferVerticalHinting);
  return f;
}

QFont FontPx(double pixelHeight, bool bold) {
  QFont f = BaseFont();
  // The height is rounded to whole pixels and never goes below 1.
  f.setPixelSize(std::max(1, int(std::lround(pixelHeight))));
  f.setBold(bold);
  // Large display digits keep their true outlines; hinting only helps small text.
  if (pixelHeight > 24) f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

}  // namespace draw
