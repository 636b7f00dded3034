#pragma once
// The state of one print run of TAuswertung: the device and its drawing surface, the current page and
// the writing position. Internal to the report library.

#include <QRectF>
#include <QString>
#include <memory>

#include "draw/vector_surface.h"
#include "report/auswertung.h"

class QPagedPaintDevice;

namespace report {

struct TAuswertung::Run {
  static constexpr double kFramePen = 1.5;  // title box, in points
  static constexpr double kTablePen = 0.8;  // table bands and exceedance frames

  QPagedPaintDevice* device = nullptr;  // null when the caller hands in the surface
  std::unique_ptr<draw::DrawSurface> ownSurface;
  draw::DrawSurface* surface = nullptr;
  bool failed = false;
  record::TDaten* d = nullptr;
  int lang = 2;
  QString fileName;
  ProtocolQuantities pq;

  QRectF page;   // printable rectangle of the current page, points
  QRectF rl;     // first free line below the page header
  double y = 0;  // top of the next item
  double lastH = 0;
  int pages = 0;

  draw::VFont fontNormal{QStringLiteral("Arial"), 10, false};
  draw::VFont fontBold{QStringLiteral("Arial"), 11, true};
  draw::VStringFormat fmtA;  // left, top, wrapping
  draw::VBrush bFont() const { return draw::VBrush{Qt::black}; }

  void frame(TAuswertung& a);
  void pageBreak(TAuswertung& a);

  double labelX() const;
  double labelW() const;
  double valueX() const;
  double valueW() const;
  double labelDrop() const;

  void gap();
  void check(TAuswertung& a, double h);
  void heading(TAuswertung& a, const QString& text);
  void row(TAuswertung& a, const QString& label, const QString& value);
  void paragraph(TAuswertung& a, const QString& text, const draw::VFont& font);

 private:
  mutable double labelDrop_ = -1;
};

}  // namespace report
