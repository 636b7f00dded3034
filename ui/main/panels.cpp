/*
 * Custom-painted Qt widgets for the main window: a two-slot value display, a three-row peak
 * display, an input level meter, an address and clock bar, a regulation summary, two scrolling
 * lists and a status bar. Most setters compare the new content with the stored state and call
 * update() only when something visible changed; paintEvent then draws from that state with the
 * shared Palette(). Each widget class repaints when PaletteNotifier reports a layout change, and
 * sizes margins and fonts by its scale factor. The large displays cache their box and caption as
 * one image per slot or row and draw only the value on top of it each time. Clicks and hovers are
 * reported through signals.
 */
#include "ui/main/panels.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "draw/draw_kit.h"
#include "draw/palette.h"
#include "texts/labels.h"
#include "ui/kit/kit_widgets.h"

namespace ui {

using draw::TPalette;
using draw::Palette;
using draw::PaletteNotifier;
using draw::WithAlpha;
using draw::CanvasBrushes;
using draw::InsetRect;
using draw::RoundedBox;
using draw::FontPx;

namespace {

// The widest value a display can show with `nks` decimals.
QString WidestValue(int nks) {
  // "199" plus the locale's decimal separator and nks nines, e.g. nks 2 gives "199.99" where the
  // separator is a point; with nks 0 it stays "199".
  QString t = QStringLiteral("199");
  if (nks > 0) t += QLocale().decimalPoint() + QString(nks, QChar('9'));
  return t;
}

// Pixel height of a font in which `text` fills at most `fw` x `fh`.
double FitFont(const QString& text, double fw, double fh, bool bold) {
  // Measures once at 50 px and scales linearly: text 100 px wide and 60 px high at 50 px, fitted
  // into 60 x 100, gives min(0.6, 1.67) = 0.6 and so 30 px. Widths and heights are floored at 1 to
  // avoid dividing by zero, and the result never drops below 5 px.
  const QFontMetricsF fm(FontPx(50, bold));
  const double tw = std::max(1.0, fm.horizontalAdvance(text));
  const double th = std::max(1.0, fm.height());
  return std::max(5.0, std::round(50.0 * std::min(fw / tw, fh / th)));
}

// Word-wrapped text whose last line ends at `bottom`, centred within `width` around `cx`.
void CaptionText(QPainter& p, const QString& text, const QFont& font, double cx, double width, double bottom,
                 const QColor& colour) {
  // The bounding rectangle is measured in a very tall box of the same width so that its height is
  // the full wrapped height, which then places the block so its last line sits on `bottom`.
  if (text.isEmpty() || width <= 4) return;
  const QFontMetricsF fm(font);
  const QRectF bounds = fm.boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap | Qt::AlignHCenter, text);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(QRectF(cx - width / 2, bottom - bounds.height(), width, bounds.height()),
             Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignBottom, text);
}

}  // namespace

// ---- display slots ------------------------------------------------------------------------------------

int TDisplayPanel::blinkPhase_ = 0;

// The scale is read from the parent at construction; SetScale changes it later. The fonts are
// sized at once, although SizeFonts skips the work until the widget has a usable size.
TDisplayPanel::TDisplayPanel(Arrangement arrangement, QWidget* parent)
    : QWidget(parent), arrangement_(arrangement), scale_(DisplayScale(parent)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(40, 40);
  connect(&PaletteNotifier::instance(), &PaletteNotifier::layoutChanged, this, [this] { update(); });
  SizeFonts();
}

// Returns false only when neither slot changed and nothing blinks; callers can use this to skip
// work. The stored slots are replaced only after the change tests, which compare against the old
// contents.
bool TDisplayPanel::SetSlots(const SlotContent& first, const SlotContent& second) {
  auto same = [](const SlotContent& a, const SlotContent& b) {
    return a.info.mainText == b.info.mainText && a.info.unitText == b.info.unitText &&
           a.info.caption == b.info.caption && a.info.brushId == b.info.brushId &&
           std::abs(a.progress - b.progress) < 0.005;
  };
  // A brush id of 4 or more counts as blinking, in either the old or the new content, so the last
  // repaint after blinking stops still happens.
  const bool blinking = slots_[0].info.brushId >= 4 || slots_[1].info.brushId >= 4 || first.info.brushId >= 4 ||
                        second.info.brushId >= 4;
  const bool captionsChanged = first.info.caption != slots_[0].info.caption || second.info.caption != slots_[1].info.caption;
  // A blinking slot counts as changed on every call, because its colour depends on the phase even
  // when its content is the same.
  const bool changed0 = !same(first, slots_[0]) || slots_[0].info.brushId >= 4 || first.info.brushId >= 4;
  const bool changed1 = !same(second, slots_[1]) || slots_[1].info.brushId >= 4 || second.info.brushId >= 4;
  if (!changed0 && !changed1 && !blinking) return false;
  slots_ = {first, second};
  // Caption changes need new font sizes, since SizeFonts measures the longer of the two captions,
  // so the whole widget is repainted.
  if (captionsChanged) {
    SizeFonts();
    update();
    return true;
  }
  // Only the slots that changed are repainted: the displays are large and refresh eight times a second.
  // The upper panel repaints as a whole while something blinks, since every repaint advances the phase.
  if (blinking && arrangement_ == Arrangement::Stacked) {
    update();
    return true;
  }
  // The two-pixel margin also covers anti-aliased edges that reach just outside the slot
  // rectangle.
  if (changed0) update(SlotRect(0).toAlignedRect().adjusted(-2, -2, 2, 2));
  if (changed1) update(SlotRect(1).toAlignedRect().adjusted(-2, -2, 2, 2));
  return true;
}

// The setters run with every refresh; fonts are only measured again when something really changed.
void TDisplayPanel::SetDecimals(int nks) {
  // Decimals outside 0 to 3 are clamped, so values such as 5 and 3 are treated the same and cause
  // no refit.
  nks = std::clamp(nks, 0, 3);
  if (nks == nks_) return;
  nks_ = nks;
  SizeFonts();
  update();
}

void TDisplayPanel::SetBoldValues(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  SizeFonts();
  update();
}

void TDisplayPanel::SetScale(double s) {
  s = s > 0 ? s : 1.0;
  if (s == scale_) return;
  scale_ = s;
  SizeFonts();
  update();
}

// Stacked puts slot 0 above slot 1 with margin m around and between them; side by side puts them
// left and right. At scale 1, Stacked with height 300 gives m 16, slot height round(260 / 2) =
// 130, y 16 and 162; SideBySide with width 400 gives slot width round(352 / 2) = 176 at x 16 and
// 208.
QRectF TDisplayPanel::SlotRect(int i) const {
  const double m = std::round(16 * scale_);
  const double W = width(), H = height();
  if (arrangement_ == Arrangement::Stacked) {
    const double a = std::round((H - 2.5 * m) / 2);
    const double y = i == 0 ? m : m + a + m;
    return QRectF(m, y, W - 2 * m, a);
  }
  const double w = std::round((W - 3 * m) / 2);
  const double x = i == 0 ? m : W - m - w;
  return QRectF(x, m / 2, w, H - m);
}

