/*
 * Implements DrawSurface with one QPainter-backed class, reached only through the factories, which
 * return null when the painter cannot begin on the device. The page unit and page scale become the
 * painter's world transform, which is rebuilt whenever either changes. Fonts are shrunk by the
 * same factor so that their sizes stay in points. Every drawing call first checks that the painter
 * is active, so calls after a failed start or after finish() do nothing.
 */
#include "draw/vector_surface.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "texts/text_ids.h"
#include "texts/texts.h"

namespace draw {

namespace {

Qt::PenStyle ToQt(DashStyle d) {
  switch (d) {
    case DashStyle::Dash: return Qt::DashLine;
    case DashStyle::Dot: return Qt::DotLine;
    default: return Qt::SolidLine;
  }
}

int AlignFlags(const VStringFormat& f) {
  int flags = 0;
  switch (f.horizontal) {
    case StringAlign::Near: flags |= Qt::AlignLeft; break;
    case StringAlign::Centre: flags |= Qt::AlignHCenter; break;
    case StringAlign::Far: flags |= Qt::AlignRight; break;
  }
  switch (f.line) {
    case StringAlign::Near: flags |= Qt::AlignTop; break;
    case StringAlign::Centre: flags |= Qt::AlignVCenter; break;
    case StringAlign::Far: flags |= Qt::AlignBottom; break;
  }
  // Text wraps at word boundaries unless NoWrap asks for one line.
  flags |= (f.flags & VStringFormat::NoWrap) ? Qt::TextSingleLine : Qt::TextWordWrap;
  if (f.flags & VStringFormat::NoClip) flags |= Qt::TextDontClip;
  return flags;
}

class PainterSurface final : public DrawSurface {
 public:
  // `owned` is the device itself when the surface created it (the PDF writer).
  PainterSurface(QPaintDevice& device, std::unique_ptr<QPaintDevice> owned = {})
      : owned_(std::move(owned)), device_(device) {
    // A device that cannot be painted (a PDF file that cannot be created) leaves the painter
    // inactive; the factories then answer null.
    if (!painter_.begin(&device)) return;
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    applyTransform();
  }
  ~PainterSurface() override { finish(); }

  bool active() const { return painter_.isActive(); }

  void setPageUnit(PageUnit unit) override {
    unit_ = unit;
    applyTransform();
  }
  PageUnit pageUnit() const override { return unit_; }
  void setPageScale(double scale) override {
    // Zero, negative, NaN and infinite scales are ignored, and the old scale stays.
    if (!(scale > 0) || !std::isfinite(scale)) return;
    scale_ = scale;
    applyTransform();
  }
  double pageScale() const override { return scale_; }
  double dpiX() const override { return device_.logicalDpiX(); }

  void clear(const QColor& color) override {
    if (!active()) return;
    painter_.save();
    // The fill covers the whole device in device pixels: the transform and clip are lifted for it
    // and put back by restore().
    painter_.resetTransform();
    painter_.setClipping(false);
    painter_.fillRect(QRect(0, 0, device_.width(), device_.height()), color);
    painter_.restore();
  }

  void setClip(const QRectF& r) override {
    if (active()) painter_.setClipRect(r);
  }
  void resetClip() override {
    if (active()) painter_.setClipping(false);
  }
  QRectF visibleClipBounds() const override {
    // This is the device rectangle in page units: at 144 dpi in points with scale 1 the factor is
    // 2, so a 1000-pixel-wide device is 500 units wide.
    const QRectF whole = unitTransform().inverted().mapRect(QRectF(0, 0, device_.width(), device_.height()));
    if (active() && painter_.hasClipping()) return painter_.clipBoundingRect().intersected(whole);
    return whole;
  }
  void setSmoothing(bool on) override {
    if (active()) painter_.setRenderHint(QPainter::Antialiasing, on);
  }
  void setTextGridFit(bool on) override { gridFit_ = on; }

