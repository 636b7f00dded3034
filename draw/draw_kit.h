#pragma once
// Painting primitives shared by the graph and every panel: colour conversions, the canvas with its fill
// and stroke brushes, rounded boxes and the base fonts. Plain QPainter work, no widgets involved.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <cstdint>

class QPainter;

namespace draw {

// ---- colours ----------------------------------------------------------------------------------------
// Windows colours are 0x00BBGGRR; 32-bit ARGB colours are 0xAARRGGBB.
std::uint32_t ColorToArgb(std::uint32_t winColor, std::uint8_t alpha = 255);
std::uint32_t ArgbToColor(std::uint32_t argb);
QColor WinColor(std::uint32_t winColor, int alpha = 255);
std::uint32_t ToWinColor(const QColor& c);
QColor WithAlpha(const QColor& c, int alpha);

// ---- canvas with brushes ----------------------------------------------------------------------------
// A fill brush (index 0) and a stroke brush (index 1) that are set together; either can be hidden.
struct CanvasBrushes {
  QColor fill;
  QColor stroke;
  double strokeWidth = 1.0;
  bool fillVisible = true;
  bool strokeVisible = true;
  void set(const QColor& fillColor, const QColor& strokeColor, double width) {
    fill = fillColor;
    stroke = strokeColor;
    strokeWidth = width;
  }
  void apply(QPainter& p) const;
};

// A rectangle shrunk by half a stroke width on every side, so that the stroke stays inside it.
QRectF InsetRect(const QRectF& r, double strokeWidth);

// ---- shapes -----------------------------------------------------------------------------------------
// The corner radius actually used for a box: above 1 it is taken in pixels, otherwise as a fraction of
// half the box height; it never exceeds half the width. Boxes 10 pixels wide or less get 0 (plain).
double BoxRadius(const QRectF& box, double radius);
// Fills (and, with the brushes' stroke visible, outlines) a rounded box.
void RoundedBox(QPainter& p, const QRectF& box, double radius, const CanvasBrushes& brushes);
void RoundedBox(QPainter& p, const QRectF& box, double radius, const QColor& fill);

// ---- fonts ------------------------------------------------------------------------------------------
// The panels' face: Verdana where installed, else a close humanist sans.
QFont BaseFont();
QFont FontPx(double pixelHeight, bool bold = false);

}  // namespace draw