// Returns 0, 1, or -1 for no slot. Stacked tests fixed fractions of the height rather than
// SlotRect, so clicks in the margins and the middle band find no slot.
int TDisplayPanel::SlotAt(QPointF pos) const {
  const double H = height();
  if (arrangement_ == Arrangement::Stacked) {
    if (pos.y() >= 0.05 * H && pos.y() <= 0.45 * H) return 0;
    if (pos.y() >= 0.55 * H && pos.y() <= 0.95 * H) return 1;
    return -1;
  }
  if (pos.y() < 0.05 * H || pos.y() > 0.95 * H) return -1;
  for (int i = 0; i < 2; ++i)
    if (pos.x() >= SlotRect(i).left() && pos.x() <= SlotRect(i).right()) return i;
  return -1;
}

// Both slots share the font sizes, so only slot 0 is measured; below 20 x 10 the old sizes are
// kept.
void TDisplayPanel::SizeFonts() {
  const QRectF s = SlotRect(0);
  if (s.width() < 20 || s.height() < 10) return;
  // The value fills most of the box; the caption gets the strip below it.
  valuePx_ = FitFont(WidestValue(nks_), 0.95 * s.width() * 0.8, 0.8 * s.height() * 0.8, bold_);
  // The longer caption decides the size so that both slots use one caption size.
  const QString longer =
      slots_[0].info.caption.size() >= slots_[1].info.caption.size() ? slots_[0].info.caption : slots_[1].info.caption;
  const bool stacked = arrangement_ == Arrangement::Stacked;
  const double capW = stacked ? 0.99 * width() : 0.40 * width();
  const double capH = stacked ? 0.07 * height() : 0.15 * height();
  // An empty caption pair is measured with a fixed sample text, so the size stays stable until a
  // caption arrives.
  captionPx_ = std::max(3.0, std::min(capH, FitFont(longer.isEmpty() ? QStringLiteral("LAeq") : longer, capW, capH, false)));
  // Caps the caption at the larger of 9 px scaled and 14 % of the slot height, keeping it below
  // the value.
  captionPx_ = std::min(captionPx_, std::max(9.0 * scale_, s.height() * 0.14));
}

void TDisplayPanel::resizeEvent(QResizeEvent*) { SizeFonts(); }

// Draws the cached box (fill, outline, caption, progress bar) and then the value and unit on top
// of it.
void TDisplayPanel::PaintSlot(QPainter& p, int i) {
  const TPalette& pal = Palette();
  const QRectF slot = SlotRect(i);
  if (slot.width() < 20) return;
  const TMainInfo& info = slots_[std::size_t(i)].info;
  const double progress = slots_[std::size_t(i)].progress;
  // The state used for colours comes from the brush id together with the shared blink counter, so
  // blinking slots change colour between repaints.
  const int state = BlinkPhaseState(info.brushId, BlinkCounter());
  const double radius = pal.CornerRadius * scale_;
  const bool empty = info.mainText.isEmpty();

  const QColor stateColour = pal.stateColor(state);
  // In dark palettes the box stays in the panel colour and only the value text carries the state
  // colour; an empty slot is never filled with a state colour.
  const QColor fill = pal.isDark() || empty ? pal.PanelFill : stateColour;
  // The box is kept as a ready image per slot: it is large, and blitting it is far cheaper than
  // rasterising an anti-aliased rounded shape eight times a second.
  BoxCache& cache = boxCache_[std::size_t(i)];
  const QSize boxSize = slot.toAlignedRect().size();
  const bool withBar = progress >= 0;
  // A negative progress means no bar. Progress is rounded to thousandths before it becomes a cache
  // key, e.g. 0.4567 becomes 457, so tiny changes do not rebuild the image.
  const int barPermille = withBar ? int(std::lround(std::clamp(progress, 0.0, 1.0) * 1000)) : -1;
  const QColor captionColour = empty ? pal.NoValueColor : pal.CaptionColor;
  // The caption and the progress bar change seldom and go into the cached box as well.
  if (cache.image.size() != boxSize || cache.fill != fill || cache.background != pal.ScreenBackground ||
      cache.outline != pal.OutlineBoxes || cache.caption != info.caption || cache.captionPx != captionPx_ ||
      cache.withBar != withBar || cache.captionColour != captionColour || cache.barPermille != barPermille) {
    // Opaque (the corners carry the background): drawing it is then a plain copy, not a blend.
    cache.image = QImage(boxSize, QImage::Format_ARGB32_Premultiplied);
    cache.image.fill(pal.ScreenBackground);
    QPainter bp(&cache.image);
    // The image starts at the whole pixel below the slot origin; keeping the fractional part here
    // draws the box at the same sub-pixel position it would have on the widget.
    const QRectF local(slot.left() - std::floor(slot.left()), slot.top() - std::floor(slot.top()), slot.width(), slot.height());
    RoundedBox(bp, local, radius, fill);
    if (pal.OutlineBoxes) {
      CanvasBrushes b;
      b.fillVisible = false;
      b.set(Qt::transparent, pal.FrameColor, 1);
      RoundedBox(bp, InsetRect(local, 1), radius, b);
    }
    bp.setRenderHint(QPainter::TextAntialiasing, true);
    const double capWidth = local.width() * (withBar ? 0.85 : 0.95);
    CaptionText(bp, info.caption, FontPx(captionPx_), local.center().x(), capWidth, local.bottom() - 3 * scale_,
                captionColour);
    // The bar is inset by the corner radius at top and bottom so it stays clear of the rounded
    // corners.
    if (withBar) ProgressBar(bp, local.adjusted(0, radius, -radius / 2, -radius), barPermille / 1000.0, 2 * scale_);
    cache.barPermille = barPermille;
    cache.fill = fill;
    cache.background = pal.ScreenBackground;
    cache.outline = pal.OutlineBoxes;
    cache.caption = info.caption;
    cache.captionPx = captionPx_;
    cache.withBar = withBar;
    cache.captionColour = captionColour;
  }
  // Every field the cached image depends on is compared above, so this copy matches the current
  // content and palette.
  p.drawImage(slot.toAlignedRect().topLeft(), cache.image);
  // An empty slot shows only its box and caption, the caption in the no-value colour.
  if (empty) return;

  // Value and unit centred together; the value line sits 0.38 of the height below the top.
  QFont valueFont = FontPx(valuePx_, bold_);
  QFont unitFont = FontPx(std::max(6.0, valuePx_ * 0.3), false);
  QFontMetricsF vfm(valueFont);
  QFontMetricsF ufm(unitFont);
  double vw = LargeTextAdvance(info.mainText, valueFont);
  double uw = ufm.horizontalAdvance(info.unitText);
  // With a progress bar a further 6 % of the width is kept free beside it.
  const double room = 0.98 * slot.width() - (withBar ? slot.width() * 0.06 : 0);
  // Value and unit are shrunk together by one factor: with 200 px of room and 250 px of text, f is
  // 0.8 and both fonts drop to 80 %, each held at 5 px at the least.
  if (vw + uw > room && vw + uw > 0) {
    const double f = room / (vw + uw);
    valueFont = FontPx(std::max(5.0, valuePx_ * f), bold_);
    unitFont = FontPx(std::max(5.0, valuePx_ * 0.3 * f), false);
    vfm = QFontMetricsF(valueFont);
    ufm = QFontMetricsF(unitFont);
    vw = LargeTextAdvance(info.mainText, valueFont);
    uw = ufm.horizontalAdvance(info.unitText);
  }
  // Adding half the cap height centres the capitals on the line at 0.38 of the height.
  const double baseline = slot.top() + 0.38 * slot.height() + vfm.capHeight() / 2;
  const double x0 = slot.center().x() - (vw + uw) / 2;
  // Dark palettes colour the value by state, with state 0 in the no-value colour; light palettes
  // use one text colour, as the box already carries the state.
  const QColor valueColour = pal.isDark() ? (state == 0 ? pal.NoValueColor : stateColour) : pal.ValueTextColor;
  DrawLargeText(p, QPointF(x0, baseline), info.mainText, valueFont, valueColour);
  if (!info.unitText.isEmpty()) {
    p.setFont(unitFont);
    p.setPen(pal.isDark() ? pal.CaptionColor : pal.ValueTextColor);
    p.drawText(QPointF(x0 + vw, baseline), info.unitText);
  }
}

