/*
 * Implements the shared painters and size rules: display scale, progress gauges, centred and large
 * text, font and button sizes, and the flat and navigation button faces. Painters that set pens,
 * fonts or render hints save and restore the painter around them. Large text draws from a cache of
 * per-character images, and LargeTextAdvance sums the same per-character advances.
 */
#include "ui/kit/kit_widgets.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <map>
#include <tuple>
#include <cmath>

#include "draw/draw_kit.h"
#include "draw/palette.h"

namespace ui {

using draw::TPalette;
using draw::Palette;
using draw::WithAlpha;
using draw::CanvasBrushes;
using draw::InsetRect;
using draw::RoundedBox;
using draw::FontPx;

// Falls back to the primary screen when w is null or has no screen. Returns 1 when no screen or
// dpi is known; 144 dpi gives 1.5.
double DisplayScale(const QWidget* w) {
  const QScreen* screen = w ? w->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return 1.0;
  const double dpi = screen->logicalDotsPerInch();
  return dpi > 0 ? dpi / 96.0 : 1.0;
}

void ProgressBar(QPainter& p, const QRectF& slot, double fraction, double radius) {
  const TPalette& pal = Palette();
  // NaN or infinite fractions count as empty; other values are clamped to 0..1.
  fraction = std::clamp(std::isfinite(fraction) ? fraction : 0.0, 0.0, 1.0);
  // The track is 5 % of the slot width, at least 2 px. A 200 x 100 slot gives a 10 px track, and
  // fraction 0.3 fills its bottom 30 px.
  const double w = std::max(2.0, slot.width() * 0.05);
  const QRectF track(slot.right() - w, slot.top(), w, slot.height());
  const QRectF bar(track.left(), track.bottom() - track.height() * fraction, w, track.height() * fraction);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  if (radius > 0) {
    // The empty part stays faintly visible so that the bar reads as a gauge.
    RoundedBox(p, track, std::min(radius, w / 2.0), WithAlpha(pal.ProgressColor, 60));
    if (bar.height() > 0) RoundedBox(p, bar, std::min(radius, w / 2.0), pal.ProgressColor);
  } else {
    p.setPen(QPen(pal.FrameColor, 1.0));
    p.setBrush(Qt::NoBrush);
    // The frame is inset by a 1 px stroke and the fill by 2 px, so the fill sits inside the frame
    // line.
    p.drawRect(InsetRect(track, 1.0));
    if (bar.height() > 0) p.fillRect(InsetRect(bar, 2.0), pal.ProgressColor);
  }
  // Quarter marks as short ticks against the left side of the bar.
  p.setPen(QPen(pal.ProgressColor, 1.0));
  for (double q : {0.25, 0.5, 0.75}) {
    // Rounding and then adding half a pixel puts each 1 px tick on one pixel row instead of across
    // two.
    const double y = std::round(track.bottom() - track.height() * q) + 0.5;
    p.drawLine(QPointF(track.left() - w * 0.5, y), QPointF(track.left(), y));
  }
  p.restore();
}

void CentredText(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& c) {
  p.save();
  p.setFont(font);
  p.setPen(c);
  const QFontMetricsF fm(font, p.device());
  const QString shown = fm.elidedText(text, Qt::ElideRight, r.width());
  p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, shown);
  p.restore();
}

QRectF IconRect(const QRectF& r, double scale) {
  const double side = std::lround(22.0 * scale);
  return QRectF(r.center().x() - side / 2.0, r.center().y() - side / 2.0, side, side);
}