  void drawLine(const VPen& pen, QPointF a, QPointF b) override {
    if (!active()) return;
    painter_.setPen(toPen(pen));
    painter_.drawLine(a, b);
  }
  void drawLines(const VPen& pen, const QVector<QPointF>& points) override {
    if (!active() || points.size() < 2) return;
    painter_.setPen(toPen(pen));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(points.constData(), int(points.size()));
  }
  void drawRectangle(const VPen& pen, const QRectF& r) override {
    if (!active()) return;
    painter_.setPen(toPen(pen));
    // Without a brush the rectangle is only outlined, whatever brush an earlier call left.
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(r);
  }
  void fillRectangle(const VBrush& brush, const QRectF& r) override {
    if (active()) painter_.fillRect(r, brush.color);
  }

  void drawString(const QString& text, const VFont& font, const QRectF& layout, const VStringFormat& format,
                  const VBrush& brush) override {
    if (!active()) return;
    painter_.setFont(toFont(font));
    // Text is drawn with the pen, so the brush colour goes to the pen.
    painter_.setPen(brush.color);
    painter_.drawText(layout, AlignFlags(format), text);
  }

  void drawString(const QString& text, const VFont& font, QPointF origin, const VStringFormat& format,
                  const VBrush& brush) override {
    // The text is measured as one unbounded line, then the origin is moved back by its width and
    // height as the alignments ask: centred text 40 by 12 at (100, 50) is drawn in the rectangle
    // (80, 44, 40, 12).
    VStringFormat oneLine = format;
    oneLine.flags |= VStringFormat::NoWrap | VStringFormat::NoClip;
    const QRectF size = measureString(text, font, {}, oneLine);
    double x = origin.x(), y = origin.y();
    if (format.horizontal == StringAlign::Centre) x -= size.width() / 2;
    if (format.horizontal == StringAlign::Far) x -= size.width();
    if (format.line == StringAlign::Centre) y -= size.height() / 2;
    if (format.line == StringAlign::Far) y -= size.height();
    drawString(text, font, QRectF(x, y, size.width(), size.height()), oneLine, brush);
  }

  QRectF measureString(const QString& text, const VFont& font, QSizeF layout,
                       const VStringFormat& format) const override {
    // Metrics taken at the device's resolution with the shrunk font come out in page units,
    // matching the drawing transform.
    const QFontMetricsF fm(toFont(font), &device_);
    VStringFormat f = format;
    QRectF box(0, 0, layout.width(), layout.height());
    // A width of zero or less measures one unwrapped line in a box wide enough not to limit it; a
    // height of zero or less is given the same large box.
    if (layout.width() <= 0) {
      f.flags |= VStringFormat::NoWrap;
      box.setWidth(1e6);
    }
    if (layout.height() <= 0) box.setHeight(1e6);
    // Alignment is replaced by left and top so the box starts at the origin; only the wrap flags
    // affect the size.
    const QRectF r = fm.boundingRect(box, (AlignFlags(f) & ~(Qt::AlignVertical_Mask | Qt::AlignHorizontal_Mask)) |
                                              Qt::AlignLeft | Qt::AlignTop,
                                     text);
    return QRectF(0, 0, r.width(), r.height());
  }

  void drawImage(const QImage& image, const QRectF& dest) override {
    if (active() && !image.isNull()) painter_.drawImage(dest, image);
  }

  bool newPage() override {
    // Only paged devices, such as the PDF writer or a printer, can start a page.
    auto* pdf = dynamic_cast<QPagedPaintDevice*>(&device_);
    if (!pdf || !active()) return false;
    return pdf->newPage();
  }

  bool finish() override {
    // A second call returns the first result; a painter that never began gives false.
    if (finished_) return ok_;
    finished_ = true;
    ok_ = painter_.isActive() ? painter_.end() : false;
    return ok_;
  }