// The paint region may cover one slot only, as SetSlots requests; only slots that intersect it are
// drawn.
void TDisplayPanel::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  // When too small to lay out, the widget paints only its background.
  const bool drawable = !(height() < 10 || width() < 20 || (arrangement_ == Arrangement::SideBySide && width() <= 30));
  // The background only where no slot box will cover it.
  QRegion background = e->region();
  // Slot boxes are opaque images, so the background is filled only around them, which saves
  // filling large areas twice.
  if (drawable)
    for (int i = 0; i < 2; ++i)
      if (SlotRect(i).width() >= 20) background -= SlotRect(i).toAlignedRect();
  // The exposed region is the paint event's own, so partial repaints fill only their part.
  for (const QRect& r : background) p.fillRect(r, Palette().ScreenBackground);
  if (!drawable) return;
  // Blinking advances with every full repaint of the upper panel; the middle panel follows its phase.
  if (arrangement_ == Arrangement::Stacked && e->rect() == rect()) blinkPhase_ = (blinkPhase_ + 1) % 6;
  // blinkPhase_ is shared by all display panels; only a full repaint of a stacked panel advances
  // it, cycling 0 to 5, and SetSlots requests full repaints of that panel while anything blinks.
  for (int i = 0; i < 2; ++i)
    if (e->region().intersects(SlotRect(i).toAlignedRect())) PaintSlot(p, i);
}

// Fills the image with the screen background first, so that anything the widget leaves unpainted
// is not left undefined.
QImage TDisplayPanel::Render() {
  QImage img(size(), QImage::Format_ARGB32_Premultiplied);
  img.fill(Palette().ScreenBackground);
  render(&img);
  return img;
}

void TDisplayPanel::mouseReleaseEvent(QMouseEvent* e) {
  // A right click is reported wherever it lands and stops there; only left clicks on a slot report
  // that slot with the global position.
  if (e->button() == Qt::RightButton) emit rightClicked();
  if (e->button() != Qt::LeftButton) return;
  const int slot = SlotAt(e->position());
  if (slot >= 0) emit slotClicked(slot, e->globalPosition().toPoint());
}

// ---- peak display -------------------------------------------------------------------------------------

TPeakDisplay::TPeakDisplay(QWidget* parent) : QWidget(parent), scale_(DisplayScale(parent)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(&PaletteNotifier::instance(), &PaletteNotifier::layoutChanged, this, [this] { update(); });
}

// The comparison runs before rows_ is replaced; update() only schedules painting, so the new rows
// are in place when the paint runs.
void TPeakDisplay::SetRows(const std::array<TMainInfo, 3>& rows) {
  // Only the rows that changed are repainted.
  for (int i = 0; i < 3; ++i) {
    const TMainInfo& a = rows[std::size_t(i)];
    const TMainInfo& b = rows_[std::size_t(i)];
    if (a.mainText != b.mainText || a.caption != b.caption || a.brushId != b.brushId)
      update(RowRect(i).toAlignedRect().adjusted(-2, -2, 2, 2));
  }
  rows_ = rows;
}

// Same rules as the slot display: clamped to 0 to 3, and a refit only on a real change.
void TPeakDisplay::SetDecimals(int nks) {
  nks = std::clamp(nks, 0, 3);
  if (nks == nks_) return;
  nks_ = nks;
  SizeFonts();
  update();
}

void TPeakDisplay::SetScale(double s) {
  s = s > 0 ? s : 1.0;
  if (s == scale_) return;
  scale_ = s;
  SizeFonts();
  update();
}

void TPeakDisplay::resizeEvent(QResizeEvent*) { SizeFonts(); }

void TPeakDisplay::SizeFonts() {
  const QRectF r0 = RowRect(0);
  // The value font is fitted into 45 % of the row width, matching the value column in paintEvent;
  // too small rows keep the old size.
  if (r0.width() >= 20 && r0.height() >= 6) valuePx_ = FitFont(WidestValue(nks_), 0.45 * r0.width(), r0.height() * 0.9, true);
}

// Three equal rows with a gap between them. At scale 1 and height 200: m 16, gap 7, row height
// round((200 - 17.5 - 16) / 3) = 56, rows at y 16, 79 and 142.
QRectF TPeakDisplay::RowRect(int i) const {
  const double m = std::round(16 * scale_), gap = std::round(7 * scale_);
  const double h = std::round((height() - 2.5 * gap - m) / 3);
  return QRectF(m, m + i * (h + gap), width() - 2 * m, h);
}

