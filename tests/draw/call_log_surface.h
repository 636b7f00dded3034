/*
 * A fake drawing surface that records each drawing call as a text line in `log` and draws nothing.
 * Each override turns its arguments into text through the shared formatters and appends the line
 * through `add`, so the log keeps the order in which the calls were made. Page unit, scale and
 * clip are kept in fields so the getters return what was last set. `digest` and `save` read the
 * whole log, so they are meant to run after the drawing is finished.
 */
#pragma once
// A drawing surface that writes down every call instead of drawing, for tests that hold a drawing to
// what it was. Text is measured by fixed metrics (half the point size per character, 1.2 times the
// point size per line, wrapped by the layout width), so the log does not depend on the fonts the
// machine has. The page is an A4 page in points with a 28-point margin, or the size given.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cmath>

#include "draw/vector_surface.h"

namespace draw_test {

class CallLogSurface final : public draw::DrawSurface {
 public:
  // The default is A4 at 595x842 points with 28 taken off each side: 595-56=539 wide and
  // 842-56=786 high. The clip starts equal to this rectangle.
  explicit CallLogSurface(QRectF visible = QRectF(28, 28, 539, 786)) : visible_(visible), clip_(visible) {}

  // Public, so tests can read its size and compare or print individual lines.
  QStringList log;

  // A short fingerprint of the whole log.
  QString digest() const {
    // SHA-256 of the newline-joined UTF-8 log, cut to its first 16 hex characters; any change to a
    // line or to the order of lines changes it.
    return QString::fromLatin1(
        QCryptographicHash::hash(log.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
  }
  // Writes the log next to the test for a look at what changed.
  void save(const QString& name) const {
    // The path is relative to the working directory of the test run, and a file that cannot be
    // opened is skipped without any error.
    QFile f(QDir::current().filePath(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(log.join(QLatin1Char('\n')).toUtf8());
  }

  void setPageUnit(draw::PageUnit u) override {
    unit_ = u;
    add(QStringLiteral("unit %1").arg(int(u)));
  }
  draw::PageUnit pageUnit() const override { return unit_; }
  void setPageScale(double s) override {
    scale_ = s;
    add(QStringLiteral("scale ") + num(s));
  }
  double pageScale() const override { return scale_; }
  // Fixed at 72 whatever unit or scale is set, so one point maps to one device unit.
  double dpiX() const override { return 72.0; }
  void clear(const QColor& c) override { add(QStringLiteral("clear ") + c.name(QColor::HexArgb)); }
  void setClip(const QRectF& r) override {
    clip_ = r;
    add(QStringLiteral("clip ") + rect(r));
  }
  void resetClip() override {
    // Goes back to the visible rectangle rather than to no clip, so `visibleClipBounds` always
    // returns a real rectangle.
    clip_ = visible_;
    add(QStringLiteral("resetClip"));
  }
  QRectF visibleClipBounds() const override { return clip_; }
  void setSmoothing(bool on) override { add(QStringLiteral("smooth %1").arg(on)); }
  void setTextGridFit(bool on) override { add(QStringLiteral("gridFit %1").arg(on)); }
  void drawLine(const draw::VPen& pen, QPointF a, QPointF b) override {
    add(QStringLiteral("line ") + penText(pen) + QLatin1Char(' ') + point(a) + QLatin1Char(' ') + point(b));
  }
  void drawLines(const draw::VPen& pen, const QVector<QPointF>& points) override {
    QString s = QStringLiteral("lines ") + penText(pen) + QStringLiteral(" n=%1").arg(points.size());
    for (const QPointF& p : points) s += QLatin1Char(' ') + point(p);
    add(s);
  }
  void drawRectangle(const draw::VPen& pen, const QRectF& r) override {
    add(QStringLiteral("rect ") + penText(pen) + QLatin1Char(' ') + rect(r));
  }
  void fillRectangle(const draw::VBrush& brush, const QRectF& r) override {
    add(QStringLiteral("fill ") + brush.color.name(QColor::HexArgb) + QLatin1Char(' ') + rect(r));
  }
  void drawString(const QString& text, const draw::VFont& font, const QRectF& layout, const draw::VStringFormat& format,
                  const draw::VBrush& brush) override {
    add(QStringLiteral("text [%1] ").arg(text) + fontText(font) + formatText(format) + rect(layout) + QLatin1Char(' ') +
        brush.color.name(QColor::HexArgb));
  }
  void drawString(const QString& text, const draw::VFont& font, QPointF origin, const draw::VStringFormat& format,
                  const draw::VBrush& brush) override {
    add(QStringLiteral("text [%1] ").arg(text) + fontText(font) + formatText(format) + point(origin) +
        QLatin1Char(' ') + brush.color.name(QColor::HexArgb));
  }
  QRectF measureString(const QString& text, const draw::VFont& font, QSizeF layout,
                       const draw::VStringFormat&) const override {
    // The format is ignored. Example at 10 pt with a layout width of 15: "abcd\nxy" gives "abcd"
    // 20 wide, which is 2 lines at width 15, and "xy" 10 wide, which is 1 line, so the result is
    // 15 x 36.
    const double charW = 0.5 * font.sizePt, lineH = 1.2 * font.sizePt;
    double widest = 0, lines = 0;
    for (const QString& part : text.split(QLatin1Char('\n'))) {
      const double w = part.size() * charW;
      // A layout width of zero or less turns wrapping off, so each part counts as one line at its
      // full width.
      const double n = layout.width() > 0 ? std::max(1.0, std::ceil(w / layout.width())) : 1.0;
      widest = std::max(widest, layout.width() > 0 ? std::min(w, layout.width()) : w);
      lines += n;
    }
    return QRectF(0, 0, widest, lines * lineH);
  }
  void drawImage(const QImage& image, const QRectF& dest) override {
    add(QStringLiteral("image %1x%2 ").arg(image.width()).arg(image.height()) + rect(dest));
  }
  bool newPage() override {
    add(QStringLiteral("newPage"));
    return true;
  }
  bool finish() override {
    add(QStringLiteral("finish"));
    return true;
  }

 private:
  void add(const QString& line) { log << line; }
  // Three fixed decimals keep the log stable against tiny floating-point differences; for example
  // 1.23456 is written as "1.235".
  static QString num(double v) { return QString::number(v, 'f', 3); }
  static QString point(QPointF p) { return num(p.x()) + QLatin1Char(',') + num(p.y()); }
  static QString rect(const QRectF& r) { return point(r.topLeft()) + QLatin1Char(' ') + num(r.width()) + QLatin1Char('x') + num(r.height()); }
  static QString penText(const draw::VPen& p) {
    // Colour as ARGB hex, then width, then the dash style as its integer value, separated by
    // slashes.
    return p.color.name(QColor::HexArgb) + QLatin1Char('/') + num(p.width) + QLatin1Char('/') + QString::number(int(p.dash));
  }
  static QString fontText(const draw::VFont& f) {
    return f.family + QLatin1Char('/') + num(f.sizePt) + (f.bold ? QStringLiteral("/b ") : QStringLiteral(" "));
  }
  static QString formatText(const draw::VStringFormat& f) {
    return QStringLiteral("%1%2%3 ").arg(int(f.horizontal)).arg(int(f.line)).arg(f.flags);
  }

  // `visible_` stays as constructed; `clip_` follows `setClip` and `resetClip`.
  QRectF visible_, clip_;
  draw::PageUnit unit_ = draw::PageUnit::Point;
  double scale_ = 1.0;
};

}  // namespace draw_test
