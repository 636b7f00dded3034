/*
 * Loads the day or night SVG of the logo from the resources, parses it once per variant into a
 * cached renderer, and draws it into an area at a size and position worked out by LogoRect.
 * PaintLogo ties these steps together by choosing the renderer from the palette's current layout.
 * TLogoPanel fills itself with the screen background, paints the logo, and repaints whenever the
 * palette reports a layout change.
 */
#include "ui/kit/logo.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <memory>

#include "draw/palette.h"

namespace ui {

using draw::Palette;
using draw::PaletteNotifier;
using draw::kLayoutSunny;

namespace {

const QString kLogoFiles[2] = {QStringLiteral(":/ui/logo/dayLogo.svg"), QStringLiteral(":/ui/logo/nightLogo.svg")};

// Every layout other than kLayoutSunny maps to index 1, so the two-element table and renderer
// array are never indexed out of range.
int Variant(int layout) { return layout == kLayoutSunny ? 0 : 1; }

// Parsed once per variant; painting happens on the main thread only.
QSvgRenderer& Renderer(int layout) {
  static std::array<std::unique_ptr<QSvgRenderer>, 2> renderers;
  auto& r = renderers[std::size_t(Variant(layout))];
  // Built on first use and kept; if the resource cannot be read, LogoSvg yields an empty array,
  // the renderer stays invalid, and PaintLogo answers false.
  if (!r) r = std::make_unique<QSvgRenderer>(LogoSvg(layout));
  return *r;
}

}  // namespace

QByteArray LogoSvg(int layout) {
  QFile f(kLogoFiles[Variant(layout)]);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QRectF LogoRect(const QRectF& area) {
  if (area.width() <= 0 || area.height() <= 0) return {};
  // Example: a 200 x 40 area gives w = 40 x 5.46 ≈ 218.6, which is too wide, so w = 200 and h ≈
  // 36.6, centred vertically.
  double h = area.height(), w = h * kLogoAspect;
  if (w > area.width()) {
    w = area.width();
    h = w / kLogoAspect;
  }
  return QRectF(area.center().x() - w / 2, area.center().y() - h / 2, w, h);
}

bool PaintLogo(QPainter& p, const QRectF& area) {
  QSvgRenderer& r = Renderer(Palette().layout);
  const QRectF at = LogoRect(area);
  if (!r.isValid() || at.isEmpty()) return false;
  r.render(&p, at);
  return true;
}

TLogoPanel::TLogoPanel(QWidget* parent) : QWidget(parent) {
  // The opaque flag holds because paintEvent fills the whole rectangle before drawing.
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(&PaletteNotifier::instance(), &PaletteNotifier::layoutChanged, this, [this] { update(); });
}

void TLogoPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), Palette().ScreenBackground);
  PaintLogo(p, QRectF(rect()));
}

}  // namespace ui