void TPeakDisplay::paintEvent(QPaintEvent* e) {
  const TPalette& pal = Palette();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.fillRect(e->rect(), pal.ScreenBackground);
  const QRectF r0 = RowRect(0);
  if (r0.width() < 20 || r0.height() < 6) return;
  const QFont valueFont = FontPx(valuePx_, true);
  const QFontMetricsF vfm(valueFont);
  for (int i = 0; i < 3; ++i) {
    const QRectF row = RowRect(i);
    if (!e->region().intersects(row.toAlignedRect())) continue;
    const TMainInfo& info = rows_[std::size_t(i)];
    // Brush ids up to 3 are used as they are; higher ids are mapped down by 2, e.g. 4 to 2 and 5
    // to 3, so this display shows no blink phases.
    const int state = std::min(info.brushId, 3) == info.brushId ? info.brushId : info.brushId - 2;
    const QColor sc = pal.stateColor(state);
    const QColor fill = pal.isDark() ? pal.PanelFill : sc;
    // The value takes the left 45 % of the row, inset by 4 px scaled; the caption gets the space
    // to its right.
    const QRectF valueRect(row.left() + 4 * scale_, row.top(), 0.45 * row.width(), row.height());
    RowCache& cache = rowCache_[std::size_t(i)];
    const QRect at = row.toAlignedRect();
    // The value is not part of the key, since it is drawn over the image on each paint; valuePx_
    // is, because the caption size depends on it.
    if (cache.image.size() != at.size() || cache.fill != fill || cache.background != pal.ScreenBackground ||
        cache.caption != info.caption || cache.captionColour != pal.CaptionColor || cache.valuePx != valuePx_) {
      cache.image = QImage(at.size(), QImage::Format_ARGB32_Premultiplied);
      cache.image.fill(pal.ScreenBackground);
      QPainter bp(&cache.image);
      bp.setRenderHint(QPainter::Antialiasing, true);
      bp.setRenderHint(QPainter::TextAntialiasing, true);
      // Shifting by the row's aligned origin lets the box and caption be drawn in widget
      // coordinates.
      bp.translate(-QPointF(at.topLeft()));
      RoundedBox(bp, row, pal.CornerRadius * scale_, fill);
      const QRectF capRect(valueRect.right() + 10 * scale_, row.top() + 2, row.right() - valueRect.right() - 16 * scale_,
                           row.height() - 4);
      // The caption shrinks until its longest word fits beside the value.
      QFont capFit = FontPx(std::max(10.0 * scale_, 0.3 * valuePx_));
      // At most 20 one-pixel steps, and never below 7 px, so an overlong single word ends up
      // wrapped or cut rather than shrinking forever.
      for (int guard = 0; guard < 20; ++guard) {
        const QFontMetricsF cfm(capFit);
        double longest = 0;
        for (const QString& w : info.caption.split(' ', Qt::SkipEmptyParts)) longest = std::max(longest, cfm.horizontalAdvance(w));
        if (longest <= capRect.width() || capFit.pixelSize() <= 7) break;
        capFit.setPixelSize(capFit.pixelSize() - 1);
      }
      bp.setFont(capFit);
      bp.setPen(pal.CaptionColor);
      bp.drawText(capRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, info.caption);
      cache.fill = fill;
      cache.background = pal.ScreenBackground;
      cache.caption = info.caption;
      cache.captionColour = pal.CaptionColor;
      cache.valuePx = valuePx_;
    }
    p.drawImage(at.topLeft(), cache.image);
    // Right-aligned and vertically centred as one line of the value font.
    const QPointF pen(valueRect.right() - LargeTextAdvance(info.mainText, valueFont),
                      valueRect.top() + (valueRect.height() - vfm.height()) / 2 + vfm.ascent());
    // Dark palettes colour the value by state as the slot display does; light palettes use the
    // caption colour on the state-coloured box.
    DrawLargeText(p, pen, info.mainText, valueFont, pal.isDark() ? (state == 0 ? pal.NoValueColor : sc) : pal.CaptionColor);
  }
}

void TPeakDisplay::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // Only rows 1 and 2 report clicks; a click on row 0 is ignored.
  for (int i = 1; i < 3; ++i)
    if (RowRect(i).contains(e->position())) emit rowClicked(i);
}

// ---- input level meter --------------------------------------------------------------------------------

const std::array<double, TVuMeter::kSegments>& TVuMeter::Thresholds() {
  // Ordered from the top segment down; index 0 is the clip threshold that SetLevels also uses to
  // report clipping.
  static const std::array<double, kSegments> t = {-0.5, -3,  -6,    -8,  -10,   -12, -14, -16, -18,
                                                  -20,  -22, -24,   -26, -28,   -30, -32.5, -35, -37.5,
                                                  -40,  -45, -50,   -55, -60,   -65, -70, -75, -80};
  return t;
}

TVuMeter::TVuMeter(QWidget* parent) : QWidget(parent), scale_(DisplayScale(parent)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(&PaletteNotifier::instance(), &PaletteNotifier::layoutChanged, this, [this] { update(); });
}

// Returns one colour state per segment, 0 for dark. The peak lights only the first segment, from
// the top, whose threshold lies below it; the RMS level lights every segment below that whose
// threshold lies below the RMS. Example: peak -7 and RMS -20 light segment 3 (threshold -8) in
// state 2, leave segments 4 to 9 dark (the -20 threshold is not strictly below -20), and light
// segments 10 down to the bottom in state 1.
std::array<int, TVuMeter::kSegments> TVuMeter::Lit(double rmsDb, double peakDb) {
  std::array<int, kSegments> lit{};
  const auto& t = Thresholds();
  int peakSeg = -1;
  for (int i = 0; i < kSegments; ++i)
    if (t[std::size_t(i)] < peakDb) {
      peakSeg = i;
      break;
    }
  // The peak segment takes state 3 at the top segment, 2 for segments 1 to 5 and 1 below; RMS
  // segments take state 2 only for segments 1 to 3.
  if (peakSeg >= 0) lit[std::size_t(peakSeg)] = peakSeg == 0 ? 3 : (peakSeg <= 5 ? 2 : 1);
  // Starting below the peak segment keeps the RMS from overwriting the peak's colour; with no peak
  // segment the scan starts at the top.
  for (int i = std::max(0, peakSeg + 1); i < kSegments; ++i)
    if (t[std::size_t(i)] < rmsDb) lit[std::size_t(i)] = i == 0 ? 3 : (i <= 3 ? 2 : 1);
  return lit;
}

void TVuMeter::SetLevels(double rmsDb, double peakDb, double refRmsDb, double refPeakDb) {
  // Repaint only when a segment changes: the meter is fed 20 times a second.
  const bool changed = Lit(rmsDb, peakDb) != Lit(rms_, peak_) || (two_ && Lit(refRmsDb, refPeakDb) != Lit(refRms_, refPeak_));
  rms_ = rmsDb;
  peak_ = peakDb;
  refRms_ = refRmsDb;
  refPeak_ = refPeakDb;
  // clipLatched_ turns clip reporting into an edge: clipped() is emitted once when the peak rises
  // above the top threshold, and again only after it has fallen back below it.
  const bool over = peakDb > Thresholds()[0];
  if (over && !clipLatched_) emit clipped();
  clipLatched_ = over;
  if (changed) update();
}

// Always repaints, since the column layout and labels change with either flag.
void TVuMeter::SetTwoInputs(bool two, bool referenceRight) {
  two_ = two;
  refRight_ = referenceRight;
  update();
}

void TVuMeter::SetScale(double s) {
  scale_ = s > 0 ? s : 1.0;
  update();
}