namespace {

struct LargeGlyph {
  QImage image;
  QPointF offset;  // from the pen position on the baseline to the image's top-left corner
  double advance = 0;
};

// The device pixel ratio is part of the key because each image is rendered in device pixels.
struct LargeGlyphKey {
  QString font;
  QRgb colour;
  char16_t ch;
  double dpr;
  bool operator<(const LargeGlyphKey& o) const {
    return std::tie(font, colour, ch, dpr) < std::tie(o.font, o.colour, o.ch, o.dpr);
  }
};

// Only the main thread paints; the cache is cleared when it grows beyond a few fonts' worth (sizes
// change with every window resize).
std::map<LargeGlyphKey, LargeGlyph>& LargeGlyphs() {
  static std::map<LargeGlyphKey, LargeGlyph> cache;
  return cache;
}

const LargeGlyph& Glyph(QChar ch, const QFont& font, const QString& fontKey, const QColor& colour, double dpr) {
  auto& cache = LargeGlyphs();
  const LargeGlyphKey key{fontKey, colour.rgba(), ch.unicode(), dpr};
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // Above 1000 entries the whole cache is dropped, so a returned reference is valid only until the
  // next lookup.
  if (cache.size() > 1000) cache.clear();
  const QFontMetricsF fm(font);
  const QString s(ch);
  LargeGlyph g;
  g.advance = fm.horizontalAdvance(ch);
  const QRectF bounds = fm.boundingRect(s).adjusted(-2, -2, 2, 2);
  g.offset = bounds.topLeft();
  // Spaces and empty glyphs keep their advance but get no image.
  if (!ch.isSpace() && bounds.width() > 0 && bounds.height() > 0) {
    g.image = QImage(int(std::ceil(bounds.width() * dpr)), int(std::ceil(bounds.height() * dpr)),
                     QImage::Format_ARGB32_Premultiplied);
    g.image.setDevicePixelRatio(dpr);
    g.image.fill(Qt::transparent);
    QPainter gp(&g.image);
    gp.setRenderHint(QPainter::Antialiasing);
    gp.setRenderHint(QPainter::TextAntialiasing);
    gp.setFont(font);
    gp.setPen(colour);
    // Drawing at minus the bounds' corner means that adding offset to the pen position later puts
    // the baseline back in place.
    gp.drawText(-bounds.topLeft(), s);
  }
  return cache.emplace(key, std::move(g)).first->second;
}

}  // namespace

// Sums single-character advances exactly as DrawLargeText steps x, so measured and drawn widths
// agree.
double LargeTextAdvance(const QString& text, const QFont& font) {
  const QFontMetricsF fm(font);
  double w = 0;
  for (QChar ch : text) w += fm.horizontalAdvance(ch);
  return w;
}

void DrawLargeText(QPainter& p, QPointF baselineLeft, const QString& text, const QFont& font, const QColor& colour) {
  const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QString fontKey = font.key();
  double x = baselineLeft.x();
  for (QChar ch : text) {
    const LargeGlyph& g = Glyph(ch, font, fontKey, colour, dpr);
    // Images land on whole pixels so they are not resampled, while x keeps the fractional advance
    // so rounding does not accumulate.
    if (!g.image.isNull()) p.drawImage(QPointF(std::round(x + g.offset.x()), std::round(baselineLeft.y() + g.offset.y())), g.image);
    x += g.advance;
  }
}

int LargeGlyphCacheSize() { return int(LargeGlyphs().size()); }

// Points are converted to pixels at x 1.375: 9 pt at scale 1 gives a 12.375 px font.
QFont PanelFont(double points, double scale, bool bold) { return FontPx(1.375 * points * scale, bold); }
QFont DialogLabelFont(double scale) { return FontPx(12.375 * scale, true); }
QFont ComboFont(double scale) { return FontPx(13.75 * scale); }
int ComboItemHeight(double scale) { return Scaled(21.0, scale); }

int FlatButtonMargin(double scale) { return Scaled(16.0, scale); }
int FlatButtonHeight(double scale) { return Scaled(33.0, scale); }

int FlatButtonWidth(const QString& caption, double scale, int maxWidth) {
  const int margin = FlatButtonMargin(scale);
  const QFontMetricsF fm(PanelFont(9, scale));
  double textW = fm.horizontalAdvance(caption);
  if (maxWidth > 0) textW = std::min<double>(textW, maxWidth - std::lround(4.0 * margin * scale));
  // At scale 1, a 60 px caption gives 60 + 2 x 16 = 92, which is raised to the 110 px minimum.
  return std::max(int(std::ceil(textW)) + 2 * margin, Scaled(110.0, scale));
}

