#pragma once
// Small drawing helpers every panel uses: colour conversions, scaled fonts, rounded boxes, progress
// bars, centred text and the painters of the flat buttons. All sizes are designed at 96 dpi and
// multiplied by the display scale (the screen's logical dpi / 96).

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cmath>
#include <cstdint>
#include <functional>

class QPainter;
class QWidget;

namespace ui {

// ---- scale ------------------------------------------------------------------------------------------
// Logical dots per inch of the widget's screen (or the primary screen) divided by 96.
double DisplayScale(const QWidget* w = nullptr);
inline int Scaled(double v, double scale) { return static_cast<int>(std::lround(v * scale)); }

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

// A bar in the right 5 % of the slot from the bottom up to `fraction` (0..1), with quarter marks in
// the progress colour; rounded when radius > 0, otherwise framed in the frame colour.
void ProgressBar(QPainter& p, const QRectF& slot, double fraction, double radius);

// Text centred on one line in the rectangle, elided when it does not fit.
void CentredText(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& c);

// A square of round(22 x scale) pixels centred in r.
QRectF IconRect(const QRectF& r, double scale);

// ---- fonts ------------------------------------------------------------------------------------------
// The panels' face: Verdana where installed, else a close humanist sans.
QFont BaseFont();
QFont PanelFont(double points, double scale, bool bold = false);  // character height 1.375 x pt x scale
QFont DialogLabelFont(double scale);                               // bold, 12.375 x scale
QFont ComboFont(double scale);                                     // 13.75 x scale
int ComboItemHeight(double scale);                                 // 21 x scale
QFont FontPx(double pixelHeight, bool bold = false);

// ---- large digits -----------------------------------------------------------------------------------
// The value displays' big digits. The painter draws glyphs above 64 pixels as outlines on every
// repaint, which costs more than the rest of a panel; these draw each character from an image
// rendered once per font, colour and character. One line, no kerning (the digits are tabular).
double LargeTextAdvance(const QString& text, const QFont& font);
void DrawLargeText(QPainter& p, QPointF baselineLeft, const QString& text, const QFont& font, const QColor& colour);
// Number of rendered characters kept (for tests).
int LargeGlyphCacheSize();

// ---- flat buttons -----------------------------------------------------------------------------------
// Button state as kept in its tag: 0 idle, 1 hover, 2 pressed, plus 256 for the default button.
inline constexpr int kBtnIdle = 0;
inline constexpr int kBtnHover = 1;
inline constexpr int kBtnPressed = 2;
inline constexpr int kBtnDefault = 256;

struct FlatButtonStyle {
  double scale = 1.0;
  bool onPanel = false;     // clear with the panel fill instead of the screen background
  bool boxInside = false;   // a box inside a larger area: inset by one margin left/right, half top/bottom
  bool clear = true;        // clear the whole rectangle first
};
void PaintFlatButton(QPainter& p, const QRectF& r, const QString& caption, int state,
                     const FlatButtonStyle& style);
int FlatButtonMargin(double scale);
// Width of a button sized to its caption (at least 110 x scale); maxWidth > 0 limits the text counted.
int FlatButtonWidth(const QString& caption, double scale, int maxWidth = 0);
int FlatButtonHeight(double scale);

// ---- navigation glyph buttons -----------------------------------------------------------------------
enum class NavGlyph { Right, Left, JumpRight, JumpLeft, End, Start, All };
void PaintNavButton(QPainter& p, const QRectF& r, NavGlyph glyph, bool tagSet, double scale,
                    const QString& allText = {});

// ---- status text of the event list ------------------------------------------------------------------
// Stores a new status text and asks for a repaint of the event list only when the text changed.
class StatusMarker {
 public:
  explicit StatusMarker(std::function<void()> repaint = {}) : repaint_(std::move(repaint)) {}
  bool set(const QString& text) {
    if (text == text_) return false;
    text_ = text;
    if (repaint_) repaint_();
    return true;
  }
  const QString& text() const { return text_; }

 private:
  QString text_;
  std::function<void()> repaint_;
};

}  // namespace ui