QRectF TVuMeter::Geometry::labelRect(int segment) const {
  // The label box is 1.2 label heights tall and centred on the segment's middle, and ends 3 px
  // short of the bars.
  const double h = labelPx * 1.2;
  return QRectF(0, top + segment * pitch + segH / 2 - h / 2, labelW - 3, h);
}

// Works from the widget height minus the bottom label strip. The first top value is only a first
// guess used to get the pitch; it is recomputed once the segment height is known.
TVuMeter::Geometry TVuMeter::Layout(QSize size, double scale) {
  Geometry g;
  const double strip = std::round(28 * scale);
  // Scale labels stay readable (9 px at the least); where the segments are too close for a label on
  // every second one, every fourth one carries a label.
  const double rough = std::floor((size.height() - strip) / kSegments);
  // The label size follows the rough pitch but stays between 9 and 12 px scaled.
  g.labelPx = std::clamp(rough * 1.5, 9.0 * scale, 12.0 * scale);
  // The top label stands centred on the top segment: the meter starts low enough for it to stand whole.
  g.top = std::ceil(g.labelPx * 0.65);
  // Pitch is floored to whole pixels so every segment starts on the same pixel grid.
  g.pitch = std::floor((size.height() - strip - g.top) / kSegments);
  g.segH = std::max(1.0, std::round(g.pitch * 0.7));
  // The top is just large enough that a label centred on the top segment does not start above the
  // widget; e.g. label 12 px and segment 7 px give ceil(7.8 - 3.5) = 5.
  g.top = std::max(0.0, std::ceil(g.labelPx * 0.65 - g.segH / 2));
  // If a label is taller than two pitches, labelling every second segment would overlap; e.g.
  // label 9 px and pitch 5 give 10.8 > 10, so every fourth segment is labelled.
  g.labelStep = g.labelPx * 1.2 > 2 * g.pitch ? 4 : 2;
  // The column is wide enough for the widest label text plus a small gap.
  g.labelW = QFontMetricsF(FontPx(g.labelPx)).horizontalAdvance(QStringLiteral("CLIP")) + 4 * scale;
  return g;
}