void PaintFlatButton(QPainter& p, const QRectF& r, const QString& caption, int state,
                     const FlatButtonStyle& style) {
  const TPalette& pal = Palette();
  const double s = style.scale;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  if (style.clear) p.fillRect(r, style.onPanel ? pal.PanelFill : pal.ScreenBackground);

  // These checks compare the whole state, so pressed and default states other than
  // default-plus-hover keep 1.5 x scale.
  double stroke = 1.5 * s;
  if (state == kBtnHover) stroke = 1.0 * s;
  if (state == kBtnDefault + kBtnHover) stroke = 3.0 * s;

  QRectF box = r;
  QRectF textRect = r;
  if (style.boxInside) {
    const double m = FlatButtonMargin(s);
    // One margin is left on each side and half a margin at top and bottom, and the caption centres
    // in this box instead of the whole rectangle.
    box = r.adjusted(m, m / 2.0, -m, -m / 2.0);
    textRect = box;
  }
  box = box.adjusted(stroke, stroke, -stroke, -stroke);

  CanvasBrushes b;
  int alpha = 255;
  // Only an exact idle state gets alpha 40 and no outline. Any default or pressed state is opaque.
  if (state == kBtnIdle) alpha = 40;
  if (state == kBtnHover) alpha = 200;
  b.set(WithAlpha(pal.AccentColor, alpha), pal.ButtonFrameColor, stroke);
  b.strokeVisible = state != kBtnIdle;
  RoundedBox(p, box, 6.0 * s, b);

  CentredText(p, textRect, caption, PanelFont(9, s), pal.TextColor);
  p.restore();
}

namespace {
// A triangle h high and h / sqrt(2) wide whose bounding box starts at x; pointing right or left.
QPolygonF Triangle(double x, double cy, double h, bool right) {
  const double w = h / std::sqrt(2.0);
  if (right) return QPolygonF({QPointF(x, cy - h / 2), QPointF(x + w, cy), QPointF(x, cy + h / 2)});
  return QPolygonF({QPointF(x + w, cy - h / 2), QPointF(x, cy), QPointF(x + w, cy + h / 2)});
}
}  // namespace

void PaintNavButton(QPainter& p, const QRectF& r, NavGlyph glyph, bool tagSet, double s, const QString& allText) {
  const TPalette& pal = Palette();
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillRect(r, pal.ScreenBackground);
  // A pressed button gets a 2 x scale outline inset by 1 x scale; otherwise only the faint fill is
  // drawn.
  const double inset = (tagSet ? 1.0 : 0.5) * s;
  CanvasBrushes b;
  b.set(WithAlpha(pal.AccentColor, tagSet ? 255 : 40), pal.ButtonFrameColor, 2.0 * s);
  b.strokeVisible = tagSet;
  RoundedBox(p, r.adjusted(inset, inset, -inset, -inset), 6.0 * s, b);

  const double h = 13.0 * s;
  const double w = h / std::sqrt(2.0);
  const QPointF c = r.center();
  QPen glyphPen(pal.TextColor, 1.0 * s);
  glyphPen.setJoinStyle(Qt::MiterJoin);
  p.setPen(glyphPen);
  p.setBrush(pal.TextColor);
  auto bar = [&](double x) {
    p.save();
    p.setPen(QPen(pal.TextColor, 2.0 * s, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(x, c.y() - h / 2), QPointF(x, c.y() + h / 2));
    p.restore();
  };
  switch (glyph) {
    case NavGlyph::Right: p.drawPolygon(Triangle(c.x() - w / 2, c.y(), h, true)); break;
    case NavGlyph::Left: p.drawPolygon(Triangle(c.x() - w / 2, c.y(), h, false)); break;
    case NavGlyph::JumpRight:
      // Two triangles with a 2 x scale gap at the centre: the first ends at c.x - s, the second
      // starts at c.x + s.
      p.drawPolygon(Triangle(c.x() - s - w, c.y(), h, true));
      p.drawPolygon(Triangle(c.x() + s, c.y(), h, true));
      break;
    case NavGlyph::JumpLeft:
      p.drawPolygon(Triangle(c.x() - s - w, c.y(), h, false));
      p.drawPolygon(Triangle(c.x() + s, c.y(), h, false));
      break;
    case NavGlyph::End:
      p.drawPolygon(Triangle(c.x() - w / 2, c.y(), h, true));
      // The bar's centre sits 2.5 x scale past the tip, so its 2 x scale width leaves a 1.5 x
      // scale gap.
      bar(c.x() + w / 2 + 2.5 * s);
      break;
    case NavGlyph::Start:
      p.drawPolygon(Triangle(c.x() - w / 2, c.y(), h, false));
      bar(c.x() - w / 2 - 2.0 * s);
      break;
    case NavGlyph::All: CentredText(p, r, allText, FontPx(12.0 * s), pal.TextColor); break;
  }
  p.restore();
}

}  // namespace ui
