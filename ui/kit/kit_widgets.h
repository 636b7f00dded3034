#pragma once
// Small drawing helpers every panel uses: the display scale, scaled fonts, progress bars, centred text,
// the large digits and the painters of the flat buttons. All sizes are designed at 96 dpi and
// multiplied by the display scale (the screen's logical dpi / 96). Colours, rounded boxes and the base
// fonts they build on are in draw/draw_kit.h.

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

// ---- shapes -----------------------------------------------------------------------------------------
// A bar in the right 5 % of the slot from the bottom up to `fraction` (0..1), with quarter marks in
// the progress colour; rounded when radius > 0, otherwise framed in the frame colour.
void ProgressBar(QPainter& p, const QRectF& slot, double fraction, double radius);

// Text centred on one line in the rectangle, elided when it does not fit.
void CentredText(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& c);

// A square of round(22 x scale) pixels centred in r.
QRectF IconRect(const QRectF& r, double scale);

// ---- fonts ------------------------------------------------------------------------------------------
QFont PanelFont(double points, double scale, bool bold = false);  // character height 1.375 x pt x scale
QFont DialogLabelFont(double scale);                               // bold, 12.375 x scale
QFont ComboFont(double scale);                                     // 13.75 x scale
int ComboItemHeight(double scale);                                 // 21 x scale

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