void TVuMeter::paintEvent(QPaintEvent*) {
  const TPalette& pal = Palette();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.fillRect(rect(), pal.ScreenBackground);
  const double strip = std::round(28 * scale_);
  const Geometry g = Layout(size(), scale_);
  const double pitch = g.pitch, segH = g.segH;
  const double meterH = g.top + kSegments * pitch;
  // With a pitch under 2 px or a width under 20 px only the background is shown.
  if (pitch < 2 || width() < 20) return;
  const double labelW = g.labelW;
  const double x0 = labelW;
  const double barsW = width() - x0 - 2 * scale_;
  // Labelled segment i uses entry i / 2, which matches the thresholds: segment 2 (-6) gets "-6"
  // and segment 4 (-10) gets "-10" at either label step.
  static const char* kLabels[] = {"CLIP", "-6", "-10", "-14", "-18", "-22", "-26", "-30", "-35", "-40", "-50", "-60", "-70", "-80"};
  p.setFont(FontPx(g.labelPx));
  p.setPen(pal.TextColor);
  for (int i = 0; i < kSegments; i += g.labelStep)
    p.drawText(g.labelRect(i), Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(kLabels[i / 2]));
  // Draws one column of segments; unlit segments use the panel colour made fully opaque.
  auto column = [&](double left, double w, double rms, double peak) {
    const auto lit = Lit(rms, peak);
    bool any = false;
    for (int i = 0; i < kSegments; ++i) {
      const QRectF seg(left, g.top + i * pitch, w, segH);
      const int s = lit[std::size_t(i)];
      any |= s != 0;
      RoundedBox(p, seg, std::min(2.0 * scale_, segH / 2), s ? pal.stateColor(s) : WithAlpha(pal.PanelFill, 255));
    }
    // A column with nothing lit gets a faint mark on its bottom segment, so silence still shows a
    // working meter.
    if (!any) RoundedBox(p, QRectF(left, g.top + (kSegments - 1) * pitch, w, segH), 2, WithAlpha(pal.NormalColor, 60));
  };
  if (!two_) {
    column(x0, barsW, rms_, peak_);
  } else {
    const double gap = 3 * scale_;
    // With two inputs the left column takes 45 % and the right 55 % of the width, less half the
    // gap each.
    const double wl = barsW * 0.45 - gap / 2, wr = barsW * 0.55 - gap / 2;
    // With refRight_ the own levels go left and the reference right; otherwise the reverse. The
    // boxes below follow the same order.
    column(x0, wl, refRight_ ? rms_ : refRms_, refRight_ ? peak_ : refPeak_);
    column(x0 + wl + gap, wr, refRight_ ? refRms_ : rms_, refRight_ ? refPeak_ : peak_);
  }
  // The label strip under the meter.
  const QFont boxFont = FontPx(std::max(7.0, strip * 0.45), true);
  p.setFont(boxFont);
  // The strip sits under the segments, or at the widget bottom when there is room to spare.
  const double y = std::max(meterH, height() - strip) + 4 * scale_, h = strip - 8 * scale_;
  auto box = [&](double x, double w, const QString& t) {
    const QRectF r(x, y, w, h);
    p.setPen(QPen(pal.FrameColor, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(InsetRect(r, 1));
    p.setPen(pal.TextColor);
    p.drawText(r, Qt::AlignCenter, t);
  };
  // One input gets a single centred box; two inputs get one small box under each side of the
  // centre.
  if (!two_) {
    const double w = std::max(width() * 0.15, QFontMetricsF(boxFont).horizontalAdvance("MIC") + 8 * scale_);
    box(x0 + (barsW - w) / 2, w, QStringLiteral("MIC"));
  } else {
    const double w = std::max(width() * 0.07, QFontMetricsF(boxFont).horizontalAdvance("M") + 6 * scale_);
    const double gap = 5 * scale_;
    box(x0 + barsW / 2 - gap / 2 - w, w, refRight_ ? QStringLiteral("M") : QStringLiteral("R"));
    box(x0 + barsW / 2 + gap / 2, w, refRight_ ? QStringLiteral("R") : QStringLiteral("M"));
  }
}

// ---- network and clock bar ----------------------------------------------------------------------------

TClockBar::TClockBar(QWidget* parent) : QWidget(parent), scale_(DisplayScale(parent)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  connect(&PaletteNotifier::instance(), &PaletteNotifier::layoutChanged, this, [this] { update(); });
}

// Setters repaint only when the text differs.
void TClockBar::SetAddresses(const QString& text) {
  if (text == addresses_) return;
  addresses_ = text;
  update();
}

void TClockBar::SetClock(const QString& text) {
  if (text == clock_) return;
  clock_ = text;
  update();
}

void TClockBar::SetScale(double s) {
  scale_ = s > 0 ? s : 1.0;
  update();
}

// Right-aligned; its width follows the clock text, or a fixed sample time while no clock is set,
// plus 24 px scaled of padding. The address area is everything to its left.
QRectF TClockBar::ClockRect() const {
  const QFontMetricsF fm(PanelFont(11, scale_, true));
  const double w = fm.horizontalAdvance(clock_.isEmpty() ? QStringLiteral("00:00:00") : clock_) + 24 * scale_;
  return QRectF(width() - w, 0, w, height());
}

void TClockBar::paintEvent(QPaintEvent*) {
  const TPalette& pal = Palette();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.fillRect(rect(), pal.ScreenBackground);
  const QRectF clock = ClockRect();
  const QRectF addr(0, 0, clock.left(), height());
  // hover_ is 0 for none, 1 for the address area and 2 for the clock.
  if (hover_ == 1) RoundedBox(p, addr.adjusted(2, 3, -2, -3), 4 * scale_, pal.HoverColor);
  if (hover_ == 2) RoundedBox(p, clock.adjusted(2, 3, -2, -3), 4 * scale_, pal.HoverColor);
  const QFont f = PanelFont(9, scale_);
  p.setFont(f);
  p.setPen(pal.TextColor);
  const QFontMetricsF fm(f);
  // The address text is elided in the middle so that both ends of a long list stay visible.
  p.drawText(addr.adjusted(10 * scale_, 0, -6 * scale_, 0), Qt::AlignLeft | Qt::AlignVCenter,
             fm.elidedText(addresses_, Qt::ElideMiddle, addr.width() - 16 * scale_));
  p.setFont(PanelFont(11, scale_, true));
  p.drawText(clock, Qt::AlignCenter, clock_);
}

void TClockBar::mouseMoveEvent(QMouseEvent* e) {
  // Every position outside the clock counts as the address area, so hover is never 0 while the
  // pointer is inside.
  const int h = ClockRect().contains(e->position()) ? 2 : 1;
  if (h != hover_) {
    hover_ = h;
    update();
  }
}

// Leaving always repaints, clearing whichever area was highlighted.
void TClockBar::leaveEvent(QEvent*) {
  hover_ = 0;
  update();
}

void TClockBar::mouseReleaseEvent(QMouseEvent* e) {
  // Clock clicks are reported for any button, with the button and global position; elsewhere only
  // left clicks report the address area.
  if (ClockRect().contains(e->position()))
    emit clockClicked(e->button(), e->globalPosition().toPoint());
  else if (e->button() == Qt::LeftButton)
    emit addressClicked();
}

// ---- regulation panel ---------------------------------------------------------------------------------

TRegulationPanel::TRegulationPanel(QWidget* parent) : QWidget(parent), scale_(DisplayScale(parent)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  connect(&PaletteNotifier::instance(), &PaletteNotifier::layoutChanged, this, [this] { update(); });
}

// Repaints only when the content compares unequal.
void TRegulationPanel::SetContent(const RegulationContent& c) {
  if (c == content_) return;
  content_ = c;
  update();
}

void TRegulationPanel::SetScale(double s) {
  scale_ = s > 0 ? s : 1.0;
  update();
}

// The top quarter is the heading area (event name and location); the rest holds the items. Hover
// and click use the same split.
void TRegulationPanel::paintEvent(QPaintEvent*) {
  const TPalette& pal = Palette();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.fillRect(rect(), pal.ScreenBackground);
  const double b = std::round(15 * scale_);
  const double iconW = std::round(22 * scale_);
  const QFont normal = PanelFont(9, scale_);
  const QFont bold = PanelFont(9, scale_, true);
  const QFontMetricsF fm(normal);
  // The sample includes ascending and descending letters, so the line height covers the full text
  // height.
  const double th = fm.boundingRect(QStringLiteral("Gg1q")).height();
  const double line = 1.1 * th, gap = 1.5 * th;
  const double quarter = height() / 4.0;
  if (hover_ == 1) RoundedBox(p, QRectF(0, 0, width() - iconW, quarter), 4 * scale_, pal.HoverColor);
  if (hover_ == 2) RoundedBox(p, QRectF(0, quarter, width() - iconW, height() - quarter), 4 * scale_, pal.HoverColor);
  const double xl = std::round(1.5 * b);
  const double w = width() - xl - iconW;
  // Name and location first, then each item as a label line and, when present, a maximum line,
  // each item followed by a gap.
  double y = line / 2;
  p.setPen(pal.TextColor);
  p.setFont(bold);
  p.drawText(QRectF(xl, y, w, line), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(bold).elidedText(content_.eventName, Qt::ElideRight, w));
  y += line;
  p.setFont(normal);
  p.drawText(QRectF(xl, y, w, line), Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(content_.location, Qt::ElideRight, w));
  y += line + gap;
  for (const RegulationItem& it : content_.items) {
    // An item is drawn only if its label and maximum lines both fit; the rest are left out.
    if (y + 2 * line > height()) break;
    p.setFont(it.binding ? bold : normal);
    p.setPen(pal.TextColor);
    p.drawText(QRectF(xl, y, w, line), Qt::AlignLeft | Qt::AlignVCenter, it.label);
    y += line;
    if (!it.maximum.isEmpty()) {
      // The state marker appears only for binding items with a state of 1 or more, centred on the
      // top of the maximum line, left of the text.
      if (it.binding && it.state >= 1)
        RoundedBox(p, QRectF(std::round(0.25 * b), y - b / 2, b, b), std::min(6.0, b / 2), pal.stateColor(it.state));
      p.setFont(normal);
      p.setPen(pal.TextColor);
      p.drawText(QRectF(xl, y, w, line), Qt::AlignLeft | Qt::AlignVCenter, it.maximum);
    }
    y += line + gap;
  }
}

void TRegulationPanel::mouseMoveEvent(QMouseEvent* e) {
  // Hover 1 is the top quarter and 2 the rest; leaving resets it to 0.
  const int h = e->position().y() < height() / 4.0 ? 1 : 2;
  if (h != hover_) {
    hover_ = h;
    update();
  }
}

void TRegulationPanel::leaveEvent(QEvent*) {
  hover_ = 0;
  update();
}

void TRegulationPanel::mouseReleaseEvent(QMouseEvent* e) {
  // Reports a left click with true for the top quarter and false below it.
  if (e->button() == Qt::LeftButton) emit clicked(e->position().y() < height() / 4.0);
}

// ---- block table --------------------------------------------------------------------------------------

namespace {

// An up or down pointing scroll icon centred in r.
void ScrollIcon(QPainter& p, const QRectF& r, bool up, const QColor& c) {
  // The scroll icon rects are empty when no scrolling is possible that way, so the icon is then
  // not drawn.
  if (r.isEmpty()) return;
  // The triangle's half-width is 30 % of the shorter side and its height half that again, centred
  // in r.
  const double a = std::min(r.width(), r.height()) * 0.3;
  const QPointF m = r.center();
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  if (up)
    p.drawPolygon(QPolygonF({QPointF(m.x() - a, m.y() + a / 2), QPointF(m.x() + a, m.y() + a / 2), QPointF(m.x(), m.y() - a / 2)}));
  else
    p.drawPolygon(QPolygonF({QPointF(m.x() - a, m.y() - a / 2), QPointF(m.x() + a, m.y() - a / 2), QPointF(m.x(), m.y() + a / 2)}));
  p.restore();
}

// The icon squares at the top and bottom of a list box's right edge.
QRectF TopIconSquare(const QRectF& box, double s) {
  // Icon squares are 22 px scaled, set in 2 px scaled from the box's right edge and from its top
  // or bottom.
  const double icon = std::round(22 * s);
  return QRectF(box.right() - icon - 2 * s, box.top() + 2 * s, icon, icon);
}
QRectF BottomIconSquare(const QRectF& box, double s) {
  const double icon = std::round(22 * s);
  return QRectF(box.right() - icon - 2 * s, box.bottom() - icon - 2 * s, icon, icon);
}

}  // namespace

// ---- scrolling lists ----------------------------------------------------------------------------------

TScrollList::TScrollList(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(&PaletteNotifier::instance(), &PaletteNotifier::layoutChanged, this, [this] { update(); });
}

// Keeps first_ between 0 and the last start that still fills the view: 10 rows with 4 visible
// allow 0 to 6. With fewer rows than fit, first_ is 0.
void TScrollList::ClampFirst() { first_ = std::clamp(first_, 0, std::max(0, RowCount() - VisibleRowCount())); }

// Repaints only if clamping left a real move.
void TScrollList::Scroll(int rows) {
  const int before = first_;
  first_ += rows;
  ClampFirst();
  if (first_ != before) update();
}

// An empty rect when already at the top; its contains() is then false, so the click falls through.
QRectF TScrollList::UpIconRect() const { return first_ > 0 ? TopIconSquare(Box(), DisplayScale(this)) : QRectF(); }

// Only shown while rows remain below the visible ones.
QRectF TScrollList::DownIconRect() const {
  return first_ + VisibleRowCount() < RowCount() ? BottomIconSquare(Box(), DisplayScale(this)) : QRectF();
}

void TScrollList::PaintScrollIcons(QPainter& p) const {
  ScrollIcon(p, UpIconRect(), true, Palette().TextColor);
  ScrollIcon(p, DownIconRect(), false, Palette().TextColor);
}

// One row per wheel event in either direction, whatever the size of the delta.
void TScrollList::wheelEvent(QWheelEvent* e) { Scroll(e->angleDelta().y() > 0 ? -1 : 1); }

// Up and down icons scroll by one row; a left click anywhere else asks for more information.
void TScrollList::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  if (UpIconRect().contains(e->position()))
    Scroll(-1);
  else if (DownIconRect().contains(e->position()))
    Scroll(1);
  else
    emit infoRequested();
}

// ---- block table --------------------------------------------------------------------------------------

TBlockTable::TBlockTable(QWidget* parent) : TScrollList(parent) {}

// Always repaints, and clamps the scroll position in case the new content has fewer rows.
void TBlockTable::SetContent(const BlockTableContent& c) {
  content_ = c;
  ClampFirst();
  update();
}

int TBlockTable::VisibleRowCount() const {
  const QFontMetricsF fm(PanelFont(8, DisplayScale(this)));
  const double lh = fm.height() * 1.15;
  // Rows that fit in the height less the margin, minus one for the header line; never below 0.
  return std::max(0, int((height() - 16 * DisplayScale(this)) / lh) - 1);
}

// The box is inset by m at the sides and a quarter of m at top and bottom.
QRectF TBlockTable::Box() const {
  const double m = std::round(16 * DisplayScale(this));
  return QRectF(rect()).adjusted(m, m / 4, -m, -m / 4);
}

void TBlockTable::paintEvent(QPaintEvent*) {
  const TPalette& pal = Palette();
  const double s = DisplayScale(this), m = std::round(16 * s);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), pal.ScreenBackground);
  // No rows means only the background, not even an empty box.
  if (content_.rows.empty() || width() < 40) return;
  const QRectF box = Box();
  RoundedBox(p, box, pal.CornerRadius * s, pal.PanelFill);
  const QFont normal = PanelFont(8, s), bold = PanelFont(8, s, true);
  const QFontMetricsF fm(normal);
  const double lh = fm.height() * 1.15;
  // The columns leave the scroll icons' strip at the right free.
  const double inner = box.width() - m - std::round(22 * s);
  // Four equal columns across the inner width: column 0 holds each row's end text and columns 1 to
  // 3 the three quantities.
  auto colX = [&](int c) { return box.left() + m / 2 + inner * c / 4.0; };
  double y = box.top() + m / 4;
  p.setPen(pal.TextColor);
  // Headers are drawn only for shown quantities, bold when that quantity is marked bold; hidden
  // quantities leave their column empty.
  for (int q = 0; q < 3; ++q) {
    if (!content_.shown[std::size_t(q)]) continue;
    p.setFont(content_.bold[std::size_t(q)] ? bold : normal);
    p.drawText(QRectF(colX(q + 1), y, inner / 4 - 4, lh), Qt::AlignLeft | Qt::AlignVCenter,
               fm.elidedText(content_.headers[std::size_t(q)], Qt::ElideRight, inner / 4 - 4));
  }
  y += lh;
  p.setPen(QPen(WithAlpha(pal.TextColor, 80), 1));
  p.drawLine(QPointF(box.left() + m / 2, y + 0.5), QPointF(box.left() + m / 2 + inner, y + 0.5));
  // Stops at the end of the rows even if the view could hold more.
  const int last = std::min(int(content_.rows.size()), first_ + VisibleRows());
  for (int r = first_; r < last; ++r) {
    const BlockRow& row = content_.rows[std::size_t(r)];
    p.setFont(normal);
    p.setPen(pal.TextColor);
    p.drawText(QRectF(colX(0), y, inner / 4, lh), Qt::AlignLeft | Qt::AlignVCenter, row.end);
    for (int q = 0; q < 3; ++q) {
      if (!content_.shown[std::size_t(q)]) continue;
      p.setFont(content_.bold[std::size_t(q)] ? bold : normal);
      // Values marked as over are drawn in the over colour.
      p.setPen(row.over[std::size_t(q)] ? pal.OverColor : pal.TextColor);
      p.drawText(QRectF(colX(q + 1), y, inner / 4, lh), Qt::AlignLeft | Qt::AlignVCenter, row.values[std::size_t(q)]);
    }
    y += lh;
  }
  PaintScrollIcons(p);
}