 private:
  // Device pixels per page unit, times the page scale.
  double unitFactor() const {
    // Pixel units map one to one, while points and millimetres use the horizontal DPI for both
    // axes: at 600 dpi one millimetre is about 23.6 pixels.
    double f = 1.0;
    const double dpi = device_.logicalDpiX();
    if (unit_ == PageUnit::Point) f = dpi / 72.0;
    if (unit_ == PageUnit::Millimeter) f = dpi / 25.4;
    return f * scale_;
  }
  QTransform unitTransform() const {
    const double f = unitFactor();
    return QTransform::fromScale(f, f);
  }
  void applyTransform() {
    if (active()) painter_.setWorldTransform(unitTransform());
  }

  QPen toPen(const VPen& pen) const {
    QPen p(pen.color, pen.width, ToQt(pen.dash), Qt::FlatCap, Qt::MiterJoin);
    // A width of zero or less makes a cosmetic pen, one device pixel wide whatever the transform.
    if (pen.width <= 0) p.setCosmetic(true);
    return p;
  }

  // Font sizes are points on paper whatever the page unit: the world transform scales the glyphs
  // by the unit factor, so the font is made that much smaller in user space.
  QFont toFont(const VFont& font) const {
    QFont f(font.family);
    f.setStyleHint(QFont::SansSerif);
    f.setBold(font.bold);
    // For example, 10 pt at 144 dpi in points is 20 device pixels; dividing by the factor 2 gives
    // 10 user pixels, set as 5 pt, and the transform scales that back to 10 pt. The 0.1 floor
    // keeps the size positive.
    const double devicePx = font.sizePt * device_.logicalDpiY() / 72.0;
    const double userPx = devicePx / unitFactor();
    f.setPointSizeF(std::max(0.1, userPx * 72.0 / device_.logicalDpiY()));
    f.setHintingPreference(gridFit_ ? QFont::PreferFullHinting : QFont::PreferDefaultHinting);
    return f;
  }

  // Declared before the painter, the owned device is destroyed after it, so the PDF writer
  // outlives the painter that the destructor ends.
  std::unique_ptr<QPaintDevice> owned_;
  QPaintDevice& device_;
  mutable QPainter painter_;
  PageUnit unit_ = PageUnit::Pixel;
  double scale_ = 1.0;
  bool gridFit_ = false;
  bool finished_ = false;
  bool ok_ = false;
};

}  // namespace

QImage Rotate270(const QImage& image) { return image.transformed(QTransform().rotate(270)); }

std::unique_ptr<DrawSurface> OpenSurface(QPaintDevice& device) {
  auto s = std::make_unique<PainterSurface>(device);
  if (!s->active()) return nullptr;
  return s;
}

QImage NewSurfaceImage(QSize pixels, double dpi) {
  // The image is at least one pixel each way. 96 dpi becomes lround(96 / 0.0254) = 3780 dots per
  // metre, which sets the logical DPI that the unit factor reads. The white fill gives a blank
  // page before drawing.
  QImage img(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  const int dpm = int(std::lround(dpi / 0.0254));
  img.setDotsPerMeterX(dpm);
  img.setDotsPerMeterY(dpm);
  img.fill(Qt::white);
  return img;
}

std::unique_ptr<DrawSurface> OpenPdfSurface(const QString& path, bool landscape, double marginMm, const QString& title) {
  // QPdfWriter reports a failure to open the file only through an inactive painter.
  auto writer = std::make_unique<QPdfWriter>(path);
  writer->setCreator(texts::MainText(texts::id::kProgramName));
  if (!title.isEmpty()) writer->setTitle(title);
  writer->setResolution(600);
  writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                    landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                    QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter));
  // The reference is taken before the writer moves into the surface; moving the unique_ptr leaves
  // the object where it is.
  QPaintDevice& dev = *writer;
  auto s = std::make_unique<PainterSurface>(dev, std::move(writer));
  if (!s->active()) return nullptr;
  return s;
}

}  // namespace draw
