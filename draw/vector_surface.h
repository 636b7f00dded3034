#pragma once
// The vector drawing surface of the printed protocol, the protocol viewer's page preview and the
// report form of the level graph. One small interface over QPainter; the same drawing code lands in a
// PDF file, on a printer, in a window or in an off-screen image.
//
// Coordinates are in the page unit (the protocol works in points) times the page scale; font sizes are
// always points, whatever the page unit. Pens, brushes, fonts and formats are plain values the caller
// builds for one drawing run.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <memory>

class QPaintDevice;

namespace draw {

enum class PageUnit { Pixel, Point, Millimeter };
enum class DashStyle { Solid, Dash, Dot };
enum class StringAlign { Near, Centre, Far };

struct VPen {
  QColor color = Qt::black;
  double width = 1.0;  // in the page unit; 0 draws the thinnest line the device can show
  DashStyle dash = DashStyle::Solid;
};

struct VBrush {
  QColor color = Qt::black;
};

struct VFont {
  QString family = QStringLiteral("Arial");
  double sizePt = 10.0;
  bool bold = false;
};

struct VStringFormat {
  enum Flags : int { None = 0, NoWrap = 1, NoClip = 2 };
  StringAlign horizontal = StringAlign::Near;
  StringAlign line = StringAlign::Near;
  int flags = None;
};

class DrawSurface {
 public:
  virtual ~DrawSurface() = default;

  virtual void setPageUnit(PageUnit unit) = 0;
  virtual PageUnit pageUnit() const = 0;
  virtual void setPageScale(double scale) = 0;
  virtual double pageScale() const = 0;
  // Device dots per inch, horizontally.
  virtual double dpiX() const = 0;

  virtual void clear(const QColor& color) = 0;
  virtual void setClip(const QRectF& r) = 0;
  virtual void resetClip() = 0;
  // The rectangle that can be drawn on, in the page unit (the printable area on a printer).
  virtual QRectF visibleClipBounds() const = 0;
  virtual void setSmoothing(bool antiAliased) = 0;
  // Grid-fitted (hinted) glyphs, the labels' choice; off means the system default.
  virtual void setTextGridFit(bool gridFit) = 0;

  virtual void drawLine(const VPen& pen, QPointF a, QPointF b) = 0;
  // A polyline in one call, its segments joined.
  virtual void drawLines(const VPen& pen, const QVector<QPointF>& points) = 0;
  virtual void drawRectangle(const VPen& pen, const QRectF& r) = 0;
  virtual void fillRectangle(const VBrush& brush, const QRectF& r) = 0;
  // Text placed in the layout rectangle by the format's alignments (wrapped unless NoWrap).
  virtual void drawString(const QString& text, const VFont& font, const QRectF& layout, const VStringFormat& format,
                          const VBrush& brush) = 0;
  // Text at an origin: near starts there, centre is centred on it, far ends there.
  virtual void drawString(const QString& text, const VFont& font, QPointF origin, const VStringFormat& format,
                          const VBrush& brush) = 0;
  // Bounding rectangle of the text in the page unit; an empty layout size means one unbounded line.
  virtual QRectF measureString(const QString& text, const VFont& font, QSizeF layout,
                               const VStringFormat& format) const = 0;
  virtual void drawImage(const QImage& image, const QRectF& dest) = 0;

  // Starts a new page on paged devices; false where there are no pages (images, windows).
  virtual bool newPage() = 0;
  // Finishes the drawing run (writes the PDF, sends the print job); false on failure.
  virtual bool finish() = 0;
};

// Turns an image by 270 degrees without flipping it: for graphs printed on pages turned sideways.
QImage Rotate270(const QImage& image);

// A surface over any paint device the caller keeps alive (a window, a QImage, a printer set up by the
// print dialog). finish() ends the painter, after which an image holds the picture.
std::unique_ptr<DrawSurface> OpenSurface(QPaintDevice& device);
// A 32-bit image of the given pixel size and resolution, white, to draw the graph off-screen.
QImage NewSurfaceImage(QSize pixels, double dpi = 96.0);
// A PDF file with A4 pages (portrait or landscape) and the given margins in millimetres; null when
// the file cannot be written.
std::unique_ptr<DrawSurface> OpenPdfSurface(const QString& path, bool landscape = false, double marginMm = 10.0,
                                            const QString& title = {});

}  // namespace draw