// ---- event list -----------------------------------------------------------------------------------------

TEventPanel::TEventPanel(QWidget* parent) : TScrollList(parent) { setMouseTracking(true); }

// Takes the list by value and moves it in, but only after checking that it differs.
void TEventPanel::SetLines(QStringList lines) {
  if (lines == lines_) return;
  lines_ = std::move(lines);
  ClampFirst();
  update();
}

QRectF TEventPanel::Box() const {
  const double m = std::round(16 * DisplayScale(this));
  return QRectF(rect()).adjusted(m, m / 2, -m, -m / 2);
}

// Line height is the 8 pt panel font's height plus 5 %.
double TEventPanel::LineHeight() const { return QFontMetricsF(PanelFont(8, DisplayScale(this))).height() * 1.05; }

// The text area sits inside the box and leaves the scroll icon strip at the right free.
QRectF TEventPanel::TextArea() const {
  const double s = DisplayScale(this), m = std::round(16 * s);
  const QRectF box = Box();
  return QRectF(box.left() + m / 4, box.top() + m / 4, box.width() - m / 2 - std::round(22 * s) - 2 * s,
                box.height() - m / 2);
}

int TEventPanel::VisibleRowCount() const {
  const QRectF t = TextArea();
  // Lines that fit after 4 px scaled of top padding; a collapsed area gives 0.
  return t.height() > 0 ? std::max(0, int((t.height() - DisplayScale(this) * 4) / LineHeight())) : 0;
}

// Repaints only when the pointer crosses the text area's edge.
void TEventPanel::mouseMoveEvent(QMouseEvent* e) {
  const bool over = TextArea().contains(e->position());
  if (over == hover_) return;
  hover_ = over;
  update();
}

void TEventPanel::leaveEvent(QEvent*) {
  if (!hover_) return;
  hover_ = false;
  update();
}

// Draws the box, the hover highlight if any, the visible lines and the scroll icons, in that
// order.
void TEventPanel::paintEvent(QPaintEvent*) {
  const TPalette& pal = Palette();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), pal.ScreenBackground);
  const double s = DisplayScale(this);
  const QRectF box = Box();
  if (box.width() < 20 || box.height() < 10) return;
  RoundedBox(p, box, pal.CornerRadius * s, pal.PanelFill);
  const QRectF text = TextArea();
  // Hovering shows the text area in the edit colours, with the text switched to match.
  if (hover_) RoundedBox(p, text, pal.CornerRadius * s, pal.EditBackground);
  const QFont f = PanelFont(8, s);
  const QFontMetricsF fm(f);
  p.setFont(f);
  p.setPen(hover_ ? pal.EditText : pal.TextColor);
  const double lh = LineHeight();
  double y = text.top() + 2 * s;
  // Each line is elided in the middle to the area width, so lines never wrap.
  const int last = std::min(int(lines_.size()), first_ + VisibleLines());
  for (int i = first_; i < last; ++i) {
    p.drawText(QRectF(text.left() + 4 * s, y, text.width() - 8 * s, lh), Qt::AlignLeft | Qt::AlignVCenter,
               fm.elidedText(lines_[i], Qt::ElideMiddle, text.width() - 8 * s));
    y += lh;
  }
  PaintScrollIcons(p);
}

// ---- status bar ---------------------------------------------------------------------------------------

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent), scale_(DisplayScale(parent)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(&PaletteNotifier::instance(), &PaletteNotifier::layoutChanged, this, [this] { update(); });
}

// Indexes outside 0 to 2 are ignored, as is unchanged text.
void TStatusBar::SetText(int index, const QString& text) {
  if (index < 0 || index > 2 || texts_[std::size_t(index)] == text) return;
  texts_[std::size_t(index)] = text;
  update();
}

void TStatusBar::SetScale(double s) {
  scale_ = s > 0 ? s : 1.0;
  update();
}

namespace {

// A battery lying on its side with a low charge, in the warning colour: the symbol must be seen.
void PaintBattery(QPainter& p, const QRectF& square, const QColor& fill, const QColor& frame) {
  // Sizes follow the square's height; the charge fill takes 30 % of the inside width.
  const double s = square.height();
  const QRectF body(square.left() + s * 0.08, square.top() + s * 0.25, s * 0.76, s * 0.5);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(frame, std::max(1.0, s / 14)));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(body, s * 0.06, s * 0.06);
  p.setPen(Qt::NoPen);
  p.setBrush(frame);
  // The terminal nub sticks out to the right of the body, centred on it at 40 % of its height.
  p.drawRect(QRectF(body.right(), body.top() + body.height() * 0.3, s * 0.08, body.height() * 0.4));
  p.setBrush(fill);
  const double in = std::max(1.5, s / 9);
  p.drawRect(QRectF(body.left() + in, body.top() + in, (body.width() - 2 * in) * 0.3, body.height() - 2 * in));
  p.restore();
}

}  // namespace

// Showing the battery shifts the texts to the right, so a change repaints the whole bar.
void TStatusBar::SetOnBattery(bool on) {
  if (on == battery_) return;
  battery_ = on;
  update();
}

// A square as tall as the bar at half a margin from the left, or an empty rect when not on
// battery, so clicks then miss it.
QRectF TStatusBar::BatteryRect() const {
  if (!battery_) return {};
  return QRectF(std::round(16 * scale_) / 2, 0, height(), height());
}

void TStatusBar::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && BatteryRect().contains(e->position())) emit batteryClicked();
}

// Text 0 sits at the left, text 1 centred when there is room, and text 2 at the right or elided
// where space runs out.
void TStatusBar::paintEvent(QPaintEvent*) {
  const TPalette& pal = Palette();
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.fillRect(rect(), pal.ScreenBackground);
  const QFont f = PanelFont(8, scale_);
  const QFontMetricsF fm(f);
  p.setFont(f);
  p.setPen(pal.TextColor);
  const double m = std::round(16 * scale_);
  // Text 0 starts after the battery symbol when it is shown.
  double x0 = m / 2;
  if (battery_) {
    const QRectF b = BatteryRect();
    PaintBattery(p, b, pal.WarnColor, pal.TextColor);
    x0 = b.right() + 4 * scale_;
  }
  const double w0 = fm.horizontalAdvance(texts_[0]);
  p.drawText(QRectF(x0, 0, w0 + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, texts_[0]);
  const double w1 = fm.horizontalAdvance(texts_[1]);
  // Text 1 is centred unless that would bring it within m of text 0, in which case it follows text
  // 0 at distance m.
  const double x1 = std::max(x0 + w0 + m, (width() - w1) / 2);
  p.drawText(QRectF(x1, 0, w1 + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, texts_[1]);
  const double w2 = fm.horizontalAdvance(texts_[2]);
  const double right = width() - m;
  // Text 2 is right-aligned when it keeps at least m clear of text 1.
  if (right - w2 >= x1 + w1 + m) {
    p.drawText(QRectF(right - w2, 0, w2 + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, texts_[2]);
  } else {
    // Otherwise it follows text 1 at distance m and is elided in the middle to the remaining
    // width, which may be zero.
    const double x2 = x1 + w1 + m;
    p.drawText(QRectF(x2, 0, std::max(0.0, right - x2), height()), Qt::AlignLeft | Qt::AlignVCenter,
               fm.elidedText(texts_[2], Qt::ElideMiddle, std::max(0.0, right - x2)));
  }
}

}  // namespace ui
